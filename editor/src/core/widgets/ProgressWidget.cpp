/*
 * Anchors the defaulted destructors of both progress classes outside the header.
 */
#include "editor/core/widgets/ProgressWidget.h"

namespace VtEditor {

ProgressReporter::~ProgressReporter() = default;
ProgressWidget::~ProgressWidget() = default;

} // namespace VtEditor
