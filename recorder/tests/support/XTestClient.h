// A client of the shared test X server (XvfbServer) of its own: opens windows, draws known pictures into
// them, sets a known cursor, and moves the pointer, clicks and holds keys through XTest, as a user would.
// Every call returns once the server has carried it out. One thread at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KryCaptureTest {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(Rgb const& other) const = default;
};

// A cursor the client sets: two-colour image, mask and hot spot. Pixel (x, y) is foreground where
// the shape bit is set, background where only the mask bit is, transparent elsewhere.
struct TestCursor {
    int width = 16, height = 16;
    int hotX = 0, hotY = 0;
    std::vector<bool> shape, mask;
    Rgb foreground, background;
    // Its ARGB pixels as the server hands them out (premultiplied, alpha 255 or 0).
    uint32_t argbAt(int x, int y) const;

    // Distinct cursors for one test: number n picks the pattern, hot spot and colours.
    static TestCursor numbered(int n);
};

class XTestClient {
public:
    XTestClient();
    ~XTestClient();

    bool connected() const;

    // A mapped top-level window, its content at (x, y) in root coordinates when unmanaged (override
    // redirect); managed windows are placed by the window manager. It carries this process's pid.
    unsigned long createWindow(int x, int y, int width, int height, bool managed = false);
    void destroyWindow(unsigned long window);
    // Puts the window above every other window of the screen (the test programs share one server).
    void raise(unsigned long window);
    // Root coordinates of the window's content area.
    void windowBounds(unsigned long window, int* x, int* y, int* width, int* height);
    // Makes it the active window and waits until the window manager says so.
    bool activate(unsigned long window);
    // Whether the window manager holds the window maximised (its _NET_WM_STATE).
    bool isMaximised(unsigned long window);

    void fillRect(unsigned long window, int x, int y, int width, int height, Rgb colour);
    // A known picture over the whole window: a colour per 32 x 16 cell from the cell's column and row,
    // shown at once (no grab sees part of it).
    void drawPattern(unsigned long window, int width, int height, int seed);
    static Rgb patternAt(int x, int y, int seed);

    void setCursor(unsigned long window, TestCursor const& cursor);

    void moveTo(int x, int y);
    void buttonDown(int button);
    void buttonUp(int button);
    void click(int button);
    // Key names as X keysyms: "Shift_L", "Super_L", "Control_L", "Alt_L".
    void keyDown(std::string const& key);
    void keyUp(std::string const& key);
    void sync();

    // What a wait for the program with the keyboard focus to take this client's input came to.
    enum class Taken { Yes, NoAnswer, NoPingableFocus };
    // Waits until the program whose window holds the keyboard focus has taken every event this client
    // made before, and has had a turn of its event loop on them: that window answers a _NET_WM_PING in
    // turn with the events it had before, and a second ping sent on the first answer comes back once the
    // program has handed those events on. Should the focus move on meanwhile (the input closed a dialog),
    // the window that holds it then is asked; so is another window of the program whose window of its
    // own has the focus, and while the focus is on none that answers (another program's overlay), the
    // one it comes back to within five seconds. NoAnswer when no answer came within the limit;
    // NoPingableFocus when the focus stayed on no window that answers pings (none, or the window
    // manager's own).
    Taken waitUntilTaken(std::chrono::milliseconds limit);

    // Gives the first output a mode of this size (no larger than the server's screen) and the screen
    // that size, as a user changing the display's resolution does.
    bool resizeScreen(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCaptureTest
