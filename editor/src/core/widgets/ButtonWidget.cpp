/*
 * Supplies the button's type name; state and clicks are the platform's.
 */
#include "editor/core/widgets/ButtonWidget.h"

namespace VtEditor {

ButtonWidget::~ButtonWidget() = default;

std::string ButtonWidget::widgetType() {
    return "ButtonWidget";
}

} // namespace VtEditor
