// A command that does nothing. The editor executes one to open an undo entry at the start of a
// gesture and combines the gesture's later commands into it, so that one undo takes the whole
// gesture back. Owned by the history like any command.
#pragma once

#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/Command.h"

namespace VtMediaLib {

class NullCmd : public Command, public ChangedMediasTeller {
public:
    NullCmd() = default;
    NullCmd(NullCmd const& other) = default;

    static std::shared_ptr<NullCmd> create();

    std::string description() const override;
    NullCmd* clone() const override;

    // Do nothing and return true, so that a history records the entry.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;
    // No clip and nothing else.
    bool addChangedMedias(MediaList& clips) const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
};

} // namespace VtMediaLib
