// Text boxes of a project read from its document become text callouts with the same place, time,
// animation, edge transition and actions.
#include "actionlib/TextBoxToTextCalloutConverter.h"

#include "ZuProjectSupport.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "actionlib/parser/ZuParser.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace ZuMediaLib;
using namespace ZuTest;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// Goes through the written document and not the live objects, so the result is a separate project
// holding just what was saved. The callers check the returned pointer for null before using it.
std::shared_ptr<ZuProject> reread(ZuKinds const& p) {
    std::istringstream in(p.document());
    ZuParser parser(nullptr, nullptr);
    return parser.parseProject(in);
}

// Turns the whole project into one string, so that two states can be compared without naming what
// might differ.
std::string written(ZuProject const& project) {
    std::ostringstream out;
    project.toXML(out);
    return out.str();
}

} // namespace

TEST(TextBoxToTextCalloutConverterTest, AProjectWithoutTextBoxesIsLeftAsItIs) {
    ZuKinds p;
    p.kinds.place(ClipKind::Callout, 0, 0, 90);
    auto project = reread(p);
    ASSERT_NE(project, nullptr);
    std::string const before = written(*project);
    // The number of undo steps is noted beside the text, because a command that ran and changed
    // nothing would show up here and not in the document.
    std::size_t const steps = project->commandHistory()->numUndoCommands();
    TextBoxToTextCalloutConverter::convertTextBoxToTextCalloutWithProject(project);
    EXPECT_EQ(written(*project), before);
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), steps);
}

TEST(TextBoxToTextCalloutConverterTest,
     ATextBoxOfAReadProjectBecomesACalloutWithItsAnimationTransitionAndActions) {
    ZuKinds p;
    // The clip starts at 90 and is 300 long. The keyframe times below count from the clip's start,
    // not from the timeline's.
    auto box = p.kinds.place(ClipKind::TextBox, 0, 90, 300);
    auto translationX = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(box)->translation()->at(0);
    p.edit([&](InternalZuProject& zu) {
        // The clip's own keyframe at its start takes the first value.
        zu.changeParameterKeyFrame<VtMediaLib::InterpolatingParam<double>>(box, translationX, SafeRational(0),
                                                                           0.0);
        // With the changed first keyframe this gives the values 0, 20 and 40 at clip times 0, 40
        // and 80.
        for (long long t : {40, 80})
            zu.addParameterKeyFrame<VtMediaLib::InterpolatingParam<double>>(
                box, translationX, SafeRational(t), static_cast<double>(t) / 2, 0);
    });
    TransitionDescription fade;
    fade.addModifier(TransitionDescription::ModifierDescription("opacity", VtMediaLib::FadeInFunc(),
                                                                VtMediaLib::FadeOutFunc()));
    // The fade must be on the clip before the project is written, since the converter sees nothing
    // but the reread copy.
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(box, "Visual", fade, 15)));
    p.addAction(box, p.zu->actionBin(), describe("opacity", "0.5"), 100, 30);

    auto project = reread(p);
    ASSERT_NE(project, nullptr);
    TextBoxToTextCalloutConverter::convertTextBoxToTextCalloutWithProject(project);

    auto const track = VtTest::mixerOf(*project->timeline(), TrackFamily::Visual)->trackAtIndex(0);
    auto const clips = track->allMedias();
    // Exactly one clip means the callout has taken the text box's place and does not lie beside
    // it.
    ASSERT_EQ(clips.size(), 1u);
    auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clips.front());
    // A plain reference for typeid, which then names the object's dynamic class in the failure
    // message.
    VtMediaLib::Media const& clip = *clips.front();
    ASSERT_NE(callout, nullptr) << typeid(clip).name();
    EXPECT_EQ(callout->trackRange(), VtMediaLib::Range<long long>(90, 300));

    // The drawing: an ellipse around the text box's size with its text.
    auto const root = callout->vectorNode()->value();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->kind(), "text-rectangle");
    // The path down the drawing is text-rectangle, object, ellipse, and then the rtf-textbox
    // inside the ellipse.
    auto const object = root->children().front();
    auto const ellipse = object->children().front();
    EXPECT_EQ(ellipse->kind(), "ellipse");
    auto const radiusX =
        std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(ellipse->paramWithName("radius-x"));
    ASSERT_NE(radiusX, nullptr);
    // The expected radius is 120 * 0.5 / 0.8 = 75.
    EXPECT_DOUBLE_EQ(radiusX->valueAtTime(RationalTime(0)), 120 * 0.5 / 0.8);
    EXPECT_EQ(ellipse->children().front()->kind(), "rtf-textbox");

    // Position keyframes at the same clip times with the same values.
    auto const x = callout->translation()->at(0);
    // The count shows that the conversion left no extra keyframe behind, such as a default one at
    // the start.
    EXPECT_EQ(x->numKeyFrames(), 3);
    for (long long t : {0, 40, 80})
        EXPECT_DOUBLE_EQ(callout->parameterValueAtTime(x, SafeRational(t)), static_cast<double>(t) / 2);

    // A cast to a reference throws std::bad_cast if the callout has no edge modifications, so no
    // null check is needed.
    auto const& edges = dynamic_cast<VtMediaLib::EdgeModifiable const&>(*callout);
    ASSERT_EQ(edges.leftEdgeModifications("Visual").size(), 1u);
    // The fade has to drive the callout's own opacity object. One still tied to the text box's
    // parameter would fail here.
    EXPECT_EQ(edges.leftEdgeModifications("Visual").front().parameter(), callout->opacity());
    EXPECT_EQ(edges.leftEdgeModificationLength("Visual"), SafeRational(15));

    // The bin is asked with the new clip, so an action still filed under the text box would not be
    // found.
    auto const actions = project->actionBin()->mediasActions(clips.front());
    ASSERT_EQ(actions->size(), 1u);
    EXPECT_EQ(actions->front()->sourceActionDescription(), describe("opacity", "0.5"));
    EXPECT_EQ(actions->front()->parametricTimeRange(), span(100, 30));
}
