/*
 * Attaches on construction, detaches on destruction and passes each observerUpdate to the stored
 * function; a null subject or an empty function is accepted and leaves nothing to do.
 */
#include "editor/qt/util/ObserverUpdateSelectorRelay.h"

namespace VtEditor {

ObserverUpdateSelectorRelay::ObserverUpdateSelectorRelay(
    std::shared_ptr<VtMediaLib::Observable const> subject, std::function<void()> call)
    : m_subject(std::move(subject)), m_call(std::move(call)) {
    if (m_subject)
        m_subject->attach(this);
}

ObserverUpdateSelectorRelay::~ObserverUpdateSelectorRelay() {
    if (m_subject)
        m_subject->detach(this);
}

void ObserverUpdateSelectorRelay::observerUpdate() {
    if (m_call)
        m_call();
}

} // namespace VtEditor
