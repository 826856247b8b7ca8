/*
 * Extends or replaces the selection by where clips lie on their tracks. The two neighbour actions
 * share one walk over the selected clips and differ just in the range test they hand to it. The
 * select-all action clears the selection, gathers the clips of up to three mixers into one vector
 * and passes them on in a single call. The model is only read here; the results go into the
 * selection object.
 */
#include "editor/core/selection/SelectUtil.h"

#include "editor/core/application/Veltrano.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// For each selected clip still on a track, selects the clips of its track that `near` accepts,
// given the selected clip's track range and the other clip's.
template <typename Near>
void selectNeighbours(std::shared_ptr<ZuSelectedObjects> const& selection, Near near) {
    for (SelectedObject const& entry : selection->selectedSet()) {
        // Entries of other kinds give a null pointer here and are passed over; the second test
        // catches a clip entry that holds no clip.
        MediaPtr const* clip = std::get_if<MediaPtr>(&entry);
        if (!clip || !*clip)
            continue;
        // A clip taken off its track (still selected) has no neighbours.
        std::shared_ptr<VtMediaLib::Track const> track = (*clip)->parentTrack().lock();
        if (!track)
            continue;
        VtMediaLib::Range<long long> const selected = (*clip)->trackRange();
        for (MediaPtr const& other : track->allMedias()) {
            if (near(selected, other->trackRange()))
                selection->selectMedia(other);
        }
    }
}

void collectClips(std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                  std::vector<SelectedObject>& entries) {
    // A null mixer adds nothing, so a caller can pass a lookup result untested.
    if (!mixer)
        return;
    for (auto track = mixer->trackBegin(); track != mixer->trackEnd(); ++track) {
        for (MediaPtr const& clip : (*track)->allMedias())
            entries.emplace_back(clip);
    }
}

} // namespace

void SelectUtil::selectPrecedingMedia(std::shared_ptr<ZuSelectedObjects> const& selection) {
    selectNeighbours(selection, [](VtMediaLib::Range<long long> const& selected,
                                   VtMediaLib::Range<long long> const& other) {
        // The bound is inclusive: with a selected start of 100, a clip at 40 lasting 60 ends at
        // 100 and is taken, one lasting 61 is not.
        return other.start() + other.duration() <= selected.start();
    });
}

void SelectUtil::selectSucceedingMedia(std::shared_ptr<ZuSelectedObjects> const& selection) {
    selectNeighbours(selection, [](VtMediaLib::Range<long long> const& selected,
                                   VtMediaLib::Range<long long> const& other) {
        // A selected clip at 100 lasting 50 ends at 150, so a clip starting at 150 is taken and
        // one at 149 is not.
        return other.start() >= selected.start() + selected.duration();
    });
}

void SelectUtil::selectAllMedia(std::shared_ptr<ZuSelectedObjects> const& selection,
                                std::shared_ptr<VtMediaLib::Project const> const& project) {
    selection->deselectAll();
    std::shared_ptr<VtMediaLib::Timeline const> timeline = project->timeline();
    std::vector<SelectedObject> entries;
    if (timeline->hasVisualMixer())
        collectClips(timeline->visualMixer(), entries);
    if (timeline->hasAudioMixer())
        collectClips(timeline->audioMixer(), entries);
    // No test precedes this mixer as it does the other two; collectClips handles null.
    collectClips(Veltrano::unifiedMixerForTimeline(timeline), entries);
    selection->selectObjects(entries);
}

} // namespace VtEditor
