// The view of a widget drawn with OpenGL (the preview): a QOpenGLWidget that turns Qt's mouse, wheel
// and resize events into calls on its core widget and takes dragged files and the editor's own drags
// through a drag handler. It has no sub-widgets. A right press goes to the widget's `mouseDown` as
// button 2; a press is given to the widget whatever it answers, and the drags and the release
// follow it. Subclasses draw in `paintGL`. The view does not own its widget. Main thread only.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <QOpenGLWidget>
#include <memory>

namespace VtEditor {

class CocoaWidgetViewDragHandler;
class Widget;

class CocoaWidgetOpenGLView : public QOpenGLWidget {
public:
    explicit CocoaWidgetOpenGLView(QRect const& frame, QWidget* parent = nullptr);
    ~CocoaWidgetOpenGLView() override;

    Widget* widget() const { return m_widget; }
    // Events, resize reports and drags reach the widget from now on (none with null).
    void setWidget(Widget* widget);
    CocoaWidgetViewDragHandler* dragHandler() const { return m_dragHandler.get(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void press(QMouseEvent* event, int clickCount);
    // The widget hears of a size change, with the size before it, only when the size really changed.
    void resizeView();
    void updateMouseTracking();

    Widget* m_widget = nullptr;
    // A press was given to the widget: the drags and the release are its.
    bool m_clickedOn = false;
    Size m_oldSize;
    std::unique_ptr<CocoaWidgetViewDragHandler> m_dragHandler;
};

} // namespace VtEditor
