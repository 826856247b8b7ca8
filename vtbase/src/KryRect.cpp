#include "vtbase/KryRect.h"

namespace VtBase {

tagKryRect KryRectCreate(int32_t x, int32_t y, int32_t width, int32_t height) {
    return {x, y, width, height};
}

void KryRectConvertToBottomLeftOrigin(tagKryRect& rect, int32_t containerHeight) {
    rect.y = containerHeight - rect.y - rect.height;
}

void KryRectConvertToTopLeftOrigin(tagKryRect& rect, int32_t containerHeight) {
    rect.y = containerHeight - rect.y - rect.height;
}

void KryRectConvertToQTRect(tagKryRect const& rect, QTRect& out) {
    out.top = int16_t(rect.y);
    out.left = int16_t(rect.x);
    out.bottom = int16_t(rect.y + rect.height);
    out.right = int16_t(rect.x + rect.width);
}

KryFloatRect KryRectConvertToCGRect(tagKryRect const& rect) {
    return {double(rect.x), double(rect.y), double(rect.width), double(rect.height)};
}

tagKryRect KryRectCreateFromQTRect(QTRect const& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace VtBase
