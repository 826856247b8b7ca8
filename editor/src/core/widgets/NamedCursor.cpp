/*
 * Asks the installed factory afresh on each call and caches nothing, so a call that returns null
 * before installation can succeed later.
 */
#include "editor/core/widgets/NamedCursor.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"

namespace VtEditor {

Cursor* namedCursor(std::string const& name) {
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    if (!factory || !factory->widgetFactory())
        return nullptr;
    return factory->widgetFactory()->cursorWithName(name);
}

} // namespace VtEditor
