// The scripting reference a script author reads (the generated part of docs/scripting.md): every
// object path form with its interfaces, each interface's properties and methods with their argument
// keys, the signals and the errors. Names, types, access and keys come from the interfaces the live
// objects register on the bus, found from the application object down; the prose of each member
// comes from the reference's own notes, looked up by the member's name, so that a member without a
// note shows up as missing instead of going undocumented. Main thread only.
#pragma once

#include <QString>
#include <QStringList>

namespace VtEditor {

namespace AppleScriptReference {

// The reference of the objects the tree holds now (it should hold one of each kind), in Markdown.
QString markdown();
// The members the tree registers that have no note ("Project.width", "Media.addAction"), and the
// path forms without one; empty when every one is described.
QStringList missingNotes();

// The generated part of the reference lies between these two lines of docs/scripting.md.
extern char const* const beginMarker;
extern char const* const endMarker;

} // namespace AppleScriptReference

} // namespace VtEditor
