// Opens room at one tick on chosen tracks: on each track the clip spanning the tick is split there and
// everything from the tick on moves by the offset (linked partner tracks ride along through the links).
// Held by shared pointer in a history; runs on the executing thread inside the project's write lock.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <set>

namespace VtMediaLib {

class Media;
class Track;

class SplittingRippleMoveCmd : public MultiCommand {
public:
    using TrackSet = std::set<std::shared_ptr<Track const>>;

    SplittingRippleMoveCmd(long long location, long long offset);
    // The same tracks, location and offset; shares the steps of the command it was made from.
    SplittingRippleMoveCmd(SplittingRippleMoveCmd const& other) = default;

    static std::shared_ptr<SplittingRippleMoveCmd> create(long long location, long long offset);

    // Adds a track to work on (a track added twice counts once); call before executing.
    void addTrack(std::shared_ptr<Track const> track);

    // The tracks worth a ripple of their own at the location, in set order: a track is left out when
    // the clip its ripple would start from (the clip spanning or starting at the location, else the
    // first clip after it) is linked with that clip of a track already kept, since the links carry
    // it along. A track with nothing at or after the location is kept (it records no step).
    static TrackSet tracksToWorkOn(long long location, TrackSet const& tracks);

    long long location() const { return m_location; }
    long long offset() const { return m_offset; }

    std::string description() const override;
    SplittingRippleMoveCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // Without tracks: VtMediaLibException "can't perform a splitting ripple move without tracks".
    void executeCommands(CommandHandler const* handler) override;

private:
    void performSplittingRippleMove(std::shared_ptr<Track const> const& track);

    TrackSet m_tracks;
    long long m_location = 0;
    long long m_offset = 0;
};

} // namespace VtMediaLib
