// The preview canvas: the platform class renders the project's frame at the playhead and draws the
// canvas overlays; the core keeps the playhead and play state it was initialised with, fans every
// mouse event out to all of its handlers (the canvas controller and its helpers) and repaints on
// the model's notifications. Main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Observable;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtRenderLib {
class DirtyTender;
class PostRenderer;
class Preview;
class RenderQueue;
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace VtEditor {

class DragDestination;
class FileDragHandler;
class PreviewControllerState;
class PreviewControllerStateInfo;
class PreviewMedia;
class PreviewMousePointTransformer;
class PreviewOverlayDataProvider;
class PreviewOverlayEventHandler;
class ZuSelectedObjects;

// What the canvas needs to show a project, handed to `initialize`.
struct PreviewWidgetInfo {
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> playState;
    std::shared_ptr<ZuSelectedObjects> selection;
    // Whether the properties panel is open.
    std::shared_ptr<SharedValue<bool>> propertiesPanelVisible;
    std::shared_ptr<VtRenderLib::DirtyTender> dirtyTender;
    std::shared_ptr<SharedValue<Rect>> canvasRect;
};

class PreviewWidget : public VtMediaLib::Observer, public virtual Widget {
public:
    using StateGetter = std::function<PreviewControllerState*()>;

    PreviewWidget();
    ~PreviewWidget() override;

    // A repaint.
    void observerUpdate() override;
    // Keeps the playhead and play state, then lets the platform connect its renderer.
    virtual void initialize(PreviewWidgetInfo const& info);
    virtual void addMouseHandler(MouseHandler<PreviewWidget>* handler);
    // Removes the first equal entry.
    virtual void removeMouseHandler(MouseHandler<PreviewWidget>* handler);
    virtual void setOverlayDataProvider(PreviewOverlayDataProvider* provider) = 0;
    virtual void setPreviewOverlayEventHandler(PreviewOverlayEventHandler* handler) = 0;
    virtual void setPreviewMousePointTransformer(PreviewMousePointTransformer* transformer) = 0;
    virtual void setPropertiesPanelVisible(std::shared_ptr<SharedValue<bool>> visible) = 0;
    // Null before the platform made its renderer.
    virtual std::shared_ptr<VtRenderLib::Preview> preview() = 0;
    virtual void beginTextEditing(std::shared_ptr<PreviewMedia> media, bool selectAll) = 0;
    virtual void textMousePressEvent(Point const& point, MouseEvent* event) = 0;
    virtual void textMouseDragEvent(Point const& point) = 0;
    virtual void textMouseUpEvent(Point const& point) = 0;
    // Ends the in-place text editing; with `revert` the text goes back to what it was when it began.
    virtual void endTextEditing(bool revert) = 0;
    virtual void informTextEditingOfShutdown() = 0;
    virtual void setShowZoomScaleOnMouseOver(bool show) = 0;
    virtual void enableUnderlaySurface(bool enable) = 0;
    virtual void showAdjustCanvasControls(std::shared_ptr<SharedValue<bool>> enabled,
                                          std::shared_ptr<PreviewControllerStateInfo> info) = 0;
    virtual void hideAdjustCanvasControls() = 0;
    virtual bool shouldPreserveAspectRatio() = 0;
    virtual void startIgnoringUpdates() = 0;
    virtual void stopIgnoringUpdates() = 0;
    std::string widgetType() override;
    // A screen point in the coordinates the canvas's mouse handlers and hit tests measure in, for
    // drags, which report screen points rather than the canvas's own events. Here the widget's own
    // mapping; a platform whose canvas events run another way turns the point over to match.
    virtual Point canvasPointFromGlobal(Point const& global) const;

    // Every handler hears every event; a press or a wheel counts as handled when one of them took it.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    bool mouseWheel(MouseWheelEvent* event) override;
    void mouseMoved(MouseEvent* event) override;
    void mouseEntered(MouseEvent* event) override;
    void mouseExited(MouseEvent* event) override;

    // Where dropped files go, through the widget's file drag handler. One file at a time is taken, and
    // only one whose media has pictures.
    void setDragDestination(DragDestination* destination);
    bool fileDragEntered(std::vector<std::string> const& paths, Point const& point) override;
    bool fileDragUpdated(Point const& point) override;
    void fileDragExited(Point const& point) override;
    bool fileDragDropped(Point const& point) override;

    virtual void attachToControllerState(StateGetter currentState,
                                         VtMediaLib::Observable const* observable) = 0;
    virtual void detachFromControllerState(VtMediaLib::Observable const* observable) = 0;
    virtual void addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> renderer) = 0;
    virtual void removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> renderer) = 0;
    virtual std::shared_ptr<VtRenderLib::RenderQueue> renderQueue() = 0;
    virtual void toggleRendering() = 0;
    virtual bool renderingEnabled() const = 0;
    virtual void initializeImp(PreviewWidgetInfo info) = 0;

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const { return m_playheadData; }
    std::shared_ptr<VtRenderLib::SharedPlayState> playState() const { return m_playState; }

private:
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    std::list<MouseHandler<PreviewWidget>*> m_mouseHandlers;
    DragDestination* m_dragDestination = nullptr;
    std::unique_ptr<FileDragHandler> m_fileDragHandler;
};

} // namespace VtEditor
