// The decorated widget and the six decorations the factory makes, seen as pixels of the window.
#include "editor/qt/widgets/CocoaDecoratedWidget.h"
#include "editor/qt/widgets/decorations/CocoaGradientDecoration.h"
#include "editor/qt/widgets/decorations/CocoaGradientFrameDecoration.h"
#include "editor/qt/widgets/decorations/CocoaTextDecoration.h"
#include "medialib/datatypes/Color.h"
#include "qt/support/ControlsTestSupport.h"

#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

using VtEditor::CocoaDecoratedWidget;
using VtEditor::Decoration;
using VtEditor::Rect;
using VtMediaLib::Color;

namespace VtEditorCocoaTest {
namespace {

// These are the media library's colours, as the factory takes them. The pixels are compared with
// QColor values instead.
Color const yellowColour(255, 255, 0, 255);
Color const redColour(255, 0, 0, 255);
Color const blueColour(0, 0, 255, 255);

class DecorationsTest : public ControlsTest {
protected:
    // A decorated widget in the window at (x, y), shown.
    CocoaDecoratedWidget* decorated(Rect const& geometry) {
        // The factory's return type is narrowed to reach the view and the pulse. The result is
        // used unchecked, so the factory must return this very type.
        auto* made = dynamic_cast<CocoaDecoratedWidget*>(factory.createDecoratedWidget(geometry, window));
        made->view()->show();
        return made;
    }
};

TEST_F(DecorationsTest, AFrameStrokesTheEdgesItsMaskNamesAlongTheViewsBounds) {
    struct Case {
        int mask;
        bool top;
        bool bottom;
        bool sides;
    };
    // Bit 1 is the top edge and bit 2 the bottom edge, so 3 gives both. Zero stands for the whole
    // frame, sides included, while 4 is not zero and has neither bit, so nothing is drawn.
    Case const cases[] = {
        {0, true, true, true}, {3, true, true, false}, {2, false, true, false}, {4, false, false, false}};
    for (Case const& c : cases) {
        // The widget covers x 20 to 79 and y 30 to 49, which gives the edge pixels sampled below.
        CocoaDecoratedWidget* widget = decorated(Rect(20, 30, 60, 20));
        widget->addDecoration(factory.createFrameDecoration(yellowColour, c.mask));
        QImage const image = grabWindow();
        QColor const frame(255, 255, 0);
        EXPECT_EQ(image.pixelColor(50, 30) == frame, c.top) << c.mask;
        EXPECT_EQ(image.pixelColor(50, 49) == frame, c.bottom) << c.mask;
        EXPECT_EQ(image.pixelColor(20, 40) == frame, c.sides) << c.mask;
        EXPECT_EQ(image.pixelColor(79, 40) == frame, c.sides) << c.mask;
        // One pixel wide, inside the bounds.
        EXPECT_EQ(image.pixelColor(50, 31), QColor(Qt::black)) << c.mask;
        EXPECT_EQ(image.pixelColor(50, 48), QColor(Qt::black)) << c.mask;
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black)) << c.mask;
        // The cases share one place in the window, so a widget left over would lend its yellow
        // edges to the next case.
        VtEditor::Widget::deleteWidget(widget);
        settle();
    }
}

TEST_F(DecorationsTest, AGradientFillsItsRectangleOrTheBoundsWhereItHasNoWidthOrHeight) {
    struct Case {
        Rect rect;
        QRectF target;
    };
    // Width and height are replaced separately, and the origin is kept. Rect(10, 10, 50, 0) in
    // bounds 100 high keeps its width of 50 and becomes 100 high, still starting at y 10.
    Case const cases[] = {
        {Rect(0, 0, 0, 20), QRectF(0, 0, 300, 20)},
        {Rect(10, 10, 50, 0), QRectF(10, 10, 50, 100)},
        {Rect(0, 0, 0, 0), QRectF(0, 0, 300, 100)},
        {Rect(5, 6, 7, 8), QRectF(5, 6, 7, 8)},
    };
    for (Case const& c : cases) {
        VtEditor::CocoaGradientDecoration gradient({redColour, blueColour}, 0.0, c.rect);
        EXPECT_EQ(gradient.targetRect(QRectF(0, 0, 300, 100)), c.target);
    }

    CocoaDecoratedWidget* widget = decorated(Rect(50, 50, 300, 100));
    // No width and a height of 20 make a strip over the full width: x 50 to 349 and y 50 to 69 in
    // the window.
    widget->addDecoration(factory.createGradientDecoration(redColour, blueColour, 0.0, Rect(0, 0, 0, 20)));
    QImage image = grabWindow();
    EXPECT_TRUE(near(image.pixelColor(50, 55), red, 3)) << image.pixelColor(50, 55).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(349, 55), blue, 3)) << image.pixelColor(349, 55).name().toStdString();
    // Column 200 is halfway along the strip, where red and blue are mixed equally, about 128 each.
    QColor const middle = image.pixelColor(200, 60);
    EXPECT_TRUE(near(middle, QColor(128, 0, 128), 4)) << middle.name().toStdString();
    // Row 75 is inside the widget but below the strip.
    EXPECT_EQ(image.pixelColor(200, 75), QColor(Qt::black));

    // At 90 degrees the first colour is at the top.
    CocoaDecoratedWidget* upright = decorated(Rect(0, 0, 40, 40));
    upright->addDecoration(factory.createGradientDecoration(redColour, blueColour, 90.0, Rect(0, 0, 0, 0)));
    image = grabWindow();
    // Over 40 rows the colour changes by about 6 a row, against less than 1 a column in the wide
    // strip, so the end pixels may lie further from the pure colours.
    EXPECT_TRUE(near(image.pixelColor(20, 0), red, 8)) << image.pixelColor(20, 0).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(20, 39), blue, 8)) << image.pixelColor(20, 39).name().toStdString();

    // Three colours: the middle one at the centre.
    CocoaDecoratedWidget* three = decorated(Rect(0, 150, 101, 10));
    // The width of 101 is odd, so column 50 is the exact middle, where the second colour stands
    // alone.
    three->addDecoration(factory.createGradientDecoration(redColour, Color(0, 255, 0, 255), blueColour, 0.0,
                                                          Rect(0, 0, 0, 0)));
    image = grabWindow();
    EXPECT_TRUE(near(image.pixelColor(50, 155), green, 6)) << image.pixelColor(50, 155).name().toStdString();
}

TEST_F(DecorationsTest, AGradientIsRenderedOncePerSizeAndNotAtAllWhenNearlyEmpty) {
    // The decoration is drawn by hand here, without a widget, so each draw can be matched with the
    // render count.
    VtEditor::CocoaGradientDecoration gradient({redColour, blueColour}, 0.0, Rect(0, 0, 0, 0));
    QImage canvas(300, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    {
        // The painter lives in its own block, so it has finished with the canvas before a pixel is
        // read.
        QPainter painter(&canvas);
        gradient.draw(painter, QRectF(0, 0, 300, 100));
        gradient.draw(painter, QRectF(0, 0, 300, 100));
    }
    EXPECT_EQ(gradient.renderCount(), 1);
    EXPECT_TRUE(near(canvas.pixelColor(0, 50), red, 3));
    {
        QPainter painter(&canvas);
        // A height of 0.05 is too small to render: the cached image is dropped and the count stays
        // at 1.
        gradient.draw(painter, QRectF(0, 0, 300, 0.05));
    }
    EXPECT_FALSE(gradient.hasCachedImage());
    EXPECT_EQ(gradient.renderCount(), 1);
    {
        QPainter painter(&canvas);
        // The size is new and no image is cached, so this draw has to render, and the count goes
        // to 2.
        gradient.draw(painter, QRectF(0, 0, 200, 50));
    }
    EXPECT_EQ(gradient.renderCount(), 2);

    // In a view: a repaint at the same size composites the image made before.
    CocoaDecoratedWidget* widget = decorated(Rect(0, 0, 100, 30));
    auto* shown = dynamic_cast<VtEditor::CocoaGradientDecoration*>(
        factory.createGradientDecoration(redColour, blueColour, 0.0, Rect(0, 0, 0, 0)));
    widget->addDecoration(shown);
    grabWindow();
    // The update asks for a repaint without changing the size, so the second grab must reuse the
    // image from the first.
    widget->update();
    grabWindow();
    EXPECT_EQ(shown->renderCount(), 1);
    // Going from 100 to 120 wide makes the cached image the wrong size, and the next paint renders
    // a second one.
    widget->setGeometry(Rect(0, 0, 120, 30));
    grabWindow();
    EXPECT_EQ(shown->renderCount(), 2);
}

TEST_F(DecorationsTest, AGradientOfOneColourFillsItsRectangleWithoutAnImage) {
    // A plain background, as the timeline's: its rectangle only, in its colour, also half transparent.
    struct Case {
        Color colour;
        QColor seen;
    };
    // Blue at alpha 128 over black gives 255 * 128 / 255, which is 128. The flat fill must
    // therefore blend and not replace what is beneath.
    Case const cases[] = {{redColour, red}, {Color(0, 0, 255, 128), QColor(0, 0, 128)}};
    for (Case const& c : cases) {
        VtEditor::CocoaGradientDecoration plain({c.colour, c.colour}, 90.0, Rect(10, 10, 50, 20));
        QImage canvas(100, 50, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            plain.draw(painter, QRectF(0, 0, 100, 50));
        }
        // With equal end colours the fill is painted directly, so nothing is rendered or cached,
        // and the angle makes no difference.
        EXPECT_EQ(plain.renderCount(), 0);
        EXPECT_FALSE(plain.hasCachedImage());
        // The rectangle covers x 10 to 59 and y 10 to 29, so these are its first pixel, its middle
        // and its last. The points after them lie one pixel beyond its left, right and lower
        // sides.
        for (QPoint const inside : {QPoint(10, 10), QPoint(35, 20), QPoint(59, 29)})
            EXPECT_TRUE(near(canvas.pixelColor(inside), c.seen, 2))
                << canvas.pixelColor(inside).name().toStdString() << " at " << inside.x() << ","
                << inside.y();
        for (QPoint const outside : {QPoint(9, 10), QPoint(60, 20), QPoint(35, 30)})
            EXPECT_EQ(canvas.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();
    }
}

TEST_F(DecorationsTest, AGradientFrameDrawsRingsFromFaintInsideToOpaqueOutside) {
    struct Ring {
        int ring;
        double inset;
        double alpha;
    };
    // Of n rings, ring i lies n - i - 0.5 inside the edge with an alpha of (i + 1) / n. For ring 1
    // of 4 that is 2.5 and 0.5. The half puts a line one pixel wide on the middle of its pixels.
    Ring const rings[] = {{0, 3.5, 0.25}, {1, 2.5, 0.5}, {2, 1.5, 0.75}, {3, 0.5, 1.0}};
    for (Ring const& r : rings) {
        EXPECT_DOUBLE_EQ(VtEditor::CocoaGradientFrameDecoration::ringInset(r.ring, 4), r.inset);
        EXPECT_DOUBLE_EQ(VtEditor::CocoaGradientFrameDecoration::ringAlpha(r.ring, 4), r.alpha);
    }

    CocoaDecoratedWidget* widget = decorated(Rect(100, 50, 100, 40));
    widget->addDecoration(
        factory.createGradientFrameDecoration(redColour, blueColour, 4, Rect(0, 0, 100, 40)));
    QImage const image = grabWindow();
    // Down from the top edge in the middle: alpha 1, 0.75, 0.5, 0.25 over black, then nothing.
    int const expected[] = {255, 191, 128, 64, 0};
    for (int row = 0; row < 5; ++row) {
        QColor const pixel = image.pixelColor(150, 50 + row);
        EXPECT_TRUE(near(pixel, QColor(expected[row], 0, 0), 4)) << row << " " << pixel.name().toStdString();
    }
    // The same from the left edge.
    for (int column = 0; column < 5; ++column) {
        QColor const pixel = image.pixelColor(100 + column, 70);
        EXPECT_TRUE(near(pixel, QColor(expected[column], 0, 0), 4))
            << column << " " << pixel.name().toStdString();
    }
    // No ring at all.
    CocoaDecoratedWidget* none = decorated(Rect(0, 100, 50, 50));
    // A width of 0 means no rings, so even the outermost row, which is opaque above, stays black.
    none->addDecoration(factory.createGradientFrameDecoration(redColour, blueColour, 0, Rect(0, 0, 50, 50)));
    EXPECT_EQ(grabWindow().pixelColor(25, 100), QColor(Qt::black));
}

TEST_F(DecorationsTest, TextIsCentredOnTheViewsSize) {
    // Half the space left over on either axis: (100 - 40) / 2 is 30 and (20 - 15) / 2 is 2.5. The
    // result is not rounded to whole pixels.
    EXPECT_EQ(VtEditor::CocoaTextDecoration::textOrigin(QSizeF(100, 20), QSizeF(40, 15)), QPointF(30, 2.5));

    CocoaDecoratedWidget* widget = decorated(Rect(100, 100, 100, 20));
    // The letter H is symmetrical with upright stems at both sides, so the lit pixels show well
    // where the text begins and ends.
    widget->addDecoration(factory.createTextDecoration(Color(255, 255, 255, 255), "HHHH", 12));
    QImage const image = grabWindow();
    // Both start outside the scanned columns. If no pixel is lit, right stays below left and the
    // assertion after the loop reports it before the distances are compared.
    int left = 400;
    int right = -1;
    for (int y = 100; y < 120; ++y) {
        for (int x = 100; x < 200; ++x) {
            // The threshold ignores the faint pixels that smoothing leaves at the edges of the
            // letters.
            if (image.pixelColor(x, y).red() > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    // As far from the left edge as from the right, within the side bearings.
    EXPECT_NEAR((left - 100) - (199 - right), 0, 3);
}

TEST_F(DecorationsTest, AnImageFillsItsOwnRectangleOrTheBoundsAndAPatternRepeatsOverTheView) {
    CocoaDecoratedWidget* placed = decorated(Rect(0, 0, 60, 40));
    // The picture covers x 5 to 24 and y 5 to 14, so (24, 14) is its last pixel and (25, 10) is
    // already outside.
    placed->addDecoration(factory.createImageDecoration("Picture", Rect(5, 5, 20, 10)));
    CocoaDecoratedWidget* whole = decorated(Rect(100, 0, 30, 30));
    whole->addDecoration(factory.createImageDecoration("Picture", Rect(0, 0, 0, 0)));
    CocoaDecoratedWidget* missing = decorated(Rect(200, 0, 30, 30));
    // A name without an image must draw nothing, both as a picture and as a pattern, so the window
    // stays black there.
    missing->addDecoration(factory.createImageDecoration("NoSuchImage", Rect(0, 0, 0, 0)));
    missing->addDecoration(factory.createPatternDecoration("NoSuchImage", Rect(0, 0, 0, 0)));
    CocoaDecoratedWidget* pattern = decorated(Rect(300, 0, 10, 10));
    // The pattern changes colour from pixel to pixel: red at 300, green at 301 and red again at
    // 302. Red at (309, 9) shows that it goes on to the last corner.
    pattern->addDecoration(factory.createPatternDecoration("Checker", Rect(0, 0, 0, 0)));

    QImage const image = grabWindow();
    EXPECT_EQ(image.pixelColor(5, 5), blue);
    EXPECT_EQ(image.pixelColor(24, 14), blue);
    EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 0), blue);
    EXPECT_EQ(image.pixelColor(129, 29), blue);
    EXPECT_EQ(image.pixelColor(215, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(300, 0), red);
    EXPECT_EQ(image.pixelColor(301, 0), green);
    EXPECT_EQ(image.pixelColor(302, 0), red);
    EXPECT_EQ(image.pixelColor(309, 9), red);
}

TEST_F(DecorationsTest, AHiddenDecorationIsSkippedAndShowingItRedrawsTheWidget) {
    CocoaDecoratedWidget* widget = decorated(Rect(10, 10, 40, 40));
    Decoration* fill = factory.createGradientDecoration(redColour, redColour, 0.0, Rect(0, 0, 0, 0));
    widget->addDecoration(fill);
    // Adding a decoration makes the widget its owner and gives it the next index, here 0.
    EXPECT_EQ(fill->owner(), widget);
    EXPECT_EQ(widget->decoration(0), fill);
    EXPECT_EQ(grabWindow().pixelColor(30, 30), red);
    // Hiding leaves the decoration in the widget's list, so show brings it back without adding it
    // again.
    fill->hide();
    EXPECT_EQ(grabWindow().pixelColor(30, 30), QColor(Qt::black));
    fill->show();
    EXPECT_EQ(grabWindow().pixelColor(30, 30), red);
}

TEST_F(DecorationsTest, DecorationsAreClippedToTheClipRectangleInTheParentsCoordinates) {
    CocoaDecoratedWidget* widget = decorated(Rect(20, 10, 100, 40));
    widget->addDecoration(factory.createGradientDecoration(redColour, redColour, 0.0, Rect(0, 0, 0, 0)));
    // In the widget's own coordinates this would be x 20 to 39. If the rectangle were read as
    // local, the red would run from 60 to 79 in the window and the checks at 40 and 60 would fail.
    widget->setClipRect(Rect(40, 10, 20, 40));
    QImage const image = grabWindow();
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 20), red);
    EXPECT_EQ(image.pixelColor(59, 20), red);
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::black));
}

TEST_F(DecorationsTest, APulseDimsToAFifthAndBackThenFadesOutForGood) {
    struct Point {
        double progress;
        double opacity;
    };
    // The pulse has three equal parts: down from 1 to 0.2, back up to 1, then down to 0. Halfway
    // through the first part the opacity is 1 - 0.4, which is 0.6, and halfway through the last it
    // is 0.5.
    Point const points[] = {{0.0, 1.0},       {1.0 / 6.0, 0.6}, {1.0 / 3.0, 0.2},
                            {2.0 / 3.0, 1.0}, {5.0 / 6.0, 0.5}, {1.0, 0.0}};
    for (Point const& p : points)
        EXPECT_NEAR(CocoaDecoratedWidget::pulseOpacity(p.progress, 1.0), p.opacity, 1e-9) << p.progress;

    CocoaDecoratedWidget* widget = decorated(Rect(10, 10, 40, 40));
    widget->addDecoration(factory.createGradientDecoration(Color(255, 255, 255, 255),
                                                           Color(255, 255, 255, 255), 0.0, Rect(0, 0, 0, 0)));
    widget->pulseThenFade(0.25);
    auto* pulse = widget->view()->findChild<QVariantAnimation*>(CocoaDecoratedWidget::pulseAnimationName);
    ASSERT_NE(pulse, nullptr);
    // The argument is the length of one part in seconds, so three parts of 0.25 make 750 ms.
    EXPECT_EQ(pulse->duration(), 750);
    // While paused, the animation moves only when the test sets its time, so the values do not
    // depend on the speed of the machine.
    pulse->pause();
    // 250 of 750 ms is the end of the first part. At opacity 0.2 white over black is 255 * 0.2,
    // which is 51.
    pulse->setCurrentTime(250);
    EXPECT_NEAR(widget->opacity(), 0.2, 0.01);
    EXPECT_TRUE(near(grabWindow().pixelColor(30, 30), QColor(51, 51, 51), 3));
    // 500 of 750 ms is two thirds, where the widget is fully opaque again.
    pulse->setCurrentTime(500);
    EXPECT_NEAR(widget->opacity(), 1.0, 0.01);
    EXPECT_EQ(grabWindow().pixelColor(30, 30), QColor(Qt::white));
    // The remaining 250 ms now run by the clock, and the wait of 400 ms leaves room for them. At
    // the end the widget stays at 0 and the animation is gone from the view.
    pulse->resume();
    QTest::qWait(400);
    settle();
    EXPECT_EQ(widget->opacity(), 0.0);
    EXPECT_EQ(grabWindow().pixelColor(30, 30), QColor(Qt::black));
    EXPECT_EQ(widget->view()->findChild<QVariantAnimation*>(CocoaDecoratedWidget::pulseAnimationName),
              nullptr);
}

TEST_F(DecorationsTest, AWidgetGoneMidPulseLeavesNoAnimationBehind) {
    CocoaDecoratedWidget* widget = decorated(Rect(10, 10, 40, 40));
    // The pulse would last 300 ms and the widget goes after about 50. The wait of 400 ms passes
    // the point where the animation would have ended, so a late step on the deleted widget would
    // happen within this test.
    widget->pulseThenFade(0.1);
    QTest::qWait(50);
    VtEditor::Widget::deleteWidget(widget);
    QTest::qWait(400);
    settle();
}

} // namespace
} // namespace VtEditorCocoaTest
