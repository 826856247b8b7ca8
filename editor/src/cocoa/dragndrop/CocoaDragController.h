// The process's drag controller on Qt. While a drag that the editor starts from one of its widgets
// runs (a clip lifted off its track), it captures the application's mouse events through an event
// filter on the application object and feeds every left-button move and the release to the core at
// Qt's global points; drags that run as Qt drags (assets, with "VtEditorDragObject" on their MIME
// data) reach it as the views' drag adaptor. Made once by the editor-object factory, kept for the
// life of the process. Main thread only.
#pragma once

#include "editor/cocoa/widgets/CocoaDragAdaptor.h"
#include "editor/core/dragndrop/DragController.h"

#include <QObject>

namespace VtEditor {

class CocoaDragController : public QObject, public DragController, public CocoaDragAdaptor {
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

    bool isCapturingMouse() const { return m_capturing; }

    // --- Qt drags over the editor's views ----------------------------------------------------------------
    Qt::DropAction dragEntered(QMimeData const& data, Point const& screenPoint) override;
    Qt::DropAction dragUpdate(QMimeData const& data, Point const& screenPoint, long modifierFlags) override;
    void dragExited(QMimeData const& data, Point const& screenPoint) override;
    bool dragDropped(QMimeData const& data, Point const& screenPoint) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_capturing = false;
};

} // namespace VtEditor
