// The Qt half of the playhead handle on the ruler: a plain red fill. Made by the widget factory;
// main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"

namespace VtEditor {

class CocoaPlayheadWidget : public CocoaWidget, public PlayheadWidget {
public:
    CocoaPlayheadWidget(Rect const& geometry, Widget* parent);
};

} // namespace VtEditor
