// The Qt half of the timeline's range selection: while the region is shown it is filled with the
// "RegionSelectionImage" pattern; while selecting it is outlined by a dashed white line, otherwise
// a shown region by a faint solid one. Nothing is drawn with neither. Made by the widget factory;
// main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/AreaSelectionWidget.h"

class QPainter;

namespace VtEditor {

class CocoaAreaSelectionWidget : public CocoaWidget, public AreaSelectionWidget {
public:
    CocoaAreaSelectionWidget(Rect const& geometry, Widget* parent);

    bool selectionMode() const override { return m_selectionMode; }
    void setSelectionMode(bool on) override;
    void setShowRegion(bool show) override;

private:
    void draw(QPainter& painter) const;

    bool m_selectionMode = false;
    bool m_showsRegion = false;
};

} // namespace VtEditor
