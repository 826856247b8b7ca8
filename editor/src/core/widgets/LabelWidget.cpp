/*
 * No logic lives here; subclasses supply setText and textWidth.
 */
#include "editor/core/widgets/LabelWidget.h"

namespace VtEditor {

LabelWidget::~LabelWidget() = default;

} // namespace VtEditor
