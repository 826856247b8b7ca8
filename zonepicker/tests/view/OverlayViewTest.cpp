// One screen's overlay alone: the scroll buttons and their sizes, the "Ready to record" panel, the
// cursor rectangles, the grey picture and the audio line.
#include "support/CoreOnScreens.h"
#include "zonecommon/hud/KryHoverButton.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <gtest/gtest.h>

namespace Zonepicker {
namespace {

// Each test makes its own view and feeds it selections directly, with no core or controller behind
// it. Rectangles and points handed to the view have y upward from the bottom of the screen.
class OverlayViewTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test's body from running, so the tests can make widgets without
    // asking again.
    void SetUp() override { ZP_REQUIRE_DISPLAY(); }

    // A view of a 1920 x 1080 screen filled with one flat colour. The line width matters to the
    // tests below: the selection's border and the room for the ready panel are both reckoned with
    // it.
    std::unique_ptr<CGZonepickerView> make(bool scrollAreas, bool audio = false, float line = 2) {
        auto options = CaptureOptions::create();
        options->setShowScrollAreas(scrollAreas);
        options->setShowAudioStatus(audio);
        options->setSelectionLineWidth(line);
        auto view = std::make_unique<CGZonepickerView>(QRectF(0, 0, 1920, 1080), options,
                                                       ZonepickerTest::oneScreen());
        QImage picture(1920, 1080, QImage::Format_RGB32);
        picture.fill(QColor(200, 100, 50));
        view->setFullScreenImage(picture);
        return view;
    }
};

TEST_F(OverlayViewTest, ScrollButtonsShrinkWithSmallSelectionsAndHideUnderOcclusion) {
    auto view = make(true);
    // The order is fixed: vertical, horizontal, entire area; scrollTips() follows it too.
    auto [vertical, horizontal, both] = view->scrollButtons();
    // Direction 3 offers all three buttons, and the empty list means that nothing covers them.
    view->setSelectionRect(QRectF(100, 100, 400, 300), false, 3, std::vector<QRectF>{}, 0);
    for (auto* button : {vertical, horizontal, both}) {
        EXPECT_TRUE(button->isVisible() || !button->isHidden());
        EXPECT_EQ(button->size(), QSize(72, 80));
    }
    // The selection spans x 100 to 500 and y 100 to 400. The vertical button is centred on x 300
    // (300 - 36 = 264) and stands 5 above the lower edge; the horizontal one ends at the right
    // edge (500 - 72 = 428), centred on y 250 (250 - 40 = 210); the third takes the lower right
    // corner.
    EXPECT_EQ(view->buttonFrame(vertical), QRectF(264, 105, 72, 80));
    EXPECT_EQ(view->buttonFrame(horizontal), QRectF(428, 210, 72, 80));
    EXPECT_EQ(view->buttonFrame(both), QRectF(428, 105, 72, 80));
    // 100 points high: half size.
    view->setSelectionRect(QRectF(100, 100, 400, 100), false, 3, std::vector<QRectF>{}, 0);
    EXPECT_EQ(vertical->size(), QSize(36, 40));
    // Direction 4: only the entire-area button, at the lower right.
    view->setSelectionRect(QRectF(100, 100, 400, 300), false, 4, std::vector<QRectF>{}, 0);
    EXPECT_TRUE(vertical->isHidden());
    EXPECT_TRUE(horizontal->isHidden());
    EXPECT_FALSE(both->isHidden());
    EXPECT_EQ(view->buttonFrame(both), QRectF(428, 105, 72, 80));
    // More than three quarters under one rectangle hides a button; exactly three quarters and two
    // halves do not.
    struct Case {
        std::vector<QRectF> occlusion;
        bool hidden;
    };
    // The button covers 72 x 80 = 5760. The first rectangle overlaps it by 72 x 65 = 4680, about
    // 81 %, and hides it. The second covers 54 x 80 = 4320, exactly 75 %. The last two cover all
    // of it together but half each, and each counts by itself.
    for (auto const& c : std::vector<Case>{{{QRectF(420, 100, 100, 70)}, true},
                                           {{QRectF(428, 105, 54, 80)}, false},
                                           {{QRectF(428, 105, 36, 80), QRectF(464, 105, 36, 80)}, false}}) {
        // The rectangle is the same in every case and a repeated selection changes nothing, so an
        // empty one goes between.
        view->setSelectionRect(QRectF(), false, 0, std::nullopt, 0);
        view->setSelectionRect(QRectF(100, 100, 400, 300), false, 4, c.occlusion, 0);
        EXPECT_EQ(both->isHidden(), c.hidden) << c.occlusion.size();
    }
    // The tooltip of the button under the point shows centred just above it.
    view->setSelectionRect(QRectF(100, 100, 401, 300), false, 4, std::vector<QRectF>{}, 0);
    // The selection is now 401 wide, which moves the button to x 429, so (440, 120) lies on it.
    EXPECT_TRUE(view->setCursorLocation(QPointF(440, 120)));
    auto const tip = view->scrollTips()[2];
    EXPECT_FALSE(tip->isHidden());
    // The tip's position is its centre: x is the button's middle, and half the tip's height above
    // the button's top at 185 puts its lower edge right there.
    EXPECT_EQ(tip->position(), QPointF(429 + 36, 105 + 80 + tip->bounds().height() / 2));
    EXPECT_FALSE(view->setCursorLocation(QPointF(300, 300)));
}

TEST_F(OverlayViewTest, WithoutScrollAreasThereAreNoButtons) {
    auto view = make(false);
    for (auto* button : view->scrollButtons())
        EXPECT_EQ(button, nullptr);
    view->setSelectionRect(QRectF(100, 100, 400, 300), false, 3, std::nullopt, 0);
    // The point lies where the entire-area button would be for this selection, so the answer is
    // false because there is no button.
    EXPECT_FALSE(view->setUpButtonTooltips(QPointF(450, 120)));
}

TEST_F(OverlayViewTest, TheSameSelectionTwiceChangesNothing) {
    auto view = make(false);
    view->setSelectionRect(QRectF(100, 100, 200, 100), false, 0, std::nullopt, 0);
    EXPECT_EQ(view->crosshairLayer()->magnifier()->text(), QStringLiteral("200 x 100"));
    // A marker that a real update would overwrite with the size; it survives the second call only
    // if that call did no work.
    view->crosshairLayer()->setPixelText(QStringLiteral("changed"));
    view->setSelectionRect(QRectF(100, 100, 200, 100), false, 0, std::nullopt, 0);
    EXPECT_EQ(view->crosshairLayer()->magnifier()->text(), QStringLiteral("changed"));
    // The selection layer shows the pixels under the selection with the border just outside them.
    EXPECT_EQ(view->selectionLayer()->frame(), QRectF(98, 98, 204, 104));
    // The contents rectangle is the same frame as fractions of the screen's size, so the layer
    // shows the part of the picture it lies over.
    EXPECT_EQ(view->selectionLayer()->contentsRect(),
              QRectF(98.0 / 1920, 98.0 / 1080, 204.0 / 1920, 104.0 / 1080));
}

// On a screen scaled to 200 % the selection's size reads in the pixels a recording of it has.
TEST_F(OverlayViewTest, OnAScaledScreenTheSelectionsSizeIsInPixels) {
    auto options = CaptureOptions::create();
    // The view is measured in points, 960 x 540, while the picture below has twice as many pixels
    // each way.
    CGZonepickerView view(QRectF(0, 0, 960, 540), options, ZonepickerTest::oneScreen(960, 540));
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    picture.setDevicePixelRatio(2);
    view.setFullScreenImage(picture);
    view.setSelectionRect(QRectF(100, 100, 300, 175), false, 0, std::nullopt, 0);
    EXPECT_EQ(view.crosshairLayer()->magnifier()->text(), QStringLiteral("600 x 350"));
    // The size is scaled before it becomes a whole number: 300.5 x 2 = 601, where rounding the
    // points first could not give an odd number.
    view.setSelectionRect(QRectF(100, 100, 300.5, 175), false, 0, std::nullopt, 0);
    EXPECT_EQ(view.crosshairLayer()->magnifier()->text(), QStringLiteral("601 x 350"));
}

TEST_F(OverlayViewTest, TheReadyPanelShowsOnlyInASelectionThatHoldsIt) {
    auto view = make(false, false, 2);
    // Grown by the line width: 352 x 101 exactly fits.
    view->setSelectionRect(QRectF(100, 100, 348, 97), false, 0, std::nullopt, 0);
    view->showReadyLayer(true);
    EXPECT_FALSE(view->readyLayer()->isHidden());
    // One point narrower gives 347 + 4 = 351, too little for the panel's 352.
    view->setSelectionRect(QRectF(100, 100, 347, 97), false, 0, std::nullopt, 0);
    // The panel is asked for again after each new selection, so each check is about the present
    // rectangle.
    view->showReadyLayer(true);
    EXPECT_TRUE(view->readyLayer()->isHidden());
    view->setSelectionRect(QRectF(100, 100, 600, 400), false, 0, std::nullopt, 0);
    view->showReadyLayer(true);
    EXPECT_FALSE(view->readyLayer()->isHidden());
    view->showReadyLayer(false);
    EXPECT_TRUE(view->readyLayer()->isHidden());
    // Centred in the selection; without the audio line the text is centred in the panel.
    QRectF const panel = view->readyLayer()->frameInRoot();
    // The panel is hidden by now, but hiding leaves its frame as it was last laid out.
    EXPECT_EQ(panel.center(), QRectF(100, 100, 600, 400).center());
    EXPECT_EQ(panel.size(), QSizeF(352, 101));
    EXPECT_EQ(view->readyTextLayer()->string(), QStringLiteral("Ready to record"));
    EXPECT_EQ(view->readyTextLayer()->frame().center().y(), 101.0 / 2);
    // Without the audio option the layer is not made at all, so callers must expect null.
    EXPECT_EQ(view->audioStatusLayer(), nullptr);
}

TEST_F(OverlayViewTest, TheAudioLineSaysOnOrOffAndFollowsTheHostsNews) {
    auto view = make(false, true);
    // Reads the layer afresh at each call, so the same lambda serves before and after the news.
    auto text = [&] { return view->audioStatusLayer()->string(); };
    EXPECT_EQ(text(), QStringLiteral("Audio: On"));
    // The second piece of the string is the On or Off word, which has a colour of its own.
    EXPECT_EQ(view->audioStatusString()[1].colour, QColor(Qt::green));
    // Its lower edge (y upward) on the panel's middle, the audio line below.
    EXPECT_EQ(view->readyTextLayer()->frame().y(), 101.0 / 2);
    // The top of the audio line lies 10 below the panel's middle, at 50.5 - 10 = 40.5.
    EXPECT_EQ(view->audioStatusLayer()->frame().y() + view->audioStatusLayer()->frame().height(),
              101.0 / 2 - 10);
    // A static call that names no view: the view must pick the news up by itself, and its options
    // must record it as well as the text.
    CGZonepickerView::postAudioMuteStatusChanged(true);
    EXPECT_EQ(text(), QStringLiteral("Audio: Off"));
    EXPECT_TRUE(view->options()->muted());
    EXPECT_EQ(view->audioStatusString()[1].colour, QColor(Qt::red));
}

TEST_F(OverlayViewTest, CursorRectanglesSurroundTheSelection) {
    auto view = make(false);
    // Without a selection there are no rectangles, and -1 stands for no hit.
    view->customResetCursorRects();
    for (QPointF point : {QPointF(0, 0), QPointF(500, 500)})
        EXPECT_EQ(view->cursorRectIndexAtPt(point), -1);
    view->setSelectionRect(QRectF(100, 100, 200, 100), false, 0, std::nullopt, 0);
    // The rectangles are rebuilt here for the new selection before they are looked up.
    view->customResetCursorRects();
    struct Case {
        QPointF point;
        int32_t index;
    };
    // The indices run left to right and from the bottom row up: 0 to 2 along the lower edge, 3 to
    // 5 across the middle with 4 inside, 6 to 8 along the upper edge. The selection spans x 100 to
    // 300, and the bands reach a little past it: 97 and 302 still hit, 96 and 303 miss.
    for (auto const& c : std::vector<Case>{{{97, 97}, 0},
                                           {{200, 100}, 1},
                                           {{302, 102}, 2},
                                           {{100, 150}, 3},
                                           {{200, 150}, 4},
                                           {{299, 150}, 5},
                                           {{100, 199}, 6},
                                           {{200, 202}, 7},
                                           {{302, 202}, 8},
                                           {{303, 150}, -1},
                                           {{96, 150}, -1}})
        EXPECT_EQ(view->cursorRectIndexAtPt(c.point), c.index) << c.point.x() << "," << c.point.y();
    // After reset() the rectangles are gone without a call to customResetCursorRects().
    view->reset();
    EXPECT_EQ(view->cursorRectIndexAtPt(QPointF(200, 150)), -1);
}

TEST_F(OverlayViewTest, TheBackgroundIsTheScreenInGreyAtHalfBrightness) {
    QImage picture(4, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(2, 0, qRgb(200, 100, 50));
    picture.setPixel(3, 0, qRgb(0, 0, 255));
    QImage const grey = CGZonepickerView::copyGrayscaleImage(picture);
    QImage const reference = picture.convertToFormat(QImage::Format_Grayscale8);
    for (int x = 0; x < 4; ++x) {
        // Halved as a whole number, so odd greys round down: 255 / 2 = 127.
        int const value = reference.constScanLine(0)[x] / 2;
        // The mask drops the alpha byte, so just the three colour channels are compared.
        EXPECT_EQ(grey.pixel(x, 0) & 0xffffffu, qRgb(value, value, value) & 0xffffffu) << x;
    }
    // White is also checked against a fixed number, 127 or 0x7f in each channel, so the test does
    // not rest on Qt's conversion alone.
    EXPECT_EQ(grey.pixel(0, 0) & 0xffffffu, 0x7f7f7fu);
}

// Every pixel's grey is what Qt's conversion of the whole picture gives it, halved: for a screen of
// flat areas and gradients, for noise of more colours than are worked out one by one, with alpha.
TEST_F(OverlayViewTest, EveryPixelsGreyIsQtsOwnForPicturesOfFewOrManyColours) {
    // A small repeatable generator: the seed wraps at 32 bits and its upper 24 bits are the
    // result. Every case starts from the same seed, so a failure comes back at the same pixel.
    auto noise = [](uint32_t& seed) {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    struct Case {
        char const* name;
        QImage::Format format;
        // The upper limit on different noise colours; 0 leaves the noise out. With 1 << 24 the
        // remainder below changes nothing, as the noise has 24 bits.
        int distinctNoise;
    };
    for (Case const c :
         {Case{"flat and gradients", QImage::Format_RGB32, 0}, Case{"some noise", QImage::Format_RGB32, 4000},
          Case{"noise of every colour", QImage::Format_RGB32, 1 << 24},
          Case{"with alpha", QImage::Format_ARGB32_Premultiplied, 500},
          Case{"unpremultiplied", QImage::Format_ARGB32, 500}}) {
        SCOPED_TRACE(c.name);
        QImage picture(640, 480, c.format);
        uint32_t seed = 7;
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // The left 200 columns are one colour and the rest a gradient that wraps at 256:
                // at (300, 10) it is (44, 10, 54).
                QRgb colour = x < 200 ? qRgb(40, 90, 200) : qRgb(x % 256, y % 256, (x + y) % 256);
                // Noise replaces the rows from 241 down over the full width. The product wraps at
                // 32 bits and is shifted before the opaque alpha is set, so equal remainders give
                // equal colours and the number of colours stays within the limit.
                if (c.distinctNoise > 0 && y > 240)
                    colour = 0xff000000u | (noise(seed) % uint32_t(c.distinctNoise)) * 2654435761u >> 8;
                if (c.format != QImage::Format_RGB32) {
                    // Alpha runs through the whole range, 0 included: at (100, 10) it is 310 % 256
                    // = 54.
                    int const alpha = (x * 3 + y) % 256;
                    QColor const plain = QColor::fromRgb(colour);
                    // The pixels are written raw, so they must match the format: ARGB32 holds
                    // plain colours, the premultiplied one holds channels already scaled by alpha.
                    colour = c.format == QImage::Format_ARGB32
                                 ? qRgba(plain.red(), plain.green(), plain.blue(), alpha)
                                 : qPremultiply(qRgba(plain.red(), plain.green(), plain.blue(), alpha));
                }
                row[x] = colour;
            }
        }
        QImage const grey = CGZonepickerView::copyGrayscaleImage(picture);
        QImage const reference = picture.convertToFormat(QImage::Format_Grayscale8);
        // An assertion that ends the test, because the loops below index both pictures by the same
        // x and y.
        ASSERT_EQ(grey.size(), picture.size());
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                int const value = reference.constScanLine(y)[x] / 2;
                // wrong goes up for each differing pixel, but only the first is printed, which
                // keeps a failure from filling the log with up to 307200 lines.
                if ((grey.pixel(x, y) & 0xffffffu) != (qRgb(value, value, value) & 0xffffffu) && wrong++ == 0)
                    ADD_FAILURE() << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(OverlayViewTest, TheRecordedCursorShowsOnlyWhenAskedWithItsLowerLeftAtItsPlace) {
    QImage cursor(16, 24, QImage::Format_ARGB32_Premultiplied);
    cursor.fill(Qt::white);
    for (bool show : {false, true}) {
        auto view = make(false);
        // Set through the view's own options before the cursor is handed over.
        view->options()->setShowCursor(show);
        // The view has layers of its own, so the test counts from what is there and not from zero.
        size_t const before = view->rootLayer()->sublayers().size();
        view->setCursorAtLocation(cursor, QPointF(300, 200));
        ASSERT_EQ(view->rootLayer()->sublayers().size(), before + (show ? 1 : 0));
        if (show) {
            auto const& layer = view->rootLayer()->sublayers().back();
            EXPECT_EQ(layer->frame(), QRectF(300, 200, 16, 24));
            EXPECT_EQ(layer->zPosition(), 2);
            QImage const seen = view->renderedImage();
            // Pixel rows run down: 1080 - 210 = 870 lies inside the cursor, which spans x 300 to
            // 316 and y 200 to 224. White there cannot come from the flat background.
            EXPECT_EQ(seen.pixel(305, 1080 - 210) & 0xffffffu, 0xffffffu);
        }
        // No picture: nothing.
        view->setCursorAtLocation(QImage(), QPointF(10, 10));
        // A null picture adds no layer, and the cursor layer from the call before still counts.
        EXPECT_EQ(view->rootLayer()->sublayers().size(), before + (show ? 1 : 0));
    }
}

} // namespace
} // namespace Zonepicker
