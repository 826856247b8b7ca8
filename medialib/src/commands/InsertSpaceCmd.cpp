#include "medialib/commands/InsertSpaceCmd.h"

#include "medialib/commands/RippleMoveCmd.h"
#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <utility>

namespace VtMediaLib {

InsertSpaceCmd::InsertSpaceCmd(long long location, long long size) : m_location(location), m_size(size) {}

InsertSpaceCmd::InsertSpaceCmd(InsertSpaceCmd const& other)
    : MultiCommand(), m_tracks(other.m_tracks), m_location(other.m_location), m_size(other.m_size) {}

std::shared_ptr<InsertSpaceCmd> InsertSpaceCmd::create(long long location, long long size) {
    return std::make_shared<InsertSpaceCmd>(location, size);
}

void InsertSpaceCmd::addTrack(std::shared_ptr<Track const> track) {
    m_tracks.insert(std::move(track));
}

std::string InsertSpaceCmd::description() const {
    return std::string();
}

InsertSpaceCmd* InsertSpaceCmd::clone() const {
    return new InsertSpaceCmd(*this);
}

void InsertSpaceCmd::executeCommands(CommandHandler const*) {
    // Every move carries the linked clips along on their own tracks; a track whose clips the links
    // already carry must not move them a second time.
    long long extra = 0;
    for (auto const& track : SplittingRippleMoveCmd::tracksToWorkOn(m_location, m_tracks))
        extra = std::max(extra, performRippleMove(track, m_size));
    if (extra <= 0)
        return;
    // A clip that spanned the location was pushed only by the size; move every track on by the
    // largest such overhang so that the clip furthest in ends up just past the inserted time and the
    // tracks keep their alignment.
    for (auto const& track : SplittingRippleMoveCmd::tracksToWorkOn(m_location, m_tracks))
        performRippleMove(track, extra);
}

long long InsertSpaceCmd::performRippleMove(std::shared_ptr<Track const> const& track, long long amount) {
    auto const at = track->mediaAtTime(m_location);
    if (!at.second) {
        auto const move = SplittingRippleMoveCmd::create(m_location, amount);
        move->addTrack(track);
        execute(move);
        return 0;
    }
    if (at.first == at.second) {
        // Pushed whole rather than split; the distance is taken before the clip moves.
        long long const distance = m_location - at.second->trackRange().start();
        execute(RippleMoveCmd::create(track, at.second, amount));
        return distance;
    }
    execute(RippleMoveCmd::create(track, at.second, amount));
    return 0;
}

void InsertSpaceCmd::xmlName(XMLOptions& options) const {
    options << "InsertSpaceCmd";
}

void InsertSpaceCmd::xmlAttributes(XMLOptions&) const {}

void InsertSpaceCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
