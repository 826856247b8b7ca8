// The canvas controller of a project window: between the canvas widget and the canvas's state
// machine. It registers with the canvas as mouse handler, resize handler, overlay data provider and
// point transformer, keeps the current canvas state and hands it every mouse, wheel, modifier and key
// event, makes each press-to-release gesture one undo step, follows the window's shared switches
// (crop mode, canvas panning, canvas resizing, preview scale, play state, selection), and drives the
// canvas's zoom, fit and recentring. The window owns it and deletes it before it releases the canvas
// widget. Main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/preview/PreviewControllerInterface.h"
#include "editor/core/preview/PreviewMousePointTransformer.h"
#include "editor/core/preview/PreviewOverlayDataProvider.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/PreviewZoomController.h"
#include "editor/core/widgets/ResizeEventHandler.h"

#include <memory>

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace VtEditor {

class KeyEvent;
class MediaFilter;
class PreviewWidget;
class Size;
class Widget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class PreviewController : public PreviewControllerInterface,
                          public MouseHandler<PreviewWidget>,
                          public ResizeEventHandler,
                          public PreviewOverlayDataProvider,
                          public PreviewMousePointTransformer,
                          public PreviewZoomController {
public:
    // Owned by the caller. The two values marked unused are the window's and not read here.
    static PreviewController*
    create(PreviewWidget* widget, std::shared_ptr<SharedValue<bool>> propertiesPanelVisible,
           std::shared_ptr<ZuMediaLib::ZuProject> project,
           std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
           std::shared_ptr<VtRenderLib::SharedPlayState> playState,
           std::shared_ptr<ZuSelectedObjects> selection, std::shared_ptr<SharedValue<bool>> canvasResizeMode,
           std::shared_ptr<SharedValue<bool>> unusedSpaceKey, std::shared_ptr<SharedValue<bool>> cropMode,
           std::shared_ptr<SharedValue<bool>> canvasPanning,
           std::shared_ptr<SharedValue<bool>> changeAllKeyFrames,
           std::shared_ptr<SharedValue<double>> previewScale,
           std::shared_ptr<SharedValue<bool>> unusedVideoPreview,
           std::shared_ptr<SharedValue<Rect>> canvasSelectionRect);

    ~PreviewController() override = default;

    // A press is always taken.
    bool mousePressEvent(PreviewWidget* widget, MouseEvent* event) override = 0;
    void mouseDragEvent(PreviewWidget* widget, MouseEvent* event) override = 0;
    void mouseReleaseEvent(PreviewWidget* widget, MouseEvent* event) override = 0;
    bool mouseWheelEvent(PreviewWidget* widget, MouseWheelEvent* event) override = 0;
    // A clip dragged from outside enters or leaves the canvas.
    virtual bool mouseDragEnteredEvent(PreviewWidget* widget, MouseEvent* event) = 0;
    virtual bool mouseDragExitedEvent(PreviewWidget* widget, MouseEvent* event) = 0;
    void resizeEvent(Widget* widget, Size const& size) override = 0;
    virtual void scaleChanged(std::shared_ptr<SharedValue<double>> const& value) = 0;
    // The window's keyboard modifiers changed (1 Shift, 2 Control, 4 Command, 8 Option).
    virtual bool modifierFlagsChanged(long flags) = 0;
    // Ends an in-place text edit: reverted when cancel, else kept.
    virtual void forceEndTextEditing(bool cancel) = 0;
    // Edits the text of the one selected clip in place, its whole text selected, as a double click on
    // it does; nothing when the selection is not one clip with a text.
    virtual void beginTextEditingOfSelection() = 0;
    // The renderer's scale, clamped to [0.01, 5] when set.
    virtual double scale() = 0;
    virtual double offsetX() = 0;
    virtual double offsetY() = 0;
    // The scale that shows the whole canvas in the widget, 10 pixels short of its sides.
    virtual double calculateScaleToFitPreview() = 0;
    virtual void setDestinationHighlightForMedia(bool on) = 0;
    virtual void setDestinationHighlightForMediaEffect(bool on, MediaFilter const& filter) = 0;
    virtual void setIsSnappingEnabled(bool enabled) = 0;
    // Hands a key typed while the canvas has focus to the state; whether it took it.
    virtual bool respondsToKeyEvent(KeyEvent* event) = 0;
};

} // namespace VtEditor
