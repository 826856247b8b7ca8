/*
 * Pastes in three passes: it checks the shifted range of every source clip, then copies track by
 * track, then restores links between copies that came from different tracks. For each source track
 * one clone-add command is created, given a target track for each clip, and executed before the
 * next source track is placed. The running value `lowest` passes from one track to the next, so
 * that later clipping tracks look for room above the earlier ones.
 */
#include "editor/core/commands/PasteClippingCmd.h"

#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/commands/TrackPlacement.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/CloneAddLinkMediasCmd.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;

PasteClippingCmd::PasteClippingCmd(std::shared_ptr<Clipping const> clipping,
                                   std::shared_ptr<Timeline const> timeline, long long pasteTime)
    : EditorMultiCommand("PasteClippingCmd"), m_clipping(std::move(clipping)),
      m_timeline(std::move(timeline)), m_pasteTime(pasteTime) {}

std::shared_ptr<PasteClippingCmd> PasteClippingCmd::create(std::shared_ptr<Clipping const> clipping,
                                                           std::shared_ptr<Timeline const> timeline,
                                                           long long pasteTime) {
    return std::make_shared<PasteClippingCmd>(std::move(clipping), std::move(timeline), pasteTime);
}

PasteClippingCmd* PasteClippingCmd::clone() const {
    return new PasteClippingCmd(*this);
}

void PasteClippingCmd::executeCommands(CommandHandler const*) {
    // The clipping hands its timeline out only as changeable; it is only read here.
    std::shared_ptr<Timeline const> const own = std::const_pointer_cast<Clipping>(m_clipping)->timeline();
    auto const source = Veltrano::unifiedMixerForTimeline(own);
    if (!source)
        throw std::runtime_error("Pasting from clipping with no unified mixer");
    auto const target = Veltrano::unifiedMixerForTimeline(m_timeline);

    // Refused whole before anything is placed when a pasted clip would end past what a project saves.
    for (int i = 0; i < source->numTracks(); ++i)
        for (auto const& clip : source->trackAtIndex(i)->allMedias()) {
            // A clip at 100 lasting 50, pasted at 1000, is checked as start 1100 with duration 50.
            Range<long long> const range = clip->trackRange();
            requireSavableRange(Range<long long>(range.start() + m_pasteTime, range.duration()));
        }

    // A new list is made for each run, because clone() copies only the pointer: without this, a
    // copied command would append to the list its original still hands out.
    m_clones = std::make_shared<MediaList>();
    std::list<std::shared_ptr<CloneAddMediasCmd>> cloneAdds;
    int lowest = 0;
    for (int i = 0; i < source->numTracks(); ++i) {
        auto const track = source->trackAtIndex(i);
        Track::MediaList const clips = track->allMedias();
        // The start of the track's first clip is kept as an offset: 40 with a paste time of 1000
        // gives 1040. An empty track has no such offset and uses the paste time.
        long long const time = (clips.empty() ? 0 : clips.front()->trackRange().start()) + m_pasteTime;
        auto const cloneAdd = CloneAddLinkMediasCmd::create(time);
        // The mapping has to be complete before the clone-add runs, since it tells that command
        // which track each copy goes to.
        lowest = placeTrack(track, target, *cloneAdd, lowest);
        execute(cloneAdd);
        // Splicing moves the entries out of the clone-add's list, so the linking below works from
        // cloneMap() instead.
        m_clones->splice(m_clones->end(), *cloneAdd->clones());
        cloneAdds.push_back(cloneAdd);
    }
    linkAcrossTracks(cloneAdds);
}

// Chooses a target track for each clip separately, so the clips of one clipping track can spread
// over several. A later clip starts its search no lower than the track found for the one before.
// With position 1 and track 1 occupied, a clip goes to track 2, the next clip starts at 2, and the
// answer is 3 if that is free too.
int PasteClippingCmd::placeTrack(std::shared_ptr<Track const> const& track,
                                 std::shared_ptr<Mixer const> const& target, CloneAddMediasCmd& cloneAdd,
                                 int lowest) {
    for (auto const& clip : track->allMedias()) {
        Range<long long> const range = clip->trackRange();
        Range<long long> const footprint(range.start() + m_pasteTime, range.duration());
        int index = std::max(lowest, m_clipping->trackPosition(track));
        for (;;) {
            std::shared_ptr<Track const> candidate;
            if (index < target->numTracks()) {
                candidate = target->trackAtIndex(index);
            } else {
                auto const add = std::make_shared<NewNamedTrackCmd>(target, -1);
                execute(add);
                candidate = add->createdTrack();
            }
            bool const free = isTrackFree(*candidate, footprint);
            // The index is asked from the mixer again because an appended track can lie lower than
            // the index tried: index 5 in a mixer of two tracks yields a new track at 2. An
            // occupied track moves the search one up.
            lowest = target->indexForTrack(candidate) + (free ? 0 : 1);
            if (free)
                break;
            index = lowest;
        }
        cloneAdd.addMapping(target->trackAtIndex(lowest), clip);
    }
    return lowest + 1;
}

// Each clone-add links the copies of one clipping track among themselves; a picture and its sound
// copied from two tracks are linked here.
void PasteClippingCmd::linkAcrossTracks(std::list<std::shared_ptr<CloneAddMediasCmd>> const& cloneAdds) {
    // One map from original to copy over all tracks, so that a partner is found whichever track it
    // was pasted from.
    CloneAddMediasCmd::CloneMap copies;
    for (auto const& cloneAdd : cloneAdds)
        copies.insert(cloneAdd->cloneMap().begin(), cloneAdd->cloneMap().end());
    for (auto const& [original, copy] : copies) {
        // Read the links first: the iterators hold the project's read lock while they live.
        std::vector<std::shared_ptr<Media const>> links;
        for (auto link = original->linkBegin(); link != original->linkEnd(); ++link)
            links.push_back(link->lock());
        for (auto const& linked : links) {
            // An expired link locks to null and is passed over, as is a link to a clip that was
            // not copied.
            auto const other = linked ? copies.find(linked) : copies.end();
            // Each step takes effect at once, so this check also skips a pair already joined from
            // its other end.
            if (other != copies.end() && !copy->isLinkedWith(other->second))
                execute(LinkCmd::create(copy, other->second));
        }
    }
}

} // namespace VtEditor
