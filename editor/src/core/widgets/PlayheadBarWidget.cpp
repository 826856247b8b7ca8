/*
 * Passes mouse events through the playhead line to whatever lies beneath it, and keeps the list of
 * widgets that obscure the line. A press picks the target by a hit test in the parent; drags and
 * the release go to that same target without a new test, even when the pointer has left it. The
 * obscuring list mirrors what the platform was told, and observing each widget lets a destroyed
 * one drop out of both.
 */
#include "editor/core/widgets/PlayheadBarWidget.h"

#include "editor/core/eventhandlers/MouseEvent.h"

#include <algorithm>

namespace VtEditor {

PlayheadBarWidget::~PlayheadBarWidget() {
    // An obscuring widget that outlives the bar must not tell it of its deletion.
    for (Widget* widget : m_obscuringWidgets)
        widget->removeObserver(this);
}

void PlayheadBarWidget::widgetDeleted(Widget* widget) {
    m_obscuringWidgets.erase(std::remove(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget),
                             m_obscuringWidgets.end());
    removeImpObscuringWidget(widget);
}

std::string PlayheadBarWidget::widgetType() {
    assertIsNotDeleted();
    return "PlayheadBarWidget";
}

MouseEvent PlayheadBarWidget::forwardedEvent(MouseEvent const& event, Widget* target) const {
    // Screen coordinates are the common ground between the two widgets: with the bar's left edge
    // at screen x 300 and the target's at 250, a local x of 2 becomes 302 and then 52.
    Point const global = mapToGlobal(event.pos());
    return MouseEvent(target->mapFromGlobal(global), event.modifiers(), event.time(), 1, 1);
}

bool PlayheadBarWidget::mouseDown(MouseEvent* event) {
    Widget* up = parent();
    Widget* target = nullptr;
    if (up) {
        Point const global = mapToGlobal(event->pos());
        // The bar excludes itself, or the hit test could return the bar and the press would come
        // straight back here.
        target = up->descendantWidgetAtPoint(up->mapFromGlobal(global), this);
    }
    // Stored even when null, so a press that hits nothing also clears the target of an earlier
    // one.
    m_target = target;
    if (!target)
        return false;
    MouseEvent forwarded = forwardedEvent(*event, target);
    return target->mouseDown(&forwarded);
}

void PlayheadBarWidget::mouseDragged(MouseEvent* event) {
    if (Widget* target = m_target.get()) {
        MouseEvent forwarded = forwardedEvent(*event, target);
        target->mouseDragged(&forwarded);
    }
}

void PlayheadBarWidget::mouseUp(MouseEvent* event) {
    if (Widget* target = m_target.get()) {
        MouseEvent forwarded = forwardedEvent(*event, target);
        target->mouseUp(&forwarded);
    }
    m_target = nullptr;
}

void PlayheadBarWidget::addObscuringWidget(Widget* widget) {
    addImpObscuringWidget(widget);
    widget->addObserver(this);
    if (std::find(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget) == m_obscuringWidgets.end())
        m_obscuringWidgets.push_back(widget);
}

void PlayheadBarWidget::removeObscuringWidget(Widget* widget) {
    widget->removeObserver(this);
    m_obscuringWidgets.erase(std::remove(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget),
                             m_obscuringWidgets.end());
    removeImpObscuringWidget(widget);
}

} // namespace VtEditor
