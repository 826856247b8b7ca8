// The Qt halves of the widgets over a clip's edge transitions, as sub-widgets in the plain look: a
// light veil over the transition's part of the clip, outlined while selected or highlighted. The
// core kinds do the rest. Main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaSubWidget.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"

namespace VtEditor {

class CocoaLeftEdgeTransitionWidget : public CocoaSubWidget, public LeftEdgeTransitionWidget {
public:
    CocoaLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                  std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition);
    ~CocoaLeftEdgeTransitionWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

class CocoaRightEdgeTransitionWidget : public CocoaSubWidget, public RightEdgeTransitionWidget {
public:
    CocoaRightEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                   std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition);
    ~CocoaRightEdgeTransitionWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

} // namespace VtEditor
