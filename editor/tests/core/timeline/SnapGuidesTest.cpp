// Snapping as the timeline's dragging code asks for it: the distance from the zoom, Command and the
// snapping switch letting a range move freely, and the yellow guides over the tracks at each edge
// that snapped, on headless widgets over a real project.
#include "editor/core/timeline/SnapGuides.h"

#include "core/timeline/SnapWindow.h"
#include "editor/core/timeline/TimelineScale.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::HeadlessDecoratedWidget;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::SnapWindow;
using VtMediaLib::Range;
using VtTest::ClipKind;

namespace {

constexpr double kSideBarWidth = 24;

// The timeline widget at (100, 50) on screen; the tracks' area starts 60 pixels below its top.
struct GuidedTimeline : SnapGuideLayout {
    GuidedTimeline() { zoom->value = 25; }
    ~GuidedTimeline() override { Widget::deleteWidget(timelineWidget); }

    double guideXForTime(long long ticks) const override {
        return scale.positionForTime(ticks, 0) + kSideBarWidth;
    }
    Rect globalMixerRect() const override { return Rect(100, 110, 1200, 200); }

    long long drag(Range<long long> const& range, long modifiers = 0) {
        return guides.snapRangeToGuides(range, range.start(), modifiers, window.p.selection, true, {});
    }
    static bool visible(DecoratedWidget const* guide) { return guide && !guide->isHidden(); }

    SnapWindow window;
    std::shared_ptr<LimitedSharedValue<double>> zoom = std::make_shared<LimitedSharedValue<double>>();
    TimelineScale scale{zoom};
    HeadlessWidget* timelineWidget = HeadlessWidget::create(Rect(100, 50, 1200, 300));
    SnapGuides guides{window.snapper, scale, *this, &VtEditorTest::HeadlessWidgetFactory::instance(),
                      timelineWidget};
};

TEST(SnapGuidesTest, AtTheStartingZoomEdgesSnapWithinSeventeenTicksUnderAYellowGuide) {
    GuidedTimeline t;
    t.window.place(ClipKind::Image, 0, 100, 50);

    EXPECT_EQ(t.drag(Range<long long>(117, 0)), 100);
    ASSERT_TRUE(GuidedTimeline::visible(t.guides.startGuide()));
    Rect const line = t.guides.startGuide()->geometry();
    EXPECT_DOUBLE_EQ(line.x(), t.scale.lengthForTime(100) + kSideBarWidth);
    EXPECT_EQ(line.y(), 60);
    EXPECT_EQ(line.width(), 1);
    EXPECT_EQ(line.height(), 200);
    EXPECT_EQ(t.guides.startGuide()->parent(), t.timelineWidget);
    auto const* guide = dynamic_cast<HeadlessDecoratedWidget const*>(t.guides.startGuide());
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->numberOfDecorations(), 1);
    Rect const drawn = t.guides.startGuide()->decoration(0)->rect();
    EXPECT_EQ(drawn.x(), 0);
    EXPECT_EQ(drawn.y(), 0);
    EXPECT_EQ(drawn.width(), 1);
    EXPECT_EQ(drawn.height(), 200);
    // A single edge has no end to show.
    EXPECT_EQ(t.guides.endGuide(), nullptr);

    // 17 ticks above the edge is outside the window: nothing snaps, the guide goes.
    EXPECT_EQ(t.drag(Range<long long>(83, 0)), 83);
    EXPECT_FALSE(GuidedTimeline::visible(t.guides.startGuide()));
}

TEST(SnapGuidesTest, CommandOrSnappingOffLetsTheRangeMoveFreely) {
    GuidedTimeline t;
    t.window.place(ClipKind::Image, 0, 100, 50);
    EXPECT_EQ(t.drag(Range<long long>(105, 20)), 100);
    EXPECT_TRUE(GuidedTimeline::visible(t.guides.startGuide()));

    EXPECT_EQ(t.drag(Range<long long>(105, 20), SnapGuides::kCommandModifier), 105);
    EXPECT_FALSE(GuidedTimeline::visible(t.guides.startGuide()));

    t.guides.setIsSnappingEnabled(false);
    EXPECT_EQ(t.drag(Range<long long>(105, 20)), 105);
    EXPECT_FALSE(GuidedTimeline::visible(t.guides.startGuide()));
}

TEST(SnapGuidesTest, AnEndThatSnapsShowsOnlyTheEndGuide) {
    GuidedTimeline t;
    t.window.place(ClipKind::Image, 0, 500, 50);
    // A 40-tick range at 455 ends at 495: its end goes onto the clip's start, its start onto nothing.
    EXPECT_EQ(t.drag(Range<long long>(455, 40)), 460);
    EXPECT_FALSE(GuidedTimeline::visible(t.guides.startGuide()));
    ASSERT_TRUE(GuidedTimeline::visible(t.guides.endGuide()));
    EXPECT_DOUBLE_EQ(t.guides.endGuide()->geometry().x(), t.scale.lengthForTime(500) + kSideBarWidth);

    t.guides.hideGuides();
    EXPECT_FALSE(GuidedTimeline::visible(t.guides.endGuide()));
}

TEST(SnapGuidesTest, TheSelectedClipsAreTheDraggedOnesAndDoNotAttract) {
    GuidedTimeline t;
    auto const dragged = t.window.place(ClipKind::Image, 0, 100, 50);
    t.window.place(ClipKind::Image, 1, 300, 50);
    t.window.p.selection->selectMedia(dragged);
    // Dragged 5 ticks right, it does not snap back onto its own old start.
    EXPECT_EQ(t.drag(Range<long long>(105, 50)), 105);
    // Near the other clip's start it snaps there.
    EXPECT_EQ(t.drag(Range<long long>(290, 50)), 300);
}

} // namespace
