// The Qt half of a decorated widget (the effect drawer under a clip, the track region's
// backgrounds): it owns its decorations and draws those of the Qt half in the order added, inside
// its clipping rectangle, and passes its mouse events to the core's handler. Made by the widget
// factory; main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"

#include <memory>
#include <vector>

class QPainter;

namespace VtEditor {

class CocoaDecoratedWidget : public CocoaWidget, public DecoratedWidget {
public:
    CocoaDecoratedWidget(Rect const& geometry, Widget* parent);
    ~CocoaDecoratedWidget() override;

    // Null outside the list.
    Decoration* decoration(int index) override;
    // Owned from here on.
    void addDecoration(Decoration* decoration) override;
    void setImpMouseHandler(MouseHandler<DecoratedWidget>* handler) override;
    void pulseThenFade(double durationSeconds) override;
    void setClipRect(Rect const& rect) override;
    Rect clippingRect() const override { return m_clipRect; }

private:
    void draw(QPainter& painter) const;

    std::vector<std::unique_ptr<Decoration>> m_decorations;
    Rect m_clipRect;
};

} // namespace VtEditor
