// The Qt half of an effect drawer's bars: the bar of one effect and the bar of the clip's speed,
// drawn as sub-widgets over the clip in the plain look (a filled bar with the effect's name, outlined
// while selected). The core kind does the rest. Main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaSubWidget.h"
#include "editor/core/widgets/EffectWidget.h"

namespace VtEditor {

// The core kind of the bar that shows T.
template <typename T> struct EffectBarKind;
template <> struct EffectBarKind<VtMediaLib::Effect> { using type = EffectWidgetBase; };
template <> struct EffectBarKind<ClipSpeedEffect> { using type = ClipSpeedWidget; };

template <typename T> class CocoaEffectWidget : public CocoaSubWidget, public EffectBarKind<T>::type {
public:
    CocoaEffectWidget(Rect const& geometry, Widget* parent, std::shared_ptr<T const> object);
    ~CocoaEffectWidget() override;

    void drawSubWidget(QPainter& painter, Rect const& dirty) override;
};

extern template class CocoaEffectWidget<VtMediaLib::Effect>;
extern template class CocoaEffectWidget<ClipSpeedEffect>;

} // namespace VtEditor
