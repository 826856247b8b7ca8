/*
 * Title, separator flag and check state live in the item's own fields until menuItem() makes a
 * QAction from them; from then on the getters and setters work on the action. Mixed is the
 * exception, since it is kept beside the action for the item's whole life.
 */
#include "editor/qt/widgets/CocoaMenuItem.h"

#include <QAction>

namespace VtEditor {

CocoaMenuItem::CocoaMenuItem(QAction* action, ItemAction perform, EnabledTest enabled)
    : MenuItem(std::move(perform), std::move(enabled)), m_action(action) {}

CocoaMenuItem::CocoaMenuItem(std::string const& title, Action perform, EnabledTest enabled)
    : MenuItem(std::move(perform), std::move(enabled)), m_ownsAction(true),
      m_title(QString::fromStdString(title)) {}

std::unique_ptr<CocoaMenuItem> CocoaMenuItem::separator() {
    std::unique_ptr<CocoaMenuItem> item(new CocoaMenuItem());
    item->m_ownsAction = true;
    item->m_separator = true;
    return item;
}

CocoaMenuItem::~CocoaMenuItem() {
    // The QPointer turns null if something else destroyed the action first, so this then deletes
    // null and does nothing.
    if (m_ownsAction)
        delete m_action.data();
}

QAction* CocoaMenuItem::menuItem() {
    if (!m_action && m_ownsAction) {
        m_action = new QAction(m_title);
        if (m_separator) {
            m_action->setSeparator(true);
        } else if (m_checked) {
            m_action->setCheckable(true);
            m_action->setChecked(true);
        }
    }
    return m_action;
}

bool CocoaMenuItem::isSeparator() const {
    return m_action ? m_action->isSeparator() : m_separator;
}

std::string CocoaMenuItem::title() const {
    if (m_action)
        return m_action->text().toStdString();
    return m_ownsAction ? m_title.toStdString() : std::string();
}

void CocoaMenuItem::setTitle(std::string const& title) {
    if (m_action)
        m_action->setText(QString::fromStdString(title));
    else if (m_ownsAction)
        m_title = QString::fromStdString(title);
}

MenuItem::State CocoaMenuItem::state() const {
    if (m_mixed)
        return Mixed;
    // An item over a borrowed action that has since been destroyed reads as Off.
    bool const checked = m_action ? m_action->isChecked() : m_ownsAction && m_checked;
    return checked ? On : Off;
}

void CocoaMenuItem::setState(State state) {
    // Mixed sets both flags, so the action looks checked while state() still answers Mixed. Off
    // also makes the action uncheckable, which keeps Qt from toggling it on a click.
    m_mixed = state != On && state != Off;
    m_checked = state != Off;
    if (!m_action)
        return;
    m_action->setCheckable(state != Off);
    m_action->setChecked(state != Off);
}

} // namespace VtEditor
