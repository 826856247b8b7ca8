// Tells a target of every change of the canvas controller's current state: the canvas view makes one
// per renderer that follows the state (selection outlines, snap lines, the scale readout) from the
// getter and observable the controller hands it. Attached while it lives. Main thread only.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"

#include <functional>

namespace VtEditor {

class PreviewControllerState;

// Target provides onStateChange(PreviewControllerState*).
template <typename Target> class PreviewControllerStateObserver : public VtMediaLib::Observer {
public:
    using StateGetter = std::function<PreviewControllerState*()>;

    PreviewControllerStateObserver(Target* target, VtMediaLib::Observable const* observable,
                                   StateGetter currentState)
        : m_target(target), m_observable(observable), m_currentState(std::move(currentState)) {
        m_observable->attach(this);
    }
    ~PreviewControllerStateObserver() override { m_observable->detach(this); }
    PreviewControllerStateObserver(PreviewControllerStateObserver const&) = delete;
    PreviewControllerStateObserver& operator=(PreviewControllerStateObserver const&) = delete;

    void observerUpdate() override { m_target->onStateChange(m_currentState()); }

private:
    Target* m_target;
    VtMediaLib::Observable const* const m_observable;
    StateGetter m_currentState;
};

} // namespace VtEditor
