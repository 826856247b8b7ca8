// The Qt half of one marker on a marker rail: a diamond centred in the widget, turquoise for a
// clip's marker and green for the timeline's, at the marker's opacity, drawn only inside the clip
// rectangle the marker controller gives (its parent's coordinates; zero width: no limit). Made by
// the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/TOCMarkerWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QRectF>

class QPainter;

namespace VtEditor {

class CocoaTOCMarkerWidget : public CocoaWidget, public TOCMarkerWidget {
public:
    CocoaTOCMarkerWidget(Rect const& geometry, Widget* parent, KeyFramePtr keyFrame);

    void setClipRect(Rect const& rect) override;
    QRectF const& clipRect() const { return m_clipRect; }

private:
    void draw(QPainter& painter);

    QRectF m_clipRect;
};

} // namespace VtEditor
