/*
 * Attaches itself on construction, detaches on destruction and runs the stored function on each
 * update in between; with an empty function an update does nothing.
 */
#include "editor/core/application/UpdateResponder.h"

namespace VtEditor {

UpdateResponder::UpdateResponder(VtMediaLib::Observable const* observable, std::function<void()> function)
    : m_observable(observable), m_function(std::move(function)) {
    m_observable->attach(this);
}

UpdateResponder::~UpdateResponder() {
    m_observable->detach(this);
}

void UpdateResponder::observerUpdate() {
    if (m_function)
        m_function();
}

} // namespace VtEditor
