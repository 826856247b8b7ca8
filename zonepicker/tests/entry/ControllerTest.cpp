// The entry: freezing the screen state at each start (screen pictures, the window list front to back,
// one desktop per screen), the window-picking mode without transparent windows, and how outcomes
// become the listener's callbacks.
#include "support/CoreOnScreens.h"
#include "support/DesktopTest.h"
#include "support/PickerTestSupport.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonecommon/windows/WindowLevels.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/ZonepickerController.h"
#include "zonepicker/expose/ExposeSelector.h"
#include "zonepicker/expose/ExposeSelectorView.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>
// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Zonepicker {
namespace {

using ZonepickerTest::RecordingListener;
using ZonepickerTest::waitFor;

class ControllerTest : public ZonepickerTest::DesktopTest {
protected:
    // Ends the running selection and waits for the host's answer.
    void cancel() {
        auto* core = dynamic_cast<Zonepicker*>(controller->selector());
        if (core != nullptr)
            core->cancelSelection();
    }
};

TEST_F(ControllerTest, EachStartFreezesTheScreensTheWindowsAndOneDesktopPerScreen) {
    unsigned long const red =
        clients->create({QRect(300, 300, 400, 300), 0xff0000, "Red", "RedApp", 4242, nullptr});
    unsigned long const dock = clients->create(
        {QRect(0, 1040, 1920, 40), 0x808080, "Panel", "Panel", 4343, "_NET_WM_WINDOW_TYPE_DOCK"});
    ASSERT_NE(red, 0u);
    ASSERT_NE(dock, 0u);
    RecordingListener listener(false);
    controller = std::make_unique<ZonepickerController>(&listener, CaptureOptions::create());
    controller->startSelectingRegion();
    auto const& windows = controller->windowInfos();
    ASSERT_FALSE(windows.empty());
    // The real windows first, front to back: the dock is not among them.
    EXPECT_EQ(windows.front().windowID(), int32_t(red));
    for (auto const& window : windows)
        EXPECT_NE(window.windowID(), int32_t(dock));
    // Then exactly one desktop per screen, with its frame.
    Zonecommon::WindowInfo const& desktop = windows.back();
    EXPECT_EQ(desktop.windowID(), 0);
    EXPECT_EQ(desktop.windowLevel(), Zonecommon::WindowLevel::desktop);
    EXPECT_EQ(desktop.frame(), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](auto const& w) { return w.windowID() == 0; }),
              1);
    // Its picture shows the system's windows alone: the dock, but not the red window.
    QImage const picture = desktop.image();
    ASSERT_EQ(picture.size(), QSize(1920, 1080));
    EXPECT_EQ(picture.pixel(900, 1060) & 0xffffffu, 0x808080u);
    EXPECT_EQ(picture.pixel(500, 450) & 0xffffffu, 0x000000u);
    // The screen picture shows everything.
    ASSERT_EQ(controller->screenImages().size(), 1u);
    EXPECT_EQ(controller->screenImages()[0].pixel(500, 450) & 0xffffffu, 0xff0000u);
    cancel();

    // A second start freezes anew: the overlay shows the pictures of this start.
    clients->destroy(red);
    controller->startSelectingRegion();
    EXPECT_NE(controller->screenImages()[0].pixel(500, 450) & 0xffffffu, 0xff0000u);
    for (auto const& window : controller->windowInfos())
        EXPECT_NE(window.windowID(), int32_t(red));
    auto* core = dynamic_cast<Zonepicker*>(controller->selector());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->view(0)->selectionLayer()->contents(), controller->screenImages()[0]);
    cancel();
    EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(ControllerTest, TheDesktopPictureShowsTheBackgroundADesktopToolPublished) {
    // A background of one colour, published on the root window as desktop tools do.
    ::Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int const screen = DefaultScreen(display);
    Window const root = RootWindow(display, screen);
    Pixmap const background =
        XCreatePixmap(display, root, 1920, 1080, static_cast<unsigned>(DefaultDepth(display, screen)));
    GC const gc = XCreateGC(display, background, 0, nullptr);
    XSetForeground(display, gc, 0x3366cc);
    XFillRectangle(display, background, gc, 0, 0, 1920, 1080);
    XFreeGC(display, gc);
    Atom const published = XInternAtom(display, "_XROOTPMAP_ID", False);
    XChangeProperty(display, root, published, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<unsigned char const*>(&background), 1);
    XSync(display, False);

    RecordingListener listener(false);
    controller = std::make_unique<ZonepickerController>(&listener, CaptureOptions::create());
    controller->startSelectingRegion();
    Zonecommon::WindowInfo const desktop = controller->windowInfos().back();
    cancel();
    XDeleteProperty(display, root, published);
    XFreePixmap(display, background);
    XCloseDisplay(display);

    ASSERT_EQ(desktop.windowLevel(), Zonecommon::WindowLevel::desktop);
    ASSERT_EQ(desktop.image().size(), QSize(1920, 1080));
    EXPECT_EQ(desktop.image().pixel(500, 450) & 0xffffffu, 0x3366ccu);
    EXPECT_EQ(desktop.image().pixel(1900, 20) & 0xffffffu, 0x3366ccu);
}

TEST_F(ControllerTest, WindowPickingNeverOffersAFullyTransparentWindow) {
    unsigned long const clear =
        clients->create({QRect(300, 300, 400, 300), 0x00000000, "Clear", "ClearApp", 4242, nullptr, true});
    unsigned long const solid =
        clients->create({QRect(900, 300, 400, 300), 0x00ff00, "Solid", "SolidApp", 4343, nullptr});
    ASSERT_NE(clear, 0u);
    RecordingListener listener(true);
    controller = std::make_unique<ZonepickerController>(&listener, CaptureOptions::create());
    controller->startSelectingExpose();
    auto* mode = dynamic_cast<ExposeSelector*>(controller->selector());
    ASSERT_NE(mode, nullptr);
    std::vector<int32_t> shown;
    for (auto const& window : mode->view(0)->windowInfos())
        shown.push_back(window.windowID());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), int32_t(clear)), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), int32_t(solid)), 1);
    mode->endSelecting();
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
}

TEST_F(ControllerTest, OutcomesBecomeTheListenersCallbacks) {
    RecordingListener minimal(false);
    ZonepickerController plain(&minimal, nullptr);
    // Without options a record with its defaults.
    EXPECT_TRUE(plain.captureOptions()->videoMode());
    EXPECT_EQ(plain.captureOptions()->selectionLineWidth(), 4.0f);
    EXPECT_EQ(plain.captureOptions()->selectionColor(), QColor(Qt::red));
    plain.setScreens(ZonepickerTest::oneScreen());
    plain.prepRegion();
    // A screen beyond the list, a window nobody has, a scrolling area and the prompt: nothing.
    plain.selectScreen(3);
    plain.selectWindowId(123456);
    plain.selectScrollingWindowId(5, Zonecommon::AXElement(), 1);
    plain.showAccessibilityPrompt();
    EXPECT_TRUE(minimal.calls.empty());
    plain.selectScreen(0);
    plain.selectRect(QRectF(1, 2, 3, 4));
    ASSERT_EQ(minimal.calls.size(), 2u);
    EXPECT_EQ(minimal.calls[0].rect, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(minimal.calls[1].rect, QRectF(1, 2, 3, 4));

    RecordingListener full(true);
    ZonepickerController rich(&full, CaptureOptions::create());
    rich.selectScreen(3);
    rich.selectWindowId(42);
    rich.showAccessibilityPrompt();
    rich.selectionCancelled();
    ASSERT_EQ(full.calls.size(), 4u);
    EXPECT_EQ(full.calls[0].name, QStringLiteral("selectScreen"));
    EXPECT_EQ(full.calls[0].number, 3);
    EXPECT_EQ(full.calls[1].name, QStringLiteral("selectWindowId"));
    EXPECT_EQ(full.calls[2].name, QStringLiteral("showAccessibilityPrompt"));
    EXPECT_EQ(full.calls[3].name, QStringLiteral("selectionCancelled"));
}

TEST_F(ControllerTest, TheSystemsOwnWindowsAreThoseShownAtTheirLevels) {
    std::vector<Zonecommon::WindowDictionary> windows(5);
    windows[0].number = 1;
    windows[0].layer = Zonecommon::WindowLevel::dock;
    windows[1].number = 2;
    windows[1].layer = Zonecommon::WindowLevel::normal;
    windows[2].number = 3;
    windows[2].layer = Zonecommon::WindowLevel::desktop;
    windows[3].number = 4;
    windows[3].layer = Zonecommon::WindowLevel::status;
    windows[3].sharingState = 0;
    windows[4].number = 5;
    windows[4].layer = Zonecommon::WindowLevel::mainMenu;
    EXPECT_EQ(ZonepickerController::systemWindowIDs(windows), (std::vector<int32_t>{1, 3, 5}));
}

TEST_F(ControllerTest, SelectorsRefuseToBeMadeWithoutTheirInputs) {
    RecordingListener listener(false);
    ZonepickerController parent(&listener, nullptr);
    std::vector<QImage> pictures;
    auto windows = std::make_shared<std::vector<Zonecommon::WindowInfo>>();
    EXPECT_EQ(Zonepicker::create(nullptr, &pictures, windows, nullptr, ZonepickerTest::oneScreen()), nullptr);
    EXPECT_EQ(Zonepicker::create(&parent, nullptr, windows, nullptr, ZonepickerTest::oneScreen()), nullptr);
    EXPECT_EQ(Zonepicker::create(&parent, &pictures, nullptr, nullptr, ZonepickerTest::oneScreen()), nullptr);
    EXPECT_EQ(ExposeSelector::create(&parent, &pictures, nullptr, nullptr, ZonepickerTest::oneScreen()),
              nullptr);
    // An empty window list is a programming error at the first look-up.
    auto core = Zonepicker::create(&parent, &pictures, windows, nullptr, ZonepickerTest::oneScreen());
    ASSERT_NE(core, nullptr);
    EXPECT_THROW(core->getWindowInfoForPoint({10, 10}), std::logic_error);
    try {
        core->getScreenIDForPt({10, 10});
    } catch (std::logic_error const& error) {
        EXPECT_NE(std::string(error.what())
                      .find("Must have an array of window rects. Need to call captureWindowRects method"),
                  std::string::npos);
    }
}

// The recorder window lets the controller go inside the callback it gets.
struct LettingGo : RecordingListener {
    LettingGo() : RecordingListener(false) {}
    void selectionFinished(QRectF rect) override {
        RecordingListener::selectionFinished(rect);
        owner.reset();
    }
    void selectionCancelled() override {
        RecordingListener::selectionCancelled();
        owner.reset();
    }
    std::unique_ptr<ZonepickerController> owner;
};

TEST_F(ControllerTest, AHostMayLetTheControllerGoInsideItsCallback) {
    for (int way : {0, 1}) {
        LettingGo listener;
        listener.owner = std::make_unique<ZonepickerController>(&listener, CaptureOptions::create());
        listener.owner->startSelectingRegion();
        auto* core = dynamic_cast<Zonepicker*>(listener.owner->selector());
        ASSERT_NE(core, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(core->view(0)->window()));
        // Through the overlay, as the user's Escape or click comes.
        QWidget* overlay = core->view(0);
        if (way == 0) {
            QTest::keyClick(overlay, Qt::Key_Escape);
        } else {
            QPoint const place(1500, 900);
            QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, place);
        }
        ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
        EXPECT_EQ(listener.owner, nullptr);
        EXPECT_EQ(listener.calls.size(), 1u);
        ZonepickerTest::deleteLeftWindows();
    }
}

// The host minimises its window and starts at once, as the editor's Record does with its project
// windows: the window manager takes the window away later, and the screen is frozen only once the
// server has taken it off, so the picture shows what lay below.
TEST_F(ControllerTest, AStartWaitsUntilTheHostsMinimisedWindowIsOffTheScreen) {
    unsigned long const below =
        clients->create({QRect(200, 200, 800, 600), 0x00ff00, "Below", "BelowApp", 4545, nullptr});
    ASSERT_NE(below, 0u);
    QWidget host(nullptr, Qt::Window | Qt::FramelessWindowHint);
    host.setAttribute(Qt::WA_OpaquePaintEvent);
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    host.setPalette(palette);
    host.setGeometry(300, 300, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    RecordingListener listener(false);
    controller = std::make_unique<ZonepickerController>(&listener, CaptureOptions::create());
    host.showMinimized();
    controller->startSelectingRegion();
    ASSERT_TRUE(waitFor([&] { return controller->selector() != nullptr; }));
    ASSERT_EQ(controller->screenImages().size(), 1u);
    // The host's window stood at 300, 300 on the root, inside the window below.
    EXPECT_EQ(controller->screenImages()[0].pixel(500, 450) & 0xffffffu, 0x00ff00u);
    cancel();
}

} // namespace
} // namespace Zonepicker
