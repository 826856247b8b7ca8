// The context every canvas state is made with: the project, the playhead, the selection, the canvas
// widget and its renderer, and the window's shared mode switches, with the derived queries the states
// use between window and canvas coordinates. The scale, offsets and viewport are read from and
// written to the canvas's renderer at once; nothing is cached here. A query whose fields are not set
// throws std::runtime_error and changes nothing. Held by shared pointer; main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"
#include "medialib/datatypes/Rect.h"

#include <memory>

namespace VtMediaLib {
class Timeline;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtRenderLib {
class Preview;
class SharedPlayheadData;
} // namespace VtRenderLib

namespace VtEditor {

class AbstractEditorObjectFactory;
class MouseEvent;
class PreviewWidget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class PreviewControllerStateInfo {
public:
    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const { return m_playheadData; }
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const { return m_selectedObjects; }
    PreviewWidget* previewWidget() const { return m_previewWidget; }
    AbstractEditorObjectFactory* objectFactory() const { return m_objectFactory; }
    std::shared_ptr<SharedValue<bool>> isCropEnabled() const { return m_isCropEnabled; }
    std::shared_ptr<SharedValue<bool>> isCanvasPanningEnabled() const { return m_isCanvasPanningEnabled; }
    std::shared_ptr<SharedValue<bool>> changeAllKeyFrames() const { return m_changeAllKeyFrames; }
    std::shared_ptr<SharedValue<bool>> isSnapping() const { return m_isSnapping; }
    std::shared_ptr<SharedValue<Rect>> canvasSelectionRect() const { return m_canvasSelectionRect; }

    // Each setter answers the info itself, for chained calls.
    PreviewControllerStateInfo& setProject(std::shared_ptr<ZuMediaLib::ZuProject> project);
    PreviewControllerStateInfo&
    setPlayheadData(std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData);
    PreviewControllerStateInfo& setSelectedObjects(std::shared_ptr<ZuSelectedObjects> selectedObjects);
    PreviewControllerStateInfo& setPreviewWidget(PreviewWidget* widget);
    PreviewControllerStateInfo& setObjectFactory(AbstractEditorObjectFactory* factory);
    PreviewControllerStateInfo& setIsCropEnabled(std::shared_ptr<SharedValue<bool>> value);
    PreviewControllerStateInfo& setIsCanvasPanningEnabled(std::shared_ptr<SharedValue<bool>> value);
    PreviewControllerStateInfo& setChangeAllKeyFrames(std::shared_ptr<SharedValue<bool>> value);
    PreviewControllerStateInfo& setIsSnapping(std::shared_ptr<SharedValue<bool>> value);
    PreviewControllerStateInfo& setCanvasSelectionRect(std::shared_ptr<SharedValue<Rect>> value);

    // The project's timeline; needs the project.
    std::shared_ptr<VtMediaLib::Timeline const> timeline() const;
    // The playhead time in ticks; needs the playhead.
    long long currentTime() const;
    // The canvas's renderer, null while the widget has not made it; needs the widget.
    std::shared_ptr<VtRenderLib::Preview> preview() const;
    // The renderer's viewport (x, y, width, height); needs the widget and its renderer, as the
    // scale and offset operations do.
    VtMediaLib::Rect<int> viewport() const;
    // Canvas units to window pixels.
    double scale() const;
    void setScale(double scale) const;
    // The pan offsets in canvas units; set truncated toward zero.
    double offsetX() const;
    double offsetY() const;
    void setOffsetX(double offset) const;
    void setOffsetY(double offset) const;
    Point offset() const;
    // 0 without a selection.
    int selectedObjectCount() const;
    // The snapping setting, inverted for an event with Command held; needs the setting.
    bool shouldSnapForEvent(MouseEvent const* event) const;

private:
    std::shared_ptr<VtRenderLib::Preview> requirePreview(char const* message) const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<ZuSelectedObjects> m_selectedObjects;
    PreviewWidget* m_previewWidget = nullptr;
    AbstractEditorObjectFactory* m_objectFactory = nullptr;
    std::shared_ptr<SharedValue<bool>> m_isCropEnabled;
    std::shared_ptr<SharedValue<bool>> m_isCanvasPanningEnabled;
    std::shared_ptr<SharedValue<bool>> m_changeAllKeyFrames;
    std::shared_ptr<SharedValue<bool>> m_isSnapping;
    std::shared_ptr<SharedValue<Rect>> m_canvasSelectionRect;
};

} // namespace VtEditor
