// The operations every document application answers scripts with, done through the same roads as
// the File and Edit menus: saving a project in place or into a new package, going back to its saved
// document, undoing and redoing its steps, closing it, a new untitled project and quitting. Closing
// and quitting take the script's choice for unsaved changes: "yes" saves them, "no" drops them
// (neither shows anything), "ask" shows the question the menu's command shows and answers once the
// user has answered it, the bus serving other calls meanwhile; past the call's timeout the question
// goes as its Cancel does and the call answers NoAnswer. Main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <QString>

namespace VtEditor {

class EditorDocument;

namespace AppleScriptStandardSuite {

enum class SaveChanges { Yes, No, Ask };

// The "saveChanges" key of a call; "ask" when absent, InvalidArgument for another word.
SaveChanges saveChangesOf(AppleScriptArguments const& arguments);
// The key as methods declare it.
AppleScriptKey saveChangesKey();
// The "timeout" key: how long a call that asks waits for the user's answer, in milliseconds; 20
// seconds when absent (within the 25 a bus client waits by default), InvalidArgument for none above 0.
int answerTimeoutOf(AppleScriptArguments const& arguments);
AppleScriptKey answerTimeoutKey();
// Whether the question about unsaved changes shows now, whoever asked it.
bool questionWaiting();

// File > Save; InvalidArgument for a project that has no package of its own yet, ModelError when
// the save failed.
void save(EditorDocument& document);
// File > Save As into the package at the path, ".vlproj" added to a name without it: CannotWriteFile
// when its folder is missing or cannot be written, or when something is at the path already and
// `replacing` is not given. The package's path.
QString saveAs(EditorDocument& document, QString const& path, bool replacing);
// File > Revert to Saved: the project closes and opens again from its package, as a new project
// object. ModelError when it has no saved changes to go back to.
void revert(EditorDocument& document);
// Edit > Undo and Redo: the title the menu showed for the step ("Undo Add Marker"); ModelError when
// there is none.
QString undo(EditorDocument& document);
QString redo(EditorDocument& document);
// Closes the window; false when the user cancelled the question. With Ask and changes to ask
// about, the call's answer waits for the user's. Busy while the project exports, unless the script
// lets the export be stopped.
bool close(EditorDocument& document, SaveChanges choice, bool cancelExport, int timeoutMs);
// File > New: the new project's object path.
QString newProject();
// The "cancelExport" key of a close or quit: whether a running export may be stopped; false when
// absent.
bool cancelExportOf(AppleScriptArguments const& arguments);
AppleScriptKey cancelExportKey();

// File > Quit once every edited project was dealt with; the quit itself runs after the answer went
// out. False when the user cancelled a question (then nothing quits). Busy while a project exports,
// unless the script lets the export be stopped.
bool quit(SaveChanges choice, bool cancelExport, int timeoutMs);

} // namespace AppleScriptStandardSuite

} // namespace VtEditor
