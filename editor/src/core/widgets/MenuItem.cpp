#include "editor/core/widgets/MenuItem.h"

namespace VtEditor {

void MenuItem::performAction() {
    // The test decides when the item is chosen, not only when its menu opened: the project may have
    // changed under an open menu.
    if (!isEnabled())
        return;
    if (m_action)
        m_action();
    else if (m_itemAction)
        m_itemAction(this);
}

bool MenuItem::isEnabled() const {
    return m_enabled ? m_enabled() : true;
}

} // namespace VtEditor
