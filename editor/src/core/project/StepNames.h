// The names the Edit menu gives the steps of a project's history ("Undo Delete Animation"). An edit
// that knows what it did names the step it leaves on top of the history once it is complete; any other
// step, a step combined into another afterwards included, is named by the kind of its command ("Undo
// Move", "Undo Add Zoom and Pan"). The names are kept beside the
// commands, which the history owns: a name goes when its command does. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace VtMediaLib {
class CommandHistory;
}

namespace VtEditor {

namespace StepNames {

// Names the newest step of the history; nothing when the history is empty.
void nameNewestStep(VtMediaLib::CommandHistory const& history, std::string const& name);
// Runs the edit and names the step it left on top of the history, if it left one, by the Edit menu's
// word for the name (localized as "Undo" names are).
void runAsNamedStep(VtMediaLib::CommandHistory const& history, char const* name,
                    std::function<void()> const& edit);
// The name of the step Undo would take back, or of the one Redo would make again: the newest that
// changes the project, past any that change nothing; empty for a step that changes nothing a user
// sees (an update).
std::string undoStepName(VtMediaLib::CommandHistory const& history);
std::string redoStepName(VtMediaLib::CommandHistory const& history);

} // namespace StepNames

} // namespace VtEditor
