// A real project's clips on screen through the Qt halves, at 2 pixels per tick: each clip is drawn
// as a rounded gradient box where its times put it and follows real commands, a click selects it
// (the selected gradient and border), its context menu
// shows the core's titles and runs them, and Alt over a movie's right edge shows the extend cursor.
#include "editor/qt/widgets/CocoaMediaWidget.h"

#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/dragndrop/DraggedEffectApplier.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/ControlPointWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/CocoaDecoratedView.h"
#include "editor/qt/widgets/CocoaDecoratedWidget.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::MediaWidget;
using VtEditor::Rect;
using VtEditor::Widget;
using VtTest::TrackFamily;
using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

namespace {

// A lane draws only its top hairline: between clips the window behind it shows.
QColor const trackFill(0, 0, 0);
QColor const boxBorder(128, 128, 128);
QColor const selectedBorder(0, 20, 99);

// The test's controller answers from the window's selection, as the timeline's does.
class SelectingController : public VtEditorTest::TestMediaController {
public:
    using TestMediaController::TestMediaController;
    bool isMediaIndirectlySelected(MediaPtr const& clip) const override {
        return project.selection->isObjectSelected(VtEditor::SelectedObject(clip));
    }
};

// One track of 800 × 54 at the window's top left, its clips made by the Qt factory as the clip
// widget creator makes them (created, initialised, laid out once from the clip's times).
class CocoaMediaWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 800, 100), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
        track = factory.createTrackWidget(Rect(0, 0, 800, 54), window, nullptr);
        track->setTrack(p.kinds.track(TrackFamily::Visual, 0));
        controller.showTrack(track->track(), track);
        dynamic_cast<CocoaWidget*>(track)->view()->show();
    }
    void TearDown() override {
        VtEditorCocoaTest::closeMenu(window->view());
        Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }

    MediaWidget* make(MediaPtr const& clip) {
        auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
        MediaWidget* widget =
            factory.createVideoMediaWidget(madeAt, track, clip, editRate, &controller, true);
        widget->init();
        return widget;
    }
    MediaWidget* show(MediaPtr const& clip) {
        MediaWidget* widget = make(clip);
        widget->observerUpdate();
        view(widget)->show();
        QApplication::processEvents();
        return widget;
    }
    static QWidget* view(Widget* widget) { return dynamic_cast<CocoaWidget*>(widget)->view(); }
    QImage grab() const { return window->view()->grab().toImage(); }
    // Clips glide to their new places: waits until each has arrived.
    static void waitForPlaces(std::initializer_list<Widget*> widgets) {
        for (Widget* widget : widgets) {
            EXPECT_TRUE(QTest::qWaitFor(
                [widget] {
                    Rect const now = widget->geometry();
                    Rect const target = widget->targetGeometry();
                    return now.x() == target.x() && now.width() == target.width();
                },
                2000));
        }
        QApplication::processEvents();
    }
    // The box's border stands on the clip's first and last columns, the dark gradient between them
    // and the track beside them.
    void expectClipBetween(int left, int right, QColor const& border = boxBorder) {
        QImage const image = grab();
        EXPECT_EQ(image.pixelColor(left, 28), border) << left;
        EXPECT_EQ(image.pixelColor(right - 1, 28), border) << right;
        EXPECT_LT(image.pixelColor(left + 16, 40).red(), 40) << left;
        EXPECT_LT(image.pixelColor(right - 17, 40).red(), 40) << right;
        EXPECT_EQ(image.pixelColor(left - 1, 28), trackFill) << left;
        EXPECT_EQ(image.pixelColor(right, 28), trackFill) << right;
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    SelectingController controller{p, 2.0};
    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    // Where a clip widget is made, before its clip's times lay it out.
    Rect madeAt{0, 2, 10, 50};
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditor::TrackWidget* track = nullptr;
};

TEST_F(CocoaMediaWidgetTest, AClipIsDrawnWhereItsTimesPutItAndFollowsACommandAndItsUndo) {
    MediaPtr clip = p.movie(0, 100, 60);
    MediaWidget* widget = show(clip);
    EXPECT_EQ(widget->widgetType(), "VideoMediaWidget");
    expectClipBetween(200, 320);
    // The gradient runs from (60, 60, 60) at the content's top to (0, 9, 17) at its bottom; the
    // rounded corners leave the track showing.
    QImage const image = grab();
    int const contentTop = 2 + static_cast<int>(widget->contentRect().y());
    int const contentBottom = contentTop + static_cast<int>(widget->contentRect().height()) - 1;
    QColor const top = image.pixelColor(260, contentTop + 1);
    QColor const bottom = image.pixelColor(260, contentBottom - 2);
    EXPECT_EQ(image.pixelColor(260, contentTop), boxBorder);
    EXPECT_NEAR(top.red(), 60, 4);
    EXPECT_NEAR(top.blue(), 60, 4);
    EXPECT_EQ(bottom, QColor(0, 9, 17));
    EXPECT_EQ(image.pixelColor(200, 2), trackFill);
    EXPECT_EQ(image.pixelColor(319, 51), trackFill);

    p.zu->execute(VtMediaLib::MoveCmd::create(clip->parentTrack().lock(), clip, 30));
    waitForPlaces({widget});
    expectClipBetween(260, 380);
    p.zu->undo();
    waitForPlaces({widget});
    expectClipBetween(200, 320);
}

TEST_F(CocoaMediaWidgetTest, AClickSelectsTheClipAndItsSelectedLookShows) {
    MediaPtr clip = p.movie(0, 100, 60);
    MediaWidget* widget = show(clip);
    EXPECT_EQ(grab().pixelColor(200, 28), boxBorder);
    VtEditorCocoaTest::press(view(widget), QPoint(60, 25));
    VtEditorCocoaTest::release(view(widget), QPoint(60, 25));
    EXPECT_TRUE(p.selection->isObjectSelected(VtEditor::SelectedObject(clip)));
    QApplication::processEvents();
    widget->update();
    QApplication::processEvents();
    expectClipBetween(200, 320, selectedBorder);
    // The selected gradient starts at (0, 55, 95).
    QColor const top = grab().pixelColor(260, 3 + static_cast<int>(widget->contentRect().y()));
    EXPECT_NEAR(top.green(), 55, 4);
    EXPECT_NEAR(top.blue(), 95, 4);
}

// A clip that has a drawer shows its bar along the bottom edge, with the button in the middle: the
// bottom rows change where the bar stands, the rows above it stay as they were.
TEST_F(CocoaMediaWidgetTest, AClipWithADrawerShowsItsBarAndButtonAlongTheBottomEdge) {
    MediaWidget* widget = show(p.movie(0, 100, 60));
    Rect const g = widget->geometry();
    int const bottom = static_cast<int>(g.y() + g.height()) - 2;
    int const middle = static_cast<int>(g.x() + g.width() / 2);
    int const nearLeft = static_cast<int>(g.x()) + 12;
    int const above = static_cast<int>(g.y() + g.height()) - 16;
    QImage const plain = grab();
    controller.showDrawer = true;
    widget->update();
    view(widget)->update();
    QApplication::processEvents();
    QImage const withDrawer = grab();
    EXPECT_NE(withDrawer.pixelColor(middle, bottom), plain.pixelColor(middle, bottom)) << "the button";
    EXPECT_NE(withDrawer.pixelColor(nearLeft, bottom), plain.pixelColor(nearLeft, bottom)) << "the bar";
    EXPECT_EQ(withDrawer.pixelColor(middle, above), plain.pixelColor(middle, above));
}

// Where a clip shows its effect drawer, a press on the drawer's strip along the bottom edge opens
// and closes the drawer, also where an edge transition's handle stands over it; above the strip the
// handle takes its press. Without a drawer the handle takes a press at the bottom edge too.
TEST_F(CocoaMediaWidgetTest, TheDrawersStripTakesItsPressPastAHandleStandingOverIt) {
    using LeftPoint = VtEditor::ControlPointWidget<VtMediaLib::Media, 0>;
    struct PressedPoints : VtEditor::MouseHandler<LeftPoint> {
        bool mousePressEvent(LeftPoint*, VtEditor::MouseEvent*) override {
            ++presses;
            return true;
        }
        void mouseDragEvent(LeftPoint*, VtEditor::MouseEvent*) override {}
        void mouseReleaseEvent(LeftPoint*, VtEditor::MouseEvent*) override {}
        int presses = 0;
    } handler;
    MediaPtr clip = p.movie(0, 100, 60);
    MediaWidget* widget = show(clip);
    int const height = static_cast<int>(widget->geometry().height());
    // A handle at the clip's lower left, reaching over the drawer's strip (the lowest 8 rows).
    auto* point = dynamic_cast<LeftPoint*>(
        factory.createLeftEdgeTransitionControlPointWidget(Rect(4, height - 12, 12, 12), widget, clip));
    ASSERT_NE(point, nullptr);
    point->setMouseHandler(&handler);
    QPoint const onStrip(10, height - 2);
    QPoint const aboveStrip(10, height - 11);
    auto const click = [&](QPoint const& at) {
        VtEditorCocoaTest::press(view(widget), at);
        VtEditorCocoaTest::release(view(widget), at);
    };
    auto const toggles = [&] {
        return std::count(controller.calls.begin(), controller.calls.end(), "toggleEffectDrawer");
    };

    controller.showDrawer = true;
    widget->update();
    QApplication::processEvents();
    click(onStrip);
    EXPECT_EQ(toggles(), 1) << "the drawer's strip";
    EXPECT_EQ(handler.presses, 0);
    click(aboveStrip);
    EXPECT_EQ(toggles(), 1);
    EXPECT_EQ(handler.presses, 1) << "the handle above the strip";

    controller.showDrawer = false;
    widget->update();
    QApplication::processEvents();
    click(onStrip);
    EXPECT_EQ(toggles(), 1) << "no drawer shows";
    EXPECT_EQ(handler.presses, 2) << "the handle at the bottom edge";
    Widget::deleteWidget(point);
}

TEST_F(CocoaMediaWidgetTest, TheContextMenuShowsTheCoreTitlesAndRippleDeleteTakesTheClipOut) {
    MediaPtr first = p.movie(0, 0, 50);
    MediaPtr second = p.movie(0, 100, 60);
    MediaWidget* firstWidget = show(first);
    MediaWidget* secondWidget = show(second);
    controller.playhead = 20;
    VtEditorCocoaTest::press(view(firstWidget), QPoint(40, 25), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << (action->isSeparator() ? QString("-") : action->text());
    ASSERT_GE(titles.size(), 4);
    EXPECT_EQ(titles.mid(0, 4),
              (QStringList{"Delete", "Ripple Delete", "Add Marker at Playhead", "Split at Playhead"}));

    menu->actions()[1]->trigger();
    VtEditorCocoaTest::closeMenu(view(firstWidget));
    auto const visual = p.kinds.track(TrackFamily::Visual, 0);
    EXPECT_EQ(visual->mediaAtTime(10).first, nullptr);
    // The second clip moved up into the gap, on screen as in the model. (Taking the deleted clip's
    // widget away is the track's controller's work, which the test's controller does not do.)
    waitForPlaces({secondWidget});
    QImage const image = grab();
    EXPECT_EQ(image.pixelColor(100, 28), boxBorder);
    EXPECT_EQ(image.pixelColor(219, 28), boxBorder);
    EXPECT_EQ(image.pixelColor(220, 28), trackFill);
    p.zu->undo();
    waitForPlaces({firstWidget, secondWidget});
    EXPECT_EQ(visual->mediaAtTime(10).first, std::const_pointer_cast<VtMediaLib::Media>(first));
    expectClipBetween(200, 320);
}

TEST_F(CocoaMediaWidgetTest, AltOverAMoviesRightEdgeShowsTheExtendCursor) {
    MediaWidget* widget = show(p.movie(0, 100, 60));
    VtEditor::ModifierFlagMonitor* keys = services.factory().modifierFlagMonitor();
    QCursor const* extend =
        VtEditor::CocoaCursor::qtCursor(factory.cursorWithName(VtEditor::CursorNames::ExtendFrameRight));
    ASSERT_NE(extend, nullptr);

    keys->modifierFlagsChanged(8);
    VtEditorCocoaTest::move(view(widget), QPoint(118, 25));
    EXPECT_EQ(view(widget)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(view(widget)->cursor().hotSpot(), extend->hotSpot());
    EXPECT_EQ(view(widget)->cursor().pixmap().toImage(), extend->pixmap().toImage());

    keys->modifierFlagsChanged(0);
    VtEditorCocoaTest::move(view(widget), QPoint(60, 25));
    VtEditorCocoaTest::move(view(widget), QPoint(118, 25));
    EXPECT_NE(view(widget)->cursor().pixmap().toImage(), extend->pixmap().toImage());
}

} // namespace

namespace {

// The drop highlight: a decorated widget over the clip's visible part with a gradient frame; a
// second highlight keeps the first, and taking it down twice does no harm.
TEST_F(CocoaMediaWidgetTest, TheDropHighlightCoversTheClipOnceAndGoesOnUnhighlight) {
    MediaWidget* widget = show(p.movie(0, 100, 60));
    QWidget* clipView = dynamic_cast<CocoaWidget*>(widget)->view();
    auto const decoratedViews = [clipView] {
        int count = 0;
        for (QWidget* child : clipView->findChildren<QWidget*>())
            count += dynamic_cast<VtEditor::CocoaDecoratedView*>(child) ? 1 : 0;
        return count;
    };
    int const before = decoratedViews();
    auto* common = dynamic_cast<VtEditor::CocoaMediaWidgetCommon*>(widget);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->highlightWidget(), nullptr);
    widget->highlight();
    VtEditor::CocoaDecoratedWidget* highlight = common->highlightWidget();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(decoratedViews(), before + 1);
    EXPECT_EQ(highlight->geometry().x(), 0);
    EXPECT_EQ(highlight->geometry().width(), 120);
    EXPECT_EQ(highlight->geometry().height(), 50);
    ASSERT_NE(highlight->decoration(0), nullptr);
    EXPECT_EQ(highlight->decoration(0)->rect().x(), 0);
    EXPECT_EQ(highlight->decoration(0)->rect().width(), 120);
    widget->highlight();
    EXPECT_EQ(common->highlightWidget(), highlight);
    widget->unhighlight();
    EXPECT_EQ(common->highlightWidget(), nullptr);
    widget->unhighlight();
    EXPECT_EQ(common->highlightWidget(), nullptr);
    // The faded highlight goes once its fade is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return decoratedViews() == before; }, 2000));
}

// While an effect drag marks a highlighted clip as one its effect would apply to, the frame shows
// green; when the mark goes, the drop colours (yellow) come back. The clip hears of the mark through
// the command that changes it, as it does while the drag applies the effect.
TEST_F(CocoaMediaWidgetTest, TheDropHighlightShowsGreenWhileTheDraggedEffectWouldApply) {
    auto const clip = p.movie(0, 100, 60);
    MediaWidget* widget = show(clip);
    widget->highlight();
    auto* common = dynamic_cast<VtEditor::CocoaMediaWidgetCommon*>(widget);
    ASSERT_NE(common, nullptr);
    ASSERT_NE(common->highlightWidget(), nullptr);
    QWidget* frameView = common->highlightWidget()->view();
    // The outermost ring runs along the highlight's left column.
    auto const ring = [frameView] {
        return frameView->grab().toImage().pixelColor(0, frameView->height() / 2);
    };
    auto const yellow = [&] {
        QColor const c = ring();
        return c.red() > 150 && c.green() > 150;
    };
    auto const green = [&] {
        QColor const c = ring();
        return c.red() < 60 && c.green() > 150;
    };
    ASSERT_TRUE(QTest::qWaitFor(yellow, 2000)) << "the drop highlight's yellow frame";

    auto const track = clip->parentTrack().lock();
    auto const marks = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip);
    ASSERT_NE(marks, nullptr);
    marks->addMetaData(VtEditor::DraggedEffectApplier::mediaEffectedMetaDataKey(), std::string("1"));
    p.zu->execute(VtMediaLib::MoveCmd::create(track, clip, 30));
    EXPECT_TRUE(QTest::qWaitFor(green, 2000)) << "the frame turning green for the marked clip";

    marks->removeMetaData(VtEditor::DraggedEffectApplier::mediaEffectedMetaDataKey());
    p.zu->execute(VtMediaLib::MoveCmd::create(track, clip, 100));
    EXPECT_TRUE(QTest::qWaitFor(yellow, 2000)) << "the frame's drop colours once the mark is gone";

    // A fresh highlight starts in the drop colours even while the clip is still marked.
    widget->unhighlight();
    marks->addMetaData(VtEditor::DraggedEffectApplier::mediaEffectedMetaDataKey(), std::string("1"));
    widget->highlight();
    ASSERT_NE(common->highlightWidget(), nullptr);
    frameView = common->highlightWidget()->view();
    EXPECT_TRUE(QTest::qWaitFor(yellow, 2000)) << "a new highlight's yellow frame";
    widget->unhighlight();
}

// While an edge transition is dragged over a clip, brackets show at both of its ends and nothing in
// its middle.
TEST_F(CocoaMediaWidgetTest, AnEdgeHighlightBracketsBothEndsOfTheClip) {
    MediaWidget* widget = show(p.movie(0, 100, 60));
    Rect const g = widget->geometry();
    auto const grabClip = [&] { return window->view()->grab().toImage(); };
    QImage const plain = grabClip();
    int const y = static_cast<int>(g.y() + g.height() / 2);
    int const left = static_cast<int>(g.x()) + 1;
    int const right = static_cast<int>(g.x() + g.width()) - 2;
    int const middle = static_cast<int>(g.x() + g.width() / 2);
    widget->highlightEdges();
    auto* common = dynamic_cast<VtEditor::CocoaMediaWidgetCommon*>(widget);
    ASSERT_NE(common->highlightWidget(), nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return grabClip().pixelColor(left, y) != plain.pixelColor(left, y); }, 2000));
    QImage const lit = grabClip();
    EXPECT_NE(lit.pixelColor(right, y), plain.pixelColor(right, y));
    EXPECT_EQ(lit.pixelColor(middle, y), plain.pixelColor(middle, y));
    // A second highlight of either kind keeps the first.
    widget->highlight();
    EXPECT_EQ(grabClip().pixelColor(middle, y), plain.pixelColor(middle, y));
    widget->unhighlight();
    EXPECT_EQ(common->highlightWidget(), nullptr);
}

} // namespace

namespace {

// An applied effect shows "Added" and its name over the clip's centre, in the window above the
// track, and the badge goes after its 2.5 s.
TEST_F(CocoaMediaWidgetTest, AnAppliedEffectShowsItsBadgeOverTheClipThenGoes) {
    MediaWidget* widget = show(p.movie(0, 100, 60));
    widget->effectApplied("Blur");
    auto* view = dynamic_cast<VtEditor::CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    ASSERT_NE(view, nullptr);
    QPointer<VtEditor::EffectAddedNotificationView> badge = view->notificationView();
    ASSERT_FALSE(badge.isNull());
    EXPECT_EQ(badge->text(), "Added Blur");
    EXPECT_EQ(badge->parentWidget(), window->view());
    QSize const image = VtEditor::EffectAddedNotificationView::imageSize();
    // Centred over the clip (200 to 320), standing on the clip's bottom less 7.
    EXPECT_EQ(badge->x(), static_cast<int>(260 - image.width() * 0.5 - 1));
    EXPECT_EQ(badge->height(), 2 * image.height());
    EXPECT_DOUBLE_EQ(VtEditor::EffectAddedNotificationView::opacityAt(0.5), 1.0);
    EXPECT_DOUBLE_EQ(VtEditor::EffectAddedNotificationView::opacityAt(0.1), 0.5);
    EXPECT_DOUBLE_EQ(VtEditor::EffectAddedNotificationView::opacityAt(0.9), 0.5);
    // Halfway through, the text shows white over the badge.
    QTest::qWait(1200);
    QImage const shot = grab();
    int white = 0;
    // Over a clip at the window's top the badge reaches above the window: only its part in sight.
    QRect const seen = badge->geometry() & shot.rect();
    for (int y = seen.top(); y <= seen.bottom(); ++y) {
        for (int x = seen.left(); x <= seen.right(); ++x) {
            QColor const c = shot.pixelColor(x, y);
            white += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge.isNull(); }, 4000));
}

} // namespace

namespace {

// Two hundred clips of 90 ticks, 100 ticks apart, on a lane 40,000 points long at 2 points a tick:
// the clips far from what the window shows are not Qt's to draw, yet their widgets count them as
// shown. One scrolled or zoomed into view from far away draws where its time puts it and takes a
// click.
class FarClipTest : public CocoaMediaWidgetTest {
protected:
    static constexpr long long kSpacing = 100;
    static constexpr long long kLength = 90;
    static constexpr int kClips = 200;

    void SetUp() override {
        CocoaMediaWidgetTest::SetUp();
        track->setGeometry(Rect(0, 0, laneWidth(), 54));
        for (int i = 0; i < kClips; ++i)
            widgets.push_back(show(p.movie(0, i * kSpacing, kLength)));
    }
    double laneWidth() const { return static_cast<double>(kClips * kSpacing) * controller.pixelsPerTick; }
    // The timeline scrolls by moving its lanes left.
    void scrollTo(double x) {
        track->setGeometry(Rect(-x, 0, laneWidth(), 54));
        QApplication::processEvents();
    }
    // A zoom lays every clip out again from its times, as the timeline's clip controller does.
    void zoomTo(double pointsPerTick) {
        controller.pixelsPerTick = pointsPerTick;
        track->setGeometry(Rect(0, 0, laneWidth(), 54));
        for (MediaWidget* widget : widgets) {
            auto const range = widget->media()->trackRange();
            widget->setPositionAndLength(static_cast<double>(range.start()) * pointsPerTick,
                                         static_cast<double>(range.duration()) * pointsPerTick);
        }
        QApplication::processEvents();
    }
    // Shown to its widget always; drawn by Qt only near the window.
    void expectShownAndDrawnByQt(int clip, bool drawn) {
        EXPECT_FALSE(widgets[clip]->isHidden()) << clip;
        EXPECT_EQ(view(widgets[clip])->isVisible(), drawn) << clip;
    }
    // The press goes to the window, which finds the clip under it.
    void clickAndExpectSelected(int clip, QPoint const& inWindow) {
        VtEditorCocoaTest::press(window->view(), inWindow);
        VtEditorCocoaTest::release(window->view(), inWindow);
        EXPECT_TRUE(p.selection->isObjectSelected(VtEditor::SelectedObject(widgets[clip]->media()))) << clip;
        QApplication::processEvents();
        widgets[clip]->update();
        QApplication::processEvents();
    }

    // Scrolled to stand from x 100 to 280 of the window, the clip draws there, stands there to its
    // widget too, and a click selects it.
    void expectDrawnFrom100AndSelectedByAClick(int clip) {
        expectShownAndDrawnByQt(clip, true);
        EXPECT_EQ(widgets[clip]->mapToGlobal(VtEditor::Point(0, 0)).x(),
                  window->mapToGlobal(VtEditor::Point(100, 0)).x());
        expectClipBetween(100, 280);
        clickAndExpectSelected(clip, QPoint(190, 25));
        expectClipBetween(100, 280, selectedBorder);
    }

    std::vector<MediaWidget*> widgets;
};

TEST_F(FarClipTest, AClipScrolledIntoViewFromFarAwayDrawsWhereItsTimePutsItAndTakesAClick) {
    double const x150 = 150 * kSpacing * 2.0;
    expectShownAndDrawnByQt(0, true);
    expectShownAndDrawnByQt(150, false);
    EXPECT_EQ(widgets[150]->geometry().x(), x150);

    // Scrolled so that clip 150 stands from x 100 to 280 of the window.
    scrollTo(x150 - 100);
    expectShownAndDrawnByQt(150, true);
    expectShownAndDrawnByQt(0, false);
    EXPECT_EQ(widgets[150]->geometry().x(), x150);
    EXPECT_EQ(widgets[150]->mapToGlobal(VtEditor::Point(0, 0)).x(),
              window->mapToGlobal(VtEditor::Point(100, 0)).x());
    expectClipBetween(100, 280);
    clickAndExpectSelected(150, QPoint(190, 25));
    expectClipBetween(100, 280, selectedBorder);

    // Back at the start, the first clip draws again from x 0 and takes a click.
    scrollTo(0);
    expectShownAndDrawnByQt(0, true);
    expectShownAndDrawnByQt(150, false);
    EXPECT_EQ(grab().pixelColor(0, 28), boxBorder);
    expectClipBetween(200, 380);
    clickAndExpectSelected(0, QPoint(90, 25));
    EXPECT_EQ(grab().pixelColor(0, 28), selectedBorder);
}

// Between scrolls the lane remembers where its clips stand; clips moved since are found where they
// were moved to.
TEST_F(FarClipTest, ClipsThatChangedPlacesBetweenScrollsDrawWhereTheyWereMovedTo) {
    double const x50 = 50 * kSpacing * 2.0;
    double const x150 = 150 * kSpacing * 2.0;
    double const length = kLength * 2.0;
    scrollTo(x150 - 100);
    widgets[150]->setPositionAndLength(x50, length);
    widgets[50]->setPositionAndLength(x150, length);
    scrollTo(0);
    expectShownAndDrawnByQt(50, false);
    expectShownAndDrawnByQt(150, false);

    // Scrolled so that clip 150, now at clip 50's old place, stands from x 100 to 280 of the window.
    scrollTo(x50 - 100);
    expectShownAndDrawnByQt(50, false);
    expectDrawnFrom100AndSelectedByAClick(150);
}

// A clip hidden while it stood far away and shown again once near is drawn there.
TEST_F(FarClipTest, AClipHiddenWhileFarAndShownAgainNearDrawsWhereItsTimePutsIt) {
    double const x150 = 150 * kSpacing * 2.0;
    widgets[150]->hide();
    scrollTo(x150 - 100);
    EXPECT_TRUE(widgets[150]->isHidden());
    EXPECT_FALSE(view(widgets[150])->isVisible());
    widgets[150]->show();
    QApplication::processEvents();
    expectDrawnFrom100AndSelectedByAClick(150);
}

TEST_F(FarClipTest, AClipZoomedIntoViewFromFarAwayDrawsWhereItsTimePutsItAndTakesAClick) {
    expectShownAndDrawnByQt(15, false);
    // At half a point a tick clip 15 stands from x 750 to 795, clip 14 from 700 to 745.
    zoomTo(0.5);
    expectShownAndDrawnByQt(15, true);
    EXPECT_EQ(widgets[15]->geometry().x(), 750);
    expectClipBetween(750, 795);
    expectClipBetween(700, 745);
    clickAndExpectSelected(15, QPoint(770, 25));
    expectClipBetween(750, 795, selectedBorder);

    // Zoomed in again it is far away once more, and the first clips draw as before.
    zoomTo(2.0);
    expectShownAndDrawnByQt(15, false);
    EXPECT_EQ(widgets[15]->geometry().x(), 3000);
    expectClipBetween(200, 380);
}

// The timeline's clip widget creator makes each widget empty and lays it out from its clip's times
// after: one without area has nothing to show and waits with the far ones, yet counts as shown;
// laid out near the window it draws where its time puts it and takes a click, far away it waits
// until scrolled to.
class EmptyMadeClipTest : public FarClipTest {
protected:
    void SetUp() override {
        madeAt = Rect(0, 0, 0, 0);
        FarClipTest::SetUp();
    }
};

TEST_F(EmptyMadeClipTest, AClipMadeEmptyWaitsUntilLaidOutThenDrawsWhereItsTimePutsIt) {
    MediaWidget* made = make(p.movie(0, kClips * kSpacing, kLength));
    EXPECT_FALSE(made->isHidden());
    EXPECT_FALSE(view(made)->isVisible());
    made->observerUpdate();
    view(made)->show();
    QApplication::processEvents();
    EXPECT_FALSE(made->isHidden());
    EXPECT_FALSE(view(made)->isVisible());
    EXPECT_EQ(made->geometry().x(), kClips * kSpacing * 2.0);

    expectShownAndDrawnByQt(0, true);
    expectShownAndDrawnByQt(1, true);
    EXPECT_EQ(grab().pixelColor(0, 28), boxBorder);
    expectClipBetween(200, 380);
    clickAndExpectSelected(1, QPoint(290, 25));
    expectClipBetween(200, 380, selectedBorder);
    expectShownAndDrawnByQt(150, false);

    double const x150 = 150 * kSpacing * 2.0;
    scrollTo(x150 - 100);
    expectDrawnFrom100AndSelectedByAClick(150);
}

} // namespace

namespace {

// An 8-hour timeline of 10,000 movie clips of 87 ticks (870,000 ticks) at the zoom of 24 points a
// tick: its track is 20,880,000 points wide, more than a Qt view can be. Scrolled to its end, the
// last clip still stands where its time puts it.
TEST(WideTimelineTest, TheLastClipOfAnEightHourTimelineDrawsWhereItsTimePutsIt) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    constexpr int kClips = 10000;
    constexpr long long kTicks = 87;
    constexpr double kPointsPerTick = 24.0;
    VtEditorTest::TestMediaController controller{p, kPointsPerTick};
    std::shared_ptr<VtMediaLib::Media> first;
    std::shared_ptr<VtMediaLib::Media> last;
    for (int i = 0; i < kClips; ++i) {
        auto clip = p.movie(0, i * kTicks, kTicks);
        if (i == 0)
            first = clip;
        last = clip;
    }
    ASSERT_GE(static_cast<double>(kClips * kTicks) / 30.0, 8 * 3600.0);
    double const width = kClips * kTicks * kPointsPerTick;
    ASSERT_GT(width, 16777215.0);

    auto* window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 1920, 100), nullptr, Qt::black);
    window->takesPresses = false;
    VtEditorCocoaTest::showAndExpose(*window);
    auto& factory = CocoaWidgetFactory::instance();
    VtEditor::TrackWidget* track = factory.createTrackWidget(Rect(0, 0, width, 54), window, nullptr);
    track->setTrack(p.kinds.track(TrackFamily::Visual, 0));
    controller.showTrack(track->track(), track);
    dynamic_cast<CocoaWidget*>(track)->view()->show();
    auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
    std::vector<MediaWidget*> widgets;
    for (auto const& clip : {first, last}) {
        MediaWidget* widget =
            factory.createVideoMediaWidget(Rect(0, 2, 10, 50), track, clip, editRate, &controller, true);
        widget->init();
        widget->observerUpdate();
        dynamic_cast<CocoaWidget*>(widget)->view()->show();
        widgets.push_back(widget);
    }
    double const lastX = static_cast<double>(last->trackRange().start()) * kPointsPerTick;
    EXPECT_EQ(widgets[1]->geometry().x(), lastX);

    // Scrolled so that the last clip starts at x 100 of the window, as the timeline scrolls its tracks.
    for (double scroll : {0.0, lastX - 100.0}) {
        track->setGeometry(Rect(-scroll, 0, width, 54));
        QApplication::processEvents();
        EXPECT_EQ(track->geometry(), Rect(-scroll, 0, width, 54));
        EXPECT_EQ(widgets[1]->geometry().x(), lastX);
    }
    QImage const image = window->view()->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 28), boxBorder);
    EXPECT_EQ(image.pixelColor(99, 28), QColor(Qt::black));
    EXPECT_LT(image.pixelColor(116, 40).red(), 40);
    // Its global place agrees with the core's.
    EXPECT_EQ(widgets[1]->mapToGlobal(VtEditor::Point(0, 0)).x(),
              window->mapToGlobal(VtEditor::Point(100, 0)).x());
    Widget::deleteWidget(window);
    VtEditorCocoaTest::settle();
}

} // namespace
