// Edge transitions on real clips of an extended project: the bins that follow a clip's edge
// modifications, the commands that put a transition onto an edge and take it off, each undone and
// redone back to the very document, and the lengths that are not whole ticks.
#include "RoundTrip.h"
#include "ZuProjectSupport.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "actionlib/commands/RemoveSelectedEdgeTransitionCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ZuTest;
using VtMediaLib::SafeRational;

namespace {

// Gives every named parameter a fade-in for the left edge and a fade-out for the right one, so one
// description serves both edges. The names are not checked here; a wrong one shows up when a
// command runs.
TransitionDescription fadeOf(std::initializer_list<char const*> parameters) {
    TransitionDescription description;
    for (char const* name : parameters)
        description.addModifier(TransitionDescription::ModifierDescription(name, VtMediaLib::FadeInFunc(),
                                                                           VtMediaLib::FadeOutFunc()));
    return description;
}

// The result refers into the clip, so the clip must outlive it. A clip without edges makes the
// cast throw std::bad_cast.
VtMediaLib::EdgeModifiable const& edgesOf(std::shared_ptr<VtMediaLib::Media> const& clip) {
    return dynamic_cast<VtMediaLib::EdgeModifiable const&>(*clip);
}

class EdgeTransitionTest : public ::testing::Test {
protected:
    ZuKinds p;
    // Needs p to be constructed already, so it must stay declared after it.
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0);
};

} // namespace

TEST_F(EdgeTransitionTest, AddingATransitionGivesTheGroupItsModificationsAndLength) {
    auto const command = AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity"}), 20);
    EXPECT_EQ(command->description(), "AddLeftTransitionCmd");
    // The first function checks the state with the transition in place, the second the state once
    // it has been taken back.
    VtTest::roundTrip(
        p, command, VtTest::Change::Required,
        {[&] {
             ASSERT_EQ(edgesOf(clip).leftEdgeModifications("Visual").size(), 1u);
             EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(20));
             // A description holds functions for both edges, but the left command must use the
             // left one alone.
             EXPECT_TRUE(edgesOf(clip).rightEdgeModifications("Visual").empty());
         },
         [&](int) { EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(0)); },
         {}});
}

TEST_F(EdgeTransitionTest, AGroupThatHasALengthKeepsIt) {
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity"}), 40)));
    // The second transition asks for 20, but the group already has 40. The modification joins the
    // first one, and the length asked for is dropped.
    VtTest::roundTrip(p, AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"scale0"}), 20));
    EXPECT_EQ(edgesOf(clip).leftEdgeModifications("Visual").size(), 2u);
    EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(40));
}

TEST_F(EdgeTransitionTest, AnUnknownParameterUndoesTheModificationsAlreadyAdded) {
    // The order of the names matters: opacity is valid and gets added first, so the refusal caused
    // by the second name has something to take back. The expected message ends with a blank.
    VtTest::expectRefusal(p,
                          AddRightTransitionCmd::create(clip, "Visual", fadeOf({"opacity", "nothing"}), 20),
                          "trying to add an edge mod with a null parameter ");
}

TEST_F(EdgeTransitionTest, SelectedRemovalTakesEveryModificationOfTheEdgeAndItsLength) {
    // Two modifications share the left edge and another lies on the right, so the test can tell
    // removing one modification, one edge or both edges apart.
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity", "scale0"}), 30)));
    ASSERT_TRUE(p.execute(AddRightTransitionCmd::create(clip, "Visual", fadeOf({"opacity"}), 10)));
    VtTest::roundTrip(p, RemoveSelectedLeftEdgeTransitionCmd::create(clip, "Visual"),
                      VtTest::Change::Required,
                      {[&] {
                           EXPECT_TRUE(edgesOf(clip).leftEdgeModifications("Visual").empty());
                           EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(0));
                           // The right edge keeps its modification, although it belongs to the
                           // same group.
                           EXPECT_EQ(edgesOf(clip).rightEdgeModifications("Visual").size(), 1u);
                       },
                       {},
                       {}});
}

TEST_F(EdgeTransitionTest, DraggedRemovalTakesOnlyTheNamedModificationsButTheWholeLength) {
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity", "scale0"}), 30)));
    // The description names scale0 alone, so opacity stays on the edge.
    VtTest::roundTrip(p, RemoveDraggedLeftEdgeTransitionCmd::create(clip, "Visual", fadeOf({"scale0"})),
                      VtTest::Change::Required,
                      {[&] {
                           EXPECT_EQ(edgesOf(clip).leftEdgeModifications("Visual").size(), 1u);
                           // The length belongs to the group and not to a single modification: it
                           // falls to 0 even though opacity is still there.
                           EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(0));
                       },
                       {},
                       {}});
}

TEST_F(EdgeTransitionTest, ALengthOfHalfTicksIsRemovedExactly) {
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity"}), 30)));
    auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
    // The add command takes whole ticks here, so the half tick comes from moving the edge
    // afterwards: 30 + 1/2 = 61/2.
    ASSERT_TRUE(p.execute(VtMediaLib::MoveLeftEdgeModCmd::create(edges, "Visual", SafeRational(1, 2))));
    ASSERT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(61, 2));
    VtTest::roundTrip(p, RemoveSelectedLeftEdgeTransitionCmd::create(clip, "Visual"));
    // A removal that counted in whole ticks would leave half a tick behind, so the comparison is
    // with exactly 0.
    EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(0));
}

TEST_F(EdgeTransitionTest, TheBinsFollowTheClipsModifications) {
    auto const visual = p.zu->videoEdgeTransitionBin();
    auto const audio = p.zu->audioEdgeTransitionBin();
    // A clip without a transition is no error for the bin: it answers null and a length of 0.
    EXPECT_EQ(visual->leftEdgeTransitionForMedia(clip), nullptr);
    EXPECT_EQ(visual->leftEdgeModificationLength(clip), SafeRational(0));
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity", "scale0"}), 30)));
    // Both bins are told to look at the clip, yet the visual one alone should find a transition,
    // as the modifications are in the group "Visual".
    visual->updateEdgeTransitionsForMedia(clip);
    audio->updateEdgeTransitionsForMedia(clip);
    auto const left = visual->leftEdgeTransitionForMedia(clip);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(visual->rightEdgeTransitionForMedia(clip), nullptr);
    EXPECT_EQ(audio->leftEdgeTransitionForMedia(clip), nullptr);
    // Two modifications of one edge make up one transition, whose duration is the length of the
    // group.
    EXPECT_EQ(visual->numLeftEdgeModifications(clip), 2);
    EXPECT_EQ(left->duration(), SafeRational(30));
    // A second update with nothing changed must keep the same object, so that holders of the
    // transition are not left with a stale one.
    visual->updateEdgeTransitionsForMedia(clip);
    EXPECT_EQ(visual->leftEdgeTransitionForMedia(clip), left);

    // Its own remove command; the clip's notification brings the bin in step.
    ASSERT_TRUE(p.execute(left->removeCmd()));
    // No update call is needed here, in contrast to the steps above.
    EXPECT_EQ(visual->leftEdgeTransitionForMedia(clip), nullptr);
    p.undo();
    auto const again = visual->leftEdgeTransitionForMedia(clip);
    ASSERT_NE(again, nullptr);
    // Undo brings back the transition as a new object, not the one removed. Code that held on to
    // the old one has to ask the bin again.
    EXPECT_NE(again, left);
}

TEST_F(EdgeTransitionTest, SettingTheDurationMovesByTheDifferenceInWholeTicks) {
    ASSERT_TRUE(p.execute(AddLeftTransitionCmd::create(clip, "Visual", fadeOf({"opacity"}), 10)));
    auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
    // Sets up a length of 10.5, which a duration in whole ticks cannot express.
    ASSERT_TRUE(p.execute(VtMediaLib::MoveLeftEdgeModCmd::create(edges, "Visual", SafeRational(1, 2))));
    auto const visual = p.zu->videoEdgeTransitionBin();
    visual->updateEdgeTransitionsForMedia(clip);
    ASSERT_TRUE(p.execute(visual->leftEdgeTransitionForMedia(clip)->commandToSetDuration(20)));
    // The command moves the edge by the difference in whole ticks, 20 - 10 = 10, so 10.5 becomes
    // 20.5 and the half tick survives. Setting the length outright would give 20.
    EXPECT_EQ(edgesOf(clip).leftEdgeModificationLength("Visual"), SafeRational(41, 2));
}

TEST(TransitionDescriptionTest, ACopyOwnsItsFunctions) {
    TransitionDescription original = fadeOf({"opacity"});
    {
        // The copy lives in an inner scope, so its functions are destroyed before the original is
        // used again below. Functions shared without ownership would then be gone.
        TransitionDescription copy = original;
        EXPECT_NE(&copy.modifierDescriptions().front().leftFunction(),
                  &original.modifierDescriptions().front().leftFunction());
    }
    EXPECT_EQ(original.modifierDescriptions().front().leftFunction().ident(),
              VtMediaLib::FadeInFunc().ident());
}
