// Whether a project's command history holds edits its saved document does not: the history also
// records what changes nothing the document keeps (the selection saved for undo, the empty step a
// gesture opens, an import none of whose files loaded), and those leave a saved project unedited. Stateless;
// called on the editing thread, where the history changes.
#pragma once

namespace VtMediaLib {
class Command;
class CommandHistory;
class CommandHistoryState;
} // namespace VtMediaLib

namespace VtEditor {

class EditedHistory {
public:
    // A selection save, an empty step, a compound command that ran no step, or a pair made of such.
    static bool changesNothing(VtMediaLib::Command const& command);
    // Whether the history holds the same edits as at the state: what came since changed nothing,
    // whether as steps of its own or combined into the state's newest step.
    static bool sameEditsAsState(VtMediaLib::CommandHistory const& history,
                                 VtMediaLib::CommandHistoryState const& state);
};

} // namespace VtEditor
