// Turns Qt's drag-and-drop events over one view into the core's calls: the editor's own drags
// ("VtEditorDragObject") go to the drag adaptor, dragged files (`text/uri-list` with local files) to
// the widget's file-drag operations, both at core screen points; a dragged picture without file names
// is written into the project's media folder on the drop and arrives as that file. While a drag rests over
// the view the last update is repeated every 50 ms, so that the drag controller scrolls on at an edge. Owned
// by its view; the widget is not owned. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"

#include <QMimeData>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

namespace VtEditor {

class Widget;

class CocoaWidgetViewDragHandler {
public:
    // How often a resting drag repeats its last update.
    static constexpr int periodicUpdateMs = 50;

    CocoaWidgetViewDragHandler(Widget* widget, QWidget* view);
    ~CocoaWidgetViewDragHandler();
    CocoaWidgetViewDragHandler(CocoaWidgetViewDragHandler const&) = delete;
    CocoaWidgetViewDragHandler& operator=(CocoaWidgetViewDragHandler const&) = delete;

    // Qt's events, as the view receives them.
    void dragEnterEvent(QDragEnterEvent* event);
    void dragMoveEvent(QDragMoveEvent* event);
    void dragLeaveEvent(QDragLeaveEvent* event);
    void dropEvent(QDropEvent* event);

    // The drag operations, at core screen points: copy or none, and whether a drop was taken.
    Qt::DropAction draggingEntered(QMimeData const& data, Point const& screenPoint);
    Qt::DropAction draggingUpdated(QMimeData const& data, Point const& screenPoint, long modifierFlags);
    void draggingExited(QMimeData const& data, Point const& screenPoint);
    bool prepareForDragOperation(QMimeData const& data, Point const& screenPoint);
    bool performDragOperation(QMimeData const& data, Point const& screenPoint);
    void concludeDragOperation();
    // Gives files found elsewhere to the widget as one whole drag at the last drop's place.
    void addFiles(std::vector<std::string> const& paths);

    bool isFileDragInProgress() const { return m_fileDrag; }
    // The widget is going: nothing reaches it any more.
    void setWidget(Widget* widget) { m_widget = widget; }
    // The local files a drag carries, as UTF-8 paths (none: it carries no files).
    static std::vector<std::string> filePaths(QMimeData const& data);
    static bool holdsDroppedImage(QMimeData const& data);

private:
    Point screenPoint(QPointF const& viewPosition) const;
    void repeatLastUpdate();
    void stopRepeating();

    Widget* m_widget;
    QPointer<QWidget> m_view;
    bool m_fileDrag = false;
    Point m_mouseLocation{0, 0};
    // The drag under way over the view and its last update, repeated while it rests.
    QPointer<QMimeData const> m_lastData;
    QPointF m_lastPosition;
    Qt::KeyboardModifiers m_lastModifiers;
    QTimer m_repeat;
};

} // namespace VtEditor
