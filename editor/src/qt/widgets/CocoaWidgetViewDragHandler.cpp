/*
 * Turns Qt's drag events over a view into drag calls on one of three takers: the shared drag
 * adaptor for the editor's own objects, the view's widget for local files, or, for a picture
 * without files, an import at the drop. The event handlers convert positions to screen points, run
 * the matching operation through EventFailureAlert and turn its answer into accept or ignore.
 * m_fileDrag marks a file drag the widget has accepted and gates later updates. A timer started by
 * an enter repeats the last update while the pointer rests; leave and drop stop it before they run
 * their operations.
 */
#include "editor/qt/widgets/CocoaWidgetViewDragHandler.h"

#include "editor/core/widgets/Widget.h"
#include "editor/qt/documents/PromisedFileHandler.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "editor/qt/widgets/EventFailureAlert.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QUrl>
#include <QWidget>

namespace VtEditor {

using Gesture = EventFailureAlert::Gesture;

CocoaWidgetViewDragHandler::CocoaWidgetViewDragHandler(Widget* widget, QWidget* view)
    : m_widget(widget), m_view(view) {
    m_repeat.setInterval(periodicUpdateMs);
    // The connection needs no context object: the timer is a member, so it ends together with the
    // handler the lambda captures.
    QObject::connect(&m_repeat, &QTimer::timeout, [this] { repeatLastUpdate(); });
}

CocoaWidgetViewDragHandler::~CocoaWidgetViewDragHandler() = default;

// Keeps the order of the URLs and skips those that are not local: a web address between two files
// gives two paths. A web address alone gives an empty list, just like data without URLs.
std::vector<std::string> CocoaWidgetViewDragHandler::filePaths(QMimeData const& data) {
    std::vector<std::string> paths;
    if (!data.hasUrls())
        return paths;
    for (QUrl const& url : data.urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

// Picture data without file names (a picture dragged out of a browser or an image viewer): it is
// written into the project's media folder when dropped. X11 has no file promises.
bool CocoaWidgetViewDragHandler::holdsDroppedImage(QMimeData const& data) {
    return data.hasImage() && filePaths(data).empty();
}

// With the view's corner at global (100, 50), position (10, 5) gives (110, 55). With no view the
// position passes through unchanged.
Point CocoaWidgetViewDragHandler::screenPoint(QPointF const& viewPosition) const {
    QPointF const global = m_view ? m_view->mapToGlobal(viewPosition) : viewPosition;
    return Point(global.x(), global.y());
}

// --- the operations

Qt::DropAction CocoaWidgetViewDragHandler::draggingEntered(QMimeData const& data, Point const& point) {
    if (CocoaDragAdaptor::isVtEditorDragObjectContained(data)) {
        CocoaDragAdaptor* adaptor = CocoaDragAdaptor::shared();
        return adaptor ? adaptor->dragEntered(data, point) : Qt::IgnoreAction;
    }
    std::vector<std::string> const paths = filePaths(data);
    if (paths.empty())
        return data.hasImage() ? Qt::CopyAction : Qt::IgnoreAction;
    // While a file drag is under way another enter is refused, so the widget is not entered twice
    // for one drag.
    if (!m_widget || m_fileDrag)
        return Qt::IgnoreAction;
    if (!m_widget->fileDragEntered(paths, point))
        return Qt::IgnoreAction;
    // Set only once the widget has agreed; without it draggingUpdated does not reach the widget.
    m_fileDrag = true;
    return Qt::CopyAction;
}

Qt::DropAction CocoaWidgetViewDragHandler::draggingUpdated(QMimeData const& data, Point const& point,
                                                           long modifierFlags) {
    if (CocoaDragAdaptor::isVtEditorDragObjectContained(data)) {
        CocoaDragAdaptor* adaptor = CocoaDragAdaptor::shared();
        return adaptor ? adaptor->dragUpdate(data, point, modifierFlags) : Qt::IgnoreAction;
    }
    // A picture never sets m_fileDrag, so it is answered here without the widget. Files the widget
    // refused have paths and therefore get IgnoreAction.
    if (!m_fileDrag || !m_widget)
        return holdsDroppedImage(data) ? Qt::CopyAction : Qt::IgnoreAction;
    m_widget->fileDragUpdated(point);
    return Qt::CopyAction;
}

void CocoaWidgetViewDragHandler::draggingExited(QMimeData const& data, Point const& point) {
    if (CocoaDragAdaptor::isVtEditorDragObjectContained(data)) {
        if (CocoaDragAdaptor* adaptor = CocoaDragAdaptor::shared())
            adaptor->dragExited(data, point);
        return;
    }
    m_fileDrag = false;
    if (m_widget)
        m_widget->fileDragExited(point);
}

// For the editor's own objects and for files the drop is carried out here, and the answer decides
// whether performDragOperation runs. A picture merely gets a yes, since its file is not written
// until then.
bool CocoaWidgetViewDragHandler::prepareForDragOperation(QMimeData const& data, Point const& point) {
    if (CocoaDragAdaptor::isVtEditorDragObjectContained(data)) {
        CocoaDragAdaptor* adaptor = CocoaDragAdaptor::shared();
        return adaptor && adaptor->dragDropped(data, point);
    }
    if (holdsDroppedImage(data))
        return true;
    m_fileDrag = false;
    return m_widget && m_widget->fileDragDropped(point);
}

bool CocoaWidgetViewDragHandler::performDragOperation(QMimeData const& data, Point const& point) {
    // Kept because addFiles takes no point of its own and plays its steps at this one.
    m_mouseLocation = point;
    if (holdsDroppedImage(data)) {
        // The picture becomes a file of the project this view shows, then drops as that one file.
        if (std::shared_ptr<VeltranoProject> const project = VeltranoProject::projectContainingView(m_view)) {
            std::string const path = PromisedFileHandler::writeToFileImageOnPasteboard(data, *project);
            if (!path.empty())
                addFiles({path});
        }
    }
    m_fileDrag = false;
    return true;
}

void CocoaWidgetViewDragHandler::concludeDragOperation() {
    // Runs after a refused drop too; a flag left set would make draggingEntered refuse the next
    // file drag.
    m_fileDrag = false;
}

// One more drop closes the drag whatever the widget answered (one without a file drag under way
// ignores it).
void CocoaWidgetViewDragHandler::addFiles(std::vector<std::string> const& paths) {
    if (!m_widget)
        return;
    // The file just written never hovered over the widget, so a whole drag is played at the drop
    // point.
    if (m_widget->fileDragEntered(paths, m_mouseLocation)) {
        m_widget->fileDragUpdated(m_mouseLocation);
        m_widget->fileDragDropped(m_mouseLocation);
    }
    m_widget->fileDragDropped(m_mouseLocation);
}

// --- Qt's events

void CocoaWidgetViewDragHandler::dragEnterEvent(QDragEnterEvent* event) {
    QMimeData const* data = event->mimeData();
    // Stays IgnoreAction if the operation never gets to assign it, so the enter is then refused
    // unless a core drag is under way.
    Qt::DropAction answer = Qt::IgnoreAction;
    if (data) {
        Point const point = screenPoint(event->position());
        EventFailureAlert::run(Gesture::dropEntered, "draggingEntered",
                               [&] { answer = draggingEntered(*data, point); });
    }
    // A core drag that cannot be dropped where it enters may be further in (a clip below the ruler): the
    // enter is taken all the same, with no drop there, or Qt sends the view none of the moves.
    bool const coreDrag =
        data && CocoaDragAdaptor::shared() && CocoaDragAdaptor::isVtEditorDragObjectContained(*data);
    if (answer == Qt::IgnoreAction && !coreDrag) {
        event->ignore();
        return;
    }
    event->setDropAction(answer);
    event->accept();
    // A leave event carries neither data nor position, and a timer tick has no event at all, so
    // both work from what is kept here.
    m_lastData = data;
    m_lastPosition = event->position();
    m_lastModifiers = event->modifiers();
    m_repeat.start();
}

void CocoaWidgetViewDragHandler::dragMoveEvent(QDragMoveEvent* event) {
    QMimeData const* data = event->mimeData();
    Qt::DropAction answer = Qt::IgnoreAction;
    if (data) {
        Point const point = screenPoint(event->position());
        long const flags = CocoaWidgetView::convertModifierFlags(event->modifiers());
        EventFailureAlert::run(Gesture::drop, "draggingUpdated",
                               [&] { answer = draggingUpdated(*data, point, flags); });
    }
    m_lastData = data;
    m_lastPosition = event->position();
    m_lastModifiers = event->modifiers();
    // Restarting a running timer would begin its interval anew, and moves in quick succession
    // would hold the repeats back.
    if (!m_repeat.isActive())
        m_repeat.start();
    if (answer == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(answer);
    event->accept();
}

void CocoaWidgetViewDragHandler::repeatLastUpdate() {
    // The next move starts the timer again.
    if (!m_lastData) {
        stopRepeating();
        return;
    }
    QMimeData const& data = *m_lastData;
    Point const point = screenPoint(m_lastPosition);
    long const flags = CocoaWidgetView::convertModifierFlags(m_lastModifiers);
    // The answer is dropped: there is no event here to give it to.
    EventFailureAlert::run(Gesture::drop, "draggingUpdated", [&] { draggingUpdated(data, point, flags); });
}

void CocoaWidgetViewDragHandler::stopRepeating() {
    m_repeat.stop();
    m_lastData = nullptr;
}

void CocoaWidgetViewDragHandler::dragLeaveEvent(QDragLeaveEvent* event) {
    // Taken before stopRepeating, which clears m_lastData.
    QPointer<QMimeData const> const data = m_lastData;
    stopRepeating();
    event->accept();
    if (!data)
        return;
    QPointF const position = m_view ? m_view->mapFromGlobal(QCursor::pos()) : m_lastPosition;
    Point const point = screenPoint(position);
    EventFailureAlert::run(Gesture::drop, "draggingExited", [&] { draggingExited(*data, point); });
}

void CocoaWidgetViewDragHandler::dropEvent(QDropEvent* event) {
    // Stopped first, so that no repeated update can reach the widget or the adaptor if the drop
    // runs an event loop.
    stopRepeating();
    QMimeData const* data = event->mimeData();
    bool taken = false;
    if (data) {
        Point const point = screenPoint(event->position());
        EventFailureAlert::run(Gesture::drop, "performDragOperation", [&] {
            if (prepareForDragOperation(*data, point))
                taken = performDragOperation(*data, point);
        });
    }
    concludeDragOperation();
    if (!taken) {
        event->ignore();
        return;
    }
    // A taken drop is reported as a copy, whatever action the adaptor answered during the moves.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace VtEditor
