/*
 * Supplies the Qt side of the properties code: each method answers a request made through an
 * abstract type with a newly allocated Qt object, returned as a raw pointer. Nothing made here is
 * kept by the factory, so its only state is its single instance and one call does not affect the
 * next.
 */
#include "editor/qt/properties/PropertiesFactory_CocoaImp.h"

#include "editor/qt/application/CocoaExecutor.h"
#include "editor/qt/properties/PropertiesController_CocoaImp.h"
#include "editor/qt/properties/SelectionProcessor_CocoaImp.h"

namespace VtEditor {

// Made when the program image loads, before main; it lives until the process ends.
PropertiesFactory_CocoaImp* PropertiesFactory_CocoaImp::s_cocoaPropertiesFactoryP =
    new PropertiesFactory_CocoaImp();

Executor* PropertiesFactory_CocoaImp::createExecutor() const {
    return new CocoaExecutor();
}

AbstractPropertiesController* PropertiesFactory_CocoaImp::allocPropertiesController(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
    std::shared_ptr<SharedValue<bool>> changeAllKeyframes) {
    // The shared pointers are moved on, so the factory adds no owner of its own; the stopper goes
    // through as a plain pointer.
    return new PropertiesController_CocoaImp(std::move(project), std::move(selection), std::move(playhead),
                                             std::move(playState), playbackStopper,
                                             std::move(changeAllKeyframes));
}

AbstractSelectedObjectVisitor* PropertiesFactory_CocoaImp::createSelectionProcessor(
    std::shared_ptr<AbstractPropertiesController> const& controller) {
    return new SelectionProcessor_CocoaImp(controller);
}

} // namespace VtEditor
