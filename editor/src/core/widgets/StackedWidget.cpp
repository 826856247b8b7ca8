/*
 * Anchors the defaulted destructor; the platform class supplies the page switching.
 */
#include "editor/core/widgets/StackedWidget.h"

namespace VtEditor {

StackedWidget::~StackedWidget() = default;

} // namespace VtEditor
