// A core menu item over the QAction that stands for it in a context or pop-up menu. An item of a
// pop-up button stands on the menu's own action; an item of a context menu keeps its title and
// state itself and makes its action when the menu is first made (most clips of a long timeline never
// open theirs), then owns it. The menu handler that made an item owns it. Main thread only.
#pragma once

#include "editor/core/widgets/MenuItem.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <string>

class QAction;

namespace VtEditor {

class CocoaMenuItem : public MenuItem {
public:
    // Over an action someone else owns.
    CocoaMenuItem(QAction* action, ItemAction perform, EnabledTest enabled);
    // Its action made when first asked for.
    CocoaMenuItem(std::string const& title, Action perform, EnabledTest enabled);
    static std::unique_ptr<CocoaMenuItem> separator();
    ~CocoaMenuItem() override;

    std::string title() const override;
    void setTitle(std::string const& title) override;
    State state() const override;
    void setState(State state) override;
    bool isSeparator() const;

    // The item's action, made now if it has none yet.
    QAction* menuItem();
    // The action if it is made, else null.
    QAction* madeAction() const { return m_action; }

private:
    CocoaMenuItem() = default;

    QPointer<QAction> m_action;
    bool m_ownsAction = false;
    // What the action shows, kept while it is not made.
    QString m_title;
    bool m_separator = false;
    bool m_checked = false;
    // Qt's actions are checked or not; the mixed state is kept here and shown as checked.
    bool m_mixed = false;
};

} // namespace VtEditor
