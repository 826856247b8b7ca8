// The base of every undoable edit of the model. A command changes the model only through the
// primitives of the project's CommandHandler; its history (the project's, or a compound command's
// private one) owns it through a shared pointer. Runs on the thread that executes it, inside the
// project's write lock; takes no lock of its own.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/datatypes/XMLable.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class CommandHandler;

class Command : public VtObject,
                public Cloneable,
                public XMLable,
                public std::enable_shared_from_this<Command> {
public:
    ~Command() override;

    // Every command of the model describes itself with the empty text; only histories say more.
    std::string description() const override = 0;
    // A new command of the same class, owned by the caller; nothing executes such copies.
    Command* clone() const override = 0;

    // True when the edit was made and is to be recorded for undo.
    virtual bool execute(CommandHandler* handler) = 0;
    virtual bool unexecute(CommandHandler* handler) = 0;
    // Does the edit again after an undo; by default it simply executes again.
    virtual bool reexecute(CommandHandler* handler);
    // The command that stands for this one followed by `other`. By default a CommandPair of the
    // two; commands that can merge with their successor override it. The command must be owned
    // by a shared pointer.
    virtual std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other);

    // A pair of `first` and `second`; this command takes no part in it.
    std::shared_ptr<Command> groupCommands(std::shared_ptr<Command> const& first,
                                           std::shared_ptr<Command> const& second) const;

protected:
    Command() = default;
    // A copy is not yet owned by any shared pointer and has an XML identity of its own.
    Command(Command const& other);
    Command& operator=(Command const&) = delete;
};

} // namespace VtMediaLib
