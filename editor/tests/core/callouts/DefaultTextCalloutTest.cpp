// The text callout a user gets from "new text": its length from the preference at the project's edit
// rate, its drawing (an ellipse holding a top-aligned text box) with every value keyed once at 0, its
// size, and how it joins a real project's track as one undo step.
#include "editor/core/callouts/DefaultTextCallout.h"

#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using VtMediaLib::Callout;
using VtMediaLib::RationalTime;
using VtMediaLib::VectorNode;

class DefaultTextCalloutTest : public ::testing::Test {
protected:
    // Returned by reference so that a test can set values the code under test then reads. The cast
    // to a reference throws if another kind of preferences were installed.
    VtEditorTest::TestPreferences& preferences() {
        return dynamic_cast<VtEditorTest::TestPreferences&>(*services.factory().preferences());
    }

    // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value. A node with several children is reported as a failure and the first child is still
    // returned; a node without any gives null.
    static VectorNode const* onlyChild(VectorNode const* node) {
        auto const children = node->children();
        EXPECT_EQ(1u, children.size()) << node->kind();
        return children.empty() ? nullptr : children.front().get();
    }
    static VectorNode const* root(Callout const& callout) { return callout.vectorNode()->value().get(); }
    // Goes down three levels from the root: text-rectangle-object, ellipse, rtf-textbox. A level
    // added to or taken from the drawing has to be matched here.
    static VectorNode const* textBox(Callout const& callout) {
        return onlyChild(onlyChild(onlyChild(root(callout))));
    }
    static std::string text(Callout const& callout) {
        return textBox(callout)->parameter<std::string>("text")->valueAtTime(RationalTime(0));
    }

    // GoogleTest builds a new fixture object for each test, so the factory is installed anew every
    // time.
    VtEditorTest::InstalledTestFactory services;
};

// Two sources of length are covered: asked == 0 takes the preference, whose seconds lose their
// fraction before they are multiplied by the rate; any other value is used as it is. Either way
// the result is at least one tick.
TEST_F(DefaultTextCalloutTest, ItsLengthIsTheWholeSecondsOfThePreferenceAtTheEditRate) {
    struct Case {
        unsigned numerator;
        unsigned denominator;
        double seconds;
        // For example 42 stays 42 although the preference says 5 seconds, and -20 is raised to 1.
        long long asked;
        long long ticks;
    } const cases[] = {
        {30, 1, 5.0, 0, 150}, {30000, 1001, 5.0, 0, 149}, // 149.85 ticks, the fraction dropped
        {30, 1, 2.7, 0, 60},  {30, 1, 0.5, 0, 1},         // no whole second: 0, which becomes 1
        {30, 1, 5.0, -20, 1}, {30, 1, 5.0, 42, 42},       {25, 1, 5.0, 1, 1},
    };
    for (Case const& c : cases) {
        // Set before the callout is made, since its length is fixed at creation. With 2.7 seconds
        // at 30 ticks the result is 2 * 30 = 60, not 81.
        preferences().calloutSeconds = c.seconds;
        auto const project =
            VtMediaLib::InternalProject::create(VtMediaLib::Project::EditRate(c.numerator, c.denominator));
        auto const callout = VtEditor::newDefaultTextCallout(project, nullptr, c.asked);
        ASSERT_NE(nullptr, callout);
        EXPECT_EQ(0, callout->trackRange().start())
            << c.numerator << "/" << c.denominator << " " << c.seconds;
        EXPECT_EQ(c.ticks, callout->trackRange().duration())
            << c.numerator << "/" << c.denominator << " " << c.seconds << " asked " << c.asked;
        // The new callout is not placed anywhere; putting it on a track is left to a command, as
        // the last test does.
        EXPECT_EQ(nullptr, callout->parentTrack().lock()) << "on no track";
    }
}

TEST_F(DefaultTextCalloutTest, TheDrawingIsAnEllipseAroundATopAlignedTextBoxKeyedOnceAtZero) {
    auto const project = VtMediaLib::InternalProject::create(VtMediaLib::Project::EditRate(30, 1));
    auto const callout = VtEditor::newDefaultTextCallout(project, nullptr, 90);

    VectorNode const* const top = root(*callout);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ("text-rectangle", top->kind());
    EXPECT_EQ(nullptr, top->parent());
    // The link back to the clip is weak and has to be locked before it can be compared.
    EXPECT_EQ(callout, top->parentMedia().lock()) << "the drawing knows its clip";
    VectorNode const* const object = onlyChild(top);
    EXPECT_EQ("text-rectangle-object", object->kind());
    VectorNode const* const ellipse = onlyChild(object);
    EXPECT_EQ("ellipse", ellipse->kind());
    VectorNode const* const box = onlyChild(ellipse);
    EXPECT_EQ("rtf-textbox", box->kind());
    EXPECT_TRUE(box->children().empty());
    for (VectorNode const* node : {top, object})
        EXPECT_TRUE(node->parameters().empty()) << node->kind();

    // The text rectangle reaches 200 and 40 from the centre: the radii are that divided by the ratio.
    std::vector<std::pair<std::string, double>> const numbers = {{"center-x", 0.0},
                                                                 {"center-y", 0.0},
                                                                 {"radius-x", 250.0},
                                                                 {"radius-y", 50.0},
                                                                 {"textrect-ratio", 0.8}};
    // The count comes in addition to the names: the loop looks up only the listed parameters and
    // would not notice a sixth.
    EXPECT_EQ(numbers.size(), ellipse->doubleParams().size());
    EXPECT_TRUE(ellipse->stringParams().empty());
    for (auto const& [name, value] : numbers) {
        auto const parameter = ellipse->parameter<double>(name);
        // Fatal, because the next lines dereference the parameter.
        ASSERT_NE(nullptr, parameter) << name;
        // One key, and that at 0: together the two checks rule out a key at some other time as
        // well as a second one.
        EXPECT_EQ(1, parameter->numKeyFrames()) << name;
        EXPECT_TRUE(parameter->hasKeyFrameAtTime(RationalTime(0))) << name;
        EXPECT_DOUBLE_EQ(value, parameter->valueAtTime(RationalTime(0))) << name;
    }
    EXPECT_TRUE(box->doubleParams().empty());
    EXPECT_EQ(2u, box->stringParams().size());
    // The type is spelled out for the first pair only; it fixes the list's element type, and the
    // second pair converts to it.
    for (auto const& [name, value] :
         {std::pair<std::string, std::string>{"text", VtEditor::defaultCalloutText()},
          {"vertical-alignment", "top"}}) {
        auto const parameter = box->parameter<std::string>(name);
        ASSERT_NE(nullptr, parameter) << name;
        EXPECT_EQ(1, parameter->numKeyFrames()) << name;
        EXPECT_TRUE(parameter->hasKeyFrameAtTime(RationalTime(0))) << name;
        EXPECT_EQ(value, parameter->valueAtTime(RationalTime(0))) << name;
    }

    // The drawing's extent: the ellipse's width and height.
    EXPECT_FLOAT_EQ(500.0f, callout->width(VtMediaLib::SafeRational(0)));
    // Twice the radius in each direction: 2 * 250 = 500 wide and 2 * 50 = 100 high.
    EXPECT_FLOAT_EQ(100.0f, callout->height(VtMediaLib::SafeRational(0)));
}

// The text is passed as a pointer so that "no text" (null) and "an empty text" remain different
// requests: only null brings in the default.
TEST_F(DefaultTextCalloutTest, AGivenTextIsKeptAsItIsAndOnlyNoTextGivesTheDefault) {
    auto const project = VtMediaLib::InternalProject::create(VtMediaLib::Project::EditRate(30, 1));
    std::string const empty;
    // Holds both an RTF escape and raw bytes outside ASCII, so any conversion or re-encoding on
    // the way into the drawing would change the string and show up.
    std::string const rich = "{\\rtf1\\ansi\\fs48 Caf\\'e9 \xE2\x9C\x93}";
    std::string const plain = "Line one\nLine two";
    EXPECT_EQ(VtEditor::defaultCalloutText(), text(*VtEditor::newDefaultTextCallout(project, nullptr, 10)));
    // The default reads "Abc" in white at 24 points (48 half points).
    std::string const& given = VtEditor::defaultCalloutText();
    EXPECT_EQ(given.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(given.find("\\red255\\green255\\blue255;"), std::string::npos);
    EXPECT_NE(given.find("\\fs48\\cf1 Abc}"), std::string::npos);
    // An empty string must come back empty and not be replaced by the default text.
    EXPECT_EQ("", text(*VtEditor::newDefaultTextCallout(project, &empty, 10)));
    EXPECT_EQ(rich, text(*VtEditor::newDefaultTextCallout(project, &rich, 10)));
    EXPECT_EQ(plain, text(*VtEditor::newDefaultTextCallout(project, &plain, 10)));
}

TEST_F(DefaultTextCalloutTest, OnARealTrackItIsWrittenInTheDrawingsOrderAndUndoneInOneStep) {
    VtEditorTest::EditorProject p;
    auto const mixer = p.addUnifiedMixer(2);
    p.placeOnUnified(VtTest::ClipKind::Video, 0, 0, 120);
    // Taken before the command runs, as it is the state that the undo at the end has to restore.
    auto const before = p.snapshot();

    auto const callout = VtEditor::newDefaultTextCallout(p.kinds.project, nullptr, 0);
    // The callout covers ticks 30 to 180, which overlaps the video on the first track at 0 to 120.
    // The command therefore puts it on the second track, as the layout below shows.
    ASSERT_TRUE(p.zu->execute(VtEditor::AddMediaOnTopAtTimeCmd::create(callout, mixer, 30)));
    EXPECT_EQ("[0..120 ][30..180 ]", p.unifiedLayout());

    std::string const written = p.document();
    std::size_t at = written.find("text-rectangle");
    ASSERT_NE(std::string::npos, at) << written;
    for (char const* name : {"text-rectangle-object", "ellipse", "center-x", "center-y", "radius-x",
                             "radius-y", "textrect-ratio", "rtf-textbox", "Abc", "vertical-alignment"}) {
        // Each search starts one character after the previous hit, so a name counts only if it
        // follows the one before it. Starting at the hit itself could count one place twice,
        // because "text-rectangle" is also the beginning of "text-rectangle-object".
        std::size_t const next = written.find(name, at + 1);
        ASSERT_NE(std::string::npos, next) << name << " after " << written.substr(at, 200);
        at = next;
    }
    p.expectOneUndoStep(before);
}

} // namespace
