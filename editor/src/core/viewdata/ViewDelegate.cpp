/*
 * Passes each zoom command straight to the preview or timeline controller and keeps no zoom state
 * of its own. Both pointers are used as given, so neither may be null.
 */
#include "editor/core/viewdata/ViewDelegate.h"

#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/PreviewZoomController.h"

namespace VtEditor {

ViewDelegate* ViewDelegate::create(TimelineController* timelineController,
                                   PreviewZoomController* previewController) {
    return new ViewDelegate(timelineController, previewController);
}

void ViewDelegate::previewZoomIn() {
    m_previewController->zoomIn();
}

void ViewDelegate::previewZoomOut() {
    m_previewController->zoomOut();
}

// The scale is absolute, 1.0 being 100 percent, and is set before the canvas is recentred.
void ViewDelegate::previewZoomTo100Percent() {
    m_previewController->setScale(1.0);
    m_previewController->recenterCanvas();
}

void ViewDelegate::previewZoomToFitPreview() {
    m_previewController->zoomToFitPreview();
    m_previewController->recenterCanvas();
}

// Unlike the other timeline commands, this one also reaches the preview controller.
void ViewDelegate::timelineZoomToFit() {
    m_timelineController->zoomToFit();
    m_previewController->recenterCanvas();
}

void ViewDelegate::timelineZoomIn() {
    m_timelineController->zoomIn();
}

void ViewDelegate::timelineZoomOut() {
    m_timelineController->zoomOut();
}

} // namespace VtEditor
