// The process's drag controller on Qt. While a drag that the editor starts from one of its widgets
// runs (a clip lifted off its track), it is the application object's mouse-event capturer and feeds
// every left-button move and the release to the core at the pointer's current place (under an
// application object of Qt's own, as in tests of the widgets alone, an event filter on it stands in,
// at the events' own points); drags that run as Qt drags (assets, with "VtEditorDragObject" on their
// MIME data) reach it as the views' drag adaptor, at the drag events' points. Made once by the
// editor-object factory, kept for the life of the process. Main thread only.
#pragma once

#include "editor/core/dragndrop/DragController.h"
#include "editor/qt/application/MouseCapturer.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"

#include <QObject>

namespace VtEditor {

class CocoaDragController : public QObject,
                            public DragController,
                            public MouseCapturer,
                            public CocoaDragAdaptor {
public:
    // Becomes the process's drag adaptor.
    CocoaDragController();
    ~CocoaDragController() override;

    // --- the platform's part of the core controller --------------------------------------------------
    void successfulDrop() override {}
    void unsuccessfulDrop() override {}
    AbstractEditorObjectFactory* objectFactory() const override;
    AbstractWidgetFactory* widgetFactory() const override;
    void startDrag() override;
    void endDrag() override;
    Point globalMouseLocation() const override;
    void releaseMouse() override;
    using DragController::endDrag;
    using DragController::startDrag;

    bool isCapturingMouse() const;

    // --- the application object's capture --------------------------------------------------------------
    void mouseDown(QMouseEvent* event) override;
    void mouseUp(QMouseEvent* event) override;
    void mouseDragged(QMouseEvent* event) override;

    // --- Qt drags over the editor's views ----------------------------------------------------------------
    Qt::DropAction dragEntered(QMimeData const& data, Point const& screenPoint) override;
    Qt::DropAction dragUpdate(QMimeData const& data, Point const& screenPoint, long modifierFlags) override;
    void dragExited(QMimeData const& data, Point const& screenPoint) override;
    bool dragDropped(QMimeData const& data, Point const& screenPoint) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event filter stands in for the application object's capture.
    bool m_filtering = false;
};

} // namespace VtEditor
