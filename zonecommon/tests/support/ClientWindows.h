// Client windows of the test's own on the shared display, made through a connection of their own as
// another program's would be: a solid colour (the server repaints it, so it never needs redrawing),
// a title, a WM_CLASS, a pid and a window type, managed by openbox. Every call returns once the window
// manager has acted. The test thread only.
#pragma once

#include <QRect>
#include <QString>

struct _XDisplay;

#include <cstdint>
#include <vector>

namespace ZonecommonTest {

struct ClientSpec {
    QRect content;              // requested content rectangle in root pixels
    uint32_t colour = 0xff0000; // 0xRRGGBB
    QString title;              // empty: no title at all
    QString className;          // empty: no WM_CLASS
    long pid = 0;               // 0: this process's id
    char const* type = nullptr; // e.g. "_NET_WM_WINDOW_TYPE_DOCK"
    // A 32-bit visual with alpha; the colour is then premultiplied 0xAARRGGBB.
    bool argb = false;
};

class ClientWindows {
public:
    ClientWindows();
    ~ClientWindows();
    ClientWindows(ClientWindows const&) = delete;
    ClientWindows& operator=(ClientWindows const&) = delete;

    bool connected() const { return m_display != nullptr; }
    // Mapped, managed and on top; false when the window manager did not take it in time.
    unsigned long create(ClientSpec const& spec);
    void destroy(unsigned long window);
    // The frame with decorations and the content, in root pixels.
    QRect frameOf(unsigned long window);
    QRect contentOf(unsigned long window);
    // A child window of another colour at (x, y) of the content.
    void addPatch(unsigned long window, QRect rect, uint32_t colour);
    void iconify(unsigned long window);

private:
    bool waitFor(unsigned long window, bool managed);

    _XDisplay* m_display = nullptr;
    std::vector<unsigned long> m_windows;
};

} // namespace ZonecommonTest
