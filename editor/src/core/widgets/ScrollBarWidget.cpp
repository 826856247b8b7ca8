/*
 * Names the scroll bar's widget type, which the horizontal bar inherits unchanged.
 */
#include "editor/core/widgets/ScrollBarWidget.h"

namespace VtEditor {

ScrollBarWidget::~ScrollBarWidget() = default;

std::string ScrollBarWidget::widgetType() {
    return "ScrollBarWidget";
}

HorizontalScrollBarWidget::~HorizontalScrollBarWidget() = default;

} // namespace VtEditor
