// Plays the desktop scene the sample recording shows, on the X server of $DISPLAY (a private Xvfb
// of 1280 x 720 with a window manager): a notes window that text is typed into, and a second window
// with a button that the pointer moves to along a known path, clicks (it turns orange) and then
// presses Return in (a bar appears). The pointer and keys go through XTest, so the recorder sees what
// a user's input would show.
//   VtSampleScene <scene file>
// It maps its windows, writes where they lie into the scene file, prints "ready" and waits for a line
// on its standard input; then it plays for eight seconds, printing "quiet" when the sound of the
// scene should end (three seconds in), and exits. The scene file lists, one a line: "clicked x y w h"
// (the clicked window's content on the root, top-down), "click x y" (where it is clicked) and
// "clickSeconds t" (when, in seconds after the start; the pointer is there from its path), its colour
// after the click "clickedColour r g b" and before it "clickedColourBefore r g b", "notes x y w h"
// and the pointer's "path" as "t x y" waypoints in seconds after the start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cairo-xlib.h>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Rgb {
    double red, green, blue;
};

struct Waypoint {
    double seconds;
    int x, y;
};

constexpr int kNotesX = 60, kNotesY = 80, kNotesWidth = 560, kNotesHeight = 360;
constexpr int kPanelX = 700, kPanelY = 160, kPanelWidth = 520, kPanelHeight = 380;
constexpr int kButtonWidth = 200, kButtonHeight = 70;
Rgb const kPanelBlue{0.16, 0.35, 0.78};
Rgb const kPanelOrange{0.94, 0.55, 0.08};
constexpr double kClickSeconds = 4.0;
constexpr double kKeySeconds = 5.0;
constexpr double kQuietSeconds = 3.0;
constexpr double kSceneSeconds = 8.0;
char const* const kTyped = "Veltrano records the screen, the pointer and the sound.";

// On the button's right part, clear of its label, so the pointer over it shows plainly.
int clickX() {
    return kPanelX + kPanelWidth / 2 + kButtonWidth / 2 - 30;
}
int clickY() {
    return kPanelY + kPanelHeight / 2;
}

// The pointer rests, travels to the button, rests over it through the click and the key, and leaves.
std::vector<Waypoint> path() {
    return {{0.0, 240, 600},           {0.8, 240, 600}, {3.0, clickX(), clickY()},
            {5.6, clickX(), clickY()}, {7.2, 420, 520}, {kSceneSeconds, 420, 520}};
}

std::pair<int, int> pointerAt(double seconds) {
    std::vector<Waypoint> const points = path();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (seconds <= points[i].seconds) {
            Waypoint const& a = points[i - 1];
            Waypoint const& b = points[i];
            double const f = b.seconds > a.seconds ? (seconds - a.seconds) / (b.seconds - a.seconds) : 1.0;
            // Eased, as a hand moves: slow at both ends.
            double const e = 0.5 - 0.5 * std::cos(M_PI * std::clamp(f, 0.0, 1.0));
            return {int(std::lround(a.x + (b.x - a.x) * e)), int(std::lround(a.y + (b.y - a.y) * e))};
        }
    return {points.back().x, points.back().y};
}

class Scene {
public:
    explicit Scene(Display* display) : m_display(display) {
        m_notes = makeWindow(kNotesX, kNotesY, kNotesWidth, kNotesHeight, "Notes");
        m_panel = makeWindow(kPanelX, kPanelY, kPanelWidth, kPanelHeight, "Colours");
        XSelectInput(m_display, m_panel, ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask);
        XSelectInput(m_display, m_notes, ExposureMask | StructureNotifyMask);
        XMapWindow(m_display, m_notes);
        XMapWindow(m_display, m_panel);
        XSync(m_display, False);
    }
    ~Scene() {
        XDestroyWindow(m_display, m_notes);
        XDestroyWindow(m_display, m_panel);
        XSync(m_display, False);
    }

    // Until both windows are mapped and placed, within ten seconds.
    bool waitUntilShown() {
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            handleEvents();
            if (viewable(m_notes) && viewable(m_panel))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void writeSceneFile(std::string const& file) const {
        std::ofstream out(file, std::ios::trunc);
        auto rect = [&](char const* name, Window window, int width, int height) {
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
            out << name << " " << x << " " << y << " " << width << " " << height << "\n";
        };
        rect("clicked", m_panel, kPanelWidth, kPanelHeight);
        rect("notes", m_notes, kNotesWidth, kNotesHeight);
        out << "click " << clickX() << " " << clickY() << "\n";
        out << "clickSeconds " << kClickSeconds << "\n";
        auto colour = [&](char const* name, Rgb const& c) {
            out << name << " " << int(c.red * 255 + 0.5) << " " << int(c.green * 255 + 0.5) << " "
                << int(c.blue * 255 + 0.5) << "\n";
        };
        colour("clickedColour", kPanelOrange);
        colour("clickedColourBefore", kPanelBlue);
        for (Waypoint const& w : path())
            out << "path " << w.seconds << " " << w.x << " " << w.y << "\n";
    }

    void play() {
        auto const start = std::chrono::steady_clock::now();
        auto seconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        bool clicked = false, keyed = false, quiet = false;
        for (double t = 0; t < kSceneSeconds; t = seconds()) {
            auto const [x, y] = pointerAt(t);
            XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
            if (!clicked && t >= kClickSeconds) {
                XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
                XSync(m_display, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
                clicked = true;
            }
            if (!keyed && t >= kKeySeconds) {
                KeyCode const key = XKeysymToKeycode(m_display, XK_Return);
                XTestFakeKeyEvent(m_display, key, True, CurrentTime);
                XTestFakeKeyEvent(m_display, key, False, CurrentTime);
                keyed = true;
            }
            if (!quiet && t >= kQuietSeconds) {
                std::cout << "quiet" << std::endl;
                quiet = true;
            }
            // The text comes in over the first three and a half seconds, a letter at a time.
            std::size_t const letters =
                std::min<std::size_t>(std::string(kTyped).size(), std::size_t(std::max(0.0, (t - 0.3) / 3.2) *
                                                                              std::string(kTyped).size()));
            if (letters != m_letters) {
                m_letters = letters;
                drawNotes();
            }
            handleEvents();
            XFlush(m_display);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        XSync(m_display, False);
    }

private:
    Window makeWindow(int x, int y, int width, int height, char const* title) {
        Window const window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), x, y,
                                                  unsigned(width), unsigned(height), 0, 0, 0);
        XStoreName(m_display, window, title);
        // Placed where asked, so the scene file and the screen agree.
        XSizeHints hints{};
        hints.flags = USPosition | USSize | PMinSize | PMaxSize;
        hints.x = x;
        hints.y = y;
        hints.width = hints.min_width = hints.max_width = width;
        hints.height = hints.min_height = hints.max_height = height;
        XSetWMNormalHints(m_display, window, &hints);
        return window;
    }

    bool viewable(Window window) const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

    void handleEvents() {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == Expose && event.xexpose.count == 0) {
                if (event.xexpose.window == m_notes)
                    drawNotes();
                else
                    drawPanel();
            } else if (event.type == ButtonPress && event.xbutton.window == m_panel) {
                m_pressed = true;
                drawPanel();
            } else if (event.type == KeyPress && event.xkey.window == m_panel) {
                m_keyed = true;
                drawPanel();
            }
        }
    }

    cairo_t* paintOn(Window window, int width, int height, cairo_surface_t** surface) const {
        *surface = cairo_xlib_surface_create(
            m_display, window, DefaultVisual(m_display, DefaultScreen(m_display)), width, height);
        return cairo_create(*surface);
    }
    static void finish(cairo_t* cr, cairo_surface_t* surface) {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }

    void drawNotes() {
        cairo_surface_t* surface = nullptr;
        cairo_t* const cr = paintOn(m_notes, kNotesWidth, kNotesHeight, &surface);
        cairo_set_source_rgb(cr, 0.97, 0.96, 0.92);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 26);
        // The typed text, wrapped at words to the window's width.
        std::string const text = std::string(kTyped).substr(0, m_letters);
        std::string line;
        double y = 50;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t const space = text.find(' ', at);
            std::string const word =
                text.substr(at, space == std::string::npos ? std::string::npos : space - at + 1);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, (line + word).c_str(), &extents);
            if (extents.x_advance > kNotesWidth - 60 && !line.empty()) {
                cairo_move_to(cr, 30, y);
                cairo_show_text(cr, line.c_str());
                y += 38;
                line.clear();
            }
            line += word;
            if (space == std::string::npos)
                break;
            at = space + 1;
        }
        cairo_move_to(cr, 30, y);
        cairo_show_text(cr, line.c_str());
        // The caret after the last letter.
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        cairo_rectangle(cr, 30 + extents.x_advance + 2, y - 24, 3, 30);
        cairo_fill(cr);
        finish(cr, surface);
    }

    void drawPanel() {
        cairo_surface_t* surface = nullptr;
        cairo_t* const cr = paintOn(m_panel, kPanelWidth, kPanelHeight, &surface);
        Rgb const& back = m_pressed ? kPanelOrange : kPanelBlue;
        cairo_set_source_rgb(cr, back.red, back.green, back.blue);
        cairo_paint(cr);
        // The button the pointer clicks, in the middle.
        double const bx = (kPanelWidth - kButtonWidth) / 2.0, by = (kPanelHeight - kButtonHeight) / 2.0;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, bx, by, kButtonWidth, kButtonHeight);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 28);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "Change", &extents);
        cairo_move_to(cr, bx + (kButtonWidth - extents.width) / 2 - extents.x_bearing, by + 46);
        cairo_show_text(cr, "Change");
        // Return, pressed after the click, sets a bar along the bottom.
        if (m_keyed) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, 40, kPanelHeight - 70, kPanelWidth - 80, 30);
            cairo_fill(cr);
        }
        finish(cr, surface);
    }

    Display* m_display;
    Window m_notes = 0;
    Window m_panel = 0;
    std::size_t m_letters = 0;
    bool m_pressed = false;
    bool m_keyed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: VtSampleScene <scene file>" << std::endl;
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "VtSampleScene: no X display" << std::endl;
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::cerr << "VtSampleScene: the X server has no XTest" << std::endl;
        XCloseDisplay(display);
        return 1;
    }
    int status = 0;
    {
        Scene scene(display);
        auto const [x, y] = pointerAt(0);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        if (!scene.waitUntilShown()) {
            std::cerr << "VtSampleScene: the windows did not show" << std::endl;
            status = 1;
        } else {
            scene.writeSceneFile(argv[1]);
            std::cout << "ready" << std::endl;
            std::string go;
            if (std::getline(std::cin, go))
                scene.play();
            else
                status = 1;
        }
    }
    XCloseDisplay(display);
    return status;
}
