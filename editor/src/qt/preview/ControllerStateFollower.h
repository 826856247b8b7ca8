// What the canvas overlays that follow the canvas controller's state share: attached to the
// controller's state subject, each change of state reaches the overlay's onStateChange (and the
// current state at once); detached when asked or when the overlay goes. Main thread only.
#pragma once

#include "editor/core/preview/PreviewControllerStateObserver.h"
#include "editor/core/widgets/PreviewWidget.h"

#include <memory>

namespace VtEditor {

// Overlay provides onStateChange(PreviewControllerState*).
template <class Overlay> class ControllerStateFollower {
public:
    void attachToControllerState(PreviewWidget::StateGetter const& currentState,
                                 VtMediaLib::Observable const* observable) {
        auto* const overlay = static_cast<Overlay*>(this);
        m_stateObserver =
            std::make_unique<PreviewControllerStateObserver<Overlay>>(overlay, observable, currentState);
        overlay->onStateChange(currentState());
    }
    void detachFromControllerState() { m_stateObserver.reset(); }
    bool isAttachedToControllerState() const { return m_stateObserver != nullptr; }

protected:
    ControllerStateFollower() = default;
    ~ControllerStateFollower() = default;

private:
    std::unique_ptr<PreviewControllerStateObserver<Overlay>> m_stateObserver;
};

} // namespace VtEditor
