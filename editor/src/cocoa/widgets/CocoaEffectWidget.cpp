#include "editor/cocoa/widgets/CocoaEffectWidget.h"

#include "editor/cocoa/widgets/PlainLook.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "medialib/effects/Effect.h"

#include <QPainter>

namespace VtEditor {

template <typename T>
CocoaEffectWidget<T>::CocoaEffectWidget(Rect const& geometry, Widget* parent, std::shared_ptr<T const> object)
    : CocoaSubWidget(parent), EffectBarKind<T>::type(std::move(object)) {
    CocoaSubWidget::setGeometry(geometry);
}

template <typename T> CocoaEffectWidget<T>::~CocoaEffectWidget() = default;

template <typename T> void CocoaEffectWidget<T>::drawSubWidget(QPainter& painter, Rect const&) {
    Rect const g = CocoaSubWidget::geometry();
    QRect const bar(static_cast<int>(g.x()), static_cast<int>(g.y()), static_cast<int>(g.width()),
                    static_cast<int>(g.height()));
    bool const clipSpeed = std::is_same_v<T, ClipSpeedEffect>;
    painter.fillRect(bar, clipSpeed ? PlainLook::clipSpeedBar : PlainLook::effectBar);
    painter.setPen(PlainLook::effectBarName);
    painter.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(this->name()));
    if (this->isSelected())
        PlainLook::outline(painter, bar, PlainLook::selectionOutline);
}

template class CocoaEffectWidget<VtMediaLib::Effect>;
template class CocoaEffectWidget<ClipSpeedEffect>;

} // namespace VtEditor
