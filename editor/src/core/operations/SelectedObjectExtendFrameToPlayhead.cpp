/*
 * Stretches a clip to a playhead outside it, stopping at a neighbouring clip. canApply decides
 * whether there is room on the playhead's side, and apply does the work: a visual clip that is not
 * video has its edge trimmed outwards, while a video gets an extended frame, whose still image is
 * then named after the clip. Both branches take their distances from the same two helpers, which
 * measure from the clip's edge.
 */
#include "editor/core/operations/SelectedObjectExtendFrameToPlayhead.h"

#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/util/Localizer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/commands/ExtendFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/datatypes/Pair.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>

namespace VtEditor {

namespace {

long long endOf(VtMediaLib::Media const& clip) {
    VtMediaLib::Range<long long> const range = clip.trackRange();
    return range.start() + range.duration();
}

// The signed distance (≤ 0) from the clip's start back to where its extension begins: the playhead,
// or the end of the clip before it if that comes later.
long long leftLength(VtMediaLib::Track const& track, VtMediaLib::Media const& clip, long long playhead) {
    long long const start = clip.trackRange().start();
    long long length = playhead - start;
    auto const& clips = track.medias();
    // The first step back from upper_bound lands on the clip itself, the second on the one before
    // it; if either has nowhere to go, no clip precedes and the playhead alone sets the length.
    // With the clip at 100 and the playhead at 20, a previous clip ending at 40 gives -60 instead
    // of -80; one ending at 10 leaves -80.
    auto at = clips.upper_bound(start);
    if (at == clips.begin())
        return length;
    --at;
    if (at == clips.begin())
        return length;
    --at;
    auto const& previous = at->second;
    if (previous && previous.get() != &clip && endOf(*previous) >= playhead)
        length = endOf(*previous) - start;
    return length;
}

// The distance (≥ 0) from the clip's end to the playhead, or to the next clip's start if that comes
// first.
long long rightLength(VtMediaLib::Track const& track, long long end, long long playhead) {
    // Finds only clips that start strictly after the end. For an end of 200 and a playhead at 300,
    // a next clip at 250 gives 50; without one the result is 100.
    auto const next = track.upper_bound(end);
    if (next == track.mediaEnd())
        return playhead - end;
    return std::min(playhead, next->second->trackRange().start()) - end;
}

} // namespace

bool SelectedObjectExtendFrameToPlayhead::canApply(std::shared_ptr<VtMediaLib::Media const> clip) const {
    if (!clip)
        return false;
    AudioOrVideoMediaDispatcher parts;
    clip->receiveDispatcher(&parts);
    if (!parts.visualMedia)
        return false;
    auto const track = clip->parentTrack().lock();
    if (!track)
        return false;
    long long const start = clip->trackRange().start();
    long long const end = endOf(*clip);
    if (m_playhead < start)
        return !track->mediaAtTime(start).first;
    if (end < m_playhead)
        return !track->mediaAtTime(end).second;
    // The playhead is inside the clip or exactly on an edge, so there is nothing to extend.
    return false;
}

void SelectedObjectExtendFrameToPlayhead::apply(std::shared_ptr<VtMediaLib::Media const> clip) {
    AudioOrVideoMediaDispatcher parts;
    clip->receiveDispatcher(&parts);
    if (!parts.visualMedia)
        return;
    if (!parts.isVideo) {
        auto const track = clip->parentTrack().lock();
        if (!track)
            return;
        long long const start = clip->trackRange().start();
        long long const end = endOf(*clip);
        // A negative start trim moves the start earlier, and leftLength is already negative.
        // rightLength is positive, so it is negated below to move the end later.
        if (m_playhead < start)
            execute(VtMediaLib::TrimStartCmd::create(track, clip, leftLength(*track, *clip, m_playhead)));
        else if (end < m_playhead)
            execute(VtMediaLib::TrimEndCmd::create(track, clip, -rightLength(*track, end, m_playhead)));
        return;
    }

    auto const& visual = parts.visualMedia;
    auto const track = visual->parentTrack().lock();
    if (!track)
        return;
    long long const start = visual->trackRange().start();
    long long const end = endOf(*visual);
    std::shared_ptr<VtMediaLib::ExtendFrameCmd> extend;
    if (m_playhead < start)
        extend = VtMediaLib::ExtendFrameCmd::create(visual, start, leftLength(*track, *visual, m_playhead));
    else if (end < m_playhead)
        extend = VtMediaLib::ExtendFrameCmd::create(visual, end, rightLength(*track, end, m_playhead));
    else
        return;
    execute(extend);
    // The still is asked for only after the command has run. A clip that is not Identified leaves
    // just the prefix as the name.
    if (auto const still = extend->createdImageMedia()) {
        auto const identified = std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip);
        std::string const name = Localizer::localizeString("Frame of ", "Extended frame prefix") +
                                 (identified ? identified->identAttribute()->value() : std::string());
        execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(still->identAttribute(), name));
    }
}

} // namespace VtEditor
