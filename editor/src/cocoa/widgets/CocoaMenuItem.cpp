/*
 * Maps a menu item's title and three-way state onto a QAction that may be absent or already
 * deleted.
 */
#include "editor/cocoa/widgets/CocoaMenuItem.h"

#include <QAction>

namespace VtEditor {

CocoaMenuItem::CocoaMenuItem(QAction* action) : m_action(action) {}

CocoaMenuItem::CocoaMenuItem(QAction* action, Action perform, EnabledTest enabled)
    : MenuItem(std::move(perform), std::move(enabled)), m_action(action) {}

CocoaMenuItem::CocoaMenuItem(QAction* action, ItemAction perform, EnabledTest enabled)
    : MenuItem(std::move(perform), std::move(enabled)), m_action(action) {}

std::string CocoaMenuItem::title() const {
    return m_action ? m_action->text().toStdString() : std::string();
}

void CocoaMenuItem::setTitle(std::string const& title) {
    if (m_action)
        m_action->setText(QString::fromStdString(title));
}

MenuItem::State CocoaMenuItem::state() const {
    // Tested before the action, which can only report checked or unchecked.
    if (m_mixed)
        return Mixed;
    return m_action && m_action->isChecked() ? On : Off;
}

void CocoaMenuItem::setState(State state) {
    // Recorded even without an action, so Mixed reads back while On would read as Off.
    m_mixed = state != On && state != Off;
    if (!m_action)
        return;
    // Checkable comes first, since a QAction shows a check only while it is checkable.
    m_action->setCheckable(state != Off);
    m_action->setChecked(state != Off);
}

} // namespace VtEditor
