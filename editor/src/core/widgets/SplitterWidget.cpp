/*
 * Anchors the splitter's defaulted destructor; the platform class supplies the layout.
 */
#include "editor/core/widgets/SplitterWidget.h"

namespace VtEditor {

SplitterWidget::~SplitterWidget() = default;

} // namespace VtEditor
