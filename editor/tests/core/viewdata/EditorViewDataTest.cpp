// A document's view record: nothing set on a new one, each setter marks its value as set, 64-bit
// playhead times, the track heights; and the view delegate's zoom commands reaching the controllers.
#include "editor/core/viewdata/EditorViewData.h"

#include "editor/core/viewdata/ViewDelegate.h"
#include "editor/core/widgets/PreviewZoomController.h"
#include "support/EditorProject.h"
#include "support/TestTimelineController.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VtEditor;

// An unset value still reads as something: 1.0 for the zoom, scale and splitter, 0 for the
// playhead and scroll bar. Callers therefore need the has queries to tell a stored value from a
// default.
TEST(EditorViewDataTest, ANewRecordHasNothingSet) {
    EditorViewData const data;
    EXPECT_FALSE(data.hasZoomValue());
    EXPECT_FALSE(data.hasPreviewScaleValue());
    EXPECT_FALSE(data.hasSplitterValue());
    EXPECT_FALSE(data.hasPlayheadTime());
    EXPECT_FALSE(data.hasHorizontalScrollBarValue());
    EXPECT_FALSE(data.isTOCOpen());
    EXPECT_FALSE(data.isCaptionEditorOpen());
    EXPECT_FALSE(data.isPropertiesOpen());
    EXPECT_EQ(data.zoomValue(), 1.0);
    EXPECT_EQ(data.previewScaleValue(), 1.0);
    EXPECT_EQ(data.splitterValue(), 1.0);
    EXPECT_EQ(data.playheadTime(), 0);
    EXPECT_EQ(data.horizontalScrollBarValue(), 0);
    EXPECT_EQ(data.numTrackHeights(), 0);
}

// Each setter keeps its value and marks it set, and only it.
TEST(EditorViewDataTest, EachSetterMarksItsOwnValue) {
    // Pairs a setter with the check of its own value and flag. The playhead row stores 0, which is
    // also the default, so it passes only if the flag is kept apart from the value.
    struct Case {
        char const* name;
        std::function<void(EditorViewData&)> set;
        std::function<bool(EditorViewData const&)> check;
    } const cases[] = {
        {"zoom", [](EditorViewData& d) { d.setZoomValue(0.25); },
         [](EditorViewData const& d) { return d.hasZoomValue() && d.zoomValue() == 0.25; }},
        {"preview scale", [](EditorViewData& d) { d.setPreviewScaleValue(2.5); },
         [](EditorViewData const& d) { return d.hasPreviewScaleValue() && d.previewScaleValue() == 2.5; }},
        {"splitter", [](EditorViewData& d) { d.setSplitterValue(0.6); },
         [](EditorViewData const& d) { return d.hasSplitterValue() && d.splitterValue() == 0.6; }},
        {"playhead", [](EditorViewData& d) { d.setPlayheadTime(0); },
         [](EditorViewData const& d) { return d.hasPlayheadTime() && d.playheadTime() == 0; }},
        {"scroll", [](EditorViewData& d) { d.setHorizontalScrollBarValue(-3); },
         [](EditorViewData const& d) {
             return d.hasHorizontalScrollBarValue() && d.horizontalScrollBarValue() == -3;
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row, so no flag from an earlier setter is counted.
        EditorViewData data;
        c.set(data);
        EXPECT_TRUE(c.check(data));
        // Each bool adds 0 or 1. The check above proved that the row's own flag is set, so a sum
        // of 1 means the other four are not.
        int const set = data.hasZoomValue() + data.hasPreviewScaleValue() + data.hasSplitterValue() +
                        data.hasPlayheadTime() + data.hasHorizontalScrollBarValue();
        EXPECT_EQ(set, 1);
    }
}

TEST(EditorViewDataTest, PlayheadTimesKeepAll64Bits) {
    EditorViewData data;
    // 2^40 + 7 is 1099511627783, and cutting it to 32 bits would leave 7. The 1 is widened before
    // the shift, because shifting a 32-bit int by 40 is undefined.
    std::int64_t const late = (std::int64_t(1) << 40) + 7;
    data.setPlayheadTime(late);
    EXPECT_EQ(data.playheadTime(), late);
    // The negative value checks that the sign survives along with the high bits.
    data.setPlayheadTime(-late);
    EXPECT_EQ(data.playheadTime(), -late);
}

TEST(EditorViewDataTest, PanelsAndTrackHeights) {
    EditorViewData data;
    // Two of the three panels are opened and the caption editor is left alone, so a flag shared
    // between them would show.
    data.setIsTOCOpen(true);
    data.setIsPropertiesOpen(true);
    EXPECT_TRUE(data.isTOCOpen());
    EXPECT_FALSE(data.isCaptionEditorOpen());
    EXPECT_TRUE(data.isPropertiesOpen());

    // 4000000000 is above the signed 32-bit limit of 2147483647 but fits an unsigned one, so a
    // height passed through a signed int would come back wrong.
    for (std::uint32_t height : {54u, 80u, 4000000000u})
        data.addTrackHeight(height);
    // Stops the test before the indexed reads below if fewer heights were stored.
    ASSERT_EQ(data.numTrackHeights(), 3);
    EXPECT_EQ(data.trackHeight(0), 54u);
    EXPECT_EQ(data.trackHeight(2), 4000000000u);
    data.clearTrackHeights();
    EXPECT_EQ(data.numTrackHeights(), 0);
}

// The window fills the heights from the timeline controller and gives them back to it when the
// document opens again.
TEST(EditorViewDataTest, TrackHeightsGoThroughTheTimelineController) {
    VtEditorTest::EditorProject p;
    VtEditorTest::TestTimelineController saved(p.zu, p.selection);
    saved.trackHeights = {54, 80, 120};
    auto const data = std::make_shared<EditorViewData>();
    // A leftover height that the controller has to replace: appending to it would give four
    // heights, with 54 instead of 80 at index 1.
    data->addTrackHeight(1);
    saved.setViewDataTrackHeights(*data);
    ASSERT_EQ(data->numTrackHeights(), 3);
    EXPECT_EQ(data->trackHeight(1), 80u);

    VtEditorTest::TestTimelineController opened(p.zu, p.selection);
    // As many tracks as were saved, but with other heights, so the final match shows that each one
    // was overwritten.
    opened.trackHeights = {10, 10, 10};
    opened.setTrackHeightsFromViewData(*data);
    EXPECT_EQ(opened.trackHeights, saved.trackHeights);
}

namespace {

// Notes each call by name in the order it arrives, so a test can check the sequence a command
// produces as well as the calls themselves.
class RecordingPreviewController : public PreviewZoomController {
public:
    void zoomToFitPreview() override { calls.emplace_back("zoomToFitPreview"); }
    void zoomIn() override { calls.emplace_back("zoomIn"); }
    void zoomOut() override { calls.emplace_back("zoomOut"); }
    // std::to_string writes six decimals, so a scale of 1.0 is recorded as "setScale 1.000000".
    void setScale(double scale) override { calls.push_back("setScale " + std::to_string(scale)); }
    void recenterCanvas() override { calls.emplace_back("recenterCanvas"); }

    std::vector<std::string> calls;
};

} // namespace

// What each menu command asks of the preview and of the timeline, in order.
TEST(ViewDelegateTest, EachCommandReachesItsController) {
    using Strings = std::vector<std::string>;
    // Lists the calls each controller should receive from one command. An empty list means that
    // controller must not be touched; fitting the timeline is the one command here that reaches
    // both, as it also recentres the canvas.
    struct Case {
        char const* name;
        std::function<void(ViewDelegate&)> command;
        Strings preview;
        Strings timeline;
    } const cases[] = {
        {"preview in", [](ViewDelegate& d) { d.previewZoomIn(); }, {"zoomIn"}, {}},
        {"preview out", [](ViewDelegate& d) { d.previewZoomOut(); }, {"zoomOut"}, {}},
        {"preview 100%",
         [](ViewDelegate& d) { d.previewZoomTo100Percent(); },
         {"setScale 1.000000", "recenterCanvas"},
         {}},
        {"preview fit",
         [](ViewDelegate& d) { d.previewZoomToFitPreview(); },
         {"zoomToFitPreview", "recenterCanvas"},
         {}},
        {"timeline fit", [](ViewDelegate& d) { d.timelineZoomToFit(); }, {"recenterCanvas"}, {"zoomToFit"}},
        {"timeline in", [](ViewDelegate& d) { d.timelineZoomIn(); }, {}, {"zoomIn"}},
        {"timeline out", [](ViewDelegate& d) { d.timelineZoomOut(); }, {}, {"zoomOut"}},
    };
    VtEditorTest::EditorProject p;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both controllers are new for each row, so their call lists start empty, while the
        // project is shared by all rows.
        VtEditorTest::TestTimelineController timeline(p.zu, p.selection);
        RecordingPreviewController preview;
        // The delegate is given plain pointers to the two local controllers. It is declared after
        // them and so is destroyed before them.
        std::unique_ptr<ViewDelegate> const delegate(ViewDelegate::create(&timeline, &preview));
        c.command(*delegate);
        // Comparing whole lists also catches an extra, repeated or reordered call.
        EXPECT_EQ(preview.calls, c.preview);
        EXPECT_EQ(timeline.calls, c.timeline);
    }
}
