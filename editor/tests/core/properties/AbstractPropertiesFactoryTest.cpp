// The inspector's factory: it registers itself while it lives, makes a new executor on every call,
// and makes the platform's controller with the selection processor made for that very controller,
// which then builds the panels when the real selection changes.
#include "editor/core/properties/AbstractPropertiesFactory.h"

#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VtEditor;
using VtTest::ClipKind;

namespace {

// Inherits the base constructors, so the factory below can pass its arguments straight through.
class PlatformController : public AbstractPropertiesController {
public:
    using AbstractPropertiesController::AbstractPropertiesController;
};

// Counts its visits and remembers the controller it was made for.
class PanelBuilder : public SelectedObjectAnalysisVisitor {
public:
    PanelBuilder(std::shared_ptr<AbstractPropertiesController> controller, int& visits)
        : madeFor(std::move(controller)), m_visits(visits) {}
    void didVisitSelectedObjects() override { ++m_visits; }

    // Weak, so the builder does not keep its controller alive; lock() gives the controller while
    // it still exists.
    std::weak_ptr<AbstractPropertiesController> madeFor;

private:
    // The counter belongs to the factory, which must therefore outlive any visit.
    int& m_visits;
};

// Supplies the platform's side of the factory and records what it handed out, so the tests can
// compare those objects with what the base class returns.
class PlatformPropertiesFactory : public AbstractPropertiesFactory {
public:
    // Hands over a new object that the caller must delete; the test does so through unique_ptr.
    Executor* createExecutor() const override {
        ++executorsMade;
        return new VtEditorTest::TestExecutor();
    }
    AbstractPropertiesController* allocPropertiesController(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* stopper,
        std::shared_ptr<SharedValue<bool>> changeAllKeyframes) override {
        allocated = new PlatformController(std::move(project), std::move(selection), std::move(playhead),
                                           std::move(playState), stopper, std::move(changeAllKeyframes));
        return allocated;
    }
    // Receives the controller already held by a shared pointer, so the builder can take a weak one
    // from it.
    AbstractSelectedObjectVisitor*
    createSelectionProcessor(std::shared_ptr<AbstractPropertiesController> const& controller) override {
        builder = new PanelBuilder(controller, processorVisits);
        return builder;
    }

    // Mutable because createExecutor() is const yet counts its calls.
    mutable int executorsMade = 0;
    // This pointer and the builder below only observe; the factory deletes neither.
    AbstractPropertiesController* allocated = nullptr;
    PanelBuilder* builder = nullptr;
    int processorVisits = 0;
};

} // namespace

// The first check needs a start with no factory alive. The block then ends the factory's life, and
// the registration must go with it.
TEST(AbstractPropertiesFactoryTest, TheFactoryAliveIsRegistered) {
    EXPECT_EQ(AbstractPropertiesFactory::factory(), nullptr);
    {
        PlatformPropertiesFactory factory;
        EXPECT_EQ(AbstractPropertiesFactory::factory(), &factory);
    }
    EXPECT_EQ(AbstractPropertiesFactory::factory(), nullptr);
}

TEST(AbstractPropertiesFactoryTest, EveryExecutorCallMakesANewOne) {
    PlatformPropertiesFactory factory;
    std::unique_ptr<Executor> const first(factory.executor());
    // Both executors stay alive until the comparison. Were the first freed earlier, the second
    // could be given the same address.
    std::unique_ptr<Executor> const second(factory.executor());
    EXPECT_EQ(factory.executorsMade, 2);
    EXPECT_NE(first.get(), second.get());
}

// The controller comes with the processor made for it; the processor runs once the selection's
// makeup changes.
TEST(AbstractPropertiesFactoryTest, TheControllerComesWithItsOwnSelectionProcessor) {
    VtEditorTest::InstalledTestFactory installed;
    VtEditorTest::EditorProject p;
    // Declared before the controller and so destroyed after it, which keeps the visit counter
    // valid for the controller's whole life.
    PlatformPropertiesFactory factory;
    auto const controller = factory.createPropertiesController(
        p.zu, p.selection, std::make_shared<VtRenderLib::SharedPlayheadData>(), nullptr, nullptr,
        std::make_shared<SharedValue<bool>>(false));
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller.get(), factory.allocated);
    ASSERT_NE(factory.builder, nullptr);
    // Shows that the processor was given this same controller and not another instance.
    EXPECT_EQ(factory.builder->madeFor.lock(), controller);

    controller->periodicPropertyMaintenance();
    // Nothing is selected yet, so maintenance has no new makeup to pass to the processor.
    EXPECT_EQ(factory.processorVisits, 0);
    p.selection->selectMedia(p.kinds.place(ClipKind::Image, 0, 0, 100));
    controller->periodicPropertyMaintenance();
    EXPECT_EQ(factory.processorVisits, 1);
    // A second round with the same selection must leave the count at 1.
    controller->periodicPropertyMaintenance();
    EXPECT_EQ(factory.processorVisits, 1);
}
