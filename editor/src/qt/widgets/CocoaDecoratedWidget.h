// The Qt half of a decorated widget (the effect drawer under a clip, the track region's
// backgrounds, panel bars): its view paints the decorations in the order added, inside the
// clipping rectangle, and passes its mouse events to the core's handler. It can pulse: dim and
// come back, then fade out for good. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QPointer>

class QVariantAnimation;

namespace VtEditor {

class CocoaDecoratedView;

class CocoaDecoratedWidget : public CocoaWidget, public DecoratedWidget {
public:
    CocoaDecoratedWidget(Rect const& geometry, Widget* parent);
    ~CocoaDecoratedWidget() override;

    CocoaDecoratedView* decoratedView() const;

    // Null outside the list.
    Decoration* decoration(int index) override;
    // Owned by the view from here on; the decoration's owner is this widget.
    void addDecoration(Decoration* decoration) override;
    void setImpMouseHandler(MouseHandler<DecoratedWidget>* handler) override;
    // Over 3 × duration: the opacity goes down to 0.2 and back up in the first two, then from
    // where it began to 0, where it stays.
    void pulseThenFade(double durationSeconds) override;
    void setClipRect(Rect const& rect) override;
    Rect clippingRect() const override { return m_clipRect; }

    // The opacity of a pulse at a point of its run (0 to 1), for a view that began at startOpacity.
    static double pulseOpacity(double progress, double startOpacity);
    // The object name of the pulse's animation, a child of the view while it runs.
    static char const* const pulseAnimationName;

private:
    Rect m_clipRect;
    QPointer<QVariantAnimation> m_pulse;
};

} // namespace VtEditor
