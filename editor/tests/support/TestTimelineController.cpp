/*
 * Stands in for the timeline controller in tests, part real and part recorder. Playhead calls go
 * through the playhead data handed to the base at construction, and a region selection changes the
 * selection object shared with the test. Splits only leave their names in a list, and track
 * heights pass between the view data and a public vector that the test sizes.
 */
#include "support/TestTimelineController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Mixer.h"

#include <algorithm>

namespace VtEditorTest {

// The base is initialised before the members, so it gets both pointers while they are still set;
// the moves come after.
TestTimelineController::TestTimelineController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                               std::shared_ptr<VtEditor::ZuSelectedObjects> selection)
    : VtEditor::TimelineController(project, std::make_shared<VtRenderLib::SharedPlayheadData>(), nullptr,
                                   selection, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr),
      m_project(std::move(project)), m_selection(std::move(selection)) {}

TestTimelineController::~TestTimelineController() = default;

void TestTimelineController::removeObscuringWidget(VtEditor::Widget* widget) {
    obscuring.erase(std::remove(obscuring.begin(), obscuring.end(), widget), obscuring.end());
}

void TestTimelineController::setTrackHeightsFromViewData(VtEditor::EditorViewData const& viewData) {
    for (int index = 0; index < viewData.numTrackHeights(); ++index) {
        // The vector never grows here: with two entries and three heights in the view data, the
        // third is dropped. Entries past the view data's count keep their old height.
        if (static_cast<std::size_t>(index) < trackHeights.size())
            trackHeights[static_cast<std::size_t>(index)] = viewData.trackHeight(index);
    }
}

void TestTimelineController::setViewDataTrackHeights(VtEditor::EditorViewData& viewData) const {
    viewData.clearTrackHeights();
    for (unsigned height : trackHeights)
        viewData.addTrackHeight(height);
}

void TestTimelineController::selectRegionOnTrackRange(long long start, long long end,
                                                      VtMediaLib::Range<int> const& tracks) {
    // Recorded before the mixer is looked up; without a mixer the selection still becomes a
    // region, one with no tracks.
    regions.push_back({start, end, tracks.start(), tracks.duration()});
    std::vector<VtEditor::SelectedRegion::TrackPtr> regionTracks;
    if (auto const mixer = VtEditor::Veltrano::unifiedMixer(m_project)) {
        // The last index is included: start 1 and duration 2 take tracks 1, 2 and 3.
        for (int index = tracks.start(); index <= tracks.start() + tracks.duration(); ++index)
            regionTracks.push_back(mixer->trackAtIndex(static_cast<unsigned>(index)));
    }
    m_selection->deselectAll();
    m_selection->selectObject(
        std::make_shared<VtEditor::SelectedRegion const>(start, end, std::move(regionTracks), false));
}

long long TestTimelineController::playheadTime() const {
    return playheadData()->playheadTime();
}

void TestTimelineController::setPlayheadTime(long long ticks) {
    playheadData()->setPlayheadTime(ticks);
}

void TestTimelineController::split(std::string const& name) {
    // Recorded before the throw, so a split that fails still shows in the list.
    calls.push_back(name);
    if (!splitFailure.empty())
        throw std::runtime_error(splitFailure);
}

} // namespace VtEditorTest
