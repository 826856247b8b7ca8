/*
 * Keeps the widgets at a clip's ends in step with their transition and passes user input on to the
 * transition controller. A side widget stores its transition and at once creates the highlight
 * attribute, whose changes come back through observerUpdate as repaints. Mouse events reach the
 * controller together with the widget as its concrete side type. Each resize places the cursor
 * strip anew, which has an effect only once a controller is set.
 */
#include "editor/core/widgets/EdgeTransitionWidget.h"

#include "actionlib/EdgeTransition.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/widgets/TransitionControllerInterface.h"

namespace VtEditor {

EdgeTransitionWidget::EdgeTransitionWidget() {
    setAcceptsForwardedMouseEvents(true);
}

EdgeTransitionWidget::~EdgeTransitionWidget() {
    // The attribute is shared and was given this widget's bare address, so it may outlive the
    // widget and must forget it here.
    if (m_highlightAttribute)
        m_highlightAttribute->detach(this);
}

void EdgeTransitionWidget::observerUpdate() {
    update();
}

void EdgeTransitionWidget::updateMenuBeforeOpening(MouseEvent*) {
    if (m_controller)
        m_controller->selectTransitionOnRightClick(edgeTransition());
}

bool EdgeTransitionWidget::isSelected() const {
    return m_controller && m_controller->isEdgeTransitionSelected(edgeTransition());
}

bool EdgeTransitionWidget::isHighlighted() const {
    return m_highlightAttribute && m_highlightAttribute->value();
}

void EdgeTransitionWidget::setHighlight(bool) {
    update();
}

void EdgeTransitionWidget::createHighlightAttribute(EdgeTransitionPtr const& transition) {
    // The old attribute is left first; otherwise it could go on repainting this widget for a
    // highlight it no longer shows.
    if (m_highlightAttribute)
        m_highlightAttribute->detach(this);
    m_highlightAttribute = TransientAttributeManager::instance().createBoolAttribute(transition, "highlight");
    m_highlightAttribute->attach(this);
}

void EdgeTransitionWidget::setResizeStripAt(double x) {
    if (!m_controller)
        return;
    // In a widget 40 wide, the left side's strip runs from x 37 to 40 and the right side's from 1
    // to 4.
    setCursorRect(m_controller->cursorWithName(CursorNames::ResizeLeftRight),
                  Rect(x, 0, s_resizeStripWidth, height()));
    updateCursors();
}

template <typename Self, typename Transition>
EdgeTransitionSideWidget<Self, Transition>::EdgeTransitionSideWidget(
    std::shared_ptr<Transition const> transition)
    : m_transition(std::move(transition)) {
    // Takes the member, since the parameter was emptied by the move above.
    createHighlightAttribute(m_transition);
}

template <typename Self, typename Transition>
EdgeTransitionSideWidget<Self, Transition>::~EdgeTransitionSideWidget() = default;

template <typename Self, typename Transition>
EdgeTransitionWidget::EdgeTransitionPtr EdgeTransitionSideWidget<Self, Transition>::edgeTransition() const {
    return m_transition;
}

template <typename Self, typename Transition>
bool EdgeTransitionSideWidget<Self, Transition>::mouseDown(MouseEvent* event) {
    return transitionController() && transitionController()->mousePressEvent(self(), event);
}

template <typename Self, typename Transition>
void EdgeTransitionSideWidget<Self, Transition>::mouseDragged(MouseEvent* event) {
    if (transitionController())
        transitionController()->mouseDragEvent(self(), event);
}

template <typename Self, typename Transition>
void EdgeTransitionSideWidget<Self, Transition>::mouseUp(MouseEvent* event) {
    if (transitionController())
        transitionController()->mouseReleaseEvent(self(), event);
}

template <typename Self, typename Transition>
void EdgeTransitionSideWidget<Self, Transition>::widgetResizeEvent(Size const&) {
    // Needed on each resize: the left side's position is counted from the current width, and the
    // strip is as tall as the widget.
    setResizeStripAt(self()->resizeStripX());
}

LeftEdgeTransitionWidget::LeftEdgeTransitionWidget(
    std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> transition)
    : EdgeTransitionSideWidget(std::move(transition)) {}

LeftEdgeTransitionWidget::~LeftEdgeTransitionWidget() = default;

RightEdgeTransitionWidget::RightEdgeTransitionWidget(
    std::shared_ptr<ZuMediaLib::RightEdgeTransition const> transition)
    : EdgeTransitionSideWidget(std::move(transition)) {}

RightEdgeTransitionWidget::~RightEdgeTransitionWidget() = default;

// The template's bodies are visible only here and the header declares both instances extern, so
// other sources link against these two.
template class EdgeTransitionSideWidget<LeftEdgeTransitionWidget, ZuMediaLib::LeftEdgeTransition>;
template class EdgeTransitionSideWidget<RightEdgeTransitionWidget, ZuMediaLib::RightEdgeTransition>;

} // namespace VtEditor
