/*
 * Gives the abstract image button its destructor; drawing and clicks are left to derived classes.
 */
#include "editor/core/widgets/ImageButtonWidget.h"

namespace VtEditor {

ImageButtonWidget::~ImageButtonWidget() = default;

} // namespace VtEditor
