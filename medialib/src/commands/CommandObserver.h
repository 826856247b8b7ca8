// Told by the project before and after each of its executes, undos and redos (not after one that
// throws), and after its history is restored to an earlier state. Owned by whoever attaches it to the
// project; called on the editing thread, the "before" call outside the project's write lock and the
// "after" call still inside it.
#pragma once

#include <memory>

namespace VtMediaLib {

class Command;

class CommandObserver {
public:
    virtual ~CommandObserver() = default;

    // The command about to be executed, or an empty pointer for an undo or a redo.
    virtual void preCommandNotify(std::shared_ptr<Command> command) = 0;
    virtual void postCommandNotify() = 0;
    // The history was set back to a state taken before (a drag given up, an edit cancelled or failed
    // half-way): no command ran, yet what the project holds changed as after an undo. Outside the
    // write lock.
    virtual void commandStateRestored() {}
};

} // namespace VtMediaLib
