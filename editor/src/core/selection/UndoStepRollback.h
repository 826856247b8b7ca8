// Takes back an operation's undo step when one of its commands throws: notes the project's command
// history before the operation's first command and, on failure, returns the history (and with it
// the model, and the selection its selection saves restore) to that point, leaving no redo entry.
// A stack object of the selection's visiting calls; main thread.
#pragma once

#include "medialib/commands/CommandHistoryState.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class UndoStepRollback {
public:
    explicit UndoStepRollback(std::shared_ptr<VtMediaLib::Project> project);

    // Undoes whatever was recorded since construction. A history that can no longer be taken back
    // (its entry was merged away) is logged and left as it is.
    void rollBack() noexcept;

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    VtMediaLib::CommandHistoryState m_state;
};

// Runs an edit on the project; when it throws, whatever it executed is taken back and the exception
// passes on.
template <typename Edit>
void takeBackOnFailure(std::shared_ptr<VtMediaLib::Project> project, Edit const& edit) {
    UndoStepRollback rollback(std::move(project));
    try {
        edit();
    } catch (...) {
        rollback.rollBack();
        throw;
    }
}

} // namespace VtEditor
