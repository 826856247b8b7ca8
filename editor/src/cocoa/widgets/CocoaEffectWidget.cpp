/*
 * Draws effect bars from image parts: a left cap, a repeated middle and a right cap. The template
 * holds what both bars share, namely the images, the visible rectangle and the tests for hiding a
 * gripper, while drawSubWidget is specialised for each kind. Drawing takes place in the parent's
 * coordinates, so rectangles are mapped there first.
 */
#include "editor/cocoa/widgets/CocoaEffectWidget.h"

#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"

#include <QPainter>
#include <algorithm>

namespace VtEditor {

namespace {

// The clip widget the bar lies in.
MediaWidget const* clipWidgetOf(Widget const* widget) {
    // The search starts at the parent, so the widget itself is not considered.
    for (Widget const* up = widget ? widget->parent() : nullptr; up; up = up->parent())
        if (auto const* clip = dynamic_cast<MediaWidget const*>(up))
            return clip;
    return nullptr;
}

} // namespace

// A null image set is replaced by an empty one, so drawing can dereference m_images without a
// test.
template <typename T>
CocoaEffectWidget<T>::CocoaEffectWidget(Rect const& geometry, Widget* parent, std::shared_ptr<T const> object,
                                        std::shared_ptr<EffectImageSet const> images)
    : CocoaSubWidget(parent), EffectBarKind<T>::type(std::move(object)),
      m_images(images ? std::move(images) : std::make_shared<EffectImageSet const>()) {
    CocoaSubWidget::setGeometry(geometry);
}

template <typename T> CocoaEffectWidget<T>::~CocoaEffectWidget() = default;

// The visible part, moved from the bar's own coordinates to the parent's. Its width is at least 4,
// so a bar with 1 left in view still gets a rectangle 4 wide.
template <typename T> QRectF CocoaEffectWidget<T>::visibleBarRect() const {
    Rect const visible = CocoaSubWidget::visibleRect();
    Point const origin = CocoaSubWidget::mapToParent(visible.topLeft());
    return QRectF(origin.x(), origin.y(), std::max(4.0, visible.width()), visible.height());
}

// True when the effect starts before the clip does.
template <typename T> bool CocoaEffectWidget<T>::hidesLeftGripper() const {
    return this->effectRange().start() < 0;
}

// A negative parameter duration hides the gripper whatever the clip. Otherwise the effect must end
// past the clip's length: in a clip of 10, an end of 12 hides it and an end of 10 does not.
// Without a clip widget or its media it stays shown.
template <typename T> bool CocoaEffectWidget<T>::hidesRightGripper() const {
    if (this->effectParameterRange().duration() < VtMediaLib::RationalTime(0))
        return true;
    MediaWidget const* clip = clipWidgetOf(this);
    return clip && clip->media() && this->effectRange().end() > clip->media()->trackRange().duration();
}

template <> void CocoaEffectWidget<VtMediaLib::Effect>::drawSubWidget(QPainter& painter, Rect const&) {
    QRectF const vr = visibleBarRect();
    bool const selected = isSelected();
    // While selected, all three parts come from the shared selected set, not the bar's own.
    EffectImageSet const& images = selected ? *CocoaEffectDrawUtil::colorsForSelectedEffect() : *m_images;
    CocoaEffectDrawUtil::drawEffect(
        painter, vr, CocoaSubWidget::geometry(), name(), selected, hidesLeftGripper(), hidesRightGripper(),
        CocoaEffectDrawUtil::image(images, "left"), CocoaEffectDrawUtil::image(images, "repeat"),
        CocoaEffectDrawUtil::image(images, "right"));
}

// Always the whole bar with its caps; the name 26 in while the bar's visible part starts at or left
// of the clip view's left edge.
template <> void CocoaEffectWidget<ClipSpeedEffect>::drawSubWidget(QPainter& painter, Rect const&) {
    QRectF const vr = visibleBarRect();
    bool const selected = isSelected();
    EffectImageSet const& own = *m_images;
    // Unlike an ordinary effect, the caps come from the bar's own set even while selected; only
    // the middle is taken from the shared one.
    QImage const& start = CocoaEffectDrawUtil::image(own, selected ? "left_selected" : "left");
    QImage const& end = CocoaEffectDrawUtil::image(own, selected ? "right_selected" : "right");
    QImage const& centre =
        selected ? CocoaEffectDrawUtil::image(*CocoaEffectDrawUtil::colorsForSelectedEffect(), "repeat")
                 : CocoaEffectDrawUtil::image(own, "repeat");
    Rect const g = CocoaSubWidget::geometry();
    double const h = CocoaEffectDrawUtil::barHeight(vr, start);
    CocoaEffectDrawUtil::drawThreePart(painter, QRectF(g.x(), g.y(), g.width(), h), start, centre, end);
    // The name follows the visible part: at x 5 it is inset by 8, at x 0 by 26.
    CocoaEffectDrawUtil::drawEffectName(painter, vr, vr.x() > 0 ? 8 : 26, 3, name(), selected);
}

// The member definitions are in this file, so each bar type needs its instantiation here, after
// the specialisations above.
template class CocoaEffectWidget<VtMediaLib::Effect>;
template class CocoaEffectWidget<ClipSpeedEffect>;

} // namespace VtEditor
