/*
 * Ties a caption clip's widget to the attribute that switches captions on and off. The constructor
 * reaches that attribute through the media controller's caption controller and sets an observer on
 * it, whose callback ends in a repaint request.
 */
#include "editor/core/widgets/MultiCaptionWidget.h"

#include "editor/core/application/UpdateResponder.h"
#include "editor/core/timeline/MultiCaptionController.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Caption.h"

namespace VtEditor {

MultiCaptionWidget::MultiCaptionWidget(std::shared_ptr<VtMediaLib::Caption const> caption,
                                       AbstractWidgetFactory* widgetFactory,
                                       MediaControllerInterface* controller, bool receivesUpdates)
    : MediaWidget(std::move(caption), widgetFactory, controller, receivesUpdates) {
    MultiCaptionController const* captions = multiCaptionController();
    // With no media controller, caption controller or attribute, no observer is made, and the
    // widget works on without repainting for the flag.
    if (auto const enabled = captions ? captions->captionsEnabledAttribute() : nullptr)
        m_enabledObserver =
            std::make_shared<UpdateResponder>(enabled.get(), [this] { displayFlagChanged(); });
}

MultiCaptionWidget::~MultiCaptionWidget() {
    // The callback captures `this`, so the widget gives up its observer before its own members and
    // base go.
    m_enabledObserver.reset();
}

MultiCaptionController* MultiCaptionWidget::multiCaptionController() const {
    MediaControllerInterface* const controller = mediaController();
    return controller ? controller->multiCaptionController() : nullptr;
}

void MultiCaptionWidget::displayFlagChanged() {
    update();
}

std::string MultiCaptionWidget::widgetType() {
    assertIsNotDeleted();
    return "MultiCaptionWidget";
}

} // namespace VtEditor
