// The undoable edit of the action layer. Action commands change actions, parameter ranges and the
// animated values of the extended project; they reach the project's one history wrapped in a
// ZuCommandExecutor, so undo, redo and merging are the model's. Held by shared pointers and made
// through static create functions; run on the editing thread inside the project's transaction.
#pragma once

#include "medialib/datatypes/XMLable.h"

#include <memory>

namespace VtMediaLib {
class CommandHandler;
}

namespace ZuMediaLib {

class ZuCommandHandler;

class ZuCommand : public VtMediaLib::XMLable {
public:
    ~ZuCommand() override = default;

    // The action primitives the command calls while it runs; not owned.
    virtual void setZuCommandHandler(ZuCommandHandler* handler) = 0;
    // Success is the absence of an exception.
    virtual void execute(VtMediaLib::CommandHandler* handler) = 0;
    virtual void unexecute(VtMediaLib::CommandHandler* handler) = 0;
    virtual void reexecute(VtMediaLib::CommandHandler* handler) = 0;
    virtual ZuCommandHandler* zuCommandHandler() const = 0;
    // The command standing for this one followed by `other`; empty when the two do not merge.
    virtual std::shared_ptr<ZuCommand> tryCombine(std::shared_ptr<ZuCommand> const& other) = 0;

protected:
    ZuCommand() = default;
    ZuCommand(ZuCommand const&) = default;
    ZuCommand& operator=(ZuCommand const&) = delete;
};

} // namespace ZuMediaLib
