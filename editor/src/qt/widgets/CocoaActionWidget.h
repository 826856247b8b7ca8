// The Qt halves of an animation's arrow and of the line drawn between a clip's arrows, as
// sub-widgets drawn in the clip's view. The arrow is a tail image stretched from the animation's
// start into a head image at its end, with a white start dot and a keyframe dot at the end; its
// images follow its kind (picture or sound animation) and its selection. The head image sets the
// arrow's least width and its end (`hitTail`), the head's width at the right; the rest of the arrow
// (`hitHead`) is only what is drawn there, the tail and the start dot, so that a press on the clip
// beside the tail reaches the clip. The line is a dark red rule with optional round grippers at its ends.
// The core kinds do the rest. Main thread only.
#pragma once

#include "editor/core/widgets/ActionLineWidget.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/qt/widgets/CocoaSubWidget.h"

#include <QSizeF>

namespace VtEditor {

class CocoaActionWidget : public CocoaSubWidget, public ActionWidget {
public:
    CocoaActionWidget(Rect const& geometry, Widget* parent, ActionPtr action);
    ~CocoaActionWidget() override;

    // Never narrower than the head image.
    void setGeometry(Rect const& rect) override;
    // The geometry with 8 more pixels on the right, which the drawing may touch.
    Rect visualGeometry() const override;
    bool hitTail(Point const& point) const override;
    bool hitHead(Point const& point) const override;
    void drawSubWidget(QPainter& painter, Rect const& dirty) override;

    // The size of the unselected picture arrow's head, which every arrow measures by.
    static QSizeF headSize();

private:
    bool inHeadBand(Point const& point) const;
    bool onTailOrStartDot(Point const& point) const;
};

class CocoaActionLineWidget : public CocoaSubWidget, public ActionLineWidget {
public:
    CocoaActionLineWidget(Rect const& geometry, Widget* parent);
    ~CocoaActionLineWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

} // namespace VtEditor
