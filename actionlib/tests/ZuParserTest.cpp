// Reading project documents with their action layer: the layer's text, the document written, read
// and written again byte for byte, plain model documents, whole-tick times, and every refusal with
// its text. Projects are real: clips of files the fixture writes, actions made as the editor makes
// them.
#include "actionlib/parser/ZuParser.h"

#include "RoundTrip.h"
#include "ZuProjectSupport.h"
#include "actionlib/ZuException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/project/InternalProject.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>
#include <sstream>

using namespace ZuMediaLib;
using namespace ZuTest;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// Goes through the project's own stream writer, so the text is what a saved document holds. Paired
// with read, it gives the write, read, write cycle that the tests compare.
std::string written(ZuProject const& project) {
    std::ostringstream out;
    project.toXML(out);
    return out.str();
}

// Both pointer arguments of the parser are null here, so these tests cover parsing that gets by
// without them. The result can be null, as for a document with no Project element, and so callers
// assert on it before use. Refusals leave as exceptions, which nothing here catches.
std::shared_ptr<ZuProject> read(std::string const& text) {
    std::istringstream in(text);
    ZuParser parser(nullptr, nullptr);
    return parser.parseProject(in);
}

// The text from the first action bin on.
std::string actionLayer(std::string const& document) {
    // The leading space belongs to the match, because the expected text starts with the
    // indentation of the bin. If the document has no bin, find returns npos and substr throws
    // std::out_of_range, which fails the test.
    return document.substr(document.find(" <ActionBin "));
}

// Replaces the first occurrence and leaves later ones alone, so the search text must be specific
// enough to hit the intended element first. Taking the text by value leaves the caller's document
// intact and lets calls be chained.
std::string replaced(std::string text, std::string const& from, std::string const& to) {
    std::size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The expectation above does not stop the function, and replace at npos would throw
    // std::out_of_range. A missing search text is thus reported by name and the text comes back
    // unchanged.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Two callouts, one with two animations and one with a zoom-and-pan action, and a third with an
// audio action: one clip per bin, so the text does not depend on the order of clips in a bin.
// Callouts need no source file, so the documents stay within what the model's reader takes.
struct SmallProject {
    // The tests below spell out ids, times and expressions that result from exactly these clips
    // and actions, such as bin 287 or action 288. Adding, removing or changing a call here means
    // updating the expected layer and the search texts of the broken documents.
    SmallProject() {
        auto first = p.kinds.place(ClipKind::Callout, 0, 0, 90);
        auto second = p.kinds.place(ClipKind::Callout, 1, 0, 90);
        auto third = p.kinds.place(ClipKind::Callout, 2, 0, 90);
        // The last two arguments are start and duration. This action therefore covers 10 to 30 and
        // the next one on the same clip 45 to 55, both inside the clip's 90 and without overlap.
        p.addAction(first, p.zu->actionBin(), describe("width", "0.25"), 10, 20);
        p.addAction(first, p.zu->actionBin(), describe("width", "(* x 2)"), 45, 10);
        p.addAction(second, p.zu->afActionBin(), describe("height", "0.5"), 0, 30);
        p.addAction(third, p.zu->audioActionBin(), describe("width", "0.75"), 5, 15);
    }
    ZuKinds p;
};

} // namespace

// Pins the exact text of the layer, so spacing, attribute order and number format count as part of
// the format.
TEST(ZuParserTest, TheActionLayerOfASmallProject) {
    SmallProject small;
    std::string const document = small.p.document();
    // An action stores start and duration while its parameter range stores two end points:
    // timeRange (45/1,10/1) goes with left 45/1 and right 45 + 10 = 55/1. Ids run on through bins,
    // actions and ranges in document order, from 282 to 292, so one more element shifts those
    // after it. The media and parametric values refer to ids that the layer does not define
    // itself.
    EXPECT_EQ(actionLayer(document), std::string(R"doc( <ActionBin id="282"   name="actionBin">
  <MediasActions media="8">
   <CenterAction id="283" timeRange="(10/1,20/1)" desc="(center ((width o2m  none 0.25) ))" >
    <ParameterRanges>
     <ParameterRange id="284" parametric="41" parameter="width" left="10/1" right="30/1" />
    </ParameterRanges>
   </CenterAction>
   <CenterAction id="285" timeRange="(45/1,10/1)" desc="(center ((width o2m  none (* x 2)) ))" >
    <ParameterRanges>
     <ParameterRange id="286" parametric="41" parameter="width" left="45/1" right="55/1" />
    </ParameterRanges>
   </CenterAction>
  </MediasActions>
 </ActionBin>
 <ActionBin id="287"   name="afActionBin">
  <MediasActions media="78">
   <CenterAction id="288" timeRange="(0/1,30/1)" desc="(center ((height o2m  none 0.5) ))" >
    <ParameterRanges>
     <ParameterRange id="289" parametric="111" parameter="height" left="0/1" right="30/1" />
    </ParameterRanges>
   </CenterAction>
  </MediasActions>
 </ActionBin>
 <ActionBin id="290"   name="audioActionBin">
  <MediasActions media="146">
   <CenterAction id="291" timeRange="(5/1,15/1)" desc="(center ((width o2m  none 0.75) ))" >
    <ParameterRanges>
     <ParameterRange id="292" parametric="179" parameter="width" left="5/1" right="20/1" />
    </ParameterRanges>
   </CenterAction>
  </MediasActions>
 </ActionBin>
</ZuProject>
)doc"));
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a prefix test that does not scan the document.
    EXPECT_EQ(document.rfind("<ZuProject id=\"1\" version=\"1.0\" >\n <Project id=\"2\" ", 0), 0u);
    // Every clip carries its two empty entries inside the Project element.
    EXPECT_NE(document.find("<Entry key=\"visual-actionbin\">\n          <MediaActionBin id=\""),
              std::string::npos);
    EXPECT_NE(document.find("<Entry key=\"audio-actionbin\">\n          <MediaActionBin id=\""),
              std::string::npos);
}

TEST(ZuParserTest, WrittenReadAndWrittenAgainGivesTheSameBytes) {
    SmallProject small;
    std::string const first = small.p.document();
    std::shared_ptr<ZuProject> project = read(first);
    ASSERT_NE(project, nullptr);
    std::string const second = written(*project);
    // Comparing inside EXPECT_TRUE keeps a failure short: the message shows the first difference
    // instead of two whole documents.
    EXPECT_TRUE(first == second) << VtTest::firstDifference(first, second);
    // The counts come from the bins of the project that was read, 2, 1 and 1 as SmallProject files
    // them, so they show that the actions were sorted into their bins.
    EXPECT_EQ(project->actionBin()->numActions(), 2);
    EXPECT_EQ(project->afActionBin()->numActions(), 1);
    EXPECT_EQ(project->audioActionBin()->numActions(), 1);
}

// Every kind of clip the extended project places carries its entries for the action bins, a group
// as well as a single clip, and reads back with them.
TEST(ZuParserTest, EachKindOfClipReadsBackWithItsActionBinEntries) {
    for (ClipKind const kind : {ClipKind::Audio, ClipKind::Video, ClipKind::Image, ClipKind::Callout,
                                ClipKind::Group, ClipKind::Unified}) {
        // All kinds run within one test, so the trace adds the number of the kind to a failure
        // message.
        SCOPED_TRACE(static_cast<int>(kind));
        // A fresh project for each kind keeps the document down to what that one placement
        // creates, so the entry found below cannot stem from another kind.
        ZuKinds p;
        p.kinds.place(kind, 0, 0, 30);
        std::string const document = p.document();
        // Without this check the round trip could pass on a document with no entries at all. As an
        // ASSERT it leaves the whole test, so the remaining kinds are not run after a failure.
        ASSERT_NE(document.find("<MediaActionBin id=\""), std::string::npos);
        std::shared_ptr<ZuProject> const project = read(document);
        ASSERT_NE(project, nullptr);
        std::string const again = written(*project);
        EXPECT_TRUE(document == again) << VtTest::firstDifference(document, again);
    }
}

TEST(ZuParserTest, APlainProjectDocumentReadsWithThreeEmptyBins) {
    VtTest::RealKindsProject kinds;
    kinds.place(ClipKind::Callout, 0, 0, 90);
    std::ostringstream out;
    // The model project writes itself here, with no extended project around it, so the text comes
    // without the wrapper element and without an action layer.
    kinds.project->toXML(out);
    std::shared_ptr<ZuProject> project = read(out.str());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->actionBin()->numActions(), 0);
    EXPECT_EQ(project->afActionBin()->numActions(), 0);
    EXPECT_EQ(project->audioActionBin()->numActions(), 0);
    // The clips read were placed through the extended project.
    EXPECT_NE(written(*project).find("<Entry key=\"visual-actionbin\">"), std::string::npos);
}

TEST(ZuParserTest, WholeTicksReadAsTickFractionsAndTheWrapperVersionIsNotRead) {
    SmallProject small;
    std::string const first = small.p.document();
    // Only the first action and its range are turned into whole ticks. The other times keep their
    // fractions, so both notations are read within one document.
    std::string text = replaced(first, "timeRange=\"(10/1,20/1)\"", "timeRange=\"(10,20)\"");
    text = replaced(text, "left=\"10/1\" right=\"30/1\"", "left=\"10\" right=\"30\"");
    text = replaced(text, "<ZuProject id=\"1\" version=\"1.0\" >", "<ZuProject id=\"1\" >");
    std::shared_ptr<ZuProject> project = read(text);
    ASSERT_NE(project, nullptr);
    std::string const again = written(*project);
    // The comparison is with the untouched document, not with the edited text: writing turns 10
    // back into 10/1 and puts the version attribute back on the wrapper.
    EXPECT_TRUE(first == again) << VtTest::firstDifference(first, again);
}

TEST(ZuParserTest, BinsInAnyOrderLandInTheBinTheyName) {
    SmallProject small;
    std::string const document = small.p.document();
    // Swapping two names needs a placeholder. Renaming the first bin straight to audioActionBin
    // would make it the first match of the next replacement, which would simply rename it back.
    std::string text = replaced(document, "name=\"actionBin\"", "name=\"@\"");
    text = replaced(text, "name=\"audioActionBin\"", "name=\"actionBin\"");
    text = replaced(text, "name=\"@\"", "name=\"audioActionBin\"");
    std::shared_ptr<ZuProject> project = read(text);
    ASSERT_NE(project, nullptr);
    // The elements stay where they were and just the names are swapped. The first element, with
    // two actions, now fills the audio bin, and the last, with one, fills the action bin.
    EXPECT_EQ(project->actionBin()->numActions(), 1);
    EXPECT_EQ(project->audioActionBin()->numActions(), 2);
}

TEST(ZuParserTest, ADocumentWithoutProjectElementGivesNoProject) {
    // The model's reader finds the version it checks on the Project line; a comment can carry it.
    EXPECT_EQ(
        read("<ZuProject id=\"1\" version=\"1.0\">\n<!-- <Project version=\"2.0\"> -->\n</ZuProject>\n"),
        nullptr);
    // Without any, the version check refuses the document.
    EXPECT_THROW(read("<ZuProject id=\"1\" version=\"1.0\" />\n"), boost::bad_lexical_cast);
}

TEST(ZuParserTest, ActionWithoutDescriptionOrRangesIsFiledAsItIs) {
    SmallProject small;
    // The search text includes the space before the attribute, and its double spaces must match
    // the written form exactly.
    std::string text = replaced(small.p.document(), " desc=\"(center ((height o2m  none 0.5) ))\"", "");
    // The ParameterRanges element stays but is left empty, so the action is read with neither a
    // description nor a range. It still has to count as one action in its bin.
    text = replaced(text, R"doc(    <ParameterRanges>
     <ParameterRange id="289" parametric="111" parameter="height" left="0/1" right="30/1" />
    </ParameterRanges>)doc",
                    "    <ParameterRanges>\n    </ParameterRanges>");
    std::shared_ptr<ZuProject> project = read(text);
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->afActionBin()->numActions(), 1);
}

TEST(ZuParserTest, ARangeOfAnUnknownOwnerIsSkipped) {
    SmallProject small;
    // No element of the document carries the id 999999. An unknown owner costs just the range,
    // whereas an unknown parameter of a known owner ends the parse, as the case RangeParameter
    // below shows.
    std::string const text = replaced(small.p.document(), "parametric=\"111\"", "parametric=\"999999\"");
    std::shared_ptr<ZuProject> project;
    // Capturing has to start before the read, and fetching the text ends it. The project is
    // declared outside so that the assignment inside EXPECT_NO_THROW outlives the macro.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(project = read(text));
    // The whole of stderr is compared, so a second warning would fail the test as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] VeltranoZu: unable to recognize parametric for action range\n");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->afActionBin()->numActions(), 1);
    std::string const again = written(*project);
    // The action survives without its range: 111 was the owner named by that range, and it does
    // not return under this attribute when the project is written.
    EXPECT_EQ(again.find("parametric=\"111\""), std::string::npos);
}

// Each case breaks the document in one place; the parse ends with the error and no project.
struct BrokenDocument {
    // Becomes the last part of the test name, so it must be unique among the cases and made of
    // letters and digits.
    char const* name;
    // Has to occur in the document, and its first occurrence is the one that changes.
    char const* from;
    // May be empty, which deletes the matched text, as in BinWithoutName.
    char const* to;
    char const* message; // the start of what()
};

class ZuParserRefusalTest : public ::testing::TestWithParam<BrokenDocument> {
protected:
    // Function-local statics are built on the first call and shared by the cases that run in the
    // same process. Each case edits its own copy, since replaced takes the text by value, so the
    // shared text stays the same.
    static std::string const& document() {
        // The project is not deleted, so its destructor does not run at program exit.
        static SmallProject* small = new SmallProject;
        static std::string const text = small->p.document();
        return text;
    }
};

TEST_P(ZuParserRefusalTest, EndsTheParseWithItsText) {
    BrokenDocument const& c = GetParam();
    std::string const text = replaced(document(), c.from, c.to);
    try {
        read(text);
        // Reached when the document is accepted. It records a failure without throwing, so the
        // handler below does not see it.
        ADD_FAILURE() << "read";
    } catch (std::exception const& e) {
        // Compares the start of the message, so details may follow it. The type of the exception
        // is not checked beyond std::exception.
        EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << "what: " << e.what();
    }
}

// Ids in the search texts select the element to break. Several cases rename just a start tag, so
// the expected text must come before the end tag is found not to match. RangeWithoutItsKeyframe
// moves the right end of a range from 30 to 20, while the action spans 0 to 30 and has no keyframe
// at 20. RangeNotFittingItsAction borrows the owner, parameter and times of the first clip's
// action, so the keyframes are found and the refusal comes from the comparison with the action.
INSTANTIATE_TEST_SUITE_P(
    Documents, ZuParserRefusalTest,
    ::testing::Values(
        BrokenDocument{"OtherRoot", "<ZuProject id=\"1\"", "<Other id=\"1\"",
                       "Unexpected name \"Other\" in ZuStartState"},
        BrokenDocument{"OtherChild", " <ActionBin id=\"282\"", " <Bin id=\"282\"",
                       "Unexpected name \"Bin\" in ZuProjectState"},
        BrokenDocument{"BinName", "name=\"afActionBin\"", "name=\"\"",
                       "unexpected ActionBin name in ZuProject"},
        BrokenDocument{"BinWithoutName", "   name=\"afActionBin\"", "", "ActionBinState missing attributes."},
        BrokenDocument{"BinAttribute", "<ActionBin id=\"287\"", "<ActionBin id=\"287\" colour=\"red\"",
                       "Unexpected ActionBinState attribute \"colour\"."},
        BrokenDocument{"BinChild", "<MediasActions media=\"78\">", "<Actions media=\"78\">",
                       "Unexpected name \"Actions\" in ActionBinState"},
        BrokenDocument{"MediaMissing", "<MediasActions media=\"78\">", "<MediasActions>",
                       "MediasActionsState missing attributes."},
        BrokenDocument{"MediaUnknown", "<MediasActions media=\"78\">", "<MediasActions media=\"99999\">",
                       "ident not found in source table"},
        BrokenDocument{"MediaUnreadable", "<MediasActions media=\"78\">", "<MediasActions media=\"7x\">",
                       "not a number: \"7x\""},
        BrokenDocument{"ActionKind", "<CenterAction id=\"288\"", "<SideAction id=\"288\"",
                       "Unexpected name \"SideAction\" in MediasActionsState"},
        BrokenDocument{"TimeRangeMissing", " timeRange=\"(0/1,30/1)\"", "",
                       "ActionState missing attributes."},
        BrokenDocument{"TimeRangeUnreadable", "timeRange=\"(0/1,30/1)\"", "timeRange=\"(0/1;30/1\"",
                       "not a readable value: \"(0/1;30/1\""},
        BrokenDocument{"BadDescription", "(center ((height o2m  none 0.5) ))",
                       "(center ((height sideways  none 0.5) ))",
                       "unknown modifier \"sideways\" in action description"},
        BrokenDocument{"ActionChild", "    <ParameterRanges>\n     <ParameterRange id=\"289\"",
                       "    <Ranges>\n     <ParameterRange id=\"289\"",
                       "Unexpected name \"Ranges\" in ActionState"},
        BrokenDocument{"RangeChild", "<ParameterRange id=\"289\"", "<Range id=\"289\"",
                       "Unexpected name \"Range\" in ParameterRangesState"},
        BrokenDocument{"RangeAttributes", " parameter=\"height\" left=\"0/1\"", " left=\"0/1\"",
                       "ParameterRange missing attributes."},
        BrokenDocument{"RangeParameter", "parametric=\"111\" parameter=\"height\"",
                       "parametric=\"111\" parameter=\"glow\"",
                       "VeltranoZu: unable to recognize parameter for action range"},
        BrokenDocument{"RangeTimeUnreadable", "left=\"0/1\" right=\"30/1\"", "left=\"0/1\" right=\"thirty\"",
                       "not a number: \"thirty\""},
        BrokenDocument{"RangeWithoutItsKeyframe", "left=\"0/1\" right=\"30/1\"",
                       "left=\"0/1\" right=\"20/1\"", "Invalid KeyFrame operation at time 20/1"},
        // A second range whose keyframes exist, but elsewhere than the action it is given to.
        BrokenDocument{"RangeNotFittingItsAction", "left=\"0/1\" right=\"30/1\" />\n",
                       "left=\"0/1\" right=\"30/1\" />\n<ParameterRange id=\"900\" parametric=\"41\" "
                       "parameter=\"width\" left=\"10/1\" right=\"30/1\" />\n",
                       "trying to add param range that doesn't match the action"},
        BrokenDocument{"BinBeforeProject", "<ZuProject id=\"1\" version=\"1.0\" >\n",
                       "<ZuProject id=\"1\" version=\"1.0\" >\n<ActionBin id=\"9\" name=\"actionBin\"/>\n",
                       "ActionBin before Project in ZuProject"},
        BrokenDocument{"EntryUnderAnUnregisteredParent",
                       "<Entry key=\"visual-actionbin\">\n          <MediaActionBin",
                       "<Entry key=\"visual-actionbin\">\n          <ActionBinView",
                       "unknown extra data ActionBinView"}),
    [](testing::TestParamInfo<BrokenDocument> const& info) { return info.param.name; });
