// Moves a clip (and the clips linked with it) along its track by a number of ticks; undo moves it back.
// Successive moves of one clip merge into one. Held by shared pointer in a history; runs on the
// executing thread, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/AtomicEditCmd.h"

namespace VtMediaLib {

class MoveCmd : public AtomicEditCmd {
public:
    MoveCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long offset);
    MoveCmd(MoveCmd const& other) = default;

    static std::shared_ptr<MoveCmd> create(std::shared_ptr<Track const> track,
                                           std::shared_ptr<Media const> media, long long offset);

    std::string description() const override;
    MoveCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other) override;

    void xmlName(XMLOptions& options) const override;
};

} // namespace VtMediaLib
