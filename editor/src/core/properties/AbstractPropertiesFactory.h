// The inspector's factory: it makes the properties controller of a project window together with the
// platform's selection processor, which decides the panels, and the executor the controller posts
// through. The platform derives the one factory of the process and keeps it alive while the editor
// runs; it registers itself when made and unregisters when destroyed. Main thread only.
#pragma once

#include <memory>

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AbstractPropertiesController;
class AbstractSelectedObjectVisitor;
class Executor;
class PlaybackStopper;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class AbstractPropertiesFactory {
public:
    AbstractPropertiesFactory();
    virtual ~AbstractPropertiesFactory();
    AbstractPropertiesFactory(AbstractPropertiesFactory const&) = delete;
    AbstractPropertiesFactory& operator=(AbstractPropertiesFactory const&) = delete;

    // The factory alive now, or null.
    static AbstractPropertiesFactory* factory();

    // A new executor on every call, owned by the caller.
    virtual Executor* executor();
    virtual Executor* createExecutor() const = 0;

    // The platform's controller, owned by the caller.
    virtual AbstractPropertiesController* allocPropertiesController(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
        std::shared_ptr<SharedValue<bool>> changeAllKeyframes) = 0;
    // The panel builder for that controller, owned by the caller (the controller takes it).
    virtual AbstractSelectedObjectVisitor*
    createSelectionProcessor(std::shared_ptr<AbstractPropertiesController> const& controller) = 0;

    // The controller with its selection processor installed.
    std::shared_ptr<AbstractPropertiesController> createPropertiesController(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
        std::shared_ptr<SharedValue<bool>> changeAllKeyframes);

private:
    static AbstractPropertiesFactory* s_factory;
};

} // namespace VtEditor
