#include "editor/qt/widgets/CocoaTrackHeaderWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/widgets/CocoaPlainView.h"
#include "editor/qt/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaTrackHeaderWidget::CocoaTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                                               MediaControllerInterface* controller, TrackWidget* trackWidget,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               bool showsTrackParameters)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
                  }),
      TrackHeaderWidget(controller, trackWidget, std::move(selection)), m_trackName(std::move(trackName)),
      m_showsTrackParameters(showsTrackParameters) {}

void CocoaTrackHeaderWidget::draw(QPainter& painter) const {
    QRect const bounds = view()->rect();
    // The gradient is made once, with the colours the table had at the first drawing.
    if (!m_gradient) {
        m_gradient = std::make_unique<QLinearGradient>(0.0, 0.0, 0.0, 1.0);
        m_gradient->setCoordinateMode(QGradient::ObjectMode);
        m_gradient->setColorAt(0.0, colorWithVtMediaLibColor(EditorColorManager::trackHeaderTopColor()));
        m_gradient->setColorAt(1.0, colorWithVtMediaLibColor(EditorColorManager::trackHeaderBottomColor()));
    }
    painter.fillRect(bounds, *m_gradient);
    painter.fillRect(QRect(bounds.width() - 1, 0, 1, bounds.height()), Qt::black);
    painter.setPen(PlainLook::clipName);
    painter.drawText(bounds.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(m_trackName));
    if (isSelected())
        PlainLook::outline(painter, bounds, PlainLook::selectionOutline);
}

} // namespace VtEditor
