#include "editor/qt/widgets/CocoaTrackWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/CocoaPlainView.h"

#include <QPainter>
#include <algorithm>
#include <optional>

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
    } else {
        for (int x = 0; x < width; x += 2 * dash)
            painter.fillRect(QRect(x, 0, std::min(dash, width - x), 1), border);
    }
    drawLaneBoxes(painter);
}

// Later boxes over earlier ones, as the clips' views would stand; a box that the next one covers
// whole (the same left column, no further right) is not drawn at all.
void CocoaTrackWidget::drawLaneBoxes(QPainter& painter) const {
    QRect const dirty = painter.clipBoundingRect().toAlignedRect();
    if (dirty.isEmpty())
        return;
    double const shift = viewShift();
    int const top = mediaYPositionInTrack();
    int const height = mediaHeight();
    std::optional<LaneBox> pending;
    // Whole boxes: an earlier box shows through the rounded corners of the one over it.
    auto const draw = [&](LaneBox const& box) {
        QRect const place(static_cast<int>(box.left - static_cast<long>(shift)), top,
                          static_cast<int>(box.right - box.left), height);
        CocoaMediaView::drawPlainBox(painter, place, isLaneBoxSelected(box));
    };
    forEachLaneBox(dirty.left() + shift, dirty.right() + shift, [&](LaneBox const& box) {
        if (pending && !(pending->left == box.left && pending->right <= box.right))
            draw(*pending);
        pending = box;
    });
    if (pending)
        draw(*pending);
}

} // namespace VtEditor
