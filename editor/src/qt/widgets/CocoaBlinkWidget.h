// The Qt half of a blink widget: a yellow rounded frame inside the view's bounds, drawn at an
// opacity that rises from 0 to 1 in a second and falls back, three times, when it blinks, and is 0
// before, after and once stopped. Made by the widget factory at (0, 0, 0, 0); main thread only.
#pragma once

#include "editor/core/widgets/BlinkWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QVariantAnimation>

namespace VtEditor {

class CocoaBlinkView : public CocoaWidgetView {
public:
    explicit CocoaBlinkView(QRect const& frame);

    void blink(bool on);
    // The opacity the frame is drawn at now.
    double frameOpacity() const { return m_opacity; }
    QVariantAnimation& blinkAnimation() { return m_animation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation m_animation;
    double m_opacity = 0.0;
};

class CocoaBlinkWidget : public CocoaWidget, public BlinkWidget {
public:
    explicit CocoaBlinkWidget(Widget* parent);

    void blink(bool on) override;
    CocoaBlinkView* blinkView() const;
};

} // namespace VtEditor
