#include "support/HeadlessTimelineWidgets.h"

#include <algorithm>

namespace VtEditorTest {

void HeadlessPlayheadBarWidget::removeImpObscuringWidget(VtEditor::Widget* widget) {
    obscuringWidgets.erase(std::remove(obscuringWidgets.begin(), obscuringWidgets.end(), widget),
                           obscuringWidgets.end());
}

} // namespace VtEditorTest
