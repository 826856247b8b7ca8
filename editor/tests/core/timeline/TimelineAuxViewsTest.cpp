// The marker rail and the caption strip in the real timeline controller of a window's timeline, on
// real projects: opening slides the view down to the top in one step (the first placing answers
// "not yet", the second "in place") with the ruler right under it and the tracks under the ruler down
// to the scroll bar, closing puts everything back; the rail's entries follow zoom and scroll; the
// caption strip's lanes recompute what they show when asked.
#include "ClipTimeline.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/TOCEntryWidget.h"
#include "support/CaptionClips.h"
#include "support/HeadlessCaptionWidgets.h"

#include <gtest/gtest.h>

using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

void set(std::shared_ptr<VtEditor::SharedValue<bool>> const& flag, bool value) {
    flag->value = value;
    flag->notify();
}

class TimelineAuxViewsTest : public ::testing::Test {
protected:
    VtEditor::Widget* ruler() const { return t.hub->playheadController()->playheadTrackWidget(); }
    // The mixer area: the timeline widget's child under the ruler.
    VtEditor::Widget* mixer() const { return t.hub->mixerController()->parentWidget(); }

    VtEditorTest::ClipTimeline t{2};
};

} // namespace

TEST_F(TimelineAuxViewsTest, TheRailSlidesOpenAboveTheRulerInOneStepAndCloses) {
    VtEditor::TOCController* toc = t.hub->tocController();
    ASSERT_NE(toc, nullptr);
    VtEditor::Widget* rail = toc->tocWidget();
    int const height = t.hub->tocHeight();
    EXPECT_EQ(height, static_cast<int>(rail->geometry().height()));
    EXPECT_EQ(rail->geometry().y(), -height);
    EXPECT_EQ(t.hub->tocNextAnimationPosition(), 0);
    double const timelineHeight = t.window.timelineWidget->geometry().height();
    double const scrollBar = timelineHeight - mixer()->geometry().bottom();

    set(t.window.railOpen, true);
    EXPECT_EQ(t.hub->tocNextAnimationPosition(), height);
    EXPECT_FALSE(t.hub->repositionTOC());
    EXPECT_TRUE(t.hub->repositionTOC());
    EXPECT_EQ(rail->geometry().y(), 0);
    EXPECT_EQ(ruler()->geometry().y(), height);
    EXPECT_EQ(mixer()->geometry().y(), ruler()->geometry().bottom());
    EXPECT_DOUBLE_EQ(mixer()->geometry().bottom(), timelineHeight - scrollBar);

    set(t.window.railOpen, false);
    EXPECT_FALSE(t.hub->repositionTOC());
    EXPECT_TRUE(t.hub->repositionTOC());
    EXPECT_EQ(rail->geometry().y(), -height);
    EXPECT_EQ(ruler()->geometry().y(), 0);
    EXPECT_EQ(mixer()->geometry().y(), ruler()->geometry().bottom());
    EXPECT_DOUBLE_EQ(mixer()->geometry().bottom(), timelineHeight - scrollBar);
}

TEST_F(TimelineAuxViewsTest, TheCaptionStripSlidesOpenAboveTheRulerAndCloses) {
    VtEditor::CaptionTimelineEditor* captions = t.hub->captionEditor();
    ASSERT_NE(captions, nullptr);
    VtEditor::Widget* strip = captions->editorWidget();
    int const height = t.hub->captionEditorHeight();
    EXPECT_GT(height, 0);
    set(t.window.captionEditorOpen, true);
    EXPECT_EQ(t.hub->captionEditorNextAnimationPosition(), height);
    EXPECT_FALSE(t.hub->repositionCaptionEditor());
    EXPECT_TRUE(t.hub->repositionCaptionEditor());
    EXPECT_EQ(strip->geometry().y(), 0);
    EXPECT_EQ(ruler()->geometry().y(), height);
    EXPECT_EQ(mixer()->geometry().y(), ruler()->geometry().bottom());
    set(t.window.captionEditorOpen, false);
    EXPECT_FALSE(t.hub->repositionCaptionEditor());
    EXPECT_TRUE(t.hub->repositionCaptionEditor());
    EXPECT_EQ(strip->geometry().y(), -height);
    EXPECT_EQ(ruler()->geometry().y(), 0);
}

// An entry stands at its marker's x at every zoom and moves left with the scroll.
TEST_F(TimelineAuxViewsTest, TheRailsEntriesFollowZoomAndScroll) {
    t.p.placeOnUnified(ClipKind::Image, 0, 0, 3000);
    t.p.addMarker(600, "Intro");
    VtEditor::TOCController* toc = t.hub->tocController();
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    VtEditor::TOCEntryWidget* entry = toc->timelineEntryGroups().begin()->second->entry;
    EXPECT_DOUBLE_EQ(entry->geometry().x(), t.hub->lengthForDuration(600, 0));
    double const before = entry->geometry().x();

    t.hub->sliderValueChanged(nullptr, 40);
    EXPECT_NE(t.hub->lengthForDuration(600, 0), before);
    EXPECT_DOUBLE_EQ(entry->geometry().x(), t.hub->lengthForDuration(600, 0));

    double const globalBefore = entry->mapToGlobal(VtEditor::Point(0, 0)).x();
    t.hub->scrollBy(100);
    EXPECT_DOUBLE_EQ(entry->mapToGlobal(VtEditor::Point(0, 0)).x(), globalBefore - 100);
}

// The window asks after every panel animation: each lane tells its visible range again.
TEST_F(TimelineAuxViewsTest, TheCaptionLanesTellWhatTheyShowWhenTheWindowAsks) {
    auto const sound = t.p.placeOnUnified(ClipKind::Audio, 1, 0, 90);
    VtEditorTest::setCaptions(t.p, sound, {{0, "One"}, {40, "Two"}});
    VtEditor::CaptionTimelineEditor* captions = t.hub->captionEditor();
    ASSERT_EQ(captions->rangeWidgets().size(), 1u);
    auto* lane = dynamic_cast<VtEditorTest::HeadlessMediaCaptionRangeWidget*>(
        captions->rangeWidgets().begin()->second.front());
    ASSERT_NE(lane, nullptr);
    std::size_t const told = lane->visibleRanges.size();
    t.hub->updateCaptionVisualRanges();
    EXPECT_EQ(lane->visibleRanges.size(), told + 1);
}
