// The small widgets laid over the ends of a clip widget for the clip's edge transitions (a
// transition at the clip's start, one at its end). They report selection and highlight for drawing,
// hand their mouse events to the transition controller, which resizes or drags the transition, and
// show the resize cursor on a 3-pixel strip at the transition's inner end. The transition controller
// makes them through the widget factory and sets itself as their controller; until it has, they
// leave resizes, menus and mouse events alone. The platform classes draw. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Observer.h"

#include <memory>

namespace ZuMediaLib {
class EdgeTransition;
class LeftEdgeTransition;
class RightEdgeTransition;
} // namespace ZuMediaLib

namespace VtEditor {

class TransitionControllerInterface;

class EdgeTransitionWidget : public VtMediaLib::Observer, public virtual Widget {
public:
    using EdgeTransitionPtr = std::shared_ptr<ZuMediaLib::EdgeTransition const>;

    ~EdgeTransitionWidget() override;

    // A repaint: the highlight attribute changed.
    void observerUpdate() override;
    virtual EdgeTransitionPtr edgeTransition() const = 0;
    // Selects the transition before its menu opens.
    void updateMenuBeforeOpening(MouseEvent* event) override;

    // Not owned.
    void setTransitionController(TransitionControllerInterface* controller) { m_controller = controller; }
    TransitionControllerInterface* transitionController() const { return m_controller; }

    // False without a controller.
    bool isSelected() const;
    // The transition's transient "highlight" attribute.
    bool isHighlighted() const;
    // Only a repaint: the highlight itself lives in the attribute.
    void setHighlight(bool highlight);

protected:
    EdgeTransitionWidget();

    // Replaces the transition's "highlight" attribute by a new one (false) and follows it.
    void createHighlightAttribute(EdgeTransitionPtr const& transition);
    // The cursor strip: 3 pixels wide at x, as tall as the widget. Nothing without a controller.
    void setResizeStripAt(double x);

    static constexpr double s_resizeStripWidth = 3.0;

private:
    TransitionControllerInterface* m_controller = nullptr;
    std::shared_ptr<VtMediaLib::Attribute<bool>> m_highlightAttribute;
};

// What the two sides share: each keeps its own kind of transition and hands the mouse to the
// controller as its own side. Self is the side's widget kind.
template <typename Self, typename Transition>
class EdgeTransitionSideWidget : public virtual EdgeTransitionWidget {
public:
    EdgeTransitionPtr edgeTransition() const override;
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void widgetResizeEvent(Size const& size) override;
    ~EdgeTransitionSideWidget() override;

protected:
    explicit EdgeTransitionSideWidget(std::shared_ptr<Transition const> transition);

private:
    Self* self() { return static_cast<Self*>(this); }

    std::shared_ptr<Transition const> m_transition;
};

// The transition at a clip's start; its strip is the widget's right-most 3 pixels.
class LeftEdgeTransitionWidget
    : public EdgeTransitionSideWidget<LeftEdgeTransitionWidget, ZuMediaLib::LeftEdgeTransition> {
public:
    explicit LeftEdgeTransitionWidget(std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition);
    ~LeftEdgeTransitionWidget() override;

    double resizeStripX() const { return width() - s_resizeStripWidth; }
};

// The transition at a clip's end; its strip starts one pixel in from the widget's left edge, where
// the transition ends inside the clip.
class RightEdgeTransitionWidget
    : public EdgeTransitionSideWidget<RightEdgeTransitionWidget, ZuMediaLib::RightEdgeTransition> {
public:
    explicit RightEdgeTransitionWidget(std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition);
    ~RightEdgeTransitionWidget() override;

    double resizeStripX() const { return 1.0; }
};

extern template class EdgeTransitionSideWidget<LeftEdgeTransitionWidget, ZuMediaLib::LeftEdgeTransition>;
extern template class EdgeTransitionSideWidget<RightEdgeTransitionWidget, ZuMediaLib::RightEdgeTransition>;

} // namespace VtEditor
