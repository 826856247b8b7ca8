// The cursor of a name (CursorNames) from the installed editor-object factory's widget factory, for
// widgets that are not handed a controller to ask. Null when no factory is installed or the platform
// has no cursor of that name. Main thread only.
#pragma once

#include <string>

namespace VtEditor {

class Cursor;

Cursor* namedCursor(std::string const& name);

} // namespace VtEditor
