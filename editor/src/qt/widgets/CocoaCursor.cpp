/*
 * Recovers the Qt cursor by a checked cast; the CocoaCursor keeps owning it.
 */
#include "editor/qt/widgets/CocoaCursor.h"

namespace VtEditor {

QCursor const* CocoaCursor::qtCursor(Cursor const* cursor) {
    auto const* cocoa = dynamic_cast<CocoaCursor const*>(cursor);
    return cocoa ? &cocoa->cursor() : nullptr;
}

} // namespace VtEditor
