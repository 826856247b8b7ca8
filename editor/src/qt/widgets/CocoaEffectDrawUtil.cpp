/*
 * Draws an effect bar in layers: the bar images over the visible part, then the name, then the
 * grippers on top. drawEffect() runs the whole sequence, while drawThreePart(), barHeight() and
 * drawEffectName() can also be called alone by a bar with another layout. The bar and the name
 * follow the visible rectangle, but the grippers follow the full geometry, so they stay at the
 * effect's real ends.
 */
#include "editor/qt/widgets/CocoaEffectDrawUtil.h"

#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPainter>
#include <cmath>

namespace VtEditor {

namespace {

constexpr int kEffectNameFontPixels = 10;

QFont const& effectNameFont() {
    static QFont const s_font = [] {
        QFont font;
        font.setPixelSize(kEffectNameFontPixels);
        return font;
    }();
    return s_font;
}

} // namespace

std::shared_ptr<EffectImageSet const> CocoaEffectDrawUtil::colorsForSelectedEffect() {
    static std::shared_ptr<EffectImageSet const> const s_set =
        std::make_shared<EffectImageSet const>(EffectImageSet{{"left", namedImage("SelectionLeftEdge")},
                                                              {"repeat", namedImage("SelectionRepeat")},
                                                              {"right", namedImage("SelectionRightEdge")}});
    return s_set;
}

// The result refers into the set or to a shared null image, so it must not be used after the set
// is gone.
QImage const& CocoaEffectDrawUtil::image(EffectImageSet const& set, std::string const& key) {
    static QImage const s_none;
    auto const found = set.find(key);
    return found == set.end() ? s_none : found->second;
}

// With a cap image 20 high, a visible height of 24 gives 20 and one of 25 gives 25.
double CocoaEffectDrawUtil::barHeight(QRectF const& visible, QImage const& left) {
    return visible.height() > left.height() + 4 ? visible.height() : left.height();
}

void CocoaEffectDrawUtil::drawThreePart(QPainter& painter, QRectF const& rect, QImage const& left,
                                        QImage const& repeat, QImage const& right) {
    painter.drawImage(QRectF(rect.x(), rect.y(), left.width(), rect.height()), left);
    painter.drawImage(QRectF(rect.right() - right.width(), rect.y(), right.width(), rect.height()), right);
    // The middle image is stretched over the gap, not tiled; when the caps fill or exceed the
    // width, nothing is left for it.
    QRectF const middle(rect.x() + left.width(), rect.y(), rect.width() - left.width() - right.width(),
                        rect.height());
    if (middle.width() > 0)
        painter.drawImage(middle, repeat);
}

void CocoaEffectDrawUtil::drawEffect(QPainter& painter, QRectF const& visible, Rect const& geometry,
                                     std::string const& name, bool selected, bool hideLeftGripper,
                                     bool hideRightGripper, QImage const& left, QImage const& repeat,
                                     QImage const& right) {
    double const h = barHeight(visible, left);
    QRectF const bar(visible.x(), visible.y(), visible.width(), h);
    if (visible.width() > left.width() + repeat.width() + right.width())
        drawThreePart(painter, bar, left, repeat, right);
    else
        painter.drawImage(bar, repeat);
    drawEffectName(painter, visible, 8, 1, name, selected);
    QImage const& gripper = namedImage("EffectDrawerGripper");
    if (gripper.isNull() || !(geometry.width() > 2.0 * gripper.width()))
        return;
    // Snapped to whole pixels.
    QPointF const p(std::trunc(geometry.x() + 0.5), std::trunc(geometry.y() + 2 + 0.5));
    if (!hideLeftGripper)
        painter.drawImage(QPointF(p.x() + 1, p.y()), gripper);
    if (!hideRightGripper) {
        // For x 10.6, width 100.4 and a gripper 7 wide, p.x is 11 and W is 100: the left gripper
        // starts at 12 and the right one at 102, ending 2 before the rounded end at 111.
        double const W = std::trunc(geometry.width() + 0.5);
        painter.drawImage(QPointF(p.x() + W - gripper.width() - 2, p.y()), gripper);
    }
}

void CocoaEffectDrawUtil::drawEffectName(QPainter& painter, QRectF const& rect, double dx, double dy,
                                         std::string const& name, bool selected) {
    QColor const text = selected ? QColor(43, 43, 43) : QColor(Qt::white);
    QColor const shadow = selected ? QColor(255, 255, 255, 128) : QColor(0, 0, 0, 191);
    // For an offset of 8 the box ends 1 short of the rectangle's right end; the clip cuts longer
    // names there.
    QRectF const box(rect.x() + dx, rect.y() + dy, rect.width() - 9, rect.height());
    if (box.width() <= 0)
        return;
    QString const label = QString::fromStdString(name);
    painter.save();
    painter.setFont(effectNameFont());
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(shadow);
    // The shadow goes first; the text then lies one pixel up and left of it, so the shadow shows
    // at its lower right.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
    painter.setPen(text);
    painter.drawText(box.translated(-1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
    painter.restore();
}

} // namespace VtEditor
