// The small widgets and views: the range selection's look, the disabled shield, the drop zone, the
// clipped image view, the borderless window and the frame view, as grabbed pixels.
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/BorderlessWindow.h"
#include "editor/qt/widgets/ClippedImageView.h"
#include "editor/qt/widgets/CocoaFrameView.h"
#include "editor/qt/widgets/HighlightablePointLook.h"
#include "editor/qt/widgets/KryColorWell.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/ControlsTestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Adds one helper to the shared fixture; the tests take their factory and window from the base
// class and look at the result through grabbed images.
class CocoaSmallWidgetsTest : public VtEditorCocoaTest::ControlsTestWindow {
protected:
    // Widget itself does not offer the Qt view, so the cast goes down to CocoaWidget. The result
    // is used unchecked, so the widget passed in must really be a CocoaWidget.
    static QWidget* viewOf(Widget* widget) { return dynamic_cast<CocoaWidget*>(widget)->view(); }
};

// Counts exactly white pixels in one row, from inclusive and to exclusive. A blended or faint
// white does not count, and this is what separates a solid dash from a translucent line. The row
// and the range must lie inside the image.
int pureWhiteInRow(QImage const& image, int y, int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x)
        count += image.pixelColor(x, y) == QColor(Qt::white);
    return count;
}

TEST_F(CocoaSmallWidgetsTest, TheRangeSelectionIsFilledWithItsPatternAndOutlinedDashedWhileSelecting) {
    // The range covers x 100 to 219 and y 20 to 79 of the window, so the window's pixel (160, 50)
    // is its middle. With neither flag set it shows nothing there.
    VtEditor::AreaSelectionWidget* range = factory.createAreaSelectionWidget(Rect(100, 20, 120, 60), window);
    QImage shown = window->view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(160, 50), QColor(Qt::black));

    range->setShowRegion(true);
    range->setSelectionMode(true);
    EXPECT_TRUE(range->selectionMode());
    // A grab of the view counts from the view's own corner: (60, 30) here is the window's (160,
    // 50).
    shown = viewOf(range)->grab().toImage();
    QColor const fill = shown.pixelColor(60, 30);
    EXPECT_NE(fill, QColor(Qt::black));
    EXPECT_NE(fill, QColor(Qt::white));
    // Dashes of 4 along the top edge: about half of it is white, in runs of 4.
    int const dashed = pureWhiteInRow(shown, 0, 0, 96);
    // The 96 pixels hold 12 periods of 4 white and 4 other pixels, which makes 48 white. The slack
    // of 8 either way allows for where the pattern starts and for the corner.
    EXPECT_GE(dashed, 40);
    EXPECT_LE(dashed, 56);
    // Columns 0, 1, 118 and 119 are left out, since the outline runs down the sides there.
    EXPECT_EQ(pureWhiteInRow(shown, 30, 2, 118), 0);

    // The region is still switched on, so the fill stays and the outline changes its style instead
    // of vanishing.
    range->setSelectionMode(false);
    shown = viewOf(range)->grab().toImage();
    // Solid but faint: no pure white, yet lighter than the fill.
    EXPECT_EQ(pureWhiteInRow(shown, 0, 0, 120), 0);
    EXPECT_GT(shown.pixelColor(60, 0).lightness(), fill.lightness());

    // Now both flags are off. The middle and a point on the top edge are checked, so neither the
    // fill nor the outline may remain.
    range->setShowRegion(false);
    shown = window->view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(160, 50), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(160, 20), QColor(Qt::black));
}

TEST_F(CocoaSmallWidgetsTest, TheDisabledShieldFadesInDarkAndSwallowsClicks) {
    // A white widget under the whole shield makes the shading measurable, and its event record
    // shows whether a click got through.
    auto* beneath = new RecordingWidget(Rect(0, 0, 200, 200), window, Qt::white);
    Widget* shield = factory.createDisabledShieldWidget(Rect(0, 0, 200, 200), window);
    // The shield fades in, so a grab taken too early would find a lighter grey than the final one.
    QTest::qWait(350);
    QColor const shaded = window->view()->grab().toImage().pixelColor(100, 100);
    // White under black at 192 of 255.
    EXPECT_NEAR(shaded.red(), 63, 2);
    // 255 * (255 - 192) / 255 is 63, and equal channels mean that the cover is neutral, without a
    // tint.
    EXPECT_EQ(shaded.red(), shaded.blue());

    // Qt hands an ignored mouse event on to the parent widget, so the window's record is checked
    // below as well as that of the widget beneath.
    VtEditorCocoaTest::press(viewOf(shield), QPoint(50, 50));
    VtEditorCocoaTest::move(viewOf(shield), QPoint(60, 60));
    VtEditorCocoaTest::release(viewOf(shield), QPoint(60, 60));
    EXPECT_TRUE(beneath->events.empty());
    EXPECT_TRUE(window->events.empty());
}

TEST_F(CocoaSmallWidgetsTest, TheDropZoneIsABlueRoundedThreePointFrame) {
    VtEditor::DropZoneWidget* zone = factory.createDropZoneWidget(Rect(50, 50, 120, 80), window);
    EXPECT_EQ(zone->widgetType(), "DropZoneWidget");
    QImage const shown = window->view()->grab().toImage();
    // The zone spans x 50 to 169 and y 50 to 129, so this is the middle of its left edge, and
    // (110, 50) is the middle of its top edge.
    QColor const edge = shown.pixelColor(50, 90);
    EXPECT_GT(edge.blue(), 200);
    EXPECT_EQ(edge.red(), 0);
    EXPECT_EQ(edge.green(), 0);
    EXPECT_EQ(shown.pixelColor(110, 50), QColor(0, 0, 255));
    // Inside the frame and at the rounded-off corner the window shows.
    EXPECT_EQ(shown.pixelColor(110, 90), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::black));
}

TEST_F(CocoaSmallWidgetsTest, TheClippedImageShowsOnlyInTheBandsBetweenTheObscuringWidgets) {
    auto* image = new VtEditor::ClippedImageView(QRect(0, 0, 100, 300));
    image->setParent(window->view());
    // Setting a parent hides a widget in Qt, so the call to show has to come after it.
    image->show();
    // The image is far smaller than the view. Its single colour makes the checks independent of
    // how it is stretched, yet red at y 299 still needs it to reach the bottom.
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image->setImage(red);
    image->setClipRect(QRectF(0, 0, 100, 300));
    // Both obscuring widgets stand at x 300, beside the image and not over it, so their vertical
    // extent alone decides: rows 200 to 229 and 100 to 119.
    auto* lower = new RecordingWidget(Rect(300, 200, 50, 30), window, Qt::black);
    auto* upper = new RecordingWidget(Rect(300, 100, 50, 20), window, Qt::black);
    image->addObscuringWidget(lower);
    image->addObscuringWidget(upper);
    // Adding the same widget again must not list it twice. The list is also kept from top to
    // bottom, so upper comes first although it was added second.
    image->addObscuringWidget(lower);
    ASSERT_EQ(image->obscuringWidgets().size(), 2u);
    EXPECT_EQ(image->obscuringWidgets()[0], upper);
    EXPECT_EQ(image->obscuringWidgets()[1], lower);

    struct Row {
        int y;
        bool shown;
    };
    // The rows are the first and last of each band. The widget at y 100 with height 20 hides 100
    // to 119, and 120 shows again.
    Row const rows[] = {{0, true},   {99, true},   {100, false}, {119, false}, {120, true},
                        {199, true}, {200, false}, {229, false}, {230, true},  {299, true}};
    // The view is grabbed by itself, so the gaps come from its own clipping and not from widgets
    // painted over it.
    QImage const drawn = image->grab().toImage();
    for (Row const& row : rows)
        EXPECT_EQ(drawn.pixelColor(50, row.y) == QColor(Qt::red), row.shown) << row.y;

    // Only inside the clip rectangle too.
    image->setClipRect(QRectF(0, 0, 40, 300));
    // The clip rectangle is 40 wide now, with x 20 inside and x 60 outside. Row 50 lies in a free
    // band, so the obscuring widgets play no part.
    QImage const clipped = image->grab().toImage();
    EXPECT_EQ(clipped.pixelColor(20, 50), QColor(Qt::red));
    EXPECT_NE(clipped.pixelColor(60, 50), QColor(Qt::red));

    // Removing a widget that is no longer listed must change nothing, so lower is still there
    // after the second call.
    image->removeObscuringWidget(upper);
    image->removeObscuringWidget(upper);
    ASSERT_EQ(image->obscuringWidgets().size(), 1u);
    // Row 110 was hidden by upper until now. Column 20 is used because the clip rectangle is still
    // 40 wide.
    EXPECT_EQ(image->grab().toImage().pixelColor(20, 110), QColor(Qt::red));
    image->removeObscuringWidget(lower);
    // Deleting a child takes it out of its parent's list in Qt, so the window's view does not
    // delete it a second time.
    delete image;
}

TEST_F(CocoaSmallWidgetsTest, ABorderlessWindowTurnedTransparentAndBackIsOpaqueBlackAtTheSameFrame) {
    VtEditor::BorderlessWindow borderless(QRect(40, 30, 120, 80));
    EXPECT_TRUE(borderless.windowFlags() & Qt::FramelessWindowHint);
    borderless.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&borderless));
    borderless.makeTransparent(true);
    EXPECT_TRUE(borderless.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(borderless.grab().toImage().pixelColor(10, 10).alpha(), 0);
    borderless.makeTransparent(false);
    EXPECT_FALSE(borderless.testAttribute(Qt::WA_TranslucentBackground));
    // The frame is compared after both switches, so a switch that moved or resized the window
    // would show up here.
    EXPECT_EQ(borderless.geometry(), QRect(40, 30, 120, 80));
    EXPECT_EQ(borderless.grab().toImage().pixelColor(60, 40), QColor(Qt::black));
}

TEST_F(CocoaSmallWidgetsTest, TheFrameViewOutlinesItsBoundsAndFollowsItsParentsWidth) {
    auto* panel = new RecordingWidget(Rect(0, 0, 200, 100), window, Qt::white);
    auto* frame = new VtEditor::CocoaFrameView(QRect(10, 10, 100, 50));
    frame->setParent(panel->view());
    frame->show();
    QImage const shown = panel->view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 30), QColor(Qt::black));
    // The frame starts at x 10 and is 100 wide, so its last column is 109.
    EXPECT_EQ(shown.pixelColor(109, 30), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(50, 10), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(50, 30), QColor(Qt::white));
    // The panel grows by 60 and the frame with it, from 100 to 160, which keeps the margin of 90
    // on its right. The panel's height is unchanged, and so is the frame's.
    panel->setGeometry(Rect(0, 0, 260, 100));
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 160, 50));
}

// The look paints straight into an image, so the test needs no fixture and no window.
TEST(HighlightablePointLookTest, AHandleGetsItsRedRingOnlyWhenHighlighted) {
    auto drawn = [](bool highlighted) {
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        VtEditor::HighlightablePointLook::draw(painter, QRectF(5, 5, 16, 16), highlighted);
        return image;
    };
    // The ring is one pixel wide across pixel edges: half red over the light oval.
    auto reddish = [](QColor const& colour) {
        // Half red over white is about (255, 128, 128), a difference of 127, well beyond the 60
        // asked for. A grey has equal channels and fails.
        return colour.red() > 150 && colour.red() - colour.green() > 60 && colour.red() - colour.blue() > 60;
    };
    QImage const plain = drawn(false);
    QImage const ringed = drawn(true);
    // The oval's middle: light, white at the top and greyer below.
    EXPECT_GT(plain.pixelColor(13, 8).lightness(), plain.pixelColor(13, 18).lightness());
    EXPECT_GT(plain.pixelColor(13, 13).lightness(), 180);
    EXPECT_FALSE(reddish(plain.pixelColor(5, 13)));
    EXPECT_TRUE(reddish(ringed.pixelColor(5, 13)));
    EXPECT_TRUE(reddish(ringed.pixelColor(13, 5)));
    // The shadow darkens below right of the oval, not above left.
    EXPECT_LT(plain.pixelColor(17, 21).lightness(), 230);
    // The handle's rectangle starts at (5, 5), so this pixel lies just outside its upper left
    // corner and must stay untouched.
    EXPECT_EQ(plain.pixelColor(4, 4), QColor(Qt::white));
}

// The well takes its window's focus while active and gives it back to the window when its turn ends;
// the shared panel's colours reach it, a colour sent to the focused widget does not.
TEST(KryColorWellTest, TakesTheFocusWhileActiveAndFollowsOnlyThePanel) {
    // Qt needs its application object before the first widget is made, and this test has no
    // fixture to provide it.
    VtEditorCocoaTest::qtApplication();
    QWidget top;
    top.resize(200, 60);
    auto* edit = new QLineEdit(&top);
    edit->setGeometry(0, 0, 80, 22);
    auto* well = new VtEditor::KryColorWell(&top);
    well->setObjectName("fillWell");
    well->setGeometry(100, 10, 44, 22);
    well->setColor(Qt::green);
    top.show();
    top.activateWindow();
    // QApplication::focusWidget names a widget of the active window, so the focus checks mean
    // nothing until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    // The edit field gets the focus first, so it is visible that the well takes it, and later that
    // it goes to the window and not back to the field.
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    well->activate(true);
    EXPECT_TRUE(well->isActive());
    EXPECT_EQ(QApplication::focusWidget(), well);
    QColorDialog* panel = VtEditor::ColorWell::sharedColorPanel();
    EXPECT_TRUE(panel->isVisible());
    panel->setCurrentColor(QColor(200, 0, 0));
    EXPECT_EQ(well->color(), QColor(200, 0, 0));
    // This is the route for a colour sent to the focused widget. The well has the focus and still
    // keeps the panel's colour.
    well->changeColor(QColor(0, 0, 200));
    EXPECT_EQ(well->color(), QColor(200, 0, 0));
    EXPECT_EQ(well->grab().toImage().pixelColor(22, 11), QColor(200, 0, 0));

    well->deactivate();
    EXPECT_FALSE(well->isActive());
    EXPECT_EQ(QApplication::focusWidget(), &top);
    // The panel is shared, so it is hidden again and does not stay open after this test.
    panel->hide();
}

} // namespace
