/*
 * Gives both parts the same timeline and tick; the timeline is moved only into the last member,
 * after both parts have copied it.
 */
#include "medialib/commands/TrackMapCommand.h"

namespace VtMediaLib {

TrackMapCommand::TrackMapCommand(std::shared_ptr<Timeline const> timeline, long long time)
    : m_visualPart(std::make_shared<AddTimelinesTracksCmd<AbstractVisualTrack>>(timeline, time)),
      m_audioPart(std::make_shared<AddTimelinesTracksCmd<AudioTrack>>(timeline, time)), m_time(time),
      m_timeline(std::move(timeline)) {}

} // namespace VtMediaLib
