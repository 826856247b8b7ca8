// The zoom commands of the application's menus for one project window: the preview's canvas and the
// timeline, without the menus knowing the controllers. Made by the main editor window, owned by it;
// the two controllers outlive it. Main thread only.
#pragma once

namespace VtEditor {

class PreviewZoomController;
class TimelineController;

class ViewDelegate {
public:
    // Owned by the caller.
    static ViewDelegate* create(TimelineController* timelineController,
                                PreviewZoomController* previewController);

    ViewDelegate(TimelineController* timelineController, PreviewZoomController* previewController)
        : m_timelineController(timelineController), m_previewController(previewController) {}

    void previewZoomIn();
    void previewZoomOut();
    // The canvas at its own size (or fitting the preview), centred again.
    void previewZoomTo100Percent();
    void previewZoomToFitPreview();
    // The whole project in the timeline's width; the canvas is centred again as well.
    void timelineZoomToFit();
    void timelineZoomIn();
    void timelineZoomOut();

private:
    TimelineController* m_timelineController;
    PreviewZoomController* m_previewController;
};

} // namespace VtEditor
