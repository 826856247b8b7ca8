// The Qt half of a marker rail (a clip's rail along its top edge, or the marker band's own rail):
// the rail's background colour, its "TOCPattern" texture when the core asks for it and its outline.
// Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

class QPainter;

namespace VtEditor {

class CocoaTOCMarkerRailWidget : public CocoaWidget, public TOCMarkerRailWidget {
public:
    CocoaTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                             std::shared_ptr<VtMediaLib::Media const> clip);

    // The rail's look over a view's rectangle.
    static void drawRail(QPainter& painter, QRectF const& bounds, TOCMarkerRailWidget const& rail);
};

} // namespace VtEditor
