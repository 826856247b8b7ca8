/*
 * Passes construction on to the clip widget base and adds only a type name, given after asserting
 * that the widget isn't deleted.
 */
#include "editor/core/widgets/VideoMediaWidget.h"

namespace VtEditor {

VideoMediaWidget::VideoMediaWidget(MediaPtr media, AbstractWidgetFactory* widgetFactory,
                                   MediaControllerInterface* controller, bool receivesUpdates)
    : MediaWidget(std::move(media), widgetFactory, controller, receivesUpdates) {}

std::string VideoMediaWidget::widgetType() {
    assertIsNotDeleted();
    return "VideoMediaWidget";
}

} // namespace VtEditor
