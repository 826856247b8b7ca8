/*
 * Fills the table of state factories and picks the one for a border operation.
 */
#include "editor/core/preview/states/CanvasStateHooks.h"

#include "editor/core/preview/states/CropState.h"
#include "editor/core/preview/states/RotationState.h"
#include "editor/core/preview/states/ScaleState.h"
#include "editor/core/preview/states/StretchState.h"
#include "editor/core/preview/states/TextEditState.h"

namespace VtEditor {

// Returns a reference to the slot itself, so a replaced factory takes effect at once, and an empty
// one reaches the caller as empty.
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

CanvasStateHooks::CanvasStateHooks()
    : stretch(&StretchState::create), scale(&ScaleState::create), crop(&CropState::create),
      rotation(&RotationState::create), textEdit(&TextEditState::create),
      calloutPairs([](StateInfoPtr const& info, std::shared_ptr<VtMediaLib::Callout const> const& callout,
                      MouseEvent const* press) {
          // A new calculator is made for each call, so nothing is kept between presses.
          return StateCreatorPointPairCalculator::create()->calcCallout(info, callout, press);
      }) {}

CanvasStateHooks& CanvasStateHooks::instance() {
    // Built on the first call and kept until the process ends.
    static CanvasStateHooks hooks;
    return hooks;
}

} // namespace VtEditor
