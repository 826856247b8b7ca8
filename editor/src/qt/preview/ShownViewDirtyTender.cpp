/*
 * Forwards to the window's tender, but lets its dirty state through only while an atomic flag says
 * the view is shown.
 */
#include "editor/qt/preview/ShownViewDirtyTender.h"

#include <stdexcept>
#include <utility>

namespace VtEditor {

ShownViewDirtyTender::ShownViewDirtyTender(std::shared_ptr<VtRenderLib::DirtyTender> windowTender)
    : m_windowTender(std::move(windowTender)) {
    if (!m_windowTender)
        throw std::invalid_argument("ShownViewDirtyTender needs the window's tender");
}

void ShownViewDirtyTender::setShown(bool shown) {
    m_shown = shown;
    // A frame asked for while hidden waits in the window's tender until it is asked again.
    if (shown)
        tellDirty();
}

bool ShownViewDirtyTender::isDirty() {
    // The flag must be tested first: the short circuit keeps a hidden view from asking the
    // window's tender at all.
    return m_shown && m_windowTender->isDirty();
}

void ShownViewDirtyTender::setIsDirty() {
    m_windowTender->setIsDirty();
}

void ShownViewDirtyTender::toggleDirtyLock() {
    m_windowTender->toggleDirtyLock();
}

bool ShownViewDirtyTender::dirtyLocked() {
    return m_windowTender->dirtyLocked();
}

bool ShownViewDirtyTender::tellsWhenDirty() const {
    return m_windowTender->tellsWhenDirty();
}

void ShownViewDirtyTender::addDirtyListener(void const* owner, std::function<void()> listener) {
    // Registered in both places, so that the listener hears the window's tender as well as
    // `setShown`. The copy must come before the move, which empties `listener`.
    m_windowTender->addDirtyListener(owner, listener);
    DirtyTender::addDirtyListener(owner, std::move(listener));
}

void ShownViewDirtyTender::removeDirtyListener(void const* owner) {
    m_windowTender->removeDirtyListener(owner);
    DirtyTender::removeDirtyListener(owner);
}

} // namespace VtEditor
