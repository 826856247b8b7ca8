/*
 * Copies a source's clips onto a mixer and prepares them for editing. A first loop pairs picture
 * and sound by source track, finds a free track for each pair and only records the mapping; one
 * command then adds the copies together. The copies are sorted by track, since the fitting pass
 * depends on that order: every visual clip is fitted to the size left by the one below. Naming,
 * trimming of stills and unlinking follow, on the copies rather than on the source's clips.
 */
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"

#include "actionlib/SourceMediaIndexer.h"
#include "editor/core/commands/ScaleMediaToFitCanvasCmd.h"
#include "editor/core/commands/TrackPlacement.h"
#include "editor/core/commands/VeltranoCloneAddMediasCmd.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "editor/core/util/MediaNamer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/UnlinkCmd.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;
using ZuMediaLib::SourceMediaIndexer;

AddUnifiedMediasFromSourceCmd::AddUnifiedMediasFromSourceCmd(std::shared_ptr<Source const> source,
                                                             long long time,
                                                             std::shared_ptr<Mixer const> mixer,
                                                             int startTrackIndex, long long stillLength,
                                                             Size canvasSize)
    : EditorMultiCommand("AddUnifiedMediasFromSourceCmd"), m_source(std::move(source)), m_time(time),
      m_mixer(std::move(mixer)), m_startTrackIndex(startTrackIndex), m_stillLength(stillLength),
      m_canvasSize(canvasSize) {}

std::shared_ptr<AddUnifiedMediasFromSourceCmd>
AddUnifiedMediasFromSourceCmd::create(std::shared_ptr<Source const> source, long long time,
                                      std::shared_ptr<Mixer const> mixer, int startTrackIndex,
                                      long long stillLength, Size canvasSize) {
    return std::make_shared<AddUnifiedMediasFromSourceCmd>(std::move(source), time, std::move(mixer),
                                                           startTrackIndex, stillLength, canvasSize);
}

AddUnifiedMediasFromSourceCmd* AddUnifiedMediasFromSourceCmd::clone() const {
    return new AddUnifiedMediasFromSourceCmd(*this);
}

// The source's length, except for a source whose every visual clip is a still (no end limit):
// those last the still length.
long long AddUnifiedMediasFromSourceCmd::footprintLength(Source const& source, long long stillLength) {
    // A negative trimEndLimit marks a clip without an end limit. allStills starts true and stays
    // true when there are no visual clips, so anyVisual is needed to keep a sound-only source at
    // its own length.
    std::shared_ptr<Timeline const> const own = source.timeline();
    bool anyVisual = false;
    bool allStills = true;
    if (own->hasVisualMixer()) {
        auto const visual = own->visualMixer();
        for (auto track = visual->trackBegin(); track != visual->trackEnd(); ++track)
            for (auto const& clip : (*track)->allMedias()) {
                anyVisual = true;
                // One limited clip is enough to turn this false for good, so a source mixing
                // stills and video keeps its full length.
                allStills = allStills && clip->trimEndLimit() < 0;
            }
    }
    return anyVisual && allStills ? stillLength : own->endTime();
}

void AddUnifiedMediasFromSourceCmd::executeCommands(CommandHandler const*) {
    // One span serves every track search below, so a track counts as free only if it has room for
    // the longest extent of the source, even when the clip meant for it is shorter.
    Range<long long> const footprint(m_time, footprintLength(*m_source, m_stillLength));
    // Checked before any track or clip is added.
    requireSavableRange(footprint);
    auto const cloneAdd = VeltranoCloneAddMediasCmd::create(m_time);
    int index = std::max(m_startTrackIndex, 0);
    // Both counters advance together, and index never goes back, so clips keep the order of their
    // source tracks and no two share a track. With a start index of 0 and mixer track 1 occupied,
    // source track 0 goes to 0 and source track 1 to 2.
    for (int sourceTrack = 0;; ++sourceTrack, ++index) {
        while (index < m_mixer->numTracks() && !isTrackFree(*m_mixer->trackAtIndex(index), footprint))
            ++index;
        // Both lookups use the same index; the first index with neither a picture nor a sound ends
        // the loop.
        auto const visual = SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(m_source, sourceTrack);
        auto const audio = SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(m_source, sourceTrack);
        std::shared_ptr<Media const> clip;
        // The joined clip is built from copies, so the source's own clips do not become parts of
        // it. A lone clip can be passed as it is, because the add command makes clones.
        if (visual && audio)
            clip = std::make_shared<UnifiedMedia>(
                std::dynamic_pointer_cast<AudioMedia>(TrackMediaOps::sharedCopy(*audio)),
                std::dynamic_pointer_cast<VisualMedia>(TrackMediaOps::sharedCopy(*visual)),
                m_source->projectMutex(), false);
        else if (visual)
            clip = visual;
        else if (audio)
            clip = audio;
        else
            break;
        if (index >= m_mixer->numTracks())
            execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));
        // The mapping needs an actual track, which is why a missing one is created first. The clip
        // itself is not on the mixer yet.
        cloneAdd->addMapping(m_mixer->trackAtIndex(index), clip);
    }
    execute(cloneAdd);

    auto const made = cloneAdd->clones();
    // The clones are copied into a vector, which gives the sort the random access it needs.
    std::vector<std::shared_ptr<Media>> clones(made->begin(), made->end());
    auto const trackIndex = [this](std::shared_ptr<Media> const& clip) {
        return m_mixer->indexForTrack(clip->parentTrack().lock());
    };
    // Lowest track first: this order decides which clip is fitted to the canvas and is also the
    // order of addedMedia().
    std::stable_sort(clones.begin(), clones.end(),
                     [&](auto const& a, auto const& b) { return trackIndex(a) < trackIndex(b); });

    // The first visual clip fits the canvas, each later one the one before it: a recording's
    // camera thus becomes an overlay on its screen.
    Size fitSize = m_canvasSize;
    // Stays true past clips without a size, so a sound clip on the lowest track does not use up
    // the canvas fit.
    bool first = true;
    for (auto const& clone : clones) {
        auto const scale = ScaleMediaToFitCanvasCmd::create(clone, fitSize, first);
        // Has to run before scaledSize() is read below. For pictures on tracks 1 and 2 above a
        // sound on track 0, track 1 is fitted to the canvas and track 2 to the scaled size of
        // track 1.
        execute(scale);
        MediaSizer sizer;
        std::shared_ptr<Media const>(clone)->receiveDispatcher(&sizer);
        if (sizer.hasSize) {
            fitSize = scale->scaledSize();
            first = false;
        }
    }

    // A separate pass, so that every clip has been fitted before any is named or trimmed.
    for (auto const& clone : clones) {
        if (auto const identified = std::dynamic_pointer_cast<Identified const>(clone))
            execute(SetAttributeValueCmd<std::string>::create(identified->identAttribute(),
                                                              MediaNamer::genMediaName(clone)));
        // The same still test as in footprintLength, but made per clip: a still in a mixed source
        // is trimmed as well.
        if (clone->trimEndLimit() < 0) {
            // The amount is what exceeds the still length: a still of 900 with a still length of
            // 150 is trimmed by 750. One shorter than the still length gives a negative amount.
            auto const amount =
                static_cast<long long>(clone->mediaRange().duration() - double(m_stillLength));
            execute(TrimEndCmd::create(clone->parentTrack().lock(), clone, amount));
        }
        m_addedMedia.push_back(clone);
    }
    // Runs once the list is complete, so each unlink finds every new clip already placed, named
    // and trimmed.
    for (auto const& added : m_addedMedia)
        execute(UnlinkCmd::create(added));
}

} // namespace VtEditor
