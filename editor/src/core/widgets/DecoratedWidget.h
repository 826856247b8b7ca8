// A widget that paints a stack of decorations (gradients, patterns, text, frames, images made by the
// widget factory) and hands its mouse events to one handler: the effect drawer under a clip, the
// backgrounds of the track region. The platform class paints; main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class DecoratedWidget;

// A paintable layer of a decorated widget over its rectangle; the platform's decorations draw
// themselves. A hidden one is skipped until shown again.
class Decoration {
public:
    Decoration() = default;
    explicit Decoration(Rect const& rect) : m_rect(rect) {}
    Decoration(Decoration const&) = delete;
    Decoration& operator=(Decoration const&) = delete;
    virtual ~Decoration() = default;

    Rect const& rect() const { return m_rect; }
    // The owner draws it there from its next repaint on.
    void setRect(Rect const& rect) { m_rect = rect; }
    // The widget it was added to (null before); set by that widget.
    DecoratedWidget* owner() const { return m_owner; }
    void setOwner(DecoratedWidget* owner) { m_owner = owner; }
    bool isHidden() const { return m_hidden; }
    // Both redraw the owner.
    void hide();
    void show();

private:
    Rect m_rect{0, 0, 0, 0};
    DecoratedWidget* m_owner = nullptr;
    bool m_hidden = false;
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
