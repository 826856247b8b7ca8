// A core menu item over the QAction that stands for it in a context menu. The menu handler that made
// it owns it and its QAction. Main thread only.
#pragma once

#include "editor/core/widgets/MenuItem.h"

#include <QPointer>

class QAction;

namespace VtEditor {

class CocoaMenuItem : public MenuItem {
public:
    // A separator: no action, always enabled.
    explicit CocoaMenuItem(QAction* action);
    CocoaMenuItem(QAction* action, Action perform, EnabledTest enabled);
    CocoaMenuItem(QAction* action, ItemAction perform, EnabledTest enabled);

    std::string title() const override;
    void setTitle(std::string const& title) override;
    State state() const override;
    void setState(State state) override;

    QAction* menuItem() const { return m_action; }

private:
    QPointer<QAction> m_action;
    // Qt's actions are checked or not; the mixed state is kept here and shown as checked.
    bool m_mixed = false;
};

} // namespace VtEditor
