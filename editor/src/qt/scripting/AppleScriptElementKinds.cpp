// The element kinds that scriptable classes hang under other classes' objects, registered before the
// bus resolves its first path (a static library keeps no self-registering object file).
#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptMedia.h"

namespace VtEditor {

void AppleScriptBus::registerElementKinds() {
    // Clips (text boxes among them) under projects.
    AppleScriptMedia::registerElementKinds();
}

} // namespace VtEditor
