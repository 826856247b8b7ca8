/*
 * Places an arrow over its action's time span and passes presses on its grips to the mouse
 * handler. The arrow attaches itself as observer to the action and to the highlight attribute, and
 * a change in either arrives in observerUpdate, which recomputes left edge and width through the
 * time scale. Until both a scaler and an action are set, the geometry stays as it is. Handler,
 * tester and scaler are plain pointers tested for null before use, so they must outlive the arrow
 * or be cleared first.
 */
#include "editor/core/widgets/ActionWidget.h"

#include "actionlib/Action.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/selection/SelectionTester.h"
#include "editor/core/widgets/NamedCursor.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "medialib/datatypes/RationalUtil.h"

namespace VtEditor {

namespace {

// The action's span in whole ticks of its clip: the left edge and the length.
struct TickSpan {
    long long start;
    long long length;
};

TickSpan tickSpan(ZuMediaLib::Action const& action) {
    auto const range = action.parametricTimeRange();
    long long const start = VtMediaLib::RationalUtil::toVtTime(range.start());
    // The end is converted as a point in time and the length taken as the difference, so start
    // plus length always meets the converted end. Converting the duration by itself could round
    // differently.
    long long const end = VtMediaLib::RationalUtil::toVtTime(range.start() + range.duration());
    return {start, end - start};
}

} // namespace

ActionWidget::ActionWidget(ActionPtr action) : m_action(std::move(action)) {
    if (m_action)
        m_action->attach(this);
    setAcceptsForwardedMouseEvents(true);
}

// Both the action and the attribute can outlive the arrow, so it must detach from each or they
// would notify a destroyed object.
ActionWidget::~ActionWidget() {
    if (m_action)
        m_action->detach(this);
    if (m_highlightAttribute)
        m_highlightAttribute->detach(this);
}

void ActionWidget::setAction(ActionPtr action) {
    if (action == m_action)
        return;
    // The old action is released before the member is overwritten; afterwards there would be no
    // pointer left to detach from.
    if (m_action)
        m_action->detach(this);
    m_action = std::move(action);
    if (m_action) {
        m_action->attach(this);
        followHighlightAttribute();
    }
}

// The attribute lives on in the manager after the arrow: the arrow stops following it when it
// goes or changes action.
void ActionWidget::followHighlightAttribute() {
    if (m_highlightAttribute)
        m_highlightAttribute->detach(this);
    // The attribute is looked up by action and name, so it belongs to the new action and the old
    // one has to be let go first.
    m_highlightAttribute = TransientAttributeManager::instance().createBoolAttribute(m_action, "hilight");
    m_highlightAttribute->attach(this);
}

std::shared_ptr<VtMediaLib::Media const> ActionWidget::media() const {
    return m_action ? m_action->parametric() : nullptr;
}

void ActionWidget::setScaler(TimeScaleControllerInterface* scaler) {
    m_scaler = scaler;
    observerUpdate();
}

void ActionWidget::setActive(bool active) {
    m_active = active;
}

bool ActionWidget::isActive() const {
    return m_active;
}

void ActionWidget::setHighlight(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void ActionWidget::setIsPointActive(bool active) {
    if (active == m_pointActive)
        return;
    m_pointActive = active;
    update();
}

bool ActionWidget::isSelected() const {
    return m_selectionTester && m_selectionTester->isSelected(m_action);
}

bool ActionWidget::hitTailOrHead(Point const& point) const {
    return hitTail(point) || hitHead(point);
}

bool ActionWidget::mouseDown(MouseEvent* event) {
    // A press between the grips, or on an inactive arrow, is reported as not handled and never
    // reaches the handler.
    if (!m_active || !m_mouseHandler || !hitTailOrHead(event->pos()))
        return false;
    return m_mouseHandler->mousePressEvent(this, event);
}

// No grip test here: the pointer may have left the grip since the press.
void ActionWidget::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

void ActionWidget::mouseUp(MouseEvent* event) {
    if (!m_mouseHandler)
        return;
    m_mouseHandler->mouseReleaseEvent(this, event);
    // Refreshed after the handler has run, so the cursors match whatever layout the release left
    // behind.
    if (parent())
        parent()->updateCursors();
}

void ActionWidget::updateMenuBeforeOpening(MouseEvent*) {
    if (!m_selectionTester)
        return;
    // Opening the menu on one of several selected arrows keeps the whole selection; on an
    // unselected arrow the others are dropped first.
    if (!m_selectionTester->isSelected(m_action))
        m_selectionTester->deselectAll();
    m_selectionTester->select(m_action);
}

// The right strip reaches one pixel past the right edge, where the head is drawn.
void ActionWidget::widgetResizeEvent(Size const&) {
    if (!m_active)
        return;
    // Strips set for the previous width would otherwise stay behind in the middle of a widened
    // arrow.
    clearCursorRects();
    Cursor* cursor = namedCursor(CursorNames::ActionResize);
    setCursorRect(cursor, Rect(0, 0, 3, height()));
    // At a width of 100 this covers x 98 to 101.
    setCursorRect(cursor, Rect(width() - 2, 0, 3, height()));
}

void ActionWidget::observerUpdate() {
    updatePositionAndWidth();
}

void ActionWidget::updatePositionAndWidth() {
    Rect arrow = geometry();
    if (m_scaler && m_action) {
        TickSpan const span = tickSpan(*m_action);
        double const left = m_scaler->lengthForDuration(span.start, 0);
        arrow.setX(left);
        // A negative length makes the arrow run to the parent's right edge: with the left edge at
        // 40 in a parent 200 wide, the width is 160.
        if (span.length < 0)
            arrow.setWidth((parent() ? parent()->width() : 0.0) - left);
        else
            arrow.setWidth(m_scaler->lengthForDuration(span.length, 0));
    }
    setGeometry(arrow);
}

Rect ActionWidget::rectForAction(ActionPtr const& action, TimeScaleControllerInterface const* scaler,
                                 double y, double height) {
    // Without a scale or an action the result keeps the band's top and height but has no width.
    if (!scaler || !action)
        return Rect(0, y, 0, height);
    TickSpan const span = tickSpan(*action);
    return Rect(scaler->lengthForDuration(span.start, 0), y, scaler->lengthForDuration(span.length, 0),
                height);
}

} // namespace VtEditor
