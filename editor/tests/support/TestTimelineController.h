// A timeline controller whose edit-menu answers a test sets: it acts on the real project and selection where
// the edit needs it (the playhead, region selection over the mixer of joined clips, track heights kept per
// track index) and otherwise records what it was asked and gives the answers the test sets. One test thread.
#pragma once

#include "editor/core/timeline/TimelineController.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtEditor {
class ZuSelectedObjects;
}

namespace VtEditorTest {

class TestTimelineController : public VtEditor::TimelineController {
public:
    TestTimelineController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                           std::shared_ptr<VtEditor::ZuSelectedObjects> selection);
    ~TestTimelineController() override;

    void zoomIn() override { calls.emplace_back("zoomIn"); }
    void zoomOut() override { calls.emplace_back("zoomOut"); }
    void zoomToFit() override { calls.emplace_back("zoomToFit"); }
    void addObscuringWidget(VtEditor::Widget* widget) override { obscuring.push_back(widget); }
    void removeObscuringWidget(VtEditor::Widget* widget) override;

    // The heights live in `trackHeights`, one per track index.
    void setTrackHeightsFromViewData(VtEditor::EditorViewData const& viewData) override;
    void setViewDataTrackHeights(VtEditor::EditorViewData& viewData) const override;

    bool selectablePrecedingMedia() const override { return precedingSelectable; }
    bool selectableSucceedingMedia() const override { return succeedingSelectable; }
    // Each records its name; with `splitFailure` set it throws a std::runtime_error of that text.
    void splitAllMediaAtPlayhead() override { split("splitAllMediaAtPlayhead"); }
    void splitSelectedMediaAtPlayhead() override { split("splitSelectedMediaAtPlayhead"); }
    int numSplittableMediaAtPlayhead() const override { return splittable; }
    int numSplittableSelectedMediaAtPlayhead() const override { return splittableSelected; }
    // Replaces the selection by a region over those tracks of the project's "UnifiedMixer".
    void selectRegionOnTrackRange(long long start, long long end,
                                  VtMediaLib::Range<int> const& tracks) override;

    long long playheadTime() const override;

    void setPlayheadTime(long long ticks);

    struct Region {
        long long start = 0;
        long long end = 0;
        int firstTrack = 0;
        int trackSpan = 0;
    };

    std::vector<std::string> calls;
    std::vector<VtEditor::Widget*> obscuring;
    std::vector<unsigned> trackHeights;
    std::vector<Region> regions;
    std::string splitFailure;
    bool precedingSelectable = false;
    bool succeedingSelectable = false;
    int splittable = 0;
    int splittableSelected = 0;

private:
    void split(std::string const& name);

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<VtEditor::ZuSelectedObjects> m_selection;
};

} // namespace VtEditorTest
