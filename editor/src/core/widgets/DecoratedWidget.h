// A widget that paints a stack of decorations (gradients, patterns, text, frames, images made by the
// widget factory) and hands its mouse events to one handler: the effect drawer under a clip, the
// backgrounds of the track region. The platform class paints; main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

// A paintable layer of a decorated widget; the platform's decorations draw themselves.
class Decoration {
public:
    virtual ~Decoration() = default;
};

class DecoratedWidget : public virtual Widget {
public:
    using Decoration = VtEditor::Decoration;

    ~DecoratedWidget() override;

    // Not owned; also handed to the platform half.
    virtual void setMouseHandler(MouseHandler<DecoratedWidget>* handler);
    // The handler's answer; false without a handler.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void mouseMoved(MouseEvent* event) override;

    virtual Decoration* decoration(int index) = 0;
    virtual void addDecoration(Decoration* decoration) = 0;
    virtual void setImpMouseHandler(MouseHandler<DecoratedWidget>* handler) = 0;
    std::string widgetType() override;
    virtual void pulseThenFade(double duration) = 0;
    virtual void setClipRect(Rect const& rect) = 0;
    virtual Rect clippingRect() const = 0;

    MouseHandler<DecoratedWidget>* mouseHandler() const { return m_mouseHandler; }

private:
    MouseHandler<DecoratedWidget>* m_mouseHandler = nullptr;
};

} // namespace VtEditor
