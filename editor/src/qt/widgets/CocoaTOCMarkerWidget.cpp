#include "editor/qt/widgets/CocoaTOCMarkerWidget.h"

#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/CocoaPlainView.h"

#include <QEvent>
#include <QPainter>

namespace VtEditor {

namespace {

// A marker draws its diamond image and asks nothing of Qt's style, so its view takes Qt's polish as
// done without handing itself to the style. On a clip's marker rail it stands under the tracks' scroll
// area, whose style sheet every view there inherits: the style would match the sheet's rules against
// each of the thousand markers of a long timeline as the rail opens, and has nothing to set on them.
class MarkerView : public CocoaPlainView {
public:
    // A marker takes a press in an inactive window too.
    MarkerView(QRect const& frame, Drawing drawing) : CocoaPlainView(frame, std::move(drawing)) {
        setAlwaysAcceptsFirstMouse(true);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            setAttribute(Qt::WA_WState_Polished);
            return true;
        }
        return CocoaPlainView::event(event);
    }
};

} // namespace

CocoaTOCMarkerWidget::CocoaTOCMarkerWidget(Rect const& geometry, Widget* parent, KeyFramePtr keyFrame)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new MarkerView(frame, [this](QPainter& painter) { draw(painter); });
                  }),
      TOCMarkerWidget(std::move(keyFrame)) {}

void CocoaTOCMarkerWidget::setClipRect(Rect const& rect) {
    m_clipRect = MakeNSRectFromRect(rect);
    if (view())
        view()->update();
}

void CocoaTOCMarkerWidget::draw(QPainter& painter) {
    QWidget* const marker = view();
    QImage const& diamond = namedImage(isMediaTOCMarker() ? "TurquoiseDiamond" : "GreenDiamond");
    if (!marker || diamond.isNull())
        return;
    painter.save();
    if (m_clipRect.width() != 0)
        painter.setClipRect(m_clipRect.translated(-QPointF(marker->pos())), Qt::IntersectClip);
    painter.setOpacity(TOCMarkerWidget::opacity());
    QPointF const origin((marker->width() - diamond.width()) / 2.0,
                         (marker->height() - diamond.height()) / 2.0);
    painter.drawImage(origin, diamond);
    painter.restore();
}

} // namespace VtEditor
