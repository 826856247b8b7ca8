// Region descriptors and the recent-region keeper on display layouts given as lists (one display;
// a second display to the right, to the left, below), with thumbnails checked as pixels of a
// desktop picture painted one colour per display; what the screen shows, captured under Xvfb; and
// the recording thumbnail's picture-in-picture.
#include "editor/qt/recorder/RegionDescriptor.h"

#include "editor/qt/recorder/LumRecImageCompositor.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace VtEditor;
using Zonecommon::ScreenInfo;
using Zonecommon::ScreenList;

namespace {

// Displays are numbered from 1 in list order, so index 1 becomes "Display 2", the name the preset
// test expects in its description. Both rectangles of a ScreenInfo get the same frame, so no
// display here has a part set aside.
ScreenList screens(std::vector<QRectF> const& frames) {
    std::vector<ScreenInfo> list;
    int number = 0;
    for (QRectF const& frame : frames)
        list.push_back(ScreenInfo{frame, frame, QString("Display %1").arg(++number)});
    return ScreenList(std::move(list));
}

// The desktop picture of the layout: each display one colour, rows downward from the union's top.
QImage desktopPicture(ScreenList const& layout, std::vector<QColor> const& colours) {
    // Frames count y upward, while image rows count downward, so each frame has to pass through
    // desktopImageRect() before it is painted. The colours are indexed by display: the list needs
    // at least one per display, and spare ones are ignored.
    QRectF const desktop = ScreenRegionDescriptors::desktopRect(layout);
    QImage picture(int(desktop.width()), int(desktop.height()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and displays of unequal height do not cover their
    // union: 1440 x 900 beside 1280 x 1024 leaves a strip of 1440 x 124 that no display paints.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (std::size_t i = 0; i < layout.screens().size(); ++i)
        painter.fillRect(ScreenRegionDescriptors::desktopImageRect(layout, layout.screens()[i].frame),
                         colours[i]);
    return picture;
}

TEST(RegionDescriptor, APresetSizeSitsAtTheTopLeftOfItsDisplay) {
    ScreenList const layout = screens({{0, 0, 1440, 900}, {1440, 0, 1280, 1024}});
    // A null display means the first one. The y axis points up, so top left is the display's
    // height less the preset's: 900 - 480 = 420 here, and 1024 - 480 = 544 on the second display,
    // whose x starts at 1440.
    RegionDescriptor const onFirst = RegionDescriptor::withPresetSize(layout, {640, 480}, nullptr);
    EXPECT_EQ(onFirst.frame(), QRectF(0, 420, 640, 480));
    EXPECT_EQ(onFirst.screenName(), "Display 1");
    RegionDescriptor const onSecond =
        RegionDescriptor::withPresetSize(layout, {640, 480}, &layout.screens()[1]);
    EXPECT_EQ(onSecond.frame(), QRectF(1440, 544, 640, 480));
    // The index counts from 0 while the description counts from 1, so index 1 of 2 reads "num:2 of
    // 2".
    EXPECT_EQ(onSecond.screenIndex(), 1u);
    EXPECT_EQ(onSecond.screenCount(), 2u);
    EXPECT_EQ(onSecond.description(),
              "screenName:Display 2 num:2 of 2 origin:1440.000000, 544.000000 size:640.000000 x 480.000000");
}

// On a display scaled to 200 % (2560 x 1440 pixels, 1280 x 720 points) a preset names the pixels
// recorded: HD 1080p covers 960 x 540 points and fits, and a region's title gives its pixels.
TEST(RegionDescriptor, OnAScaledDisplayPresetsAndTitlesAreInItsPixels) {
    ScreenInfo scaled{QRectF(0, 0, 1280, 720), QRectF(0, 0, 1280, 720), "Display 1"};
    scaled.devicePixelRatio = 2.0;
    ScreenList const layout({scaled});
    struct Case {
        QSizeF preset;
        QRectF frame;
        bool valid;
    };
    // Each preset is divided by the ratio of 2 and then hung from the top edge: 1920 x 1080
    // becomes 960 x 540 at y = 720 - 540 = 180. A preset that fills the display exactly is still
    // valid. 3840 x 2160 becomes 1920 x 1080 at y = -360, which is returned unclamped and left to
    // isValid() to refuse.
    for (Case const& c :
         {Case{{1280, 720}, {0, 360, 640, 360}, true}, Case{{1920, 1080}, {0, 180, 960, 540}, true},
          Case{{2560, 1440}, {0, 0, 1280, 720}, true}, Case{{3840, 2160}, {0, -360, 1920, 1080}, false}}) {
        SCOPED_TRACE(c.preset.width());
        RegionDescriptor const region = RegionDescriptor::withPresetSize(layout, c.preset, nullptr);
        EXPECT_EQ(region.frame(), c.frame);
        EXPECT_EQ(region.isValid(layout), c.valid);
    }
    EXPECT_EQ(RegionDescriptor::withFrame(layout, {10, 10, 300, 175}).menuItemTitle(layout), "600 x 350");
    // The size is scaled first and cut afterwards: 300.7 x 2 = 601.4 gives 601, where cutting
    // first would give 600.
    EXPECT_EQ(RegionDescriptor::withFrame(layout, {10, 10, 300.7, 175.2}).menuItemTitle(layout), "601 x 350");
}

TEST(RegionDescriptor, ARegionAcrossTwoDisplaysIsNotValidAndBelongsToTheFirstItTouches) {
    ScreenList const layout = screens({{0, 0, 1440, 900}, {1440, 0, 1280, 1024}});
    // The region spans x from 1300 to 1700, and the displays meet at 1440.
    RegionDescriptor const across = RegionDescriptor::withFrame(layout, {1300, 100, 400, 300});
    EXPECT_FALSE(across.isValid(layout));
    // A region that is not valid has no single display to show, so its thumbnail is a null image,
    // which a caller has to expect.
    EXPECT_TRUE(
        across.thumbnailImageFromDesktopImage(layout, desktopPicture(layout, {Qt::red, Qt::blue}), 1.0)
            .isNull());
    // List order decides, not the larger share: only 140 of the 400 points lie on the first
    // display. The comparison is of addresses, so the result points into the layout passed in and
    // is good only as long as that layout lives.
    EXPECT_EQ(RegionDescriptor::getScreenForRegion(layout, {1300, 100, 400, 300}), &layout.screens()[0]);
    EXPECT_EQ(RegionDescriptor::getScreenForRegion(layout, {1500, 100, 40, 30}), &layout.screens()[1]);
    // A region that touches no display falls back to the first one instead of giving null.
    EXPECT_EQ(RegionDescriptor::getScreenForRegion(layout, {5000, 5000, 40, 30}), &layout.screens()[0]);
    EXPECT_TRUE(RegionDescriptor::withFrame(layout, {1500, 100, 40, 30}).isValid(layout));
}

TEST(RegionDescriptor, TheMenuTitleCutsTheSizeToWholeNumbersAndSizesCompare) {
    ScreenList const layout = screens({{0, 0, 1440, 900}});
    RegionDescriptor const region = RegionDescriptor::withFrame(layout, {10, 10, 640.7, 480.2});
    // The fraction is dropped, not rounded: 640.7 shows as 640.
    EXPECT_EQ(region.menuItemTitle(layout), "640 x 480");
    RegionDescriptor const moved = RegionDescriptor::withFrame(layout, {20, 30, 640.7, 480.2});
    // Equal size ignores the origin, while being the same region takes it into account.
    EXPECT_TRUE(region.hasSameSizeAs(moved));
    EXPECT_FALSE(region.refersToSameRegionAs(moved));
}

TEST(RegionDescriptor, TheOriginOffsetAndTheDesktopFollowDisplaysLeftOfAndBelowTheFirst) {
    // The offset is what moves the lowest x and y of the layout to zero: a display starting at
    // -1280 gives 1280, one starting at -768 gives 768.
    EXPECT_EQ(ScreenRegionDescriptors::calcOriginOffset(screens({{0, 0, 1440, 900}, {-1280, 0, 1280, 1024}})),
              QPointF(1280, 0));
    EXPECT_EQ(ScreenRegionDescriptors::calcOriginOffset(screens({{0, 0, 1440, 900}, {0, -768, 1024, 768}})),
              QPointF(0, 768));
    EXPECT_EQ(ScreenRegionDescriptors::desktopRect(screens({{0, 0, 1440, 900}, {-1280, 0, 1280, 1024}})),
              QRectF(-1280, 0, 2720, 1024));
}

TEST(RegionDescriptor, AnArchiveKeepsEveryValue) {
    ScreenList const layout = screens({{0, 0, 1440, 900}, {1440, 0, 1280, 1024}});
    // 1500.5 has an exact binary form, so the comparison after the round trip can be exact and
    // would show a fraction lost in the archive.
    RegionDescriptor const region = RegionDescriptor::withFrame(layout, {1500.5f, 100, 40, 30});
    std::optional<RegionDescriptor> const back = RegionDescriptor::unarchive(region.archive());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, region);
    // The two failures differ: empty data throws, while bytes that cannot be read as an archive
    // give an empty optional. A caller has to handle both.
    EXPECT_THROW(RegionDescriptor::unarchive(QByteArray()), RecorderInconsistency);
    EXPECT_FALSE(RegionDescriptor::unarchive(QByteArray("not an archive")));
}

// A thumbnail shows the region's own display: darkened by half, the region tinted green and framed
// 14 points wide, wherever that display lies.
TEST(RegionDescriptor, AThumbnailDarkensTheRegionsOwnDisplayAndFramesTheRegionInGreen) {
    struct Case {
        char const* layout;
        std::vector<QRectF> frames;
        QRectF region;
        // The region in the thumbnail's rows (downward from the display's top).
        QRect expected;
        // Index into both the frames and the colours, naming the display the thumbnail must show.
        int display;
    };
    // The expected rows are the display's height less the region's top edge measured from the
    // display's bottom. For the display below, the region starts 50 points above that bottom, so
    // its first row is 200 - (50 + 80) = 70. Columns are taken from the display's left edge: -250
    // - (-300) = 50.
    for (Case const& c : {
             Case{"one display", {{0, 0, 400, 300}}, {100, 50, 100, 80}, {100, 170, 100, 80}, 0},
             Case{"the second display to the right",
                  {{0, 0, 400, 300}, {400, 0, 300, 200}},
                  {450, 20, 100, 80},
                  {50, 100, 100, 80},
                  1},
             Case{"the second display to the left",
                  {{0, 0, 400, 300}, {-300, 0, 300, 200}},
                  {-250, 20, 100, 80},
                  {50, 100, 100, 80},
                  1},
             Case{"the second display below",
                  {{0, 0, 400, 300}, {0, -200, 300, 200}},
                  {50, -150, 100, 80},
                  {50, 70, 100, 80},
                  1},
         }) {
        SCOPED_TRACE(c.layout);
        ScreenList const layout = screens(c.frames);
        std::vector<QColor> const colours = {QColor(200, 0, 0), QColor(0, 0, 200)};
        QImage const thumbnail =
            RegionDescriptor::withFrame(layout, c.region)
                .thumbnailImageFromDesktopImage(layout, desktopPicture(layout, colours), 1.0);
        ASSERT_FALSE(thumbnail.isNull());
        QRectF const display = c.frames[std::size_t(c.display)];
        // At scale 1.0 the thumbnail has the size of the one display, not of the whole desktop.
        ASSERT_EQ(thumbnail.size(), QSize(int(display.width()), int(display.height())));
        QColor const dimmed(colours[std::size_t(c.display)].red() / 2, 0,
                            colours[std::size_t(c.display)].blue() / 2);
        // Blending rounds each channel, so blended colours may be off by 2. The frame is opaque
        // and is compared exactly.
        auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
                   std::abs(a.blue() - b.blue()) <= 2;
        };
        QColor const outside = thumbnail.pixelColor(2, 2);
        EXPECT_TRUE(near(outside, dimmed)) << outside.name().toStdString();
        QRect const r = c.expected;
        EXPECT_EQ(thumbnail.pixelColor(r.x() + 1, r.y() + 1), QColor(0, 255, 0));
        EXPECT_EQ(thumbnail.pixelColor(r.x() + r.width() - 2, r.y() + r.height() - 2), QColor(0, 255, 0));
        // Column 13 is the last of the 14 frame columns, 0 to 13. Together with the check just
        // left of the region it shows that the frame grows inward and covers nothing outside.
        EXPECT_EQ(thumbnail.pixelColor(r.x() + 13, r.center().y()), QColor(0, 255, 0));
        EXPECT_FALSE(near(thumbnail.pixelColor(r.x() - 1, r.center().y()), QColor(0, 255, 0)));
        // Inside the frame: the darkened display under a fifth of green.
        QColor const inner = thumbnail.pixelColor(r.center());
        // A fifth of full green is 255 / 5 = 51, and the dimmed display keeps four fifths: 200 is
        // halved to 100 and ends at 80.
        EXPECT_TRUE(near(inner, QColor(dimmed.red() * 4 / 5, 51, dimmed.blue() * 4 / 5)))
            << inner.name().toStdString();
        QImage const half = RegionDescriptor::withFrame(layout, c.region)
                                .thumbnailImageFromDesktopImage(layout, desktopPicture(layout, colours), 0.5);
        EXPECT_EQ(half.size(), thumbnail.size() / 2);
    }
}

TEST(RegionKeeper, EachRegionIsKeptOnceAtItsNewestPlaceAndAnArchiveKeepsTheNewestThree) {
    ScreenList const layout = screens({{0, 0, 1440, 900}});
    // These regions differ in x alone, so x serves as their identity in the checks below.
    auto region = [&](int x) { return RegionDescriptor::withFrame(layout, {double(x), 0, 100, 100}); };
    RegionKeeper keeper = RegionKeeper::emptyRegionKeeper();
    keeper.rememberRegion(region(1));
    keeper.rememberRegion(region(2));
    // Remembering a known region moves it to the front instead of adding a second entry, so the
    // list is 1, 2 and not 1, 2, 1.
    keeper.rememberRegion(region(1));
    ASSERT_EQ(keeper.regionDescriptors().size(), 2u);
    EXPECT_EQ(keeper.regionDescriptors()[0], region(1));
    EXPECT_EQ(keeper.regionDescriptors()[1], region(2));
    EXPECT_TRUE(keeper.alreadyKnowAboutThisRegion(region(2)));
    EXPECT_FALSE(keeper.alreadyKnowAboutThisRegion(region(3)));
    for (int x = 3; x <= 5; ++x)
        keeper.rememberRegion(region(x));
    // Remembering sets no limit of three: the list now holds 5, 4, 3, 1, 2. This has to be checked
    // before archive() is called.
    ASSERT_EQ(keeper.regionDescriptors().size(), 5u);
    QByteArray const archived = keeper.archive();
    // archive() also cuts the keeper it is called on, so regions 1 and 2 are gone from the live
    // list as well as from the bytes.
    EXPECT_EQ(keeper.regionDescriptors().size(), 3u);
    RegionKeeper const back = RegionKeeper::unarchive(archived);
    ASSERT_EQ(back.regionDescriptors().size(), 3u);
    EXPECT_EQ(back.regionDescriptors()[0], region(5));
    EXPECT_EQ(back.regionDescriptors()[2], region(3));
    EXPECT_THROW(RegionKeeper::unarchive(QByteArray()), RecorderInconsistency);
    // A well-formed archive of another type throws too.
    EXPECT_THROW(RegionKeeper::unarchive(RegionDescriptor(layout).archive()), RecorderInconsistency);
}

TEST(ScreenRegionDescriptors, TheScreenInARectangleIsCapturedAsTheXServerShowsIt) {
    VT_REQUIRE_XVFB();
    KryCaptureTest::XTestClient client;
    unsigned long const window = client.createWindow(100, 200, 64, 32);
    client.fillRect(window, 0, 0, 64, 32, {250, 10, 20});
    // The drawing has to reach the X server before the capture reads the screen, or the picture
    // could show what was there earlier.
    client.sync();
    ScreenList const layout = ScreenList::fromRootGeometries(
        {Zonecommon::RootScreenGeometry{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), "Xvfb"}});
    // Root (100, 200) down to (164, 232) is, bottom-up, (100, 1080 - 232, 64, 32).
    QImage const picture = ScreenRegionDescriptors::captureImageOfScreenInRect(layout, {100, 848, 64, 32});
    ASSERT_EQ(picture.size(), QSize(64, 32));
    // The two points lie near opposite corners, so a capture shifted by a few pixels or with its
    // rows misplaced would miss the window at one of them.
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(250, 10, 20));
    EXPECT_EQ(picture.pixelColor(60, 28), QColor(250, 10, 20));
    // A rectangle one point wide gives a null image even though it lies on the screen.
    EXPECT_TRUE(ScreenRegionDescriptors::captureImageOfScreenInRect(layout, {100, 848, 1, 32}).isNull());
    client.destroyWindow(window);
}

TEST(LumRecImageCompositor, TheCameraGoesTopRightAtThirtyPercentOfTheScreensWidth) {
    // The width is 1280 x 0.3 = 384, and the height keeps the camera's proportions: 384 x 480 /
    // 640 = 288.
    EXPECT_EQ(LumRecImageCompositor::scaledPipSize({640, 480}, {1280, 800}), QSizeF(384, 288));
    // This rectangle counts y from the bottom: with 1 the camera starts at 800 - 288 = 512 and
    // touches the top edge, with 0 it stands on the bottom. In both cases x is 1280 - 384 = 896.
    EXPECT_EQ(LumRecImageCompositor::pipLocation({1280, 800}, {384, 288}, 1), QRectF(896, 512, 384, 288));
    EXPECT_EQ(LumRecImageCompositor::pipLocation({1280, 800}, {384, 288}, 0), QRectF(896, 0, 384, 288));

    QImage screen(1280, 800, QImage::Format_ARGB32_Premultiplied);
    screen.fill(QColor(0, 0, 255));
    QImage camera(640, 480, QImage::Format_ARGB32_Premultiplied);
    camera.fill(QColor(255, 0, 0));
    QImage const topRight = LumRecImageCompositor::compositeScreenImage(screen, camera, 1);
    // In image rows the camera covers columns from 896 and rows 0 to 287, so column 890 and row
    // 290 must still show the screen.
    EXPECT_EQ(topRight.pixelColor(900, 5), QColor(255, 0, 0));
    EXPECT_EQ(topRight.pixelColor(890, 5), QColor(0, 0, 255));
    EXPECT_EQ(topRight.pixelColor(900, 290), QColor(0, 0, 255));
    // Leaving out the position puts the camera at the bottom right, in rows 512 to 799.
    QImage const bottomRight = LumRecImageCompositor::compositeScreenImage(screen, camera);
    EXPECT_EQ(bottomRight.pixelColor(900, 795), QColor(255, 0, 0));
    EXPECT_EQ(bottomRight.pixelColor(900, 5), QColor(0, 0, 255));
    QImage const unchanged = LumRecImageCompositor::compositeScreenImage(screen, QImage(), 1);
    // Equal cache keys mean that both images share the same pixel data: without a camera picture
    // the screen comes back as it was, not as a repainted copy.
    EXPECT_EQ(unchanged.cacheKey(), screen.cacheKey());
}

} // namespace
