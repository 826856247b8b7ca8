#include "commands/SplittingRippleMoveCmd.h"

#include "commands/RippleMoveCmd.h"
#include "commands/SplitCmd.h"
#include "datatypes/LinkUtil.h"
#include "datatypes/XMLOptions.h"
#include "exceptions/VtMediaLibException.h"
#include "timeline/Media.h"
#include "timeline/Track.h"

#include <utility>

namespace VtMediaLib {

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

void SplittingRippleMoveCmd::executeCommands(CommandHandler const*) {
    if (m_tracks.empty())
        throw VtMediaLibException("can't perform a splitting ripple move without tracks");
    // The split and the moves carry linked clips along on their own tracks, so a track linked at the
    // location with one already worked on must not be worked on again.
    TrackSet tracks;
    LinkUtil::minimumSetOfLinkedTracks(m_location, m_tracks, &tracks);
    for (auto const& track : tracks)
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
