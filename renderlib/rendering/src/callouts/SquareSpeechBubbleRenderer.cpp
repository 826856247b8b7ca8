/*
 * Builds a rounded rectangle around the origin as a start point and eight outline pieces, corner
 * arcs alternating with edges, then plays them into the drawing tool as one closed path that is
 * filled and stroked. When the tail point lies outside, its angle seen from the origin picks the
 * side whose straight edge gives way to four lines out to the point and back. A piece starts at
 * the current point that the one before it left, so the order of the pieces is fixed. The plain
 * rectangle bypasses the pieces and goes to the tool as a single rect.
 */
#include "rendering/callouts/SquareSpeechBubbleRenderer.h"

#include "rendering/callouts/VectorNodeDrawTool.h"

#include <array>
#include <cmath>
#include <utility>

namespace VtRenderLib {

namespace {

// Both the arc radius and the distance by which a straight edge stops short of its corner; arcs
// and edges meet only while both take this value.
double const kCornerRadius = 20.0;
// Measured along the edge, to either side of the middle of the tail's base.
double const kHalfTailBase = 20.0;

// One piece of the outline after the start point.
class Element {
public:
    // Pieces are deleted through ElementPtr, so the destructor has to be virtual.
    virtual ~Element() = default;
    virtual void render(VectorNodeDrawTool& tool) const = 0;
};

using ElementPtr = std::unique_ptr<Element>;

class Line : public Element {
public:
    Line(double x, double y) : m_x(x), m_y(y) {}
    void render(VectorNodeDrawTool& tool) const override {
        tool.addLineToPoint(static_cast<float>(m_x), static_cast<float>(m_y));
    }

private:
    double m_x;
    double m_y;
};

class Arc : public Element {
public:
    Arc(double x1, double y1, double x2, double y2, double radius)
        : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_radius(radius) {}
    void render(VectorNodeDrawTool& tool) const override {
        // The current point already lies one radius before the corner (x1, y1), so the arc begins
        // right there and ends one radius behind it.
        tool.addArcToPoint(static_cast<float>(m_x1), static_cast<float>(m_y1), static_cast<float>(m_x2),
                           static_cast<float>(m_y2), static_cast<float>(m_radius));
    }

private:
    double m_x1;
    double m_y1;
    double m_x2;
    double m_y2;
    double m_radius;
};

// The tail: four lines in place of one straight edge.
class FourElement : public Element {
public:
    explicit FourElement(std::array<ElementPtr, 4> elements) : m_elements(std::move(elements)) {}
    void render(VectorNodeDrawTool& tool) const override {
        // Runs in array order; the fourth line ends where the plain edge would have ended, so the
        // following arc need not know whether a tail came before it.
        for (ElementPtr const& element : m_elements)
            element->render(tool);
    }

private:
    std::array<ElementPtr, 4> m_elements;
};

class RoundedRect {
public:
    // Corner, edge, corner, edge, ... from the top-left corner round to the left edge.
    RoundedRect(double startX, double startY, std::array<ElementPtr, 8> elements)
        : m_startX(startX), m_startY(startY), m_elements(std::move(elements)) {}
    void render(VectorNodeDrawTool& tool) const {
        tool.beginPath();
        tool.moveToPoint(static_cast<float>(m_startX), static_cast<float>(m_startY));
        for (ElementPtr const& element : m_elements)
            element->render(tool);
        tool.closePath();
        tool.fillStrokePath();
    }

private:
    double m_startX;
    double m_startY;
    std::array<ElementPtr, 8> m_elements;
};

class SquareSpeechBubble {
public:
    explicit SquareSpeechBubble(std::unique_ptr<RoundedRect> rect) : m_rect(std::move(rect)) {}
    void render(VectorNodeDrawTool& tool) const { m_rect->render(tool); }

private:
    std::unique_ptr<RoundedRect> m_rect;
};

// None equals no edge's side, so comparing against it leaves all four edges straight.
enum class Side { None, Top, Left, Right, Bottom };

ElementPtr line(double x, double y) {
    return std::make_unique<Line>(x, y);
}

// First base point a, tip p, second base point b, then the end e of the edge; a must be the base
// point that the outline reaches first.
ElementPtr tail(double ax, double ay, double px, double py, double bx, double by, double ex, double ey) {
    return std::make_unique<FourElement>(
        std::array<ElementPtr, 4>{line(ax, ay), line(px, py), line(bx, by), line(ex, ey)});
}

// The edge of that side, or the tail that replaces it.
ElementPtr edge(Side side, Side tailSide, double w, double h, double px, double py) {
    double const r = kCornerRadius;
    // The end of a plain edge is the start of the next arc. With w = 100 and h = 50 the top edge
    // ends at (80, 50), 20 before the corner (100, 50).
    if (side != tailSide) {
        switch (side) {
        case Side::Top:
            return line(w - r, h);
        case Side::Right:
            return line(w, r - h);
        case Side::Bottom:
            return line(r - w, -h);
        default:
            return line(-w, h - r);
        }
    }
    double const theta = std::atan2(py, px);
    double const tl = std::atan2(h, -w);
    double const tr = std::atan2(h, w);
    double const br = std::atan2(-h, w);
    double const bl = std::atan2(-h, -w);
    // Keeps the middle of the base 40 away from the corner, so that the base's outer end, 20
    // further on, just reaches the start of the corner arc.
    double const inset = r + kHalfTailBase;
    double const b = kHalfTailBase;
    switch (side) {
    case Side::Left: {
        // atan2 jumps from pi to -pi in the middle of this side, so the upper half is measured
        // from the top-left corner and the lower half from the bottom-left one. Both give 0.5 at
        // the jump, 0 at the top corner and 1 at the bottom corner.
        double const ratio = theta > 0 ? (theta - tl) / (2 * tr) : (theta - bl + 2 * tr) / (2 * tr);
        double const y = (h - inset) * (1 - 2 * ratio);
        return tail(-w, y - b, px, py, -w, y + b, -w, h - r);
    }
    case Side::Top: {
        // The tail slides along the edge with the angle. With w = 100, h = 50 and the point (0,
        // 100) the ratio is 0.5 and x is 0, so the lines go to (-20, 50), (0, 100), (20, 50) and
        // (80, 50).
        double const ratio = (theta - tr) / (tl - tr);
        double const x = (w - inset) * (1 - 2 * ratio);
        return tail(x - b, h, px, py, x + b, h, w - r, h);
    }
    case Side::Right: {
        double const ratio = (theta - br) / (tr - br);
        // The sign is turned round against the other sides because here the angle grows upwards,
        // from the bottom corner to the top one.
        double const y = (h - inset) * (2 * ratio - 1);
        return tail(w, y + b, px, py, w, y - b, w, r - h);
    }
    default: {
        double const ratio = (theta - br) / (bl - br);
        double const x = (w - inset) * (1 - 2 * ratio);
        return tail(x + b, -h, px, py, x - b, -h, r - w, -h);
    }
    }
}

Side tailSide(double w, double h, double px, double py) {
    double const theta = std::atan2(py, px);
    double const tl = std::atan2(h, -w);
    double const tr = std::atan2(h, w);
    double const br = std::atan2(-h, w);
    // The absolute value catches the upper and the lower half of the left side in one test. With w
    // = 100 and h = 50, tl is about 2.68; the point (-150, -10) has an angle of about -3.08 and so
    // belongs to the left.
    if (std::fabs(theta) > tl)
        return Side::Left;
    if (tr < theta && theta < tl)
        return Side::Top;
    if (br < theta && theta < tr)
        return Side::Right;
    return Side::Bottom;
}

std::unique_ptr<RoundedRect> roundedRect(double w, double h, Side withTail, double px, double py) {
    double const r = kCornerRadius;
    return std::make_unique<RoundedRect>(
        -w, h - r,
        std::array<ElementPtr, 8>{
            std::make_unique<Arc>(-w, h, r - w, h, r), edge(Side::Top, withTail, w, h, px, py),
            std::make_unique<Arc>(w, h, w, h - r, r), edge(Side::Right, withTail, w, h, px, py),
            std::make_unique<Arc>(w, -h, w - r, -h, r), edge(Side::Bottom, withTail, w, h, px, py),
            std::make_unique<Arc>(-w, -h, -w, r - h, r), edge(Side::Left, withTail, w, h, px, py)});
}

} // namespace

std::unique_ptr<SquareSpeechBubbleRenderer> SquareSpeechBubbleRenderer::create() {
    return std::make_unique<SquareSpeechBubbleRenderer>();
}

void SquareSpeechBubbleRenderer::render(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry,
                                        double px, double py) const {
    Side side = Side::None;
    // Reaching the half size on one axis is enough, and a point exactly on the edge counts as
    // outside.
    if (std::fabs(px - cx) >= rx || std::fabs(py - cy) >= ry)
        side = tailSide(rx, ry, px, py);
    SquareSpeechBubble(roundedRect(rx, ry, side, px, py)).render(tool);
}

void SquareSpeechBubbleRenderer::renderWithoutTail(VectorNodeDrawTool& tool, double cx, double cy, double rx,
                                                   double ry) const {
    tool.beginPath();
    tool.addRect(static_cast<float>(cx - rx), static_cast<float>(cy - ry), static_cast<float>(2 * rx),
                 static_cast<float>(2 * ry));
    tool.closePath();
    tool.fillStrokePath();
}

void SquareSpeechBubbleRenderer::renderRoundedWithoutTail(VectorNodeDrawTool& tool, double rx,
                                                          double ry) const {
    // The zeros are never read as a tail point, since with Side::None each edge returns before it
    // looks at them.
    roundedRect(rx, ry, Side::None, 0, 0)->render(tool);
}

} // namespace VtRenderLib
