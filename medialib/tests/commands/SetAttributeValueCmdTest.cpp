// Setting one attribute as a command of a real project: undo gives back the value held before the
// step ran, redo sets the new value again, and stacked steps on one attribute unwind in order.
#include "medialib/commands/SetAttributeValueCmd.h"

#include "StructuralCommandFixture.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeFactory.h"
#include "support/RealClipKinds.h"
#include "support/RecordingObserver.h"
#include "support/XmlReadBack.h"

#include <memory>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

using WidthCmd = SetAttributeValueCmd<float>;

// Builds its visual mixer at 640 by 480 in the constructor, so each test that uses this fixture
// starts with a width of 640. That is where the old value 640 expected further down comes from.
struct CanvasProject : StructuralFixture {
    CanvasProject() {
        edit([](CommandHandler& h) { h.newVisualMixer(640, 480); });
    }
    // Asks the timeline for the attribute on each call and returns it const: the tests can read
    // and observe the width here, but change it only through a command.
    std::shared_ptr<Attribute<float> const> width() const { return project->timeline()->attributeWidth(); }
};

TEST(SetAttributeValueCmd, UndoAndRedoGiveBackTheDocuments) {
    CanvasProject p;
    auto const command = WidthCmd::create(p.width(), 1024.f);
    // The round trip leaves the command in its executed state, which is why the width is read as
    // 1024 afterwards. The old value must still be 640 then: a redo that recorded the wrong value
    // would show up in the next checks.
    VtTest::roundTrip(p, command);
    EXPECT_EQ(p.width()->value(), 1024.f);
    EXPECT_EQ(command->oldValue(), 640.f);
}

TEST(SetAttributeValueCmd, StackedStepsOnOneAttributeUnwindInOrder) {
    CanvasProject p;
    p.project->execute(WidthCmd::create(p.width(), 800.f));
    // This step's old value is 800, the width the first step left, and not the 640 the project
    // began with. Undoing it must therefore stop at 800.
    p.project->execute(WidthCmd::create(p.width(), 1024.f));
    struct Step {
        char const* action;
        float expected;
    };
    // The walk starts at 1024. Two undos go through 800 to 640, two redos climb back through 800
    // to 1024, and the last undo shows that a redone step still knows its old value, 800.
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

TEST(SetAttributeValueCmd, ACopyCarriesTheAttributeAndBothValues) {
    CanvasProject p;
    auto const original = WidthCmd::create(p.width(), 800.f);
    // The original runs before it is cloned, because the old value of 640 belongs to the state a
    // copy has to carry over.
    p.project->execute(original);
    std::shared_ptr<WidthCmd> const copy(original->clone());
    // Shared pointers compare by address, so this asks for the very same attribute object, not for
    // an equal one. A copied step has to act on the project's own width.
    EXPECT_EQ(copy->attribute(), p.width());
    EXPECT_EQ(copy->value(), 800.f);
    EXPECT_EQ(copy->oldValue(), 640.f);
    EXPECT_EQ(copy->description(), "");
}

// A copy of the project's history undoes and redoes the steps it holds exactly as the project's own
// history does.
TEST(SetAttributeValueCmd, ACopiedHistoryUndoesAndRedoesLikeTheOriginal) {
    CanvasProject p;
    p.project->execute(WidthCmd::create(p.width(), 800.f));
    p.project->execute(WidthCmd::create(p.width(), 1024.f));
    // Leaves one step done and one undone, so the copy is taken with both an undo and a redo entry
    // and a width of 800.
    p.project->undo();
    std::unique_ptr<CommandHistory> const copy(p.project->commandHistory()->clone());
    // The copy is given the project as its command handler before its first undo or redo. From
    // here on only the copy is driven; both histories refer to the same width attribute, so the
    // project's own history is not stepped again in this test.
    copy->setCommandHandler(p.project.get());
    ASSERT_EQ(copy->numUndoCommands(), p.project->commandHistory()->numUndoCommands());
    ASSERT_EQ(copy->numRedoCommands(), 1u);

    struct Step {
        char const* action;
        float expected;
    };
    // Starting from 800, the first undo gives 640. The second redo reaches 1024 through the step
    // the project had already undone before the copy was made, so the redo side of the copy is
    // exercised too.
    Step const steps[] = {
        {"undo", 640.f}, {"redo", 800.f}, {"redo", 1024.f}, {"undo", 800.f}, {"undo", 640.f}};
    for (auto const& step : steps) {
        SCOPED_TRACE(step.action);
        if (std::string(step.action) == "undo")
            copy->undo();
        else
            copy->redo();
        EXPECT_EQ(p.width()->value(), step.expected);
    }
}

TEST(SetAttributeValueCmd, DebugFormNamesTheAttributeAndTheValue) {
    CanvasProject p;
    auto const command = WidthCmd::create(p.width(), 800.f);
    std::string const text = VtStructuralTest::xmlOf(*command);
    // The attribute appears as its address, which differs from run to run, so the expected text is
    // put together here. It ends right after the value and leaves open what follows in the tag.
    std::string const head = "<SetAttributeValueCmd id=\"1\" attribute=\"" +
                             VtStructuralTest::pointerText(p.width().get()) + "\" value=\"800\"";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: any text before the element makes it fail.
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_EQ(text.find("</SetAttributeValueCmd>"), std::string::npos) << text;
    EXPECT_EQ(command->description(), "");
}

TEST(SetAttributeValueCmd, EveryStepNotifiesOnceEvenWithoutAChange) {
    CanvasProject p;
    VtTest::RecordingObserver observer;
    p.width()->attach(&observer);
    // Sets 640 over 640. Observers are told about the step itself and not about a difference in
    // value, so execute and undo count one update each.
    p.project->execute(WidthCmd::create(p.width(), 640.f));
    EXPECT_EQ(observer.updates, 1);
    p.project->undo();
    EXPECT_EQ(observer.updates, 2);

    auto const command = WidthCmd::create(p.width(), 800.f);
    p.project->execute(command);
    p.project->undo();
    p.project->redo();
    p.project->undo();
    // Two updates from the step above plus execute, undo, redo and undo make six. The sequence
    // ends on an undo, hence the width of 640.
    EXPECT_EQ(observer.updates, 6);
    EXPECT_EQ(p.width()->value(), 640.f);
    // The observer is declared after the project and so is destroyed before it. Detaching first
    // keeps the attribute from holding a pointer to an observer that is gone.
    p.width()->detach(&observer);
}

// A callout's drawing: undo puts back the very node that was there, which the step keeps alive while
// it stays in the history.
TEST(SetAttributeValueCmd, TheReplacedDrawingComesBackAndIsKeptMeanwhile) {
    VtTest::RealKindsProject p;
    auto const callout = std::dynamic_pointer_cast<Callout>(p.place(VtTest::ClipKind::Callout, 0, 0, 60));
    ASSERT_TRUE(callout);
    std::shared_ptr<Callout::DrawingAttribute const> const drawing = callout->vectorNode();
    // A plain pointer on purpose: it adds no reference, so the counts checked below are those of
    // the real holders alone. A counted pointer here would raise them by one and keep the node
    // alive by itself.
    VectorNode const* const first = drawing->value().get();
    ASSERT_NE(first, nullptr);

    refcount_ptr<VectorNode const> const replacement(VectorNode::create(p.project, "rect", "other"));
    auto const command = SetAttributeValueCmd<refcount_ptr<VectorNode const>>::create(drawing, replacement);
    ASSERT_TRUE(p.execute(command));
    EXPECT_EQ(drawing->value().get(), replacement.get());
    // The attribute and the callout let go of the first node; the step alone keeps it alive.
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(command->oldValue().get(), first);

    p.undo();
    EXPECT_EQ(drawing->value().get(), first);
    p.redo();
    EXPECT_EQ(drawing->value().get(), replacement.get());
    // Still one after undo and redo: the attribute took the node back and let it go again, and no
    // reference was left over on the way.
    EXPECT_EQ(first->refCount(), 1);
}

// The debug form writes each value type's own text.
TEST(SetAttributeValueCmd, DebugFormValuePerType) {
    VtTest::RealKindsProject p;
    auto const timeline = p.project->timeline();
    auto const captions = timeline->captionAttributes();
    auto const audio = std::dynamic_pointer_cast<AudioMixer const>(p.mixer(VtTest::TrackFamily::Audio));
    ASSERT_TRUE(audio);
    auto const callout = std::dynamic_pointer_cast<Callout>(p.place(VtTest::ClipKind::Callout, 0, 0, 60));
    ASSERT_TRUE(callout);
    // Metadata supplies the attribute of type long long that this case needs; its starting value 0
    // is never what the debug form is expected to show.
    std::shared_ptr<Attribute<long long> const> const big = timeline->addMetaData<long long>("frames", 0);

    // Reads the value through an XML parser, so the cases below state plain text and need not know
    // how the writer escapes it.
    auto valueOf = [](Command const& command) {
        return VtTest::parseXml(VtStructuralTest::xmlOf(command)).attribute("value");
    };
    struct Case {
        char const* type;
        std::shared_ptr<Command> command;
        char const* text;
    };
    // None of these commands is executed, so the text must come from the value a command is going
    // to set. The integers go beyond 32 bits or beyond the signed range, the double is cut to six
    // significant digits, colour channels of 300 and -4 come out as 255 and 0, and a drawing is
    // reduced to 1 or 0 for node or no node.
    Case const cases[] = {
        {"long long", SetAttributeValueCmd<long long>::create(big, -5000000000LL), "-5000000000"},
        {"double", SetAttributeValueCmd<double>::create(captions->opacityAttr(), 0.123456789), "0.123457"},
        {"float", SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 1280.5f), "1280.5"},
        {"unsigned", SetAttributeValueCmd<unsigned>::create(audio->attributeSampleRate(), 4000000000u),
         "4000000000"},
        {"int", SetAttributeValueCmd<int>::create(captions->fontSizeAttr(), -12), "-12"},
        {"bool true", SetAttributeValueCmd<bool>::create(captions->enabledAttr(), true), "1"},
        {"bool false", SetAttributeValueCmd<bool>::create(captions->enabledAttr(), false), "0"},
        {"text", SetAttributeValueCmd<std::string>::create(captions->fontNameAttr(), "Helvetica Neue"),
         "Helvetica Neue"},
        {"colour", SetAttributeValueCmd<Color>::create(timeline->backgroundColor(), Color(300, 0, -4, 128)),
         "(255,0,0,128)"},
        {"language", SetAttributeValueCmd<Language>::create(captions->languageAttr(), Language("de", "AT")),
         "de-AT"},
        {"language without sub-code",
         SetAttributeValueCmd<Language>::create(captions->languageAttr(), Language("fr")), "fr"},
        {"drawing",
         SetAttributeValueCmd<refcount_ptr<VectorNode const>>::create(callout->vectorNode(),
                                                                      callout->vectorNode()->value()),
         "1"},
        {"no drawing",
         SetAttributeValueCmd<refcount_ptr<VectorNode const>>::create(callout->vectorNode(),
                                                                      refcount_ptr<VectorNode const>()),
         "0"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(valueOf(*c.command), c.text);
        EXPECT_EQ(c.command->description(), "");
    }
}

// The audio mixer's format, set as a reader sets it after creating the mixer: each attribute through
// its own step, each undone on its own.
TEST(SetAttributeValueCmd, AudioMixerFormatStepByStep) {
    StructuralFixture p;
    auto const create = NewAudioMixerCmd::create(44100, 16, 2);
    // The command has to run before it is asked for its mixer.
    p.project->execute(create);
    std::shared_ptr<AudioMixer const> const mixer = create->audioMixer();
    ASSERT_TRUE(mixer);
    struct Case {
        std::shared_ptr<Attribute<unsigned> const> attribute;
        unsigned before;
        unsigned after;
    };
    Case const cases[] = {{mixer->attributeSampleRate(), 44100, 48000},
                          {mixer->attributeBitDepth(), 16, 24},
                          {mixer->attributeNumChannels(), 2, 6}};
    // Each pass starts from the creation value, for example 44100, and leaves the new one, 48000,
    // in place for the passes that follow.
    for (auto const& c : cases) {
        EXPECT_EQ(c.attribute->value(), c.before);
        // The second hook expects the value before the step, as it stands after undo, and the
        // third the value after it, as redo leaves it. The first hook is left empty.
        VtTest::roundTrip(p, SetAttributeValueCmd<unsigned>::create(c.attribute, c.after),
                          VtTest::Change::Required,
                          {nullptr, [&](int) { EXPECT_EQ(c.attribute->value(), c.before); },
                           [&](int) { EXPECT_EQ(c.attribute->value(), c.after); }});
    }
    // Read again after the loop, because undoing a later step must not disturb an attribute set
    // earlier.
    EXPECT_EQ(mixer->attributeSampleRate()->value(), 48000u);
    EXPECT_EQ(mixer->attributeBitDepth()->value(), 24u);
    EXPECT_EQ(mixer->attributeNumChannels()->value(), 6u);
}

// A font name comes from the user's choice; the debug form of the step that sets it stays readable,
// and so does the project document once it ran.
class SetAttributeValueCmdEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {};

TEST_P(SetAttributeValueCmdEscapingTest, TextValueReadsBackUnchanged) {
    std::string const& nasty = GetParam().text;
    StructuralFixture p;
    auto const fontName = p.project->timeline()->captionAttributes()->fontNameAttr();
    auto const command = SetAttributeValueCmd<std::string>::create(fontName, nasty);
    // Checked before the command runs, since the debug form must be readable for a step that is
    // still waiting to be executed.
    EXPECT_EQ(VtTest::parseXml(VtStructuralTest::xmlOf(*command)).attribute("value"), nasty);

    ASSERT_TRUE(p.project->execute(command));
    std::ostringstream out;
    p.project->toXML(out);
    VtTest::XmlElement const document = VtTest::parseXml(out.str());
    // The document holds many attributes, so the font name is picked by its name in the file. A
    // null result means it was not written at all, and the test stops there.
    VtTest::XmlElement const* written =
        VtTest::elementWith(document, "Attribute", "name", "captionsFontName");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->attribute("value"), nasty);
}

// Each text becomes a test of its own, named by the helper, so a failure points to the text that
// caused it.
INSTANTIATE_TEST_SUITE_P(NastyTexts, SetAttributeValueCmdEscapingTest,
                         ::testing::ValuesIn(VtTest::nastyTexts()), VtTest::nastyTextName);

} // namespace
