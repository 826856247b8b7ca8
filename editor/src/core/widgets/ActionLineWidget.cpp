/*
 * Stores the line's highlight and asks for a repaint when the flag really flips.
 */
#include "editor/core/widgets/ActionLineWidget.h"

namespace VtEditor {

ActionLineWidget::~ActionLineWidget() = default;

void ActionLineWidget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

} // namespace VtEditor
