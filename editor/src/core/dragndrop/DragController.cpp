/*
 * Carries a single drag from start to finish. startDrag stores the object and its source and
 * lights up the destinations that accept it; mouse moves then pick a target, send exit and enter
 * messages when it changes, and pass the move on; the release attempts the drop. Errors caught
 * from the object's enter, exit, update and drop calls become text and lead to abandonDrag, while
 * the normal and the failed endings both pass through finishDrag. m_currentDestination records who
 * was last entered, so it must change only after the exit for the old one has been sent.
 */
#include "editor/core/dragndrop/DragController.h"

#include "editor/core/dragndrop/DragDestination.h"
#include "editor/core/dragndrop/DragException.h"
#include "editor/core/dragndrop/DragObject.h"
#include "editor/core/dragndrop/DragObserver.h"
#include "editor/core/dragndrop/DragSource.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/Widget.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace VtEditor {

namespace {

// Runs the step; the text of the error it raised, if any. A broken enter/exit protocol counts as an
// error of the drag like any other.
template <class Step> std::optional<std::string> failureOf(Step&& step) {
    // The step hands back results through variables its lambda captures by reference; those keep
    // their earlier value when the step throws before assigning them. An exception of a type other
    // than the two caught here passes through to the caller.
    try {
        step();
    } catch (std::exception const& error) {
        return std::string(error.what());
    } catch (DragException const&) {
        return std::string("drag protocol broken");
    }
    return std::nullopt;
}

} // namespace

DragController::~DragController() = default;

// --- a drag --------------------------------------------------------------------------------------------

void DragController::startDrag(DragSource* source, std::shared_ptr<DragObject> object,
                               DragDestination* destination) {
    startDrag(source, std::move(object), globalMouseLocation(), destination);
}

void DragController::startDrag(DragSource* source, std::shared_ptr<DragObject> object, Point const&,
                               DragDestination* destination) {
    // Set ahead of the loop, which reads it: null lets each accepting, enabled destination light
    // up, otherwise only the named one can.
    m_restrictedDestination = destination;
    for (DragDestination* d : m_destinations) {
        if ((!m_restrictedDestination || m_restrictedDestination == d) && object->acceptedByDestination(d) &&
            d->dragsEnabled())
            object->setDestinationHighlightForDragObject(d, source, true);
    }
    // With no current destination, the first move over a target sends an enter without a preceding
    // exit.
    m_currentDestination = nullptr;
    m_source = source;
    m_dragObject = std::move(object);
    // The loop runs over a copy, so an observer may add or remove observers from its callback
    // without invalidating the iteration. One removed during the round is still called from the
    // copy and has to stay alive until then.
    for (DragObserver* observer : std::list<DragObserver*>(m_observers))
        observer->dragStarted(m_dragObject);
    // The geometry kept here is where a refused widget flies back to. A drag without a widget
    // skips the platform's mouse capture.
    if (m_dragObject->widget()) {
        m_startWidgetGeometry = m_dragObject->widgetGeometry();
        startDrag();
    }
}

bool DragController::mouseDragEvent(Point const& point, long modifiers, bool exited) {
    if (!m_dragObject)
        return false;
    // A local owner, because an error below clears m_dragObject while the object is still in use
    // here.
    std::shared_ptr<DragObject> const object = m_dragObject;
    object->disableWidgetUpdates();
    DragDestination* const candidate = exited ? nullptr : findDestinationUnderPoint(point);
    DragDestination* target = candidate;
    // Unrestricted, the widget follows the pointer everywhere and the target is whatever lies
    // below it, or null once the pointer has left. Restricted, the target stays the one
    // destination even when the pointer is elsewhere, so it keeps getting updates, but the widget
    // moves only while the pointer is over it.
    if (!m_restrictedDestination) {
        object->updateWidgetLocation(point);
    } else {
        target = m_restrictedDestination;
        if (candidate == m_restrictedDestination)
            object->updateWidgetLocation(point);
    }
    // A false return means the drag has already been abandoned, so nothing more may be done with
    // it. The new target is stored afterwards because the exit message goes to the old one.
    if (target != m_currentDestination) {
        if (!sendExitAndEnteredMessages(target))
            return false;
        m_currentDestination = target;
    }
    bool result = false;
    if (target && target->dragsEnabled()) {
        if (auto const failure =
                failureOf([&] { result = object->updateDragObject(target, point, modifiers); })) {
            abandonDrag(*failure, false);
            return false;
        }
    }
    // The handlers may have changed the stored geometry, so it reaches the widget only after they
    // have run.
    object->updateWidget();
    object->enableWidgetUpdates();
    return result;
}

// Returns false only when the drag was abandoned. A null or disabled target counts as success: the
// old destination is left and nothing is entered.
bool DragController::sendExitAndEnteredMessages(DragDestination* destination) {
    std::shared_ptr<DragObject> const object = m_dragObject;
    if (auto const failure = failureOf([&] { sendDragExitedMessages(object); })) {
        abandonDrag(*failure, false);
        return false;
    }
    if (!destination || !destination->dragsEnabled())
        return true;
    auto const failure = failureOf([&] {
        // The object enters first, so observers hear only of entries that did not throw.
        object->dragEntered(destination, m_source);
        for (DragObserver* observer : std::list<DragObserver*>(m_observers))
            observer->dragEntered(destination, m_source, object);
    });
    if (failure) {
        // The failed entry is not the current destination: the exit that ends the drag goes to the
        // one before it, which the object has already left.
        m_currentDestination = nullptr;
        abandonDrag(*failure, true);
        return false;
    }
    return true;
}

// Does nothing without an object, without a current destination or when that one is disabled. It
// leaves m_currentDestination as it is; the callers decide what follows.
void DragController::sendDragExitedMessages(std::shared_ptr<DragObject> const& object) {
    if (!m_currentDestination || !m_currentDestination->dragsEnabled() || !object)
        return;
    object->dragExited(m_currentDestination, m_source);
    for (DragObserver* observer : std::list<DragObserver*>(m_observers))
        observer->dragExited(m_currentDestination, object);
}

void DragController::abandonDrag(std::string const& what, bool entering) {
    // Only the first error of the drag is shown, also when ending it fails again.
    finishDrag(m_dragObject, false, nullptr);
    // The drag is over before a dialog appears, so a mouse move arriving meanwhile finds no object
    // and returns at once.
    m_dragObject.reset();
    if (entering) {
        showDragErrorDialog(
            widgetFactory(), what,
            Localizer::localizeString("Unsupported Media Type",
                                      "Unsupported media type dragged to project error dialog title"),
            Localizer::localizeString("Unable to handle this media type.",
                                      "Unsupported media type dragged to project."));
    } else {
        showUnexpectedErrorDialog(widgetFactory(), what);
    }
}

// A late call after the drag has ended does nothing and shows no dialog.
void DragController::failDrag(std::string const& what) {
    if (m_dragObject)
        abandonDrag(what, false);
}

void DragController::mouseReleaseEvent(Point const& point) {
    DragDestination* const target =
        m_restrictedDestination ? m_restrictedDestination : findDestinationUnderPoint(point);
    std::shared_ptr<DragObject> const object = m_dragObject;
    bool dropped = false;
    // A drop needs a target that an earlier move has entered; a release with no move before it
    // drops nothing. A restricted target is asked even when the pointer is outside it, and its
    // answer decides.
    if (object && target && target == m_currentDestination && target->dragsEnabled()) {
        // A failed drop ends the drag as not dropped, so that every destination takes back what the
        // drag did; the drop's own changes go with them.
        if (auto const failure = failureOf([&] { dropped = object->dropOnDestination(target, point); })) {
            abandonDrag(*failure, false);
            return;
        }
        if (dropped)
            successfulDrop();
    }
    if (object && !dropped) {
        unsuccessfulDrop();
        Widget* const widget = object->widget();
        // Only a widget without a parent flies back. The timer data shares ownership of the
        // object, which keeps it and its widget alive after m_dragObject is reset below. Assigning
        // the timer replaces the one of an earlier animation.
        if (widget && !widget->parent() && objectFactory()) {
            auto data = std::make_shared<AnimationTimerData>(object, m_startWidgetGeometry);
            m_animationTimer.reset(objectFactory()->createTimer(
                1.0 / 60.0, [this](Timer* timer) { animateDragObject(timer); }, std::move(data)));
            m_animationTimer->start();
        }
    }
    endDrag(object, dropped, target);
    m_dragObject.reset();
}

void DragController::animateDragObject(Timer* timer) {
    auto const data = std::dynamic_pointer_cast<AnimationTimerData>(timer->timerData());
    if (!data)
        return;
    DragObject& object = *data->dragObject;
    Rect g = object.widgetGeometry();
    Point const t = data->targetGeometry.topLeft();
    double const dx = g.x() - t.x();
    double const dy = g.y() - t.y();
    double const distance = std::sqrt(dx * dx + dy * dy);
    // Also covers a distance of zero, so the division below never sees it. The last step lands
    // exactly on the target and stops the timer.
    if (distance < snapBackStep) {
        g.moveTo(t);
        object.setWidgetGeometry(g);
        object.updateWidget();
        timer->stop();
        return;
    }
    // Moves 40 along the straight line to the target. From (100, 120) to (40, 40) the distance is
    // 100, so the first step goes to (76, 88), the second to (52, 56), and the third, with 20
    // left, lands.
    g.moveTo(g.x() - dx * snapBackStep / distance, g.y() - dy * snapBackStep / distance);
    object.setWidgetGeometry(g);
    object.updateWidget();
}

void DragController::endDrag(bool dropped) {
    // Without a drop destination, a true flag reaches the destinations of every project.
    endDrag(m_dragObject, dropped, nullptr);
}

void DragController::endDrag(std::shared_ptr<DragObject> object, bool dropped,
                             DragDestination* dropDestination) {
    if (auto const failure = finishDrag(std::move(object), dropped, dropDestination))
        showUnexpectedErrorDialog(widgetFactory(), *failure);
}

std::optional<std::string> DragController::finishDrag(std::shared_ptr<DragObject> object, bool dropped,
                                                      DragDestination* dropDestination) {
    // Ending an object that is no longer the current one does nothing, which makes a repeated end
    // harmless. Null matches when no drag runs, and the destinations and observers are then still
    // told.
    if (object != m_dragObject)
        return std::nullopt;
    // Every step runs whatever an earlier one raised, so that the capture is always given back.
    std::optional<std::string> failure;
    auto const note = [&failure](std::optional<std::string> stepFailure) {
        if (stepFailure && !failure)
            failure = std::move(stepFailure);
    };
    if (object) {
        for (DragDestination* d : m_destinations) {
            if (object->acceptedByDestination(d) && d->dragsEnabled())
                object->setDestinationHighlightForDragObject(d, nullptr, false);
        }
        if (m_source)
            note(failureOf([&] { m_source->dragFinished(object, dropped); }));
        // The exit goes out after a successful drop too, and before dragEnded, so a destination
        // sees its object leave before the drag closes.
        note(failureOf([&] { sendDragExitedMessages(object); }));
    }
    auto const dropProject = dropDestination ? dropDestination->project() : nullptr;
    // A copy, since a destination may register or unregister others while it ends the drag.
    for (DragDestination* d : std::vector<DragDestination*>(m_destinations)) {
        // After a drop on a destination of project A, all destinations of A get true and those of
        // project B get false.
        bool const flag = dropped && (!dropDestination || d->project() == dropProject);
        if (auto endFailure = failureOf([&] { d->dragEnded(flag); })) {
            // From here on the observers are told of the end with a null object.
            m_dragObject.reset();
            note(std::move(endFailure));
        }
    }
    for (DragObserver* observer : std::list<DragObserver*>(m_observers))
        observer->dragEnded(m_dragObject, m_source, dropped);
    endDrag();
    // Cleared last, so that the observers and the platform's endDrag can still ask for the object.
    m_dragObject.reset();
    return failure;
}

void DragController::initializeDrag() {
    for (DragDestination* d : std::vector<DragDestination*>(m_destinations))
        d->initializeDrag();
}

// --- destinations and observers -----------------------------------------------------------------------

void DragController::addDragDestination(DragDestination* destination) {
    m_destinations.push_back(destination);
}

// Forgetting the pointers keeps a running drag from calling a destination that is gone. Removing
// the restricted one lifts the restriction for the rest of the drag.
void DragController::removeDragDestination(DragDestination* destination) {
    auto const found = std::find(m_destinations.begin(), m_destinations.end(), destination);
    if (found != m_destinations.end())
        m_destinations.erase(found);
    if (m_currentDestination == destination)
        m_currentDestination = nullptr;
    if (m_restrictedDestination == destination)
        m_restrictedDestination = nullptr;
}

void DragController::addObserver(DragObserver* observer) {
    m_observers.push_back(observer);
}

void DragController::removeObserver(DragObserver* observer) {
    m_observers.remove(observer);
}

void DragController::enableDragsForProject(std::shared_ptr<VtMediaLib::Project const> const& project) {
    for (DragDestination* d : m_destinations) {
        // Projects match by pointer identity, not by content.
        if (d->project() == project)
            d->setDragsEnabled(true);
    }
}

void DragController::disableDragsForProject(std::shared_ptr<VtMediaLib::Project const> const& project) {
    for (DragDestination* d : m_destinations) {
        if (d->project() == project)
            d->setDragsEnabled(false);
    }
}

DragDestination* DragController::findDestinationUnderPoint(Point const& point) const {
    // Where destinations overlap, the one registered first wins, even if it is disabled.
    for (DragDestination* d : m_destinations) {
        if (d->containsPoint(point))
            return d;
    }
    return nullptr;
}

// --- dialogs -------------------------------------------------------------------------------------------

void DragController::showDragErrorDialog(AbstractWidgetFactory* widgets, std::string const& what,
                                         std::string const& title, std::string const& message) {
    // Logged before the factory is checked, so the error is recorded even when no dialog can be
    // made.
    VtLog::error("Unsupported media exception: ", what);
    if (!widgets)
        return;
    std::unique_ptr<ErrorDialog> const dialog(widgets->createErrorDialog());
    if (dialog)
        dialog->show(title, message, "");
}

void DragController::showUnexpectedErrorDialog(AbstractWidgetFactory* widgets, std::string const& what) {
    showDragErrorDialog(
        widgets, what,
        Localizer::localizeString("An unexpected error occurred.", "An unexpected error occurred."),
        Localizer::localizeString("Unable to complete the drag.", "Unable to complete the drag."));
}

} // namespace VtEditor
