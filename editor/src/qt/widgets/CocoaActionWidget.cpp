/*
 * Draws an action as an arrow, with a head at the right end, a stretched tail and a white dot at
 * the start, and tells which part a point hits. Painting and hit tests share headSize, tailRows
 * and kStartDot, so changing one of them moves both. Painting adds the widget's own position,
 * while the hit tests take points relative to its top left corner. The line widget is separate and
 * takes no mouse events.
 */
#include "editor/qt/widgets/CocoaActionWidget.h"

#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace VtEditor {

namespace {

// Selection wins over the kind of action: a selected arrow looks the same for picture and sound.
QImage const& arrowImage(bool selected, bool picture, char const* on, char const* off, char const* sound) {
    return namedImage(selected ? on : (picture ? off : sound));
}

constexpr double kStartDot = 5.0;

// The rows the tail is drawn in, on an arrow of that height: centred, 2 pixels up.
std::pair<double, double> tailRows(double height) {
    // For a tail image 10 high on an arrow 30 high this gives the rows 8 to 18; on an arrow lower
    // than the image, the tail is cut down to the arrow's height.
    double const th = std::min<double>(namedImage("AnimationTailOff").height(), height);
    double const top = (height - th) / 2.0 - 2.0;
    return {top, top + th};
}

} // namespace

CocoaActionWidget::CocoaActionWidget(Rect const& geometry, Widget* parent, ActionPtr action)
    : CocoaSubWidget(parent), ActionWidget(std::move(action)) {
    setGeometry(geometry);
    CocoaSubWidget::show();
    update();
}

CocoaActionWidget::~CocoaActionWidget() = default;

QSizeF CocoaActionWidget::headSize() {
    return QSizeF(namedImage("AnimationOffFront").size());
}

void CocoaActionWidget::setGeometry(Rect const& rect) {
    Rect widened = rect;
    // The left edge stays and the arrow grows to the right, so the head fits and the part before
    // it never gets a negative width.
    widened.setWidth(std::max(rect.width(), headSize().width()));
    CocoaSubWidget::setGeometry(widened);
}

Rect CocoaActionWidget::visualGeometry() const {
    Rect const g = CocoaSubWidget::geometry();
    // The keyframe dot is drawn from 5 pixels before the right end and may stick out; the extra 8
    // pixels make room for a dot up to 13 wide.
    return Rect(g.x(), g.y(), g.width() + 8.0, g.height());
}

// Presses within a pixel of the head image's top or bottom edge hit nothing.
bool CocoaActionWidget::inHeadBand(Point const& point) const {
    double const h = CocoaSubWidget::height();
    double const hh = headSize().height();
    // With a head 20 high in a widget 30 high, top is 5 and only points strictly between 6 and 24
    // count.
    double const top = (h - hh) / 2.0;
    return top + 1.0 < point.y() && point.y() < top + hh - 1.0;
}

// Covers the last stretch of the widget, as wide as the head image; hitHead covers what lies
// before it, so no point hits both.
bool CocoaActionWidget::hitTail(Point const& point) const {
    return inHeadBand(point) && point.x() >= CocoaSubWidget::width() - headSize().width();
}

bool CocoaActionWidget::onTailOrStartDot(Point const& point) const {
    double const h = CocoaSubWidget::height();
    auto const [top, bottom] = tailRows(h);
    if (top <= point.y() && point.y() < bottom)
        return true;
    // The dot adds to the tail rows where it reaches past them: in a widget 30 high it spans 12.5
    // to 17.5. Negative x is not excluded here; hitHead does that.
    double const dotTop = (h - kStartDot) / 2.0;
    return point.x() < kStartDot && dotTop <= point.y() && point.y() < dotTop + kStartDot;
}

bool CocoaActionWidget::hitHead(Point const& point) const {
    return point.x() >= 0.0 && point.x() < CocoaSubWidget::width() - headSize().width() &&
           onTailOrStartDot(point);
}

void CocoaActionWidget::drawSubWidget(QPainter& painter, Rect const&) {
    Rect const g = CocoaSubWidget::geometry();
    // The start is cut to a whole pixel, and the head and dots are placed from it too, so the
    // parts stay joined.
    double const rx = std::trunc(g.x());
    bool const selected = isSelected() || isHighlighted();
    bool const picture = actionType() == VisualActionType;
    QImage const& head =
        arrowImage(selected, picture, "AnimationOnFront", "AnimationOffFront", "AudioAnimationFront");
    QImage const& tail =
        arrowImage(selected, picture, "AnimationTailOn", "AnimationTailOff", "AudioAnimationTail");
    QImage const& dot = namedImage(isPointActive() ? "KeyframeOn" : "KeyframeOff");
    double const hw = head.width();
    double const hh = head.height();
    // Never narrower than half the head, even on a shorter arrow.
    double const dw = std::max(hw / 2.0, std::min(hw, g.width()));
    // On an arrow lower than the head image, the head is squeezed to the arrow's height, then
    // centred.
    double const dh = std::min(hh, g.height());
    double const headY = g.y() + (g.height() - dh) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rx + g.width() - dw, headY, dw, dh), head);
    painter.drawImage(QPointF(rx + g.width() - 5.0, headY + dh / 2.0 - dot.height() / 2.0), dot);
    auto const [tailTop, tailBottom] = tailRows(g.height());
    // Stretched from the start to 2 pixels into the head.
    painter.drawImage(QRectF(rx, g.y() + tailTop, g.width() - dw + 2.0, tailBottom - tailTop), tail);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Drawn last, so it lies over the tail, in the same place that onTailOrStartDot tests.
    painter.drawEllipse(QRectF(rx, g.y() + (g.height() - kStartDot) / 2.0, kStartDot, kStartDot));
    painter.restore();
}

CocoaActionLineWidget::CocoaActionLineWidget(Rect const& geometry, Widget* parent) : CocoaSubWidget(parent) {
    CocoaSubWidget::setGeometry(geometry);
    setIgnoresMouseEvents(true);
}

CocoaActionLineWidget::~CocoaActionLineWidget() = default;

// The highlight does not change the line.
void CocoaActionLineWidget::drawSubWidget(QPainter& painter, Rect const&) {
    Rect const g = CocoaSubWidget::geometry();
    QRectF const r(g.x(), g.y(), g.width(), g.height());
    QColor const red(102, 25, 23);
    painter.fillRect(r, red);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(red, 1.0));
    painter.setBrush(Qt::white);
    if (drawLeftGripper())
        painter.drawEllipse(QRectF(r.x() - 5.0, r.y() - 3.0, 8.0, 8.0));
    if (drawRightGripper())
        painter.drawEllipse(QRectF(r.x() + r.width() - 3.0, r.y() - 3.0, 8.0, 8.0));
    painter.restore();
}

} // namespace VtEditor
