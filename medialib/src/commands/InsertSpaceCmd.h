// Inserts empty time at one tick on chosen tracks without splitting any clip: a clip spanning the tick
// is pushed whole past the inserted time, and every track moves by the same extra amount so that the
// tracks stay aligned. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <set>

namespace VtMediaLib {

class Track;

class InsertSpaceCmd : public MultiCommand {
public:
    using TrackSet = std::set<std::shared_ptr<Track const>>;

    InsertSpaceCmd(long long location, long long size);
    // The same tracks, location and size, with steps of its own.
    InsertSpaceCmd(InsertSpaceCmd const& other);

    static std::shared_ptr<InsertSpaceCmd> create(long long location, long long size);

    // Adds a track to work on (a track added twice counts once); call before executing.
    void addTrack(std::shared_ptr<Track const> track);

    long long location() const { return m_location; }
    long long size() const { return m_size; }

    std::string description() const override;
    InsertSpaceCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    // Opens `amount` ticks at the location on one track; returns how far a clip spanning the location
    // started before it (0 when none spans it).
    long long performRippleMove(std::shared_ptr<Track const> const& track, long long amount);

    TrackSet m_tracks;
    long long m_location = 0;
    long long m_size = 0;
};

} // namespace VtMediaLib
