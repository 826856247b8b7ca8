// The one properties factory of the process, made before main: it makes each editor window's
// properties controller, its selection processor and the executor it posts through.
#pragma once

#include "editor/core/properties/AbstractPropertiesFactory.h"

namespace VtEditor {

class PropertiesFactory_CocoaImp : public AbstractPropertiesFactory {
public:
    // Executors on Qt's event loop (the application executor).
    Executor* createExecutor() const override;
    AbstractPropertiesController* allocPropertiesController(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
        std::shared_ptr<SharedValue<bool>> changeAllKeyframes) override;
    AbstractSelectedObjectVisitor*
    createSelectionProcessor(std::shared_ptr<AbstractPropertiesController> const& controller) override;

    // The process's instance.
    static PropertiesFactory_CocoaImp* s_cocoaPropertiesFactoryP;
};

} // namespace VtEditor
