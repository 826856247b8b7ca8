/*
 * Keeps the pointer through which the current factory is reached, and assembles a properties
 * controller in two steps: the derived class allocates it, then its selection processor is made
 * and installed before the caller sees it.
 */
#include "editor/core/properties/AbstractPropertiesFactory.h"

#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/properties/SelectedObjectVisitor.h"

namespace VtEditor {

AbstractPropertiesFactory* AbstractPropertiesFactory::s_factory = nullptr;

AbstractPropertiesFactory::AbstractPropertiesFactory() {
    s_factory = this;
}

AbstractPropertiesFactory::~AbstractPropertiesFactory() {
    s_factory = nullptr;
}

AbstractPropertiesFactory* AbstractPropertiesFactory::factory() {
    return s_factory;
}

Executor* AbstractPropertiesFactory::executor() {
    return createExecutor();
}

std::shared_ptr<AbstractPropertiesController> AbstractPropertiesFactory::createPropertiesController(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
    std::shared_ptr<SharedValue<bool>> changeAllKeyframes) {
    std::shared_ptr<AbstractPropertiesController> controller(
        allocPropertiesController(std::move(project), std::move(selection), std::move(playhead),
                                  std::move(playState), playbackStopper, std::move(changeAllKeyframes)));
    // The processor cannot be a constructor argument: createSelectionProcessor takes the shared
    // pointer to the controller, so that pointer must own the controller first.
    controller->setSelectionProcessor(createSelectionProcessor(controller));
    return controller;
}

} // namespace VtEditor
