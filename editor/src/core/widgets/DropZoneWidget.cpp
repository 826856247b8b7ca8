/*
 * Supplies the drop marker's type name; drawing is the platform's.
 */
#include "editor/core/widgets/DropZoneWidget.h"

namespace VtEditor {

DropZoneWidget::~DropZoneWidget() = default;

std::string DropZoneWidget::widgetType() {
    return "DropZoneWidget";
}

} // namespace VtEditor
