// The Qt halves of an animation's arrow and of the line drawn between a clip's arrows, as
// sub-widgets over the clip in the plain look: the arrow a bar with a head at its right end (its
// grip, `hitTail`, is the last `gripWidth` pixels, the rest of the arrow `hitHead`), outlined while
// selected; the line a thin rule across the middle, brighter while highlighted. The core kinds do
// the rest. Main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaSubWidget.h"
#include "editor/core/widgets/ActionLineWidget.h"
#include "editor/core/widgets/ActionWidget.h"

namespace VtEditor {

class CocoaActionWidget : public CocoaSubWidget, public ActionWidget {
public:
    static constexpr double gripWidth = 8.0;

    CocoaActionWidget(Rect const& geometry, Widget* parent, ActionPtr action);
    ~CocoaActionWidget() override;

    bool hitTail(Point const& point) const override;
    bool hitHead(Point const& point) const override;
    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

class CocoaActionLineWidget : public CocoaSubWidget, public ActionLineWidget {
public:
    CocoaActionLineWidget(Rect const& geometry, Widget* parent);
    ~CocoaActionLineWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

} // namespace VtEditor
