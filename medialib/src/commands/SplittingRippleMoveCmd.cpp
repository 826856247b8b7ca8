#include "medialib/commands/SplittingRippleMoveCmd.h"

#include "medialib/commands/RippleMoveCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <utility>
#include <vector>

namespace VtMediaLib {

namespace {

// The clip from which the ripple of a track at the location starts, as the model is before any step.
std::shared_ptr<Media const> rippleStart(Track const& track, long long location) {
    auto const at = track.mediaAtTime(location);
    if (at.second)
        return at.second;
    auto const next = track.upper_bound(location);
    return next != track.mediaEnd() ? next->second : nullptr;
}

} // namespace

SplittingRippleMoveCmd::SplittingRippleMoveCmd(long long location, long long offset)
    : m_location(location), m_offset(offset) {}

std::shared_ptr<SplittingRippleMoveCmd> SplittingRippleMoveCmd::create(long long location, long long offset) {
    return std::make_shared<SplittingRippleMoveCmd>(location, offset);
}

void SplittingRippleMoveCmd::addTrack(std::shared_ptr<Track const> track) {
    m_tracks.insert(std::move(track));
}

std::string SplittingRippleMoveCmd::description() const {
    return std::string();
}

SplittingRippleMoveCmd* SplittingRippleMoveCmd::clone() const {
    return new SplittingRippleMoveCmd(*this);
}

SplittingRippleMoveCmd::TrackSet SplittingRippleMoveCmd::tracksToWorkOn(long long location,
                                                                        TrackSet const& tracks) {
    // Judged by the clip each ripple starts from rather than by the clips touching the location: a
    // linked pair just after a gap must move once, not once per track, and a clip that merely ends at
    // the location moves nothing, so its link must not cost the partner track its room.
    TrackSet result;
    std::vector<std::shared_ptr<Media const>> starts;
    for (auto const& track : tracks) {
        auto const start = rippleStart(*track, location);
        bool carried = false;
        for (auto const& kept : starts) {
            if (start && kept->isLinkedWith(start)) {
                carried = true;
                break;
            }
        }
        if (carried)
            continue;
        result.insert(track);
        if (start)
            starts.push_back(start);
    }
    return result;
}

void SplittingRippleMoveCmd::executeCommands(CommandHandler const*) {
    if (m_tracks.empty())
        throw VtMediaLibException("can't perform a splitting ripple move without tracks");
    // The split and the moves carry linked clips along on their own tracks, so a track whose clips are
    // carried by the work on another must not be worked on again.
    for (auto const& track : tracksToWorkOn(m_location, m_tracks))
        performSplittingRippleMove(track);
}

void SplittingRippleMoveCmd::performSplittingRippleMove(std::shared_ptr<Track const> const& track) {
    auto const at = track->mediaAtTime(m_location);
    if (!at.second) {
        // A gap, the end of a clip, or past the last clip: the next clip and everything after it move.
        auto const next = track->upper_bound(m_location);
        if (next != track->mediaEnd())
            execute(RippleMoveCmd::create(track, next->second, m_offset));
        return;
    }
    if (at.first == at.second) {
        auto const split = SplitCmd::create(track, m_location);
        execute(split);
        // The first created clip is the part that begins at the location.
        execute(RippleMoveCmd::create(track, split->getCreatedMedias()->front(), m_offset));
        return;
    }
    execute(RippleMoveCmd::create(track, at.second, m_offset));
}

void SplittingRippleMoveCmd::xmlName(XMLOptions& options) const {
    options << "SplittingRippleMoveCmd";
}

void SplittingRippleMoveCmd::xmlAttributes(XMLOptions& options) const {
    options << "location=\"" << m_location << "\" offset=\"" << m_offset << '"';
}

void SplittingRippleMoveCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
