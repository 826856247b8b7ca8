// The Qt half of a highlightable point: a round handle drawn inside its parent's view, with a
// red ring while highlighted. The base of the control-point widgets the factory makes. Main thread
// only.
#pragma once

#include "editor/core/widgets/HighlightablePointWidget.h"
#include "editor/qt/widgets/CocoaSubWidget.h"

namespace VtEditor {

class CocoaHighlightablePointWidget : public CocoaSubWidget, public virtual HighlightablePointWidget {
public:
    CocoaHighlightablePointWidget(Rect const& geometry, Widget* parent);
    ~CocoaHighlightablePointWidget() override;

    // Redraws with or without the ring.
    void setHighlighted(bool highlighted) override;
    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

} // namespace VtEditor
