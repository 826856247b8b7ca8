/*
 * Serves named cursors from one map shared by all factory objects in the process, calling the
 * platform's maker when an entry is null.
 */
#include "editor/core/factories/AbstractWidgetFactory.h"

namespace VtEditor {

std::map<std::string, Cursor*>& AbstractWidgetFactory::namedCursors() {
    static auto* cursors = new std::map<std::string, Cursor*>();
    return *cursors;
}

Cursor* AbstractWidgetFactory::cursorWithName(std::string const& name) const {
    // Indexing inserts a null entry for a new name, and the reference lets the assignment below
    // fill that same entry.
    Cursor*& cursor = namedCursors()[name];
    if (!cursor)
        cursor = createCursorWithName(name);
    return cursor;
}

} // namespace VtEditor
