/*
 * Checks how window dictionaries become WindowInfo entries and what a WindowInfo works out from
 * its own fields. The conversion rows start from window(), which fixes the bounds and the pid so
 * that a row varies only in level, names or sharing. The transparency tests draw their input with
 * picture() and cover both the sampling itself and the answer a WindowInfo remembers.
 */
#include "zonecommon/windows/WindowInfo.h"

#include "zonecommon/windows/WindowLevels.h"
#include "zonecommon/windows/WindowListConversion.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Zonecommon {
namespace {

// An absent name is passed as nullopt, which is not the same as an empty string. The bounds and
// the pid 4242 are the values the conversion test expects back.
WindowDictionary window(int32_t number, int32_t layer, std::optional<QString> name,
                        std::optional<QString> owner) {
    WindowDictionary dictionary;
    dictionary.bounds = QRectF(100, 50, 400, 300);
    dictionary.number = number;
    dictionary.layer = layer;
    dictionary.ownerPID = 4242;
    dictionary.name = std::move(name);
    dictionary.ownerName = std::move(owner);
    return dictionary;
}

TEST(WindowListConversionTest, FiltersAndNames) {
    struct Case {
        char const* what;
        WindowDictionary dictionary;
        bool added;
        char const* name;
        char const* appName;
    };
    // Equal to the "titled" row but for the sharing state, so only that state can account for its
    // being dropped.
    WindowDictionary hidden = window(1, 0, "Editor", "Gedit");
    hidden.sharingState = 0;
    // A missing title falls back to the owner's name, and a missing owner to "(unknown)". Level 3
    // is kept, so a window need not be at level 0 to be listed. The last row is at level 0 and is
    // dropped for its owner's name alone.
    for (auto const& c : std::vector<Case>{
             {"titled", window(1, 0, "Editor", "Gedit"), true, "Editor", "Gedit"},
             {"untitled", window(1, 0, std::nullopt, "Gedit"), true, "Gedit", "Gedit"},
             {"nameless", window(1, 0, std::nullopt, std::nullopt), true, "(unknown)", "(unknown)"},
             {"floating", window(1, 3, "Palette", "Gimp"), true, "Palette", "Gimp"},
             {"not shown", hidden, false, "", ""},
             {"negative level", window(1, -1, "x", "y"), false, "", ""},
             {"desktop", window(1, WindowLevel::desktop, "x", "y"), false, "", ""},
             {"dock level", window(1, WindowLevel::dock, "x", "y"), false, "", ""},
             {"main menu", window(1, WindowLevel::mainMenu, "x", "y"), false, "", ""},
             {"status", window(1, WindowLevel::status, "x", "y"), false, "", ""},
             {"the Dock's own", window(1, 0, "Trash", "Dock"), false, "", ""},
         }) {
        std::vector<WindowInfo> list;
        // The list is new for each row, so its size tells whether this window was added. The last
        // argument is the primary screen's height, used to turn the y axis over: 1080 - 50 - 300 =
        // 730.
        convertWindowDictionary(c.dictionary, list, 1080);
        ASSERT_EQ(list.size(), c.added ? 1u : 0u) << c.what;
        if (!c.added)
            continue;
        EXPECT_EQ(list[0].name(), QString(c.name)) << c.what;
        EXPECT_EQ(list[0].appName(), QString(c.appName)) << c.what;
        EXPECT_EQ(list[0].ownerPID(), 4242);
        EXPECT_EQ(list[0].windowLevel(), c.dictionary.layer);
        // Window-server (100, 50, 400, 300) on a 1080-high primary.
        EXPECT_EQ(list[0].frame(), QRectF(100, 730, 400, 300)) << c.what;
    }
}

TEST(WindowInfoTest, LevelsAndOwner) {
    struct Case {
        int32_t level;
        bool dock;
        bool system;
    };
    // The two questions overlap only at the dock level itself. isDock also takes one level to
    // either side, which isSystemLevel does not; isSystemLevel takes the main menu, the status
    // level and -1, which are no dock.
    for (auto const& c : std::vector<Case>{{WindowLevel::dock - 2, false, false},
                                           {WindowLevel::dock - 1, true, false},
                                           {WindowLevel::dock, true, true},
                                           {WindowLevel::dock + 1, true, false},
                                           {WindowLevel::dock + 2, false, false},
                                           {WindowLevel::mainMenu, false, true},
                                           {WindowLevel::status, false, true},
                                           {-1, false, true},
                                           {0, false, false}}) {
        WindowInfo info;
        info.setWindowLevel(c.level);
        EXPECT_EQ(info.isDock(), c.dock) << c.level;
        EXPECT_EQ(isSystemLevel(c.level), c.system) << c.level;
    }
    WindowInfo desktop;
    desktop.setWindowLevel(WindowLevel::desktop);
    EXPECT_TRUE(desktop.isDesktop());
    WindowInfo mine;
    mine.setOwnerPID(static_cast<int32_t>(::getpid()));
    EXPECT_TRUE(mine.isOwnedByCurrentProcess());
    mine.setOwnerPID(1);
    EXPECT_FALSE(mine.isOwnedByCurrentProcess());
    EXPECT_EQ(WindowInfo::getRunningProcessPID(), ::getpid());
}

TEST(WindowInfoTest, Description) {
    WindowInfo info;
    info.setWindowID(77);
    info.setWindowLevel(3);
    info.setName("Notes");
    info.setAppName("Mousepad");
    // The text opens with a line break and ends without one, so descriptions written one after
    // another each start on a new line.
    EXPECT_EQ(info.description(),
              "\nWindow ID: 77\nWindow Level: 3\nWindow Name: Notes\nApplication name: Mousepad");
}

// A 64 x 64 picture, transparent but for what paint draws.
QImage picture(std::function<void(QPainter&)> const& paint) {
    // A new QImage holds uninitialised pixels; without the fill, the parts that paint leaves alone
    // would have random alpha.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(WindowInfoTest, TransparencyIsJudgedOnAn8By8Sample) {
    struct Case {
        char const* what;
        QImage image;
        bool transparent;
    };
    // A missing picture counts as transparent. The block at (40, 16) covers one whole 8 x 8 cell,
    // so a single sample lands in it and is enough to make the answer false. Alpha 3 of 255
    // already counts as something to see.
    for (auto const& c : std::vector<Case>{
             {"none", QImage(), true},
             {"empty", picture([](QPainter&) {}), true},
             // A hairline in column 1 falls between the samples (one every eighth column).
             {"unsampled detail", picture([](QPainter& p) { p.fillRect(1, 0, 1, 64, Qt::red); }), true},
             {"one sampled pixel", picture([](QPainter& p) { p.fillRect(40, 16, 8, 8, Qt::red); }), false},
             {"faint", picture([](QPainter& p) { p.fillRect(0, 0, 64, 64, QColor(0, 0, 0, 3)); }), false},
             {"opaque",
              [] {
                  // Smaller than the 8 x 8 sample in both directions, and of a format without an
                  // alpha channel.
                  QImage image(5, 3, QImage::Format_RGB32);
                  image.fill(Qt::white);
                  return image;
              }(),
              false},
         })
        EXPECT_EQ(WindowInfo::isImageAllTransparent(c.image), c.transparent) << c.what;
}

TEST(WindowInfoTest, TheTransparencyAnswerIsCachedAndACopyFindsItsOwn) {
    WindowInfo info;
    info.setFrame({1, 2, 3, 4});
    info.setWindowID(9);
    info.setName("n");
    info.setAppName("a");
    info.setOwnerPID(5);
    info.setWindowLevel(3);
    info.setImage(picture([](QPainter&) {}));
    // Asking whether the check was made does not make it; the first isFullyTransparent does.
    EXPECT_FALSE(info.hasBeenCheckForFullyTransparent());
    EXPECT_TRUE(info.isFullyTransparent());
    EXPECT_TRUE(info.hasBeenCheckForFullyTransparent());
    // The cache answers even after the picture changes.
    info.setImage(picture([](QPainter& p) { p.fillRect(0, 0, 64, 64, Qt::blue); }));
    EXPECT_TRUE(info.isFullyTransparent());

    // The copy takes the fields and the picture but not the remembered answer. It therefore judges
    // the blue picture afresh and says false, while info goes on saying true from the clear
    // picture it was first asked about.
    WindowInfo copy(info);
    EXPECT_EQ(copy.frame(), info.frame());
    EXPECT_EQ(copy.windowID(), 9);
    EXPECT_EQ(copy.windowLevel(), 3);
    EXPECT_EQ(copy.name(), "n");
    EXPECT_EQ(copy.appName(), "a");
    EXPECT_EQ(copy.ownerPID(), 5);
    // Equal cache keys mean that both share the same pixel data, which is more than looking alike.
    EXPECT_EQ(copy.image().cacheKey(), info.image().cacheKey());
    EXPECT_FALSE(copy.hasBeenCheckForFullyTransparent());
    EXPECT_FALSE(copy.isFullyTransparent());
}

} // namespace
} // namespace Zonecommon
