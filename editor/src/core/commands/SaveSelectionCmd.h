// Puts the editor's selection into the undo history: a command that changes nothing in the project,
// takes a copy of the selection when executed and puts it back either on undo or on redo (fixed
// when it is made). An edit is bracketed by two in one undo step: one before the edit restoring on
// undo, one after it restoring on redo. Holds the selection for as long as the history keeps it.
// Runs on the editing thread inside the project's command execution.
#pragma once

#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

class SaveSelectionCmd : public VtMediaLib::Command, public VtMediaLib::ChangedMediasTeller {
public:
    enum RestoreOnFlag : int { RestoreOnUndo = 0, RestoreOnRedo = 1 };

    using Selection = std::shared_ptr<VtEditor::ZuSelectedObjects>;

    // Nothing is saved until the command is executed.
    static std::shared_ptr<SaveSelectionCmd> create(Selection selection, RestoreOnFlag flag);
    // Made and executed through the project as an undo entry of its own.
    static void saveStateWithoutCombine(std::shared_ptr<VtMediaLib::Project> const& project,
                                        Selection selection, RestoreOnFlag flag);
    // The same, then merged with the entry before it.
    static void saveStateAndCombine(std::shared_ptr<VtMediaLib::Project> const& project, Selection selection,
                                    RestoreOnFlag flag);

    SaveSelectionCmd(Selection selection, RestoreOnFlag flag);
    SaveSelectionCmd(SaveSelectionCmd const& other) = default;
    ~SaveSelectionCmd() override;

    std::string description() const override;
    // The same flag, selection and saved set (shared, not copied).
    SaveSelectionCmd* clone() const override;

    // Saves the selection, replacing any set saved before.
    bool execute(VtMediaLib::CommandHandler* handler) override;
    // Restores the saved set when restoring on undo.
    bool unexecute(VtMediaLib::CommandHandler* handler) override;
    // Restores the saved set when restoring on redo; never saves again.
    bool reexecute(VtMediaLib::CommandHandler* handler) override;
    // The selection is the editor's: no clip changes.
    bool addChangedMedias(MediaList& clips) const override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

private:
    bool m_restoreOnRedo;
    Selection m_selection;
    VtEditor::ZuSelectedObjects::SavedSelection m_saved;
};
