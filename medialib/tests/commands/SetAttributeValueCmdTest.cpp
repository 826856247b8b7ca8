// Setting one attribute as a command of a real project: undo gives back the value held before the
// step ran, redo sets the new value again, and stacked steps on one attribute unwind in order.
#include "medialib/commands/SetAttributeValueCmd.h"

#include "StructuralCommandFixture.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"
#include "support/XmlReadBack.h"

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
    Step const steps[] = {
        {"undo", 800.f}, {"undo", 640.f}, {"redo", 800.f}, {"redo", 1024.f}, {"undo", 800.f}};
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

// A font name comes from the user's choice; the debug form of the step that sets it stays readable,
// and so does the project document once it ran.
class SetAttributeValueCmdEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {};

TEST_P(SetAttributeValueCmdEscapingTest, TextValueReadsBackUnchanged) {
    std::string const& nasty = GetParam().text;
    StructuralFixture p;
    auto const fontName = p.project->timeline()->captionAttributes()->fontNameAttr();
    auto const command = SetAttributeValueCmd<std::string>::create(fontName, nasty);
    EXPECT_EQ(VtTest::parseXml(VtStructuralTest::xmlOf(*command)).attribute("value"), nasty);

    ASSERT_TRUE(p.project->execute(command));
    std::ostringstream out;
    p.project->toXML(out);
    VtTest::XmlElement const document = VtTest::parseXml(out.str());
    VtTest::XmlElement const* written =
        VtTest::elementWith(document, "Attribute", "name", "captionsFontName");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->attribute("value"), nasty);
}

INSTANTIATE_TEST_SUITE_P(NastyTexts, SetAttributeValueCmdEscapingTest,
                         ::testing::ValuesIn(VtTest::nastyTexts()), VtTest::nastyTextName);

} // namespace
