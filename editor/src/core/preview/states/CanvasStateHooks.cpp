#include "editor/core/preview/states/CanvasStateHooks.h"

namespace VtEditor {

ResizeStateFactory const& CanvasStateHooks::resizeFactory(BorderOperation operation) const {
    switch (operation) {
    case BorderOperation::Scale:
        return scale;
    case BorderOperation::Crop:
        return crop;
    case BorderOperation::Stretch:
        break;
    }
    return stretch;
}

// The stretch, scale, crop, rotation and text states and the callout handle states are not part of
// the editor yet: their slots stay empty.
CanvasStateHooks& CanvasStateHooks::instance() {
    static CanvasStateHooks hooks;
    return hooks;
}

} // namespace VtEditor
