#include "editor/qt/widgets/CocoaTrackWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/widgets/CocoaPlainView.h"

#include <QPainter>
#include <algorithm>

namespace VtEditor {

CocoaTrackWidget::CocoaTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
                  }),
      TrackWidget(mixer) {
    view()->setIgnoresMouseEvents(true);
    // A lane may hold thousands of clips: only those near what it shows are Qt's to move and draw.
    view()->keepOnlyChildrenNearViewShown();
}

void CocoaTrackWidget::setImpIsTentative(bool tentative) {
    m_tentative = tentative;
    update();
}

void CocoaTrackWidget::draw(QPainter& painter) const {
    constexpr int dash = 8;
    QColor const border = colorWithVtMediaLibColor(EditorColorManager::trackBorderColor());
    int const width = view()->width();
    if (!m_tentative) {
        painter.fillRect(QRect(0, 0, width, 1), border);
        return;
    }
    for (int x = 0; x < width; x += 2 * dash)
        painter.fillRect(QRect(x, 0, std::min(dash, width - x), 1), border);
}

} // namespace VtEditor
