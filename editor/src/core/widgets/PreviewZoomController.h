// The zoom of the canvas in the preview, as the view delegate drives it: the canvas controller
// implements it; the view delegate holds it without owning it, and it outlives the delegate. Main
// thread only.
#pragma once

namespace VtEditor {

class PreviewZoomController {
public:
    virtual ~PreviewZoomController() = default;

    // Scales the canvas so that it fits the preview.
    virtual void zoomToFitPreview() = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    // 1.0 shows the canvas at its own size.
    virtual void setScale(double scale) = 0;
    // Centres the canvas in the preview again.
    virtual void recenterCanvas() = 0;
};

} // namespace VtEditor
