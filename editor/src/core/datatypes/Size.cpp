/*
 * Writes a size to a stream as width and height in parentheses.
 */
#include "editor/core/datatypes/Size.h"

namespace VtEditor {

std::ostream& operator<<(std::ostream& os, Size const& s) {
    return os << '(' << s.width() << ',' << s.height() << ')';
}

} // namespace VtEditor
