/*
 * Keeps one bare pointer to the installed factory, without owning it: the installer must keep the
 * factory alive until it is uninstalled.
 */
#include "editor/core/factories/EditorObjectFactory.h"

#include <stdexcept>

namespace VtEditor {

namespace {
AbstractEditorObjectFactory* s_instance = nullptr;
}

AbstractEditorObjectFactory* EditorObjectFactory::instance() {
    return s_instance;
}

void EditorObjectFactory::setInstance(AbstractEditorObjectFactory* factory) {
    // Installing the same factory twice throws too; to replace one, pass null first.
    if (s_instance && factory)
        throw std::runtime_error("EditorObjectFactory already instantiated");
    s_instance = factory;
}

} // namespace VtEditor
