// The Qt half of a drop-zone marker: a blue rounded frame, 3 pixels wide, just inside the view's
// bounds. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

namespace VtEditor {

class CocoaDropZoneWidget : public CocoaWidget, public DropZoneWidget {
public:
    CocoaDropZoneWidget(Rect const& geometry, Widget* parent);
};

} // namespace VtEditor
