// The Qt halves of the widgets over a clip's edge transitions, as sub-widgets drawn in the clip's
// view: a small glossy bar (a teal gradient, yellow while selected or highlighted) darkened towards
// the clip's own edge, and the decoration that brackets both ends of a clip while an edge transition
// is dragged over it. The core kinds do the rest. Main thread only.
#pragma once

#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/qt/widgets/CocoaSubWidget.h"
#include "editor/qt/widgets/decorations/CocoaDecoration.h"
#include "medialib/datatypes/Color.h"

#include <QLinearGradient>

namespace VtEditor {

// What both sides share: the bar's drawing, with the darkening of the side.
class CocoaEdgeTransitionWidget : public CocoaSubWidget {
public:
    explicit CocoaEdgeTransitionWidget(Widget* parent) : CocoaSubWidget(parent) {}

    // Stops at 0.1 and 1.0, laid from the bar's right end (0) to its left end (1).
    void setHorizontalBlurGradient(QGradientStops const& stops) { m_blurStops = stops; }
    QGradientStops const& horizontalBlurGradient() const { return m_blurStops; }

protected:
    void drawEdgeTransition(QPainter& painter, EdgeTransitionWidget const& widget);

private:
    QGradientStops m_blurStops;
};

class CocoaLeftEdgeTransitionWidget : public CocoaEdgeTransitionWidget, public LeftEdgeTransitionWidget {
public:
    CocoaLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                  std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition);
    ~CocoaLeftEdgeTransitionWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

class CocoaRightEdgeTransitionWidget : public CocoaEdgeTransitionWidget, public RightEdgeTransitionWidget {
public:
    CocoaRightEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                   std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition);
    ~CocoaRightEdgeTransitionWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

// Brackets of 3-pixel lines at both ends of the stored rectangle, and lines along the top and the
// bottom of the view that fade from each end towards the middle. The second colour, the integer and
// the four numbers the clip widget passes take no part in drawing.
class CocoaEdgeTransitionDecoration : public CocoaDecoration {
public:
    CocoaEdgeTransitionDecoration(VtMediaLib::Color const& color, VtMediaLib::Color const& secondColor,
                                  int rings, Rect const& rect, double a, double b, double c, double d);

    void draw(QPainter& painter, QRectF const& bounds) override;

private:
    VtMediaLib::Color m_color;
    QRectF m_highlight;
};

} // namespace VtEditor
