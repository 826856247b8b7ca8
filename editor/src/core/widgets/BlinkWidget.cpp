/*
 * Supplies the blinking frame's type name; the platform class does the rest.
 */
#include "editor/core/widgets/BlinkWidget.h"

namespace VtEditor {

BlinkWidget::~BlinkWidget() = default;

std::string BlinkWidget::widgetType() {
    return "BlinkWidget";
}

} // namespace VtEditor
