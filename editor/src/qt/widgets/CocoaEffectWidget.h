// The Qt half of an effect drawer's bars, drawn as sub-widgets in the clip's view: the bar of one
// effect (its kind's images, the name, trim grippers at the ends that lie inside the clip, and on a
// click effect over a screen recording a mark at every recorded click it reacts to) and the bar of
// the clip's speed (always with its caps, no grippers, no marks). Selected bars take the selected
// images. The core kind does the rest. Main thread only.
#pragma once

#include "editor/core/widgets/EffectWidget.h"
#include "editor/qt/widgets/CocoaEffectDrawUtil.h"
#include "editor/qt/widgets/CocoaSubWidget.h"

#include <QRectF>

namespace VtEditor {

// The core kind of the bar that shows T.
template <typename T> struct EffectBarKind;
template <> struct EffectBarKind<VtMediaLib::Effect> { using type = EffectWidgetBase; };
template <> struct EffectBarKind<ClipSpeedEffect> { using type = ClipSpeedWidget; };

template <typename T> class CocoaEffectWidget : public CocoaSubWidget, public EffectBarKind<T>::type {
public:
    CocoaEffectWidget(Rect const& geometry, Widget* parent, std::shared_ptr<T const> object,
                      std::shared_ptr<EffectImageSet const> images);
    ~CocoaEffectWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
    // What a bar draws over itself, given the dirty rectangle in the clip view's coordinates and the
    // pixels a tick takes: the click marks of a click effect; nothing on the clip speed's bar.
    void drawAdditions(QPainter& painter, Rect const& dirty, double pixelsPerTick);

    // The visible part in the parent view's coordinates, at least 4 wide.
    QRectF visibleBarRect() const;
    // What the bar hides: the left gripper of an effect that starts before its clip, the right one
    // of an effect that runs past the clip's end or to it.
    bool hidesLeftGripper() const;
    bool hidesRightGripper() const;

private:
    std::shared_ptr<EffectImageSet const> m_images;
};

// Each bar draws in its own way.
template <> void CocoaEffectWidget<VtMediaLib::Effect>::drawSubWidget(QPainter& painter, Rect const& dirty);
template <> void CocoaEffectWidget<ClipSpeedEffect>::drawSubWidget(QPainter& painter, Rect const& dirty);
template <>
void CocoaEffectWidget<VtMediaLib::Effect>::drawAdditions(QPainter& painter, Rect const& dirty,
                                                          double pixelsPerTick);
template <>
void CocoaEffectWidget<ClipSpeedEffect>::drawAdditions(QPainter& painter, Rect const& dirty,
                                                       double pixelsPerTick);

extern template class CocoaEffectWidget<VtMediaLib::Effect>;
extern template class CocoaEffectWidget<ClipSpeedEffect>;

} // namespace VtEditor
