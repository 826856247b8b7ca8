// Shortens a clip at its end by a number of ticks and keeps its start (a negative offset lengthens it),
// with the clips linked with it; undo restores the snapshots taken before. Successive end trims of one
// clip merge into one. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/AtomicEditCmd.h"

namespace VtMediaLib {

class TrimEndCmd : public AtomicEditCmd {
public:
    TrimEndCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long offset);
    TrimEndCmd(TrimEndCmd const& other) = default;

    static std::shared_ptr<TrimEndCmd> create(std::shared_ptr<Track const> track,
                                              std::shared_ptr<Media const> media, long long offset);

    std::string description() const override;
    TrimEndCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other) override;

    void xmlName(XMLOptions& options) const override;
};

} // namespace VtMediaLib
