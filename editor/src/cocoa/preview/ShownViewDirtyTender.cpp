/*
 * Stands between one view and the window's dirty tender, so that a hidden view never answers
 * dirty. While hidden, isDirty still asks the window's tender but turns a yes into an owed frame,
 * which the first query after showing hands out once. Marking and locking go straight to the
 * window's tender.
 */
#include "editor/cocoa/preview/ShownViewDirtyTender.h"

#include <stdexcept>
#include <utility>

namespace VtEditor {

ShownViewDirtyTender::ShownViewDirtyTender(std::shared_ptr<VtRenderLib::DirtyTender> windowTender)
    : m_windowTender(std::move(windowTender)) {
    if (!m_windowTender)
        throw std::invalid_argument("ShownViewDirtyTender needs the window's tender");
}

void ShownViewDirtyTender::setShown(bool shown) {
    // Stored before telling, so a listener that asks at once already gets the shown answer.
    m_shown = shown;
    // A frame owed while hidden is only found by asking again.
    if (shown)
        tellDirty();
}

bool ShownViewDirtyTender::isDirty() {
    bool const asked = m_windowTender->isDirty();
    if (!m_shown) {
        if (asked)
            m_owed = true;
        return false;
    }
    // Cleared only while shown: a hide between the two reads keeps the frame owed.
    return m_owed.exchange(false) || asked;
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
    // Registered on both, so that setShown's tellDirty on this object can reach the listener too.
    m_windowTender->addDirtyListener(owner, listener);
    DirtyTender::addDirtyListener(owner, std::move(listener));
}

void ShownViewDirtyTender::removeDirtyListener(void const* owner) {
    m_windowTender->removeDirtyListener(owner);
    DirtyTender::removeDirtyListener(owner);
}

} // namespace VtEditor
