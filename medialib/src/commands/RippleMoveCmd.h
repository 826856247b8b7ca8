// Moves one clip and every later clip of its track by one tick offset, each by a MoveCmd step, in an
// order that lets every clip move into room already free (the last clip first for later times, the
// given clip first otherwise). Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

namespace VtMediaLib {

class Media;
class Track;

class RippleMoveCmd : public MultiCommand {
public:
    RippleMoveCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long offset);
    // The same track, clip and offset, with steps of its own.
    RippleMoveCmd(RippleMoveCmd const& other);

    static std::shared_ptr<RippleMoveCmd> create(std::shared_ptr<Track const> track,
                                                 std::shared_ptr<Media const> media, long long offset);

    std::string description() const override;
    RippleMoveCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<Media const> m_media;
    long long m_offset = 0;
};

} // namespace VtMediaLib
