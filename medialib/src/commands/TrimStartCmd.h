// Moves a clip's start by a number of ticks and keeps its end (a positive offset shortens it), with the
// clips linked with it; undo restores the snapshots taken before. Successive start trims of one clip
// merge into one. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/AtomicEditCmd.h"

namespace VtMediaLib {

class TrimStartCmd : public AtomicEditCmd {
public:
    TrimStartCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long offset);
    TrimStartCmd(TrimStartCmd const& other) = default;

    static std::shared_ptr<TrimStartCmd> create(std::shared_ptr<Track const> track,
                                                std::shared_ptr<Media const> media, long long offset);

    std::string description() const override;
    TrimStartCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other) override;

    void xmlName(XMLOptions& options) const override;
};

} // namespace VtMediaLib
