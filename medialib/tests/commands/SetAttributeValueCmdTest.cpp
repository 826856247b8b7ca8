// Setting one attribute as a command of a real project: undo gives back the value held before the
// step ran, redo sets the new value again, and stacked steps on one attribute unwind in order.
#include "StructuralCommandFixture.h"

#include "commands/SetAttributeValueCmd.h"
#include "timeline/Timeline.h"

#include <memory>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

using WidthCmd = SetAttributeValueCmd<float>;

struct CanvasProject : StructuralFixture {
    CanvasProject() {
        edit([](CommandHandler& h) { h.newVisualMixer(640, 480); });
    }
    std::shared_ptr<Attribute<float> const> width() const { return project->timeline()->attributeWidth(); }
};

TEST(SetAttributeValueCmd, UndoAndRedoGiveBackTheDocuments) {
    CanvasProject p;
    auto const command = WidthCmd::create(p.width(), 1024.f);
    VtTest::roundTrip(p, command);
    EXPECT_EQ(p.width()->value(), 1024.f);
    EXPECT_EQ(command->previousValue(), 640.f);
}

TEST(SetAttributeValueCmd, StackedStepsOnOneAttributeUnwindInOrder) {
    CanvasProject p;
    p.project->execute(WidthCmd::create(p.width(), 800.f));
    p.project->execute(WidthCmd::create(p.width(), 1024.f));
    struct Step {
        char const* action;
        float expected;
    };
    Step const steps[] = {{"undo", 800.f}, {"undo", 640.f}, {"redo", 800.f}, {"redo", 1024.f}, {"undo", 800.f}};
    for (auto const& step : steps) {
        SCOPED_TRACE(step.action);
        if (std::string(step.action) == "undo")
            p.project->undo();
        else
            p.project->redo();
        EXPECT_EQ(p.width()->value(), step.expected);
    }
}

TEST(SetAttributeValueCmd, ACopyTargetsTheSameAttributeAndCanRun) {
    CanvasProject p;
    auto const original = WidthCmd::create(p.width(), 800.f);
    p.project->execute(original);
    std::shared_ptr<WidthCmd> const copy(original->clone());
    EXPECT_EQ(copy->attribute(), p.width());
    EXPECT_EQ(copy->value(), 800.f);
    EXPECT_EQ(copy->previousValue(), 0.f);
    p.project->undo();
    VtTest::roundTrip(p, copy);
    EXPECT_EQ(copy->previousValue(), 640.f);
}

TEST(SetAttributeValueCmd, DebugFormNamesTheAttributeAndTheValue) {
    CanvasProject p;
    auto const command = WidthCmd::create(p.width(), 800.f);
    std::string const text = VtStructuralTest::xmlOf(*command);
    std::string const head = "<SetAttributeValueCmd id=\"1\" attribute=\"" +
                             VtStructuralTest::pointerText(p.width().get()) + "\" value=\"800\"";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_EQ(text.find("</SetAttributeValueCmd>"), std::string::npos) << text;
    EXPECT_EQ(command->description(), "");
}

} // namespace
