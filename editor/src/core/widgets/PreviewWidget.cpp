/*
 * Fans the canvas's mouse events out to a list of handlers in the order they were added, and
 * screens file drags before they reach the drop destination. A drag is judged once, on entry;
 * later updates, the exit and the drop go straight to the file drag handler, which holds the
 * drag's state. Model notifications end in a repaint request.
 */
#include "editor/core/widgets/PreviewWidget.h"

#include "editor/core/dragndrop/FileDragHandler.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>

namespace VtEditor {

PreviewWidget::PreviewWidget() : m_fileDragHandler(std::make_unique<FileDragHandler>()) {
    setReceivesMouseMoveEvents(true);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::observerUpdate() {
    update();
}

void PreviewWidget::initialize(PreviewWidgetInfo const& info) {
    // Both are kept before the platform's part runs, so `initializeImp` can already read them
    // through the accessors.
    m_playheadData = info.playheadData;
    m_playState = info.playState;
    initializeImp(info);
}

void PreviewWidget::addMouseHandler(MouseHandler<PreviewWidget>* handler) {
    m_mouseHandlers.push_back(handler);
}

void PreviewWidget::removeMouseHandler(MouseHandler<PreviewWidget>* handler) {
    // A handler added twice hears each event twice and needs two removals; removing an unknown one
    // does nothing.
    auto found = std::find(m_mouseHandlers.begin(), m_mouseHandlers.end(), handler);
    if (found != m_mouseHandlers.end())
        m_mouseHandlers.erase(found);
}

std::string PreviewWidget::widgetType() {
    return "PreviewWidget";
}

Point PreviewWidget::canvasPointFromGlobal(Point const& global) const {
    return mapFromGlobal(global);
}

bool PreviewWidget::mouseDown(MouseEvent* event) {
    bool handled = false;
    // The call stands left of `||` so that it runs even after an earlier handler took the press;
    // the other way round, short-circuiting would skip the remaining handlers.
    for (auto* handler : m_mouseHandlers)
        handled = handler->mousePressEvent(this, event) || handled;
    return handled;
}

void PreviewWidget::mouseDragged(MouseEvent* event) {
    for (auto* handler : m_mouseHandlers)
        handler->mouseDragEvent(this, event);
}

void PreviewWidget::mouseUp(MouseEvent* event) {
    for (auto* handler : m_mouseHandlers)
        handler->mouseReleaseEvent(this, event);
}

bool PreviewWidget::mouseWheel(MouseWheelEvent* event) {
    bool handled = false;
    // Same order as for a press: each handler gets the wheel event, whatever the earlier ones
    // answered.
    for (auto* handler : m_mouseHandlers)
        handled = handler->mouseWheelEvent(this, event) || handled;
    return handled;
}

void PreviewWidget::mouseMoved(MouseEvent* event) {
    for (auto* handler : m_mouseHandlers)
        handler->mouseMoveEvent(this, event);
}

void PreviewWidget::mouseEntered(MouseEvent*) {}

void PreviewWidget::mouseExited(MouseEvent* event) {
    for (auto* handler : m_mouseHandlers)
        handler->mouseExitEvent(this, event);
}

void PreviewWidget::setDragDestination(DragDestination* destination) {
    m_dragDestination = destination;
    m_fileDragHandler->setDragDestination(destination);
}

bool PreviewWidget::fileDragEntered(std::vector<std::string> const& paths, Point const& point) {
    // Two files at once, or no destination, are turned down before the drag handler hears of them.
    if (paths.size() != 1 || !m_dragDestination)
        return false;
    if (!m_fileDragHandler->dragEntered(paths.front(), point))
        return false;
    // The source is asked for only once the handler has accepted the file, since the check for
    // pictures needs its timeline.
    auto const source = m_fileDragHandler->draggedSource();
    if (source && source->timeline() && source->timeline()->hasVisualMixer())
        return true;
    // The handler has already accepted this drag, so refusing a file without a visual mixer, such
    // as plain sound, must also end the drag there.
    m_fileDragHandler->dragExited();
    return false;
}

bool PreviewWidget::fileDragUpdated(Point const& point) {
    return m_fileDragHandler->dragUpdated(point);
}

void PreviewWidget::fileDragExited(Point const&) {
    m_fileDragHandler->dragExited();
}

bool PreviewWidget::fileDragDropped(Point const&) {
    return m_fileDragHandler->dragDropped();
}

} // namespace VtEditor
