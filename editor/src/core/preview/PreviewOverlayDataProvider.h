// What the canvas's overlays ask the canvas controller: the project and its edit rate, the zoom, the
// mode switches and the topmost clip under a window point. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "medialib/datatypes/ProjectEditRate.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class MouseEvent;

class PreviewOverlayDataProvider {
public:
    virtual ~PreviewOverlayDataProvider() = default;
    virtual VtMediaLib::ProjectEditRate::EditRate editRate() = 0;
    virtual bool showCanvasResizingControls() = 0;
    virtual double previewScale() = 0;
    // Empty where no visible clip lies under the point.
    virtual std::shared_ptr<VtMediaLib::VisualMedia const>
    topMostVisualMediaAtWindowPt(Point const& point) = 0;
    virtual bool isInCropMode() = 0;
    // Whether a Control-click would start an edit instead of opening the canvas's menu.
    virtual bool willHandleControlClick(MouseEvent* event) = 0;
    virtual std::shared_ptr<ZuMediaLib::ZuProject> zuProject() = 0;
};

} // namespace VtEditor
