// The canvas widget of a project window on this platform: the core's `PreviewWidget` over the
// OpenGL preview view, to which nearly every call goes on unchanged. Its own view is a plain
// widget view that the preview view fills; the mouse, the wheel and drags pass through the preview
// view to it and so to the core. Made by the widget factory; the preview exists after `initialize`.
// Main thread only.
#pragma once

#include "editor/core/widgets/PreviewWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QPointer>
#include <memory>

namespace VtEditor {

class CanvasResizeWindowController;
class CocoaOpenGLPreviewView;

class CocoaPreviewWidget : public CocoaWidget, public PreviewWidget {
public:
    CocoaPreviewWidget(Rect const& geometry, Widget* parent);
    ~CocoaPreviewWidget() override;

    CocoaOpenGLPreviewView* previewView() const { return m_previewView; }
    // Null until the canvas-size controls first showed.
    CanvasResizeWindowController* canvasSizeController() const;

    void initializeImp(PreviewWidgetInfo info) override;

    void setOverlayDataProvider(PreviewOverlayDataProvider* provider) override;
    void setPreviewOverlayEventHandler(PreviewOverlayEventHandler* handler) override;
    void setPreviewMousePointTransformer(PreviewMousePointTransformer* transformer) override;
    void setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> visible) override;
    // Null before `initialize`.
    std::shared_ptr<VtRenderLib::Preview> preview() override;
    void beginTextEditing(std::shared_ptr<PreviewMedia> media, bool selectAll) override;
    void textMousePressEvent(Point const& point, MouseEvent* event) override;
    void textMouseDragEvent(Point const& point) override;
    void textMouseUpEvent(Point const& point) override;
    void endTextEditing(bool cancelled) override;
    void informTextEditingOfShutdown() override;
    void setShowZoomScaleOnMouseOver(bool show) override;

    // The canvas's mouse events carry window positions, origin at the lower left and y upward, as the
    // canvas controller and its states measure them; the view's positions are turned over here.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void mouseMoved(MouseEvent* event) override;
    void mouseEntered(MouseEvent* event) override;
    void mouseExited(MouseEvent* event) override;
    // A drag's screen point the same way up as the mouse events above.
    Point canvasPointFromGlobal(Point const& global) const override;
    void enableUnderlaySurface(bool enable) override;
    // The canvas-size panel, made at its first showing and kept; it sits centred at the bottom of
    // the canvas, above the window. The aspect ratio is free until it first showed.
    void showAdjustCanvasControls(std::shared_ptr<SharedValue<bool>> enabled,
                                  std::shared_ptr<PreviewControllerStateInfo> info) override;
    void hideAdjustCanvasControls() override;
    bool shouldPreserveAspectRatio() override;
    void startIgnoringUpdates() override;
    void stopIgnoringUpdates() override;

    void attachToControllerState(StateGetter currentState, VtMediaLib::Observable const* observable) override;
    void detachFromControllerState(VtMediaLib::Observable const* observable) override;
    void addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> renderer) override;
    void removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> renderer) override;
    std::shared_ptr<VtRenderLib::RenderQueue> renderQueue() override;
    void toggleRendering() override;
    bool renderingEnabled() const override;

    // Widget: a repaint also asks the preview for a frame.
    void update() override;
    using CocoaWidget::update;
    void makeFirstResponder() override;
    // The cursor shows over the whole canvas; the rectangle plays no part.
    void setCursorRect(Cursor* cursor, Rect const& rect) override;
    // The core's y axis runs upwards on the canvas: its upper left corner lies at the height.
    Point upperLeftCorner() const override;

private:
    CocoaOpenGLPreviewView* m_previewView = nullptr;
    // Owned by the window it floats over; gone with it.
    QPointer<CanvasResizeWindowController> m_canvasSizeController;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
};

} // namespace VtEditor
