/*
 * Anchors the slider's defaulted destructor; the platform class supplies the behaviour.
 */
#include "editor/core/widgets/SliderWidget.h"

namespace VtEditor {

SliderWidget::~SliderWidget() = default;

} // namespace VtEditor
