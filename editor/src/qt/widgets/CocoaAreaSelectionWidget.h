// The Qt half of a range or area selection: its rectangle filled with the "RegionSelectionImage"
// pattern while the region shows, outlined with a white dashed line (4 on, 4 off) while selecting,
// or in white at 20 % opacity while only shown; nothing with neither. Made by the widget factory;
// main thread only.
#pragma once

#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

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
