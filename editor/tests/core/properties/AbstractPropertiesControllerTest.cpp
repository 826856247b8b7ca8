// The inspector's controller on a real project: when its items are told of selection, history and
// playhead changes, when the selection processor runs, and how items join and leave.
#include "editor/core/properties/AbstractPropertiesController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

class CountingProcessor : public SelectedObjectAnalysisVisitor {
public:
    explicit CountingProcessor(int& visits) : m_visits(visits) {}
    void didVisitSelectedObjects() override { ++m_visits; }

private:
    int& m_visits;
};

// An item that counts what it is told; it may run an edit while it follows the playhead.
class CountingItem : public AbstractPropertyInterface {
public:
    void selectionChanged() override { ++selections; }
    void adjustUserInterfaceToPlayheadTime(long long time,
                                           std::shared_ptr<AbstractCachedProjectState> const&) override {
        ++adjustments;
        lastTime = time;
        if (editWhileAdjusting)
            editWhileAdjusting();
    }
    void commandHistoryChanged() override { ++historyChanges; }
    void const* commanderID() const override { return this; }

    int selections = 0;
    int adjustments = 0;
    int historyChanges = 0;
    long long lastTime = -1;
    std::function<void()> editWhileAdjusting;
};

class TestController : public AbstractPropertiesController {
public:
    using AbstractPropertiesController::AbstractPropertiesController;
};

struct Inspector {
    Inspector() {
        controller = std::make_shared<TestController>(p.zu, p.selection, playhead, nullptr, nullptr,
                                                      std::make_shared<SharedValue<bool>>(false));
        controller->setSelectionProcessor(new CountingProcessor(processorVisits));
    }

    VtEditorTest::InstalledTestFactory installed;
    EditorProject p;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    int processorVisits = 0;
    std::shared_ptr<AbstractPropertiesController> controller;
};

} // namespace

// With the selection unchanged the processor never runs again, and the items follow the playhead only
// after an item joined, the history changed with something selected, or the playhead moved.
TEST(AbstractPropertiesControllerTest, MaintenanceRunsOnlyWhatChanged) {
    Inspector inspector;
    auto& controller = *inspector.controller;
    CountingItem item;
    auto clip = inspector.p.kinds.place(ClipKind::Image, 0, 0, 100);

    controller.periodicPropertyMaintenance();
    EXPECT_EQ(inspector.processorVisits, 0); // an empty selection equals the first, empty analysis
    item.activate(inspector.controller);
    controller.periodicPropertyMaintenance();
    EXPECT_EQ(item.adjustments, 1);
    controller.periodicPropertyMaintenance();
    EXPECT_EQ(item.adjustments, 1);

    inspector.p.selection->selectMedia(clip);
    EXPECT_EQ(item.selections, 1);
    controller.periodicPropertyMaintenance();
    EXPECT_EQ(inspector.processorVisits, 1);
    EXPECT_EQ(item.adjustments, 2);
    controller.periodicPropertyMaintenance();
    EXPECT_EQ(inspector.processorVisits, 1);
    EXPECT_EQ(item.adjustments, 2);

    inspector.playhead->setPlayheadTime(40);
    EXPECT_TRUE(controller.maintenanceRequired());
    controller.periodicPropertyMaintenance();
    EXPECT_EQ(item.adjustments, 3);
    EXPECT_EQ(item.lastTime, 40);
    EXPECT_EQ(inspector.processorVisits, 1);
}

// A command with nothing selected sets nothing; with a clip selected it tells the items and asks for
// maintenance. A command an item runs while it follows the playhead tells the items nothing.
TEST(AbstractPropertiesControllerTest, HistoryChanges) {
    Inspector inspector;
    auto& controller = *inspector.controller;
    CountingItem item;
    item.activate(inspector.controller);
    controller.periodicPropertyMaintenance();
    ASSERT_FALSE(controller.maintenanceRequired());

    auto clip = inspector.p.kinds.place(ClipKind::Image, 0, 0, 100);
    inspector.p.addMarker(10, "one");
    EXPECT_FALSE(controller.maintenanceRequired());
    EXPECT_EQ(item.historyChanges, 0);

    inspector.p.selection->selectMedia(clip);
    inspector.p.addMarker(20, "two");
    EXPECT_TRUE(controller.maintenanceRequired());
    EXPECT_EQ(item.historyChanges, 1);
    controller.periodicPropertyMaintenance();

    item.editWhileAdjusting = [&inspector] { inspector.p.addMarker(30, "three"); };
    controller.adjustUserInterfaceToPlayhead();
    EXPECT_EQ(item.historyChanges, 1);
    EXPECT_FALSE(controller.maintenanceRequired());
    EXPECT_EQ(controller.notificationDepth(), 0);
}

TEST(AbstractPropertiesControllerTest, ChangingAllKeyframesAdjustsAtOnce) {
    Inspector inspector;
    CountingItem item;
    inspector.controller->addProperty(&item);
    inspector.controller->setChangeAllKeyframesState(true);
    EXPECT_TRUE(inspector.controller->changeAllKeyframesState());
    EXPECT_EQ(item.adjustments, 1);
}

// Activating twice adds once; an item added twice directly is removed entirely.
TEST(AbstractPropertiesControllerTest, ItemsJoinAndLeave) {
    Inspector inspector;
    CountingItem item;
    item.activate(inspector.controller);
    item.activate(inspector.controller);
    EXPECT_EQ(inspector.controller->properties().size(), 1u);
    item.deactivate(inspector.controller);
    item.deactivate(inspector.controller);
    EXPECT_EQ(inspector.controller->properties().size(), 0u);

    inspector.controller->addProperty(&item);
    inspector.controller->addProperty(&item);
    std::size_t position = 9;
    EXPECT_TRUE(inspector.controller->properties().findProperty(&item, position));
    EXPECT_EQ(position, 0u);
    inspector.controller->removeProperty(&item);
    EXPECT_FALSE(inspector.controller->properties().findProperty(&item, position));
}
