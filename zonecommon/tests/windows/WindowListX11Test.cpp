// The window list and the windows' pictures on a real X server with a window manager: client
// windows of the test's own, listed front to back with frames, ids, names, pids and levels.
#include "support/ClientWindows.h"
#include "support/ZonecommonDisplay.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonecommon/windows/WindowLevels.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace Zonecommon {
namespace {

using ZonecommonTest::ClientSpec;
using ZonecommonTest::ClientWindows;

// Only the test's own windows, in list order.
std::vector<WindowInfo> ours(std::vector<WindowInfo> const& all, std::vector<unsigned long> const& windows) {
    // The result follows the order of all, not that of windows, so callers can read front to back
    // from the indices. Windows that other clients have on the shared display drop out here.
    std::vector<WindowInfo> found;
    for (auto const& info : all)
        if (std::find(windows.begin(), windows.end(), static_cast<unsigned long>(info.windowID())) !=
            windows.end())
            found.push_back(info);
    return found;
}

// Drops the alpha byte, so an opaque pixel 0xffc02040 compares equal to the plain colour 0xc02040.
QRgb colourAt(QImage const& image, QPoint point) {
    return image.pixel(point) & 0xffffffu;
}

// Each test gets a new set of client windows, while the X server and the QApplication are shared
// by the whole program.
class WindowListX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp at once and gtest then leaves the test body out, so made stays
        // empty without being used.
        ZC_REQUIRE_DISPLAY();
        made.emplace();
        ASSERT_TRUE(clients().connected());
        // As the editor does when it starts: covered windows keep their pictures from now on.
        ASSERT_TRUE(WindowLevelHelpers::keepWindowPicturesAvailable());
    }

    // Valid only after SetUp has filled made; there is no check here.
    ClientWindows& clients() { return *made; }

    // Optional because the fixture is constructed before SetUp has made sure of a display to
    // connect to.
    std::optional<ClientWindows> made;
};

TEST_F(WindowListX11Test, ListsTheClientsFrontToBackWithFramesNamesPidsAndLevels) {
    // Creation order matters: each new window goes in front of the earlier ones, and the expected
    // list below is the reverse of it. The pids 1111 and 2222 are made up, to show that the listed
    // pid is the one the window states.
    unsigned long const alpha =
        clients().create({QRect(100, 120, 400, 300), 0xff0000, "Alpha notes", "AlphaApp", 1111, nullptr});
    unsigned long const bravo =
        clients().create({QRect(300, 250, 500, 350), 0x00ff00, "Bravo", "BravoApp", 2222, nullptr});
    // No title, so its app name has to stand in for it; the next window has neither and must read
    // "(unknown)". Both give pid 0, for which the list is expected to show the test's own process.
    unsigned long const untitled =
        clients().create({QRect(900, 100, 200, 150), 0x0000ff, "", "Charlie", 0, nullptr});
    unsigned long const nameless =
        clients().create({QRect(1200, 100, 200, 150), 0xffff00, "", "", 0, nullptr});
    // This window and the next are left out for their window type. The one called "Trash" has no
    // special type and is left out for the app name "Dock".
    unsigned long const dock = clients().create(
        {QRect(0, 1000, 1920, 40), 0x808080, "Panel", "Panel", 0, "_NET_WM_WINDOW_TYPE_DOCK"});
    unsigned long const notification = clients().create(
        {QRect(1500, 50, 300, 80), 0x808080, "Note", "Notifier", 0, "_NET_WM_WINDOW_TYPE_NOTIFICATION"});
    unsigned long const dockApp =
        clients().create({QRect(1500, 400, 200, 100), 0x808080, "Trash", "Dock", 0, nullptr});
    unsigned long const minimised =
        clients().create({QRect(1500, 600, 200, 100), 0x808080, "Hidden", "Hider", 0, nullptr});
    ASSERT_NE(alpha, 0u);
    ASSERT_NE(minimised, 0u);
    clients().iconify(minimised);

    // The expected frames below are turned over on a height of 1080, so the screen's height is
    // settled first.
    ScreenList const screens = ScreenList::current();
    ASSERT_EQ(screens.primaryHeight(), 1080);
    // All eight ids are passed, the unwanted ones too. ours() therefore removes only strangers,
    // and a window absent from the result was left out by the list itself.
    auto const listed = ours(WindowLevelHelpers::onScreenWindowInfos(screens),
                             {alpha, bravo, untitled, nameless, dock, notification, dockApp, minimised});
    // The last made is in front; the dock, the notification, the Dock's own window and the minimised
    // window are not offered.
    ASSERT_EQ(listed.size(), 4u);
    struct Expected {
        unsigned long window;
        char const* name;
        char const* appName;
        int32_t pid;
    };
    std::vector<Expected> const expected{
        {nameless, "(unknown)", "(unknown)", static_cast<int32_t>(::getpid())},
        {untitled, "Charlie", "Charlie", static_cast<int32_t>(::getpid())},
        {bravo, "Bravo", "BravoApp", 2222},
        {alpha, "Alpha notes", "AlphaApp", 1111}};
    for (size_t i = 0; i < expected.size(); ++i) {
        WindowInfo const& info = listed[i];
        EXPECT_EQ(static_cast<unsigned long>(info.windowID()), expected[i].window) << i;
        EXPECT_EQ(info.name(), QString(expected[i].name)) << i;
        EXPECT_EQ(info.appName(), QString(expected[i].appName)) << i;
        EXPECT_EQ(info.ownerPID(), expected[i].pid) << i;
        EXPECT_EQ(info.windowLevel(), WindowLevel::normal) << i;
        // The frame is read back from the server, because the window manager adds decorations
        // around the rectangle that was asked for.
        QRect const frame = clients().frameOf(expected[i].window);
        EXPECT_GT(frame.height(), clients().contentOf(expected[i].window).height())
            << "decorations are counted";
        EXPECT_EQ(info.frame(), RectHelpers::flippedRect(QRectF(frame), 1080)) << i;
    }
}

// On a desktop scaled to 200 % (the 1920 x 1080 screen as 960 x 540 points) a window's frame is in
// points, half of its device pixels, and its picture keeps every device pixel.
TEST_F(WindowListX11Test, OnAScaledDesktopFramesAreInPointsAndPicturesInDevicePixels) {
    unsigned long const window =
        clients().create({QRect(400, 300, 320, 200), 0x3060c0, "Scaled", "Scaled", 3333, nullptr});
    ASSERT_NE(window, 0u);
    // The server itself still runs at 1920 x 1080; only this hand-made screen list says that one
    // point is 2.0 device pixels.
    ScreenList const screens = ScreenList::fromRootGeometries(
        {{QRect(0, 0, 960, 540), QRect(0, 0, 960, 540), "scaled", false, nullptr, 2.0}});
    auto windows = ours(WindowLevelHelpers::onScreenWindowInfos(screens), {window});
    ASSERT_EQ(windows.size(), 1u);
    QRect const frame = clients().frameOf(window);
    // Divided as floating point, so an odd size keeps its half: 321 device pixels are 160.5
    // points.
    QRectF const points(frame.x() / 2.0, frame.y() / 2.0, frame.width() / 2.0, frame.height() / 2.0);
    // Turned over on the height in points, 540, not on the 1080 device pixels.
    EXPECT_EQ(windows[0].frame(), RectHelpers::flippedRect(points, 540));
    WindowLevelHelpers::fillInImageForWindowInfos(windows);
    EXPECT_EQ(windows[0].image().size(), frame.size());
}

TEST_F(WindowListX11Test, PicturesShowEachWholeWindowEvenWhereCovered) {
    unsigned long const back =
        clients().create({QRect(200, 200, 400, 300), 0xc02040, "Back", "Back", 0, nullptr});
    // The patch is placed relative to the content and covers x 20 to 79 and y 30 to 69. The point
    // (40, 50) read at the end lies inside it, the corner point (5, 5) outside.
    clients().addPatch(back, QRect(20, 30, 60, 40), 0x2040c0);
    // As requested, the two contents overlap from (350, 300) to (599, 499), which takes in the
    // back window's lower right corner.
    unsigned long const front =
        clients().create({QRect(350, 300, 400, 300), 0x20c040, "Front", "Front", 0, nullptr});
    ASSERT_NE(front, 0u);

    auto windows = ours(WindowLevelHelpers::onScreenWindowInfos(ScreenList::current()), {back, front});
    ASSERT_EQ(windows.size(), 2u);
    WindowLevelHelpers::fillInImageForWindowInfos(windows);
    for (auto& info : windows) {
        unsigned long const window = static_cast<unsigned long>(info.windowID());
        QRect const frame = clients().frameOf(window);
        // Both rectangles are in screen coordinates. Moving the content by the frame's top left
        // gives its place within the picture, which starts at the frame's corner.
        QRect const content = clients().contentOf(window).translated(-frame.topLeft());
        QImage const image = info.image();
        // Comes before the pixel checks so that they read inside the picture.
        ASSERT_EQ(image.size(), frame.size()) << info.name().toStdString();
        EXPECT_FALSE(info.isFullyTransparent());
        uint32_t const colour = window == back ? 0xc02040 : 0x20c040;
        // The content's far corner: for the back window, under the front one.
        EXPECT_EQ(colourAt(image, content.bottomRight() - QPoint(5, 5)), colour) << info.name().toStdString();
        EXPECT_EQ(colourAt(image, content.topLeft() + QPoint(5, 5)), colour) << info.name().toStdString();
    }
    // Index 1 is the back window, since the list runs front to back.
    EXPECT_EQ(colourAt(windows[1].image(), clients().contentOf(back).topLeft() -
                                               clients().frameOf(back).topLeft() + QPoint(40, 50)),
              0x2040c0u);
}

TEST_F(WindowListX11Test, AWindowWithAlphaKeepsItInItsPicture) {
    // The colour has alpha 0, and argb asks for a window that can hold alpha.
    ClientSpec spec{QRect(700, 300, 300, 200), 0x00000000, "Clear", "Clear", 0, nullptr};
    spec.argb = true;
    unsigned long const clear = clients().create(spec);
    ASSERT_NE(clear, 0u);
    auto windows = ours(WindowLevelHelpers::onScreenWindowInfos(ScreenList::current()), {clear});
    ASSERT_EQ(windows.size(), 1u);
    WindowLevelHelpers::fillInImageForWindowInfos(windows);
    QImage const image = windows[0].image();
    QRect const frame = clients().frameOf(clear);
    ASSERT_EQ(image.size(), frame.size());
    QPoint const inside = clients().contentOf(clear).center() - frame.topLeft();
    EXPECT_EQ(qAlpha(image.pixel(inside)), 0) << "the content is see-through";
    // Two pixels below the top edge and halfway across, which is in the title bar. Those opaque
    // pixels are also why the window as a whole does not count as fully transparent.
    EXPECT_EQ(qAlpha(image.pixel(frame.width() / 2, 2)), 255) << "the title bar is drawn";
    EXPECT_FALSE(windows[0].isFullyTransparent());
}

TEST_F(WindowListX11Test, AClientThatGoesKeepsNoPictureAndTheOthersTheirs) {
    unsigned long const stays =
        clients().create({QRect(100, 600, 300, 200), 0x8080ff, "Stays", "Stays", 0, nullptr});
    unsigned long const goes =
        clients().create({QRect(500, 600, 300, 200), 0xff8080, "Goes", "Goes", 0, nullptr});
    auto windows = ours(WindowLevelHelpers::onScreenWindowInfos(ScreenList::current()), {stays, goes});
    ASSERT_EQ(windows.size(), 2u);
    // Destroyed after listing and before the pictures are taken, so windows still holds an id that
    // the server no longer knows. That must cost only this entry its picture.
    clients().destroy(goes);
    WindowLevelHelpers::fillInImageForWindowInfos(windows);
    for (auto& info : windows) {
        // Told apart by id, so the check does not lean on the list order.
        if (static_cast<unsigned long>(info.windowID()) == goes) {
            EXPECT_TRUE(info.image().isNull());
            // A null picture is judged transparent, which lets a vanished window be recognised by
            // the same question as an invisible one.
            EXPECT_TRUE(info.isFullyTransparent());
        } else {
            EXPECT_FALSE(info.image().isNull());
        }
    }
    // Listing again finds it no more.
    EXPECT_EQ(ours(WindowLevelHelpers::onScreenWindowInfos(ScreenList::current()), {stays, goes}).size(), 1u);
}

} // namespace
} // namespace Zonecommon
