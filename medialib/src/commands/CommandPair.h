// Two commands run as one undo entry: the first, then the second; undone in reverse order. Made by
// Command::groupCommands when a command cannot merge with its successor. Shares both commands with
// whoever else holds them; used like any command, on the executing thread.
#pragma once

#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/Command.h"

namespace VtMediaLib {

class CommandPair final : public Command, public ChangedMediasTeller {
public:
    CommandPair(std::shared_ptr<Command> command1, std::shared_ptr<Command> command2);
    // A copy holds the same two command objects.
    CommandPair(CommandPair const& other);

    std::string description() const override;
    CommandPair* clone() const override;

    // A model error from the second command undoes the first and is passed on. Always true.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;
    // What both commands change, when both can tell.
    bool addChangedMedias(MediaList& clips) const override;
    // Merges `other` into the second half and stays the entry itself.
    std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other) override;

    std::shared_ptr<Command> const& command1() const { return m_command1; }
    std::shared_ptr<Command> const& command2() const { return m_command2; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Command> m_command1;
    std::shared_ptr<Command> m_command2;
    // The innermost pair of the chain of second halves, as far as the last combine found it: a long
    // gesture merges each step there without walking every pair before it. The chain only grows at
    // its far end and its pairs live as long as this one, so the pointer stays valid.
    CommandPair* m_tail = nullptr;
};

} // namespace VtMediaLib
