#include "editor/core/widgets/MenuItem.h"

namespace VtEditor {

void MenuItem::performAction() {
    if (m_action)
        m_action();
    else if (m_itemAction)
        m_itemAction(this);
}

bool MenuItem::isEnabled() const {
    return m_enabled ? m_enabled() : true;
}

} // namespace VtEditor
