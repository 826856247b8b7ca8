// The effect drawer, the animation arrows and the edge transitions of a real project's clips on the
// Qt timeline, seen as pixels of grabs and driven with real mouse input: the drawer opens with the
// clip lifted above its track and its bar where the effect's time puts it, a bar dragged with Ctrl moves its
// effect as one undo step and is drawn where it went, a transition is drawn as wide as it lasts, arrows
// change rows when a sound animation comes, an arrow is moved and trimmed with the mouse, a clip removed
// while its drawer is still opening leaves nothing behind, and a clip zoomed while its drawer closes
// comes back to where its times put it.
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/Modifier.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/operations/SelectedObjectActionAdder.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectDrawerController.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MediaUEController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/timeline/TransitionController.h"
#include "editor/core/timeline/UniversalEffectsController.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/Timeline.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using VtEditor::CocoaWidget;
using VtEditor::Point;
using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

using Flag = std::shared_ptr<VtEditor::SharedValue<bool>>;
using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

Flag flag(bool on) {
    return std::make_shared<VtEditor::SharedValue<bool>>(on);
}

QWidget* viewOf(VtEditor::Widget* widget) {
    return dynamic_cast<CocoaWidget&>(*widget).view();
}

// The tests' services with the Qt widget factory behind them: the drawers, arrows and transition
// widgets are made by the platform's factory.
class CocoaObjects : public VtEditorTest::TestEditorObjectFactory {
public:
    VtEditor::AbstractWidgetFactory* createWidgetFactory() const override {
        return &VtEditor::CocoaWidgetFactory::instance();
    }
};

void moveWith(QWidget* view, QPoint const& position, Qt::KeyboardModifiers modifiers);

class CocoaEffectDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        VtEditor::EditorObjectFactory::setInstance(&objects);
        VtEditor::UniversalEffectsController::setSingleDrawer(true);
        p.addUnifiedMixer(3);
        auto zoom = std::make_shared<VtEditor::LimitedSharedValue<double>>();
        zoom->maximum = 50;
        zoom->hasMaximum = true;
        timelineWidget = factory.createTimelineWidget(Rect(0, 0, 1000, 400), nullptr);
        VtEditorCocoaTest::showAndExpose(dynamic_cast<CocoaWidget&>(*timelineWidget));
        try {
            hub = std::make_unique<VtEditor::TimelineController>(
                p.zu, playhead, std::make_shared<VtRenderLib::SharedPlayState>(), p.selection, nullptr, zoom,
                nullptr, flag(false), flag(true), flag(false), nullptr, nullptr, flag(false), timelineWidget,
                nullptr, nullptr, &factory, flag(false), flag(false), nullptr, nullptr, nullptr);
            hub->initZoom(25);
            hub->resizeEvent(timelineWidget, VtEditor::Size(1000, 400));
        } catch (std::exception const& error) {
            if (std::string(error.what()).find("has no Qt half") == std::string::npos)
                throw;
            GTEST_SKIP() << error.what();
        }
        VtEditorCocoaTest::settle();
    }
    void TearDown() override {
        hub.reset();
        VtEditor::Widget::deleteWidget(timelineWidget);
        VtEditorCocoaTest::settle();
        VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    VtEditor::MediaController& clips() { return *hub->mediaController(); }
    VtEditor::EffectDrawerController& drawer(MediaPtr const& clip) {
        return clips().universalEffectsController()->controllerForMedia(clip)->effectDrawerController();
    }
    MediaPtr place(ClipKind kind, int track, long long start, long long duration) {
        auto clip = p.placeOnUnified(kind, track, start, duration);
        hub->updateMediaWidgets();
        VtEditorCocoaTest::settle();
        return clip;
    }
    std::shared_ptr<VtMediaLib::Effect const> addEffect(MediaPtr const& clip, std::string const& name,
                                                        long long start, long long duration) {
        auto effect = std::make_shared<VtMediaLib::GenericEffect>(
            name, std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu));
        effect->setParameterRange(VtMediaLib::Range<VtMediaLib::RationalTime>(start, duration));
        p.zu->execute(VtMediaLib::AddEffectCmd::create(
            std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect));
        return effect;
    }
    // Opens the clip's drawer and waits for its animation to end.
    void openDrawer(MediaPtr const& clip) {
        clips().toggleEffectDrawer(clip);
        VtEditor::MediaWidget* const widget = clips().mediaWidgetForMedia(clip);
        int const full = VtEditor::EffectDrawerController::fullDrawerHeightForMedia(clip);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            Rect const now = widget->geometry();
            Rect const target = widget->targetGeometry();
            return now.y() == target.y() && now.height() == target.height() &&
                   widget->effectDrawerWidget()->height() == full && drawer(clip).rowInfo().addedRows.empty();
        }));
        VtEditorCocoaTest::settle();
    }
    double pixels(long long ticks) const { return hub->lengthForDuration(ticks, 0); }

    // A point of the timeline's view given in core screen coordinates.
    QPoint local(Point const& global) const {
        Point const at = timelineWidget->mapFromGlobal(global);
        return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    }
    // The point of the view `dx`, `dy` from the widget's top-left corner.
    QPoint inside(VtEditor::Widget* widget, double dx, double dy) const {
        return local(widget->mapToGlobal(Point(dx, dy)));
    }
    QImage grab() const { return viewOf(timelineWidget)->grab().toImage(); }
    // The clip's one animation arrow, or null.
    VtEditor::ActionWidget* onlyArrow(MediaPtr const& clip) {
        auto const& arrows = clips()
                                 .universalEffectsController()
                                 ->controllerForMedia(clip)
                                 ->actionController()
                                 .actionWidgets();
        return arrows.size() == 1 ? arrows.begin()->second.get() : nullptr;
    }
    // A press at `from`, a drag of `offset` pixels to the right in three moves with Ctrl held (no
    // snapping) and a release; gives the project as it was once the press had started the gesture.
    VtEditorTest::EditorProject::Snapshot dragWithCtrl(QPoint const& from, int offset) {
        QWidget* const view = viewOf(timelineWidget);
        VtEditorCocoaTest::press(view, from);
        auto start = p.snapshot();
        for (int i = 1; i <= 3; ++i)
            moveWith(view, from + QPoint(offset * i / 3, 0), Qt::ControlModifier);
        VtEditorCocoaTest::release(view, from + QPoint(offset, 0));
        VtEditorCocoaTest::settle();
        return start;
    }

    CocoaObjects objects;
    VtEditorTest::EditorProject p;
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::unique_ptr<VtEditor::TimelineController> hub;
};

// A visual effect's bar: its blue band, or the yellow of the selected look.
bool isEffectBar(QColor const& c) {
    bool const blue = c.blue() > 180 && c.blue() > c.red() + 60;
    bool const selectedYellow = c.red() > 200 && c.green() > 200 && c.blue() < 150;
    return blue || selectedYellow;
}
// The tail of a picture animation's arrow.
QColor const arrowColour{89, 153, 243};

bool near(QColor const& a, QColor const& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

std::string rgb(QColor const& c) {
    return std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue());
}

ZuMediaLib::TransitionDescription fade() {
    ZuMediaLib::TransitionDescription description;
    description.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    return description;
}

// A move of the pointer with keys held, delivered through the view's window as the window system's.
void moveWith(QWidget* view, QPoint const& position, Qt::KeyboardModifiers modifiers) {
    QTest::mouseEvent(QTest::MouseMove, view->window()->windowHandle(), Qt::NoButton, modifiers,
                      view->mapTo(view->window(), position));
}

} // namespace

TEST_F(CocoaEffectDrawerTest, TheDrawerOpensAboveTheTrackAndABarDraggedWithCtrlMovesItsEffect) {
    auto const clip = place(ClipKind::Image, 0, 0, 1500);
    auto const glow = addEffect(clip, VtMediaLib::EffectDef::glowEffectName, 300, 600);
    VtEditor::MediaWidget* const widget = clips().mediaWidgetForMedia(clip);
    auto* const track = dynamic_cast<VtEditor::TrackWidget*>(widget->parent());
    ASSERT_NE(track, nullptr);
    Rect const trackRect = track->globalRect();
    // Above the track, where the drawer will stand.
    QPoint const aboveTrack = local(Point(widget->globalRect().x() + pixels(600), trackRect.y() - 10));
    QColor const before = grab().pixelColor(aboveTrack);

    openDrawer(clip);
    auto* const bar = drawer(clip).effectWidgets().at(glow);
    Rect const barRect = bar->globalRect();
    // The clip widget grew upwards out of its track, the drawer along its bottom over the track.
    EXPECT_LT(widget->globalRect().y(), trackRect.y());
    EXPECT_GE(barRect.y(), trackRect.y());
    EXPECT_LE(barRect.bottom(), trackRect.bottom());
    QImage drawn = grab();
    EXPECT_NE(drawn.pixelColor(aboveTrack), before);
    // The bar spans the x its range maps to: probes just inside and just outside both ends, near the
    // bar's top, clear of its name.
    double const y = barRect.y() + 2;
    double const left = widget->globalRect().x() + 1 + pixels(300);
    double const right = widget->globalRect().x() + 1 + pixels(900);
    EXPECT_TRUE(isEffectBar(drawn.pixelColor(local(Point(left + 2, y)))));
    EXPECT_TRUE(isEffectBar(drawn.pixelColor(local(Point(right - 2, y)))));
    EXPECT_FALSE(isEffectBar(drawn.pixelColor(local(Point(left - 2, y)))));
    EXPECT_FALSE(isEffectBar(drawn.pixelColor(local(Point(right + 2, y)))));

    // The body dragged 50 pixels with Ctrl (no snapping), in small steps, as a user does.
    QWidget* const view = viewOf(timelineWidget);
    QPoint const from = local(Point((left + right) / 2, barRect.y() + barRect.height() / 2));
    VtEditorCocoaTest::press(view, from);
    ASSERT_NE(drawer(clip).currentState(), nullptr);
    auto const start = p.snapshot();
    for (int i = 1; i <= 5; ++i)
        moveWith(view, from + QPoint(10 * i, 0), Qt::ControlModifier);
    VtEditorCocoaTest::release(view, from + QPoint(50, 0));
    VtEditorCocoaTest::settle();
    long long const moved = hub->durationForLength(50);
    auto const range = glow->parameterRange();
    EXPECT_EQ(range.start(), VtMediaLib::RationalTime(300 + moved));
    EXPECT_EQ(range.duration(), VtMediaLib::RationalTime(600));
    drawn = grab();
    double const movedLeft = widget->globalRect().x() + 1 + pixels(300 + moved);
    EXPECT_TRUE(isEffectBar(drawn.pixelColor(local(Point(movedLeft + 2, y)))));
    EXPECT_FALSE(isEffectBar(drawn.pixelColor(local(Point(movedLeft - 2, y)))));
    p.expectReplays(start);
}

TEST_F(CocoaEffectDrawerTest, ATransitionIsDrawnAsWideAsItLastsAndItsInnerEdgeDragsInOneStep) {
    auto const clip = place(ClipKind::Image, 0, 0, 1500);
    p.zu->execute(ZuMediaLib::AddLeftTransitionCmd::create(std::const_pointer_cast<VtMediaLib::Media>(clip),
                                                           "Visual", fade(), 200));
    VtEditorCocoaTest::settle();
    VtEditor::MediaWidget* const widget = clips().mediaWidgetForMedia(clip);
    auto* const left = clips().transitionController()->leftEdgeTransitionWidgetForMedia(clip);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->width(), pixels(200));
    double const y = widget->contentRect().y() + widget->contentRect().height() / 2;
    // Where the veil over the clip's start ends (a selected transition's outline counts as veil):
    // the first pixel that shows the clip's own colour, taken well inside the clip.
    auto const edgeAt = [&](QImage const& image) {
        QColor const clipColour = image.pixelColor(inside(widget, widget->width() - 40, y));
        int x = 20;
        while (x < widget->width() && image.pixelColor(inside(widget, x, y)) != clipColour)
            ++x;
        return x;
    };
    QImage drawn = grab();
    EXPECT_NEAR(edgeAt(drawn), pixels(200), 1.0);
    EXPECT_NE(drawn.pixelColor(inside(widget, 20, y)), drawn.pixelColor(inside(widget, pixels(200) + 20, y)));

    QWidget* const view = viewOf(timelineWidget);
    QPoint const from = inside(left, left->width() - 2, left->height() / 2);
    VtEditorCocoaTest::press(view, from);
    auto const start = p.snapshot();
    for (int i = 1; i <= 4; ++i)
        moveWith(view, from + QPoint(static_cast<int>(std::lround(pixels(100))) * i / 4, 0),
                 Qt::ControlModifier);
    VtEditorCocoaTest::release(view, from + QPoint(static_cast<int>(std::lround(pixels(100))), 0));
    VtEditorCocoaTest::settle();
    long long const length =
        VtMediaLib::RationalUtil::toVtTime(p.zu->videoEdgeTransitionBin()->leftEdgeModificationLength(clip));
    EXPECT_EQ(length, 200 + hub->durationForLength(std::lround(pixels(100))));
    EXPECT_EQ(left->width(), pixels(length));
    drawn = grab();
    // The bar's outline is stroked on its edge, half a pixel outside it.
    EXPECT_NEAR(edgeAt(drawn), pixels(length), 2.0);
    p.expectReplays(start);
}

TEST_F(CocoaEffectDrawerTest, ArrowsSitInTheMiddleRowUntilASoundAnimationComes) {
    auto const clip = place(ClipKind::Unified, 0, 0, 80);
    p.addAction(clip, 10, 60);
    VtEditorCocoaTest::settle();
    VtEditor::MediaWidget* const widget = clips().mediaWidgetForMedia(clip);
    Rect const content = widget->contentRect();
    double const x = pixels(30);
    Rect const upper = VtEditor::ActionController::upperActionTrackForRect(content);
    double const middleY = content.y() + content.height() / 2;
    double const upperY = upper.y() + upper.height() / 2;
    QImage drawn = grab();
    EXPECT_EQ(drawn.pixelColor(inside(widget, x, middleY)), arrowColour);
    EXPECT_NE(drawn.pixelColor(inside(widget, x, upperY)), arrowColour);

    ZuMediaLib::ActionDescription sound;
    sound.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("volume", ZuMediaLib::OrigToModified(), "0.25"));
    p.zu->zuExecute(ZuMediaLib::AddActionCmd::create(
        clip, p.zu->audioActionBin(), sound, VtMediaLib::SafeRational(40), VtMediaLib::SafeRational(20)));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto const& arrows = clips()
                                 .universalEffectsController()
                                 ->controllerForMedia(clip)
                                 ->actionController()
                                 .actionWidgets();
        return !arrows.empty() && arrows.begin()->second &&
               arrows.begin()->second->geometry().y() == upper.y() &&
               arrows.begin()->second->geometry() == arrows.begin()->second->targetGeometry();
    }));
    VtEditorCocoaTest::settle();
    drawn = grab();
    EXPECT_EQ(drawn.pixelColor(inside(widget, x, upperY)), arrowColour);
    EXPECT_NE(drawn.pixelColor(inside(widget, x, middleY)), arrowColour);
}

TEST_F(CocoaEffectDrawerTest, AClipRemovedWhileItsDrawerOpensLeavesNothingBehind) {
    auto const clip = place(ClipKind::Image, 2, 0, 1500);
    addEffect(clip, VtMediaLib::EffectDef::glowEffectName, 300, 600);
    VtEditor::MixerController* const mixer = hub->mixerController();
    int const padding = mixer->padding();
    clips().toggleEffectDrawer(clip);
    ASSERT_TRUE(clips().isEffectDrawerOpen(clip));
    p.removeFromItsTrack(clip);
    hub->updateMediaWidgets();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clips().universalEffectsController()->controllerForMedia(clip), nullptr);
    EXPECT_TRUE(clips().mediasWithOpenEffectDrawer().empty());
    // Past the end of the opening animation, whose completion must not reach the gone drawer.
    QTest::qWait(400);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(mixer->padding(), padding);
    EXPECT_EQ(clips().mediaWidgetForMedia(clip), nullptr);
}

// The timeline zoomed in while a clip's drawer is still closing: once the drawer has closed, the clip
// stands in its track where its times put it at the new zoom, as wide as it lasts, and is drawn there.
TEST_F(CocoaEffectDrawerTest, AZoomWhileTheDrawerClosesLeavesTheClipWhereItsTimesPutIt) {
    auto const clip = place(ClipKind::Image, 0, 600, 300);
    addEffect(clip, VtMediaLib::EffectDef::glowEffectName, 50, 200);
    VtEditor::MediaWidget* const widget = clips().mediaWidgetForMedia(clip);
    auto* const track = dynamic_cast<VtEditor::TrackWidget*>(widget->parent());
    ASSERT_NE(track, nullptr);
    openDrawer(clip);
    clips().toggleEffectDrawer(clip);
    hub->zoomIn();
    hub->zoomIn();
    VtEditorCocoaTest::settle();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return clips().isEffectDrawerClosed(clip) && widget->parent() == track; }, 5000))
        << "the drawer did not close";
    VtEditorCocoaTest::settle();
    Rect const shown = widget->globalRect();
    double const start = track->mapToGlobal(Point(0, 0)).x() + pixels(600);
    double const end = start + pixels(300);
    EXPECT_NEAR(shown.x(), start, 1.0);
    EXPECT_NEAR(shown.width(), pixels(300), 1.0);
    // Drawn from its first column to its last, the lane bare before and after it.
    QImage const drawn = grab();
    double const y = track->globalRect().y() + track->globalRect().height() / 2;
    QColor const lane = drawn.pixelColor(local(Point(start / 2, y)));
    EXPECT_EQ(drawn.pixelColor(local(Point(start - 3, y))), lane);
    EXPECT_NE(drawn.pixelColor(local(Point(start + 3, y))), lane);
    EXPECT_NE(drawn.pixelColor(local(Point(end - 3, y))), lane);
    EXPECT_EQ(drawn.pixelColor(local(Point(end + 3, y))), lane);
}

TEST_F(CocoaEffectDrawerTest, ARightEndSnapsToANeighbourAndAClipSpeedBarTrimChangesTheClip) {
    auto const clip = place(ClipKind::Image, 0, 0, 1500);
    place(ClipKind::Image, 1, 1000, 300);
    auto const glow = addEffect(clip, VtMediaLib::EffectDef::glowEffectName, 300, 600);
    openDrawer(clip);
    QWidget* const view = viewOf(timelineWidget);
    auto* const bar = drawer(clip).effectWidgets().at(glow);
    // The right end (at 900) dragged to 3 pixels short of the other clip's start at 1000.
    QPoint const end = inside(bar, bar->width() - 2, 3);
    int const offset = static_cast<int>(std::lround(pixels(100))) - 3;
    VtEditorCocoaTest::press(view, end);
    auto const start = p.snapshot();
    for (int i = 1; i <= 3; ++i)
        VtEditorCocoaTest::move(view, end + QPoint(offset * i / 3, 0));
    VtEditorCocoaTest::release(view, end + QPoint(offset, 0));
    VtEditorCocoaTest::settle();
    auto const range = glow->parameterRange();
    EXPECT_EQ(range.start() + range.duration(), VtMediaLib::RationalTime(1000));
    p.expectReplays(start);
}

TEST_F(CocoaEffectDrawerTest, AClipSpeedBarTrimmedWithTheMouseChangesTheClipsLengthAndSpeed) {
    auto const clip = place(ClipKind::Video, 0, 0, 80);
    p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(
        VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
    VtEditorCocoaTest::settle();
    openDrawer(clip);
    auto* const bar = drawer(clip).clipSpeedWidget();
    ASSERT_NE(bar, nullptr);
    QWidget* const view = viewOf(timelineWidget);
    // In the bar's right trim zone and inside the drawer, which is 2 pixels narrower than the clip.
    QPoint const end = inside(bar, bar->width() * 0.75, 3);
    int const offset = -static_cast<int>(std::lround(pixels(20)));
    VtEditorCocoaTest::press(view, end);
    ASSERT_NE(drawer(clip).currentState(), nullptr);
    auto const start = p.snapshot();
    for (int i = 1; i <= 2; ++i)
        moveWith(view, end + QPoint(offset * i / 2, 0), Qt::ControlModifier);
    VtEditorCocoaTest::release(view, end + QPoint(offset, 0));
    VtEditorCocoaTest::settle();
    long long const length = clip->trackRange().duration();
    EXPECT_EQ(length, 80 + hub->durationForLength(offset));
    EXPECT_EQ(clip->rationalScalar(), VtMediaLib::SafeRational(length, 80));
    p.expectReplays(start);
}

TEST_F(CocoaEffectDrawerTest, AnArrowDraggedByItsBodyMovesItsAnimationInOneStep) {
    auto const clip = place(ClipKind::Image, 0, 0, 1500);
    auto const action = p.addAction(clip, 100, 400);
    VtEditorCocoaTest::settle();
    VtEditor::ActionWidget* const arrow = onlyArrow(clip);
    ASSERT_NE(arrow, nullptr);
    int const offset = static_cast<int>(std::lround(pixels(50)));
    auto const start = dragWithCtrl(inside(arrow, arrow->width() / 2, arrow->height() / 2), offset);
    EXPECT_EQ(action->parametricTimeRange().start(),
              VtMediaLib::SafeRational(100 + hub->durationForLength(offset)));
    EXPECT_EQ(action->parametricTimeRange().duration(), VtMediaLib::SafeRational(400));
    p.expectReplays(start);
}

TEST_F(CocoaEffectDrawerTest, AnArrowTrimmedAtItsHeadLengthensItsAnimationInOneStep) {
    auto const clip = place(ClipKind::Image, 0, 0, 1500);
    auto const action = p.addAction(clip, 100, 400);
    VtEditorCocoaTest::settle();
    VtEditor::ActionWidget* const arrow = onlyArrow(clip);
    ASSERT_NE(arrow, nullptr);
    // 20 ticks past the arrow's end, on the clip.
    QPoint const probe = inside(arrow, pixels(420), arrow->height() / 2);
    QColor const clipColour = grab().pixelColor(probe);
    int const offset = static_cast<int>(std::lround(pixels(50)));
    // From the head's grip, at the arrow's right end.
    auto const start = dragWithCtrl(inside(arrow, arrow->width() - 2, arrow->height() / 2), offset);
    long long const length = 400 + hub->durationForLength(offset);
    EXPECT_EQ(action->parametricTimeRange().start(), VtMediaLib::SafeRational(100));
    EXPECT_EQ(action->parametricTimeRange().duration(), VtMediaLib::SafeRational(length));
    EXPECT_NEAR(arrow->width(), pixels(length), 1.0);
    // The arrow now covers what showed the clip past its old end.
    EXPECT_NE(grab().pixelColor(probe), clipColour);
    p.expectReplays(start);
}

// The recording under the click effects: its clicks at its ticks 20 (both buttons), 50 (the primary
// one) and 80 (a code that is no click), the cursor inside the recorded picture throughout.
TEST_F(CocoaEffectDrawerTest, AClickEffectsBarMarksTheClicksItReactsToWhereTheirTimesPutThem) {
    auto const clip = p.kinds.detached(ClipKind::ScreenRecording, 100, 0);
    p.zu->execute(VtMediaLib::AddMediaCmd::create(p.unifiedTrack(0), clip, 0));
    hub->updateMediaWidgets();
    VtEditorCocoaTest::settle();
    VtEditor::ScreenRecordingFilter recordings;
    ASSERT_TRUE(recordings.acceptsMedia(clip));
    auto const provider = recordings.screenMetaDataProvider();
    ASSERT_NE(provider, nullptr);

    // The ticks of the clip at which a bar shows a mark: a white disc in a black ring, found as a
    // white run at least 6 pixels long across the bar's middle row whose middle column is white 3
    // pixels up and down (the bar's white name has no such patch).
    auto marks = [&](std::shared_ptr<VtMediaLib::Effect const> const& effect) {
        VtEditor::Widget* const bar = drawer(clip).effectWidgets().at(effect);
        Rect const r = bar->globalRect();
        double const origin = bar->parent()->globalRect().x();
        double const middle = r.y() + r.height() / 2;
        QImage const shown = grab();
        auto white = [&](double x, double y) {
            QColor const c = shown.pixelColor(local(Point(x + 0.5, y + 0.5)));
            return c.red() >= 245 && c.green() >= 245 && c.blue() >= 245;
        };
        std::vector<long long> ticks;
        int runStart = -1;
        for (int x = static_cast<int>(r.x()); x <= static_cast<int>(r.right()) + 1; ++x) {
            bool const lit = x <= static_cast<int>(r.right()) && white(x, middle);
            if (lit && runStart < 0)
                runStart = x;
            if (!lit && runStart >= 0) {
                int const centre = (runStart + x - 1) / 2;
                bool tall = x - runStart >= 6;
                for (int dy = -3; tall && dy <= 3; ++dy)
                    tall = white(centre, middle + dy);
                if (tall)
                    ticks.push_back(std::lround((centre + 0.5 - origin) / pixels(1)));
                runStart = -1;
            }
        }
        return ticks;
    };
    // Each within two pixels' ticks of its click.
    auto expectMarks = [&](std::vector<long long> const& found, std::vector<long long> const& expected) {
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(found[i], expected[i], hub->durationForLength(2) + 1) << i;
    };
    auto closeDrawer = [&] {
        clips().toggleEffectDrawer(clip);
        VtEditor::MediaWidget* const widget = clips().mediaWidgetForMedia(clip);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            Rect const now = widget->geometry();
            Rect const target = widget->targetGeometry();
            return now.y() == target.y() && now.height() == target.height();
        }));
        VtEditorCocoaTest::settle();
    };

    struct Case {
        std::string effect;
        long long start;
        long long duration;
        std::vector<long long> marked;
    };
    Case const cases[] = {
        {"LeftClickRings", 0, 100, {20, 50}},
        {"RightClickRings", 0, 100, {20}},
        // Only the clicks within the effect's time.
        {"LeftClickRipple", 30, 60, {50}},
        // An effect that reacts to no clicks shows no marks.
        {VtMediaLib::EffectDef::glowEffectName, 0, 100, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.effect);
        auto const effect = addEffect(clip, c.effect, c.start, c.duration);
        openDrawer(clip);
        expectMarks(marks(effect), c.marked);
        closeDrawer();
        p.zu->undo();
        VtEditorCocoaTest::settle();
    }

    // A click made while the cursor was outside the recorded region is not marked: from tick 45 on the
    // region lies away from the cursor.
    auto const region =
        std::const_pointer_cast<VtMediaLib::Parameter<VtMediaLib::Rect<float>>>(provider->recordingRegion());
    region->addKeyFrame(VtMediaLib::RationalTime(45), VtMediaLib::Rect<float>(40, 30, 10, 10),
                        VtMediaLib::RationalTime(0));
    auto const effect = addEffect(clip, "LeftClickRings", 0, 100);
    openDrawer(clip);
    expectMarks(marks(effect), {20});
}

TEST_F(CocoaEffectDrawerTest, AClickEffectOnAClipWithoutRecordedDataSaysSoAndStillDrawsItsBar) {
    auto const clip = place(ClipKind::Image, 0, 0, 300);
    auto const effect = addEffect(clip, "LeftClickRings", 0, 300);
    openDrawer(clip);
    VtEditor::Widget* const bar = drawer(clip).effectWidgets().at(effect);
    Rect const r = bar->globalRect();
    testing::internal::CaptureStderr();
    QImage const shown = grab();
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("In CocoaEffectWidget<...>::drawAdditions(...) screenMetaDataProvider is NULL!"),
              std::string::npos)
        << said;
    // The cursor effects' orange band.
    QColor const band = shown.pixelColor(local(Point(r.x() + r.width() / 2, r.y() + 3)));
    EXPECT_GT(band.red(), band.blue() + 60) << band.name().toStdString();
}

// A screen recording with an automatic zoom-and-pan lies on the timeline; the zoom's arrow runs along
// the clip's middle. A press on the clip just below or above the arrow's drawn tail, inside the zoom's
// time, is the clip's: the clip is drawn selected (the bottom of its box turns a lighter blue), Delete
// takes the clip away and the Edit menu's Undo says so. A press on the drawn tail is the arrow's: the
// tail turns yellow, the clip stays unselected, and Delete takes away the zoom alone, which Undo names.
TEST_F(CocoaEffectDrawerTest, APressBesideAnArrowsTailSelectsTheClipAndOnTheTailTheArrow) {
    auto const clip = p.kinds.detached(ClipKind::ScreenRecording, 100, 0);
    p.zu->execute(VtMediaLib::AddMediaCmd::create(p.unifiedTrack(0), clip, 0));
    // The clip over most of the timeline's width.
    hub->zoomToFit(120);
    // The zoom frames a part of the recording on a canvas smaller than it.
    auto const timeline = p.zu->timeline();
    p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 32));
    p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 24));
    hub->updateMediaWidgets();
    VtEditorCocoaTest::settle();
    p.selection->selectMedia(clip);
    VtEditor::SelectedObjectAutoframeActionAdder zoom(p.zu, 80, 50);
    p.selection->applyOperatorToSelectedObjects(zoom);
    p.selection->deselectAll();
    VtEditorCocoaTest::settle();
    auto const zooms = p.zu->actionBin()->mediasActions(clip);
    ASSERT_EQ(zooms->size(), 1u);
    auto const action = zooms->front();
    VtEditor::VeltranoZuUndoManager undo(p.zu, {});
    QWidget* const view = viewOf(timelineWidget);

    // The rows of the arrow its tail is drawn in, and the bottom of the clip's box below the arrow.
    struct Look {
        int tailTop = -1;
        int tailBottom = -1;
        QColor tail;
        QColor boxBottom;
    };
    auto const look = [&] {
        Look seen;
        VtEditor::ActionWidget* const arrow = onlyArrow(clip);
        VtEditor::MediaWidget* const box = clips().mediaWidgetForMedia(clip);
        if (!arrow || !box)
            return seen;
        QImage const shown = grab();
        for (int y = 0; y < static_cast<int>(arrow->height()); ++y) {
            QColor const c = shown.pixelColor(inside(arrow, arrow->width() / 2, y));
            bool const drawn = c == arrowColour || (c.red() > 200 && c.green() > 180 && c.blue() < 80);
            if (drawn) {
                seen.tailTop = seen.tailTop < 0 ? y : seen.tailTop;
                seen.tailBottom = y;
                seen.tail = c;
            }
        }
        seen.boxBottom =
            shown.pixelColor(inside(box, arrow->geometry().x() + arrow->width() / 2, box->height() - 3));
        return seen;
    };
    auto const click = [&](int arrowRow) {
        VtEditor::ActionWidget* const arrow = onlyArrow(clip);
        QPoint const at = inside(arrow, arrow->width() / 2, arrowRow);
        VtEditorCocoaTest::press(view, at);
        VtEditorCocoaTest::release(view, at);
        VtEditorCocoaTest::settle();
    };
    auto const clipSelected = [&] {
        auto const selected = p.selection->selectedMediaList(false);
        return std::find(selected.begin(), selected.end(), clip) != selected.end();
    };
    QColor const selectedBoxBottom(0, 20, 41);
    QColor const selectedTail(255, 217, 26);
    Look const unselected = look();
    ASSERT_GE(unselected.tailTop, 0) << "no tail drawn";
    EXPECT_EQ(unselected.tail, arrowColour);

    // Below the tail, where the arrow's band used to take the press: 3 and 5 rows under its last row.
    for (int below : {3, 5}) {
        SCOPED_TRACE(below);
        p.selection->deselectAll();
        VtEditorCocoaTest::settle();
        click(unselected.tailBottom + below);
        EXPECT_TRUE(clipSelected()) << "the press beside the tail did not select the clip";
        EXPECT_FALSE(p.selection->isSelected(action)) << "it selected the zoom";
        Look const seen = look();
        EXPECT_TRUE(near(seen.boxBottom, selectedBoxBottom)) << rgb(seen.boxBottom);
        EXPECT_EQ(seen.tail, arrowColour) << "the arrow is drawn selected";
    }
    VtEditor::MediaUEController::deleteSelectedObjects(p.selection, p.zu);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(p.unifiedTrack(0)->findMedia(clip), nullptr) << "Delete left the clip";
    EXPECT_EQ(undo.undoTitle(), "Undo Delete Clip");
    undo.undo();
    hub->updateMediaWidgets();
    VtEditorCocoaTest::settle();
    ASSERT_EQ(p.unifiedTrack(0)->findMedia(clip), clip);
    EXPECT_EQ(undo.redoTitle(), "Redo Delete Clip");

    // On the middle of the drawn tail: the zoom's.
    p.selection->deselectAll();
    VtEditorCocoaTest::settle();
    click((unselected.tailTop + unselected.tailBottom) / 2);
    EXPECT_TRUE(p.selection->isSelected(action));
    EXPECT_FALSE(clipSelected());
    Look const chosen = look();
    EXPECT_TRUE(near(chosen.tail, selectedTail)) << rgb(chosen.tail);
    VtEditor::MediaUEController::deleteSelectedObjects(p.selection, p.zu);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(p.unifiedTrack(0)->findMedia(clip), clip) << "Delete took the clip with the zoom";
    EXPECT_TRUE(p.zu->actionBin()->mediasActions(clip)->empty()) << "Delete left the zoom";
    EXPECT_EQ(undo.undoTitle(), "Undo Delete Animation");
}
