// The Qt half of the marker of where a drop will land: a blue rounded frame (radius 8, 3 points
// wide) along its bounds. Made by the widget factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/DropZoneWidget.h"

namespace VtEditor {

class CocoaDropZoneWidget : public CocoaWidget, public DropZoneWidget {
public:
    CocoaDropZoneWidget(Rect const& geometry, Widget* parent);
};

} // namespace VtEditor
