// The element kinds that scriptable classes hang under other classes' objects, registered before the
// bus resolves its first path (a static library keeps no self-registering object file).
#include "editor/cocoa/applescript/AppleScriptBus.h"

namespace VtEditor {

void AppleScriptBus::registerElementKinds() {}

} // namespace VtEditor
