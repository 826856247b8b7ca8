// The Qt half of a clip's marker rail along its top edge: in the plain look a thin darker strip
// while the rail has room. Made by the widget factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"

namespace VtEditor {

class CocoaTOCMarkerRailWidget : public CocoaWidget, public TOCMarkerRailWidget {
public:
    CocoaTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                             std::shared_ptr<VtMediaLib::Media const> clip);
};

} // namespace VtEditor
