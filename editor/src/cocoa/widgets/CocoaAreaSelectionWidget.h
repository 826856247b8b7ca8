// The Qt half of the timeline's range selection: in the plain look a translucent band over the
// selected range while the region is shown, nothing otherwise. Made by the widget factory; main
// thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/AreaSelectionWidget.h"

namespace VtEditor {

class CocoaAreaSelectionWidget : public CocoaWidget, public AreaSelectionWidget {
public:
    CocoaAreaSelectionWidget(Rect const& geometry, Widget* parent);

    bool selectionMode() const override { return m_selectionMode; }
    void setSelectionMode(bool on) override;
    void setShowRegion(bool show) override;

private:
    bool m_selectionMode = false;
    bool m_showsRegion = false;
};

} // namespace VtEditor
