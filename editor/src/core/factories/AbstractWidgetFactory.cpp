#include "editor/core/factories/AbstractWidgetFactory.h"

namespace VtEditor {

std::map<std::string, Cursor*> AbstractWidgetFactory::m_namedCursors;

Cursor* AbstractWidgetFactory::cursorWithName(std::string const& name) const {
    Cursor*& cursor = m_namedCursors[name];
    if (!cursor)
        cursor = createCursorWithName(name);
    return cursor;
}

} // namespace VtEditor
