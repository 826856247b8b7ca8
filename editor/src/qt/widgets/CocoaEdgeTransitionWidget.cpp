/*
 * Paints the glossy bar over a clip's edge transition and the brackets at a clip's ends. Both bar
 * classes hand themselves to drawEdgeTransition(), which takes place and size from the sub-widget
 * half and the selected state from the core half, then stacks its layers. The constructors must
 * set the blur stops before the first drawing, because a QGradient with no stops runs from black
 * to white. The decoration is separate from the bars and keeps its own rectangle.
 */
#include "editor/qt/widgets/CocoaEdgeTransitionWidget.h"

#include "actionlib/EdgeTransition.h"

#include <QPainter>
#include <QPainterPath>

namespace VtEditor {

namespace {

QGradientStops edgeStops(std::initializer_list<std::tuple<double, int, int, int>> stops) {
    QGradientStops result;
    for (auto const& [at, red, green, blue] : stops)
        result.append({at, QColor(red, green, blue)});
    return result;
}

// Built at the first call and shared by later ones. The stops at 0.5 and 0.51 put a hard break
// across the middle: on a bar 100 high the tone jumps between 50 and 51.
QGradientStops const& normalEdgeStops() {
    static QGradientStops const s_stops = edgeStops({{0.01, 253, 253, 253},
                                                     {0.02, 235, 252, 251},
                                                     {0.5, 138, 189, 186},
                                                     {0.51, 55, 174, 164},
                                                     {0.99, 8, 172, 159},
                                                     {1.0, 6, 67, 62}});
    return s_stops;
}

QGradientStops const& selectedEdgeStops() {
    static QGradientStops const s_stops =
        edgeStops({{0.01, 255, 255, 235}, {0.5, 249, 247, 74}, {0.51, 227, 229, 44}, {1.0, 240, 242, 15}});
    return s_stops;
}

QColor blackWithAlpha(double alpha) {
    QColor colour(Qt::black);
    colour.setAlphaF(alpha);
    return colour;
}

// A bar wider than a pixel has rounded corners; a narrower one is a plain one-pixel column.
QPainterPath edgeBody(QRectF const& r) {
    QPainterPath path;
    // The same limit as narrow in drawEdgeTransition(); both must change together, or a rounded
    // body would be drawn without antialiasing.
    if (r.width() > 1.0)
        path.addRoundedRect(r, 4.0, 4.0);
    else
        path.addRect(QRectF(r.x(), r.y(), 1.0, r.height()));
    return path;
}

QLinearGradient verticalGradient(QRectF const& r, QGradientStops const& stops) {
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setStops(stops);
    return gradient;
}

} // namespace

void CocoaEdgeTransitionWidget::drawEdgeTransition(QPainter& painter, EdgeTransitionWidget const& widget) {
    Rect const g = CocoaSubWidget::geometry();
    QRectF const r(g.x(), g.y(), g.width(), g.height());
    bool const narrow = r.width() <= 1.0;
    QPainterPath const body = edgeBody(r);
    bool const selected = widget.isSelected() || widget.isHighlighted();
    painter.save();
    // Without antialiasing a column at a fractional x fills one pixel column instead of tinting
    // two.
    painter.setRenderHint(QPainter::Antialiasing, !narrow);
    painter.fillPath(body, verticalGradient(r, selected ? selectedEdgeStops() : normalEdgeStops()));
    // Location 0 at the right end, 1 at the left.
    QLinearGradient blur(QPointF(r.right(), 0.0), QPointF(r.left(), 0.0));
    // On a bar from x 0 to 100 with the left side's stops, alpha is 0.2 from 100 down to 90
    // (before the first stop its colour is held), 0.475 at 45 and 0.75 at 0.
    blur.setStops(m_blurStops);
    painter.fillPath(body, blur);
    // The shine covers the upper two thirds, 20 of a bar 30 high, and falls from alpha 102 (0.4)
    // to nothing, so its lower end leaves no visible edge.
    QRectF const glossRect(r.x(), r.y(), r.width(), 2.0 * r.height() / 3.0);
    QLinearGradient gloss(glossRect.topLeft(), glossRect.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 102));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(edgeBody(glossRect), gloss);
    QColor outline(37, 37, 37);
    outline.setAlphaF(0.7);
    if (narrow) {
        // A stroke around one column covers that column.
        painter.fillPath(body, outline);
    } else {
        painter.setPen(QPen(outline, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(body);
    }
    painter.restore();
}

CocoaLeftEdgeTransitionWidget::CocoaLeftEdgeTransitionWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition)
    : CocoaEdgeTransitionWidget(parent), LeftEdgeTransitionWidget(std::move(transition)) {
    CocoaSubWidget::setGeometry(geometry);
    // Darkest at the left end, the clip's start.
    setHorizontalBlurGradient({{0.1, blackWithAlpha(0.2)}, {1.0, blackWithAlpha(0.75)}});
}

CocoaLeftEdgeTransitionWidget::~CocoaLeftEdgeTransitionWidget() = default;

// The dirty area is ignored: the whole bar is painted each time.
void CocoaLeftEdgeTransitionWidget::drawSubWidget(QPainter& painter, Rect const&) {
    drawEdgeTransition(painter, *this);
}

CocoaRightEdgeTransitionWidget::CocoaRightEdgeTransitionWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition)
    : CocoaEdgeTransitionWidget(parent), RightEdgeTransitionWidget(std::move(transition)) {
    CocoaSubWidget::setGeometry(geometry);
    // Darkest at the right end, the clip's end.
    setHorizontalBlurGradient({{0.1, blackWithAlpha(0.75)}, {1.0, blackWithAlpha(0.2)}});
}

CocoaRightEdgeTransitionWidget::~CocoaRightEdgeTransitionWidget() = default;

void CocoaRightEdgeTransitionWidget::drawSubWidget(QPainter& painter, Rect const&) {
    drawEdgeTransition(painter, *this);
}

CocoaEdgeTransitionDecoration::CocoaEdgeTransitionDecoration(VtMediaLib::Color const& color,
                                                             VtMediaLib::Color const&, int, Rect const& rect,
                                                             double, double, double, double)
    : CocoaDecoration(Rect(0, 0, 0, 0)), m_color(color),
      m_highlight(static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                  static_cast<float>(rect.width()), static_cast<float>(rect.height())) {}

void CocoaEdgeTransitionDecoration::draw(QPainter& painter, QRectF const& bounds) {
    QColor const colour = qtColor(m_color);
    double const x = m_highlight.x();
    double const w = m_highlight.width();
    double const H = bounds.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(m_highlight, 8.0, 8.0);
    // The whole frame is stroked, but the clip lets through just two strips 8 wide: for x 10 and
    // width 200, 10 to 18 and 202 to 210. What remains is a bracket at each end.
    QPainterPath ends;
    ends.addRoundedRect(QRectF(x, m_highlight.y(), 8.0, m_highlight.height()), 5.0, 9.0);
    ends.addRoundedRect(QRectF(x + w - 8.0, m_highlight.y(), 8.0, m_highlight.height()), 5.0, 9.0);
    painter.setClipPath(ends);
    painter.setPen(QPen(colour, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    // Ends the clip to the strips; the lines below reach past them and would be cut off.
    painter.restore();
    painter.save();
    QColor faded = colour;
    faded.setAlpha(0);
    double const third = w / 3.0;
    for (double y : {0.0, H - 1.0}) {
        // With x 10 and width 90, the left line runs from 14 to 44 and the right one from 96 back
        // to 66, leaving the middle bare.
        QRectF const fromLeft(x + 4.0, y, third, 1.0);
        QLinearGradient leftLine(fromLeft.topLeft(), fromLeft.topRight());
        leftLine.setColorAt(0.0, colour);
        leftLine.setColorAt(1.0, faded);
        painter.fillRect(fromLeft, leftLine);
        QRectF const fromRight(x + w - third - 4.0, y, third, 1.0);
        QLinearGradient rightLine(fromRight.topRight(), fromRight.topLeft());
        rightLine.setColorAt(0.0, colour);
        rightLine.setColorAt(1.0, faded);
        painter.fillRect(fromRight, rightLine);
    }
    painter.restore();
}

} // namespace VtEditor
