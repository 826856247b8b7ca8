#include "editor/core/project/EditedHistory.h"

#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/MultiCommand.h"

namespace VtEditor {

bool EditedHistory::changesNothing(VtMediaLib::Command const& command) {
    // The selection saved for undo, the empty step a gesture opens before it knows whether it will
    // edit anything, and whatever else tells that it changes nothing.
    if (VtMediaLib::ChangedMediasTeller::changesNothing(command))
        return true;
    // A compound command changes the model only through its steps, whether done (to undo) or undone
    // (to redo).
    if (auto const* compound = dynamic_cast<VtMediaLib::MultiCommand const*>(&command))
        return compound->numUndoCommands() == 0 && compound->numRedoCommands() == 0;
    auto const* pair = dynamic_cast<VtMediaLib::CommandPair const*>(&command);
    return pair && pair->command1() && pair->command2() && changesNothing(*pair->command1()) &&
           changesNothing(*pair->command2());
}

bool EditedHistory::sameEditsAsState(VtMediaLib::CommandHistory const& history,
                                     VtMediaLib::CommandHistoryState const& state) {
    VtMediaLib::Command const* const stateTop = state.undoTop().get();
    // The state's newest step, with what changed nothing combined into it since.
    auto const extendsStateStep = [stateTop](VtMediaLib::Command const* step) {
        while (step && step != stateTop) {
            auto const* pair = dynamic_cast<VtMediaLib::CommandPair const*>(step);
            if (!pair || !pair->command2() || !changesNothing(*pair->command2()))
                return false;
            step = pair->command1().get();
        }
        return step == stateTop;
    };
    VtMediaLib::CommandList const& undo = history.undoStack();
    for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
        if (stateTop && extendsStateStep(step->get()))
            return true;
        if (!changesNothing(**step))
            return false;
    }
    return stateTop == nullptr;
}

} // namespace VtEditor
