// The extended project over real clips: creation and its empty document, commands of the model
// reaching its primitives, the action primitives with their keyframes, clip and track edits carrying
// actions to and from the graveyard, cloned clips, and the faults its first design had.
#include "RoundTrip.h"
#include "ZuProjectSupport.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/ActionGraveyard.h"
#include "actionlib/ActionImpl.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/ZuException.h"
#include "medialib/attributes/DecoratedCloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ZuTest;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtTest::TrackFamily;

namespace {

// Counts one clip's entries in a single bin, so a test can tell them from those of other clips.
// The cast to int lets the result be compared with plain literals such as 2 without mixing signed
// and unsigned. The returned pointer is dereferenced unchecked, so mediasActions must hand back a
// list even for a clip with no actions.
int actionsOf(ActionBin const& bin, std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return static_cast<int>(bin.mediasActions(clip)->size());
}

} // namespace

// The rate 60/2 has to reduce to 30/1. The two projects are compared with each other and then with
// an explicit 30/1 rate, so two rates that are equal but both wrong would still fail.
TEST(ZuProjectCreate, EditRateIsReducedAndEveryBinStartsEmpty) {
    auto first = ZuProject::create(30, 1);
    auto second = ZuProject::create(60, 2);
    EXPECT_EQ(first->editRate(), second->editRate());
    EXPECT_EQ(first->editRate(), VtMediaLib::ProjectEditRate::EditRate(30, 1));
    for (auto const& project : {first, second}) {
        EXPECT_EQ(project->actionBin()->numActions(), 0);
        EXPECT_EQ(project->afActionBin()->numActions(), 0);
        EXPECT_EQ(project->audioActionBin()->numActions(), 0);
        EXPECT_EQ(project->videoEdgeTransitionBin()->groupName(), "Visual");
        EXPECT_EQ(project->audioEdgeTransitionBin()->groupName(), "Audio");
    }
    // The zero counts above would also hold if one bin were handed out under several names, so the
    // bins are compared by identity too.
    EXPECT_NE(first->actionBin(), first->afActionBin());
    EXPECT_NE(first->actionBin(), first->audioActionBin());
}

TEST(ZuProjectCreate, EmptyProjectWritesTheWrapperProjectAndThreeEmptyBins) {
    auto project = ZuProject::create(30, 1);
    std::ostringstream out;
    project->toXML(out);
    std::string const text = out.str();
    // Calling rfind with position 0 can only match at the very start, so this is a prefix test: it
    // gives 0 when the document opens with the wrapper and npos otherwise.
    EXPECT_EQ(text.rfind("<ZuProject id=\"1\" version=\"1.0\" >\n", 0), 0u) << text;
    std::size_t const projectAt = text.find("\n <Project ");
    // The search starts where the project element was found, so the first bin has to come after
    // it. The newline and single space in both patterns tie the match to elements one level below
    // the wrapper. If either search fails, the assertions below stop the test before substr would
    // throw on npos.
    std::size_t const first = text.find("\n <ActionBin id=\"", projectAt);
    ASSERT_NE(projectAt, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    std::string const bins = text.substr(first);
    EXPECT_NE(bins.find("name=\"actionBin\"/>\n"), std::string::npos) << bins;
    EXPECT_LT(bins.find("name=\"actionBin\""), bins.find("name=\"afActionBin\""));
    EXPECT_LT(bins.find("name=\"afActionBin\""), bins.find("name=\"audioActionBin\""));
    // The closing tag is 12 characters and its newline makes 13, so nothing may follow the
    // wrapper's end.
    EXPECT_EQ(text.substr(text.size() - 13), "</ZuProject>\n");
}

// The case tried is a null project pointer. The error expected is the media library's own
// exception type, not the ZuException that the action primitives throw.
TEST(ZuProjectCreate, AnyOtherProjectThanTheModelsIsRefused) {
    EXPECT_THROW(InternalZuProject::create(std::shared_ptr<VtMediaLib::Project>()),
                 VtMediaLib::VtMediaLibException);
}

// GoogleTest builds a new fixture object for each TEST_F, so clips, bins, the graveyard and the
// undo history start afresh and no test depends on another having run.
class InternalZuProjectTest : public ::testing::Test {
protected:
    ZuKinds p;
};

TEST_F(InternalZuProjectTest, CommandsOnTheModelProjectReachTheExtendedProject) {
    // Placed through the model project's own execute.
    auto clip = p.movie(0);
    // The extra data keys are reached through the SubProject side of the clip. The pointer form of
    // the cast gives null for a clip without that side, which the assertion reports. The reference
    // form used further down would throw std::bad_cast instead.
    auto const* holder = dynamic_cast<VtMediaLib::SubProject const*>(clip.get());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->respondsToExtraDataKey("visual-actionbin"));
    EXPECT_TRUE(holder->respondsToExtraDataKey("audio-actionbin"));
    EXPECT_TRUE(
        dynamic_cast<VtMediaLib::DecoratedCloneable<VtMediaLib::Media> const&>(*clip).hasCloneDecorator());
}

// A joined clip's picture and sound are written inside it and each enters a track of its own only
// when the clip is separated: they take the entries with the joined clip, so that undoing a separation
// finds nothing new on them.
TEST_F(InternalZuProjectTest, AJoinedClipsPictureAndSoundTakeTheEntriesWithIt) {
    auto const joined = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(
        p.kinds.place(VtTest::ClipKind::Unified, 0, 0, 60));
    ASSERT_NE(joined, nullptr);
    // Counts the parts that passed every check. A failed ASSERT inside the lambda returns from the
    // lambda only, not from the test, so the final comparison with 2 also catches a callback that
    // stopped early or never ran.
    int parts = 0;
    joined->accessInternals([&](std::shared_ptr<VtMediaLib::AudioMedia const> const& audio,
                                std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
        for (std::shared_ptr<VtMediaLib::Media const> const& part :
             {std::shared_ptr<VtMediaLib::Media const>(audio),
              std::shared_ptr<VtMediaLib::Media const>(visual)}) {
            auto const* holder = dynamic_cast<VtMediaLib::SubProject const*>(part.get());
            ASSERT_NE(holder, nullptr);
            EXPECT_TRUE(holder->respondsToExtraDataKey("visual-actionbin"));
            EXPECT_TRUE(holder->respondsToExtraDataKey("audio-actionbin"));
            ++parts;
        }
    });
    EXPECT_EQ(parts, 2);
}

TEST_F(InternalZuProjectTest, ActionBinForActionFindsTheBinHoldingIt) {
    auto clip = p.movie(0);
    // The last two numbers are a start and a length, not a start and an end: 10 and 20 cover 10 to
    // 30 in the clip's time.
    auto audio = p.addAction(clip, p.zu->audioActionBin(), describe("opacity", "0.5"), 10, 20);
    EXPECT_EQ(p.zu->actionBinForAction(audio), p.zu->audioActionBin());
    // createAction builds an action for the clip without filing it in a bin, so the lookup has
    // nothing to find and answers null. Other tests use the same call to get an action that the
    // primitives must refuse.
    auto loose = p.zu->createAction(clip, describe("opacity", "0.5"), span(40, 10));
    EXPECT_EQ(p.zu->actionBinForAction(loose), nullptr);
}

TEST_F(InternalZuProjectTest, AddActionWritesKeyframesAndRemovalLeavesTheStartValueAtTimeZero) {
    auto clip = p.movie(0);
    auto opacity = doubleParam(*clip, "opacity");
    // Read before the action exists, because adding it writes keyframes to this parameter. This is
    // the value that removal has to leave behind.
    double const before = opacity->valueAtTime(RationalTime(0));
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    EXPECT_EQ(action->numParameterRanges(), 1);
    EXPECT_EQ(opacity->numKeyFrames(), 2);
    // The action's target value is reached at the end of its range, where the second of the two
    // keyframes sits.
    EXPECT_DOUBLE_EQ(opacity->valueAtTime(action->parameterTimeRange().end()), 0.25);

    p.edit([&](InternalZuProject& zu) { EXPECT_EQ(zu.removeAction(action), p.zu->actionBin()); });
    EXPECT_EQ(p.zu->actionBin()->numActions(), 0);
    // Removal does not simply empty the parameter. Both keyframes of the action go and a single
    // one at time zero holds the earlier value.
    ASSERT_EQ(opacity->numKeyFrames(), 1);
    EXPECT_TRUE(opacity->hasKeyFrameAtTime(RationalTime(0)));
    EXPECT_DOUBLE_EQ(opacity->valueAtTime(RationalTime(0)), before);
}

TEST_F(InternalZuProjectTest, RemovingAnActionInNoBinChangesNothing) {
    auto clip = p.movie(0);
    auto filed = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    // The same ranges, in no bin.
    std::shared_ptr<Action> loose(filed->clone());
    // Takes the action out of its bin but leaves its two keyframes on the parameter. The clone
    // made before this has the same ranges, so a removeAction that touched keyframes before
    // looking for the bin would damage them, and the count of 2 at the end would show it.
    p.edit([&](InternalZuProject& zu) { zu.removeActionSansKeyframes(filed); });
    std::string const before = p.document();
    p.edit([&](InternalZuProject& zu) {
        // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check
        // the type.
        EXPECT_THROW(
            {
                try {
                    zu.removeAction(loose);
                } catch (ZuException const& e) {
                    EXPECT_STREQ(e.what(), "action doesn't exist inside any action bins");
                    throw;
                }
            },
            ZuException);
    });
    // The comparison is made inside EXPECT_TRUE so that a failure prints the first difference
    // instead of both whole documents.
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
    EXPECT_EQ(doubleParam(*clip, "opacity")->numKeyFrames(), 2);
}

TEST_F(InternalZuProjectTest, PrimitiveRefusalsCarryTheirTexts) {
    auto clip = p.movie(0);
    // The ranges are chosen for the refusals below. This action covers 10 to 30 and the next one
    // 40 to 50 on the same parameter, so moving this one by 25 would put it at 35 to 55, across
    // the other, which is the collision case. The third action covers 60 to 70 but is in no bin.
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    auto other = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.75"), 40, 10);
    auto loose = p.zu->createAction(clip, describe("opacity", "0.5"), span(60, 10));
    std::string const before = p.document();
    // Pairs a call that must be refused with the exact message it must carry. The calls capture
    // the test's locals by reference, which works because they run while those locals are still in
    // scope.
    struct Case {
        char const* text;
        std::function<void(InternalZuProject&)> run;
    };
    Case const cases[] = {
        {"action doesn't exist inside any action bins",
         [&](InternalZuProject& zu) { zu.moveAction(loose, SafeRational(0)); }},
        {"Action collision when moving",
         [&](InternalZuProject& zu) { zu.moveAction(action, SafeRational(25)); }},
        {"Can't merge parameter ranges yet!",
         [&](InternalZuProject& zu) { zu.mergeParameterRange(action, action->parameterRanges()->front()); }},
        {"Range to add and action range don't match",
         [&](InternalZuProject& zu) { zu.addParameterRange(action, other->parameterRanges()->front()); }},
        {"Can't add parameter range because there's already a parameter range for the specified parameter",
         [&](InternalZuProject& zu) { zu.addParameterRange(action, action->parameterRanges()->front()); }},
        {"Range to remove and action range don't match",
         [&](InternalZuProject& zu) {
             // The parameter is one the action does have. Only the time range is wrong, since it
             // belongs to the other action, so the refusal comes from the range check.
             zu.removeParameterRange(action, doubleParam(*clip, "opacity"), other->parameterTimeRange());
         }},
        {"action doesn't exist inside any action bins",
         [&](InternalZuProject& zu) { zu.removeActionSansKeyframes(loose); }},
    };
    for (Case const& c : cases) {
        // The exception is caught inside the edit, so the edit itself ends normally. ADD_FAILURE
        // records a call that wrongly succeeded and lets the remaining cases run. An exception of
        // another type is not caught here and fails the test.
        p.edit([&](InternalZuProject& zu) {
            try {
                c.run(zu);
                ADD_FAILURE() << "no error for " << c.text;
            } catch (ZuException const& e) {
                EXPECT_STREQ(e.what(), c.text);
            }
        });
        // The cases share one clip and one set of actions, so a refused call that left a partial
        // change would spoil the cases after it. Comparing the document after each one names the
        // case that did it.
        EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document()) << c.text;
    }
}

TEST_F(InternalZuProjectTest, TrimByZeroDoesNothingEvenForAnActionInNoBin) {
    auto clip = p.movie(0);
    auto loose = p.zu->createAction(clip, describe("opacity", "0.5"), span(60, 10));
    p.edit([&](InternalZuProject& zu) {
        // A zero trim has to return before the action's bin is looked up. moveAction behaves
        // differently: in the table of refusals above, a move by 0 of an action in no bin is still
        // an error.
        EXPECT_NO_THROW(zu.trimActionStart(loose, SafeRational(0)));
        EXPECT_NO_THROW(zu.trimActionEnd(loose, SafeRational(0)));
    });
}

TEST_F(InternalZuProjectTest, MovingAnActionMovesItsKeyframes) {
    auto clip = p.movie(0);
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    auto opacity = doubleParam(*clip, "opacity");
    // Copied before the move, because the action's own range changes with it and the old position
    // is needed to check that no keyframe stayed there.
    RationalTime const start = action->parameterTimeRange().start();
    p.edit([&](InternalZuProject& zu) { zu.moveAction(action, SafeRational(40)); });
    EXPECT_EQ(action->parameterTimeRange().start(), start + RationalTime(40));
    EXPECT_FALSE(opacity->hasKeyFrameAtTime(start));
    EXPECT_TRUE(opacity->hasKeyFrameAtTime(start + RationalTime(40)));
    // The end keyframe moves along with the start: the length of 20 is kept, so it lies at the old
    // start plus 40 plus 20.
    EXPECT_TRUE(opacity->hasKeyFrameAtTime(start + RationalTime(60)));
}

TEST_F(InternalZuProjectTest, RemovingAClipBuriesItsActionsAndUndoBringsThemBack) {
    auto clip = p.movie(0);
    p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.75"), 40, 10);
    p.addAction(clip, p.zu->audioActionBin(), describe("opacity", "0.5"), 10, 20);
    std::string const before = p.document();
    auto track = p.kinds.track(TrackFamily::Visual, 0);
    // The removal is an ordinary model command, not a call on the extended project. The actions
    // must follow it into the graveyard all the same.
    ASSERT_TRUE(p.execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, clip)));
    EXPECT_EQ(p.zu->actionBin()->numActions(), 0);
    EXPECT_EQ(p.zu->audioActionBin()->numActions(), 0);
    // The two actions from the visual bin and the one from the audio bin are all kept under the
    // one clip.
    EXPECT_EQ(p.zu->graveyard().mediasZombies(clip).size(), 3u);
    p.undo();
    EXPECT_EQ(actionsOf(*p.zu->actionBin(), clip), 2);
    EXPECT_EQ(actionsOf(*p.zu->audioActionBin(), clip), 1);
    // Undo has to take the entries out of the graveyard as well as refile them, otherwise the
    // clip's actions would exist in both places.
    EXPECT_TRUE(p.zu->graveyard().mediasZombies(clip).empty());
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
    // A second round of redo and undo shows that the first undo left a state from which the
    // actions can be buried and restored again.
    p.redo();
    EXPECT_EQ(p.zu->actionBin()->numActions(), 0);
    p.undo();
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
}

TEST_F(InternalZuProjectTest, RemovingALinkedClipBuriesTheActionsOfBothButTheTickFormOnlyItsOwn) {
    auto const placed = p.kinds.placeMovieWithSound(0, 0, 90);
    auto const& picture = placed.first;
    auto const& sound = placed.second;
    p.addAction(picture, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    p.addAction(sound, p.zu->audioActionBin(), describe("volume", "0.5"), 10, 20);
    // Without a third argument, removing the picture also takes its linked sound, so the actions
    // of both leave their bins and the graveyard holds two clips.
    p.edit([&](InternalZuProject& zu) { zu.removeMedia(p.kinds.track(TrackFamily::Visual, 0), picture); });
    EXPECT_EQ(p.zu->actionBin()->numActions(), 0);
    EXPECT_EQ(p.zu->audioActionBin()->numActions(), 0);
    EXPECT_EQ(p.zu->graveyard().numMedias(), 2);

    // The second half needs clips and actions of its own, because the first pair has already been
    // removed.
    ZuKinds q;
    auto const placed2 = q.kinds.placeMovieWithSound(0, 0, 90);
    auto const& picture2 = placed2.first;
    auto const& sound2 = placed2.second;
    q.addAction(picture2, q.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    q.addAction(sound2, q.zu->audioActionBin(), describe("volume", "0.5"), 10, 20);
    q.edit(
        [&](InternalZuProject& zu) { zu.removeMedia(q.kinds.track(TrackFamily::Visual, 0), picture2, 200); });
    EXPECT_EQ(q.zu->actionBin()->numActions(), 0);
    // The picture's action is gone but the sound's action is still filed: this form does not reach
    // over to the linked clip.
    EXPECT_EQ(q.zu->audioActionBin()->numActions(), 1);
}

TEST_F(InternalZuProjectTest, RemovingAndAddingATrackCarriesTheActionsOfAllItsClips) {
    auto first = p.movie(0, 1);
    auto second = p.movie(200, 1);
    // The two clips' actions go into different bins, so a matching document after undo also shows
    // that each action returned to the bin it came from.
    p.addAction(first, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    p.addAction(second, p.zu->afActionBin(), describe("opacity", "0.5"), 10, 20);
    std::string const before = p.document();
    auto track = p.kinds.track(TrackFamily::Visual, 1);
    // The command is a template over the track type, so the general track pointer is narrowed
    // first. The cast would give null for a track of another family.
    ASSERT_TRUE(p.execute(std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::AbstractVisualTrack>>(
        std::dynamic_pointer_cast<VtMediaLib::AbstractVisualTrack const>(track))));
    EXPECT_EQ(p.zu->actionBin()->numActions(), 0);
    EXPECT_EQ(p.zu->afActionBin()->numActions(), 0);
    p.undo();
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
    EXPECT_EQ(p.zu->graveyard().mediasZombies(first).size(), 0u);
}

TEST_F(InternalZuProjectTest, MovingAClipLeavesItsActionsAlone) {
    auto clip = p.movie(0);
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    auto const range = action->parameterTimeRange();
    p.edit([&](InternalZuProject& zu) { zu.move(p.kinds.track(TrackFamily::Visual, 0), clip, 100); });
    // An action's range is measured in its clip's own time, so moving the clip along the track by
    // 100 must not change it.
    EXPECT_EQ(action->parameterTimeRange(), range);
    EXPECT_EQ(actionsOf(*p.zu->actionBin(), clip), 1);
    // Clips stay counted in the graveyard once they have an entry, so zero means that the move
    // buried nothing.
    EXPECT_EQ(p.zu->graveyard().numMedias(), 0);
}

TEST_F(InternalZuProjectTest, AKeyframeOfAnActionCannotBeMovedPastAnAction) {
    auto clip = p.movie(0);
    auto action = p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    auto opacity = doubleParam(*clip, "opacity");
    auto scale = doubleParam(*clip, "scale0");
    // The right edge of the action, 10 plus 20, gives 30 in the clip's time, where its end
    // keyframe lies. Moving that keyframe to 5 would carry it across the whole action, and that is
    // what must be refused.
    SafeRational const right =
        action->parametricTimeRange().start() + action->parametricTimeRange().duration();
    std::string const before = p.document();
    p.edit([&](InternalZuProject& zu) {
        try {
            zu.moveParameterKeyFrame(clip, opacity, right, SafeRational(5));
            ADD_FAILURE() << "moved";
        } catch (ZuException const& e) {
            EXPECT_STREQ(e.what(), "attempting to move a keyframe past an action");
        }
    });
    EXPECT_TRUE(p.document() == before) << VtTest::firstDifference(before, p.document());
    // A keyframe of no action crosses freely.
    p.edit([&](InternalZuProject& zu) {
        // This keyframe goes from 60 to 5 and so passes over the same 10 to 30 stretch. The action
        // there belongs to opacity, not to this parameter, so it does not stand in the way.
        zu.addParameterKeyFrame<DoubleParam>(clip, scale, SafeRational(60), 2.0, 0);
        zu.moveParameterKeyFrame(clip, scale, SafeRational(60), SafeRational(5));
    });
    // The primitives take clip time while the parameter stores its keyframes in its own time, so
    // the 5 is converted before the lookup.
    EXPECT_TRUE(scale->hasKeyFrameAtTime(clip->toParameterTime(scale, SafeRational(5))));
    // The action's own keyframe moves where no action lies.
    p.edit([&](InternalZuProject& zu) {
        // From 30 to 40 the keyframe moves away from the action and crosses none. The edit has no
        // catch, so a refusal here would escape and fail the test.
        zu.moveParameterKeyFrame(clip, opacity, right, right + SafeRational(10));
    });
}

TEST_F(InternalZuProjectTest, CloningAClipRecordsCopiesOfItsActionsUnderTheCopyAndCopiesOfCopiesToo) {
    auto clip = p.movie(0);
    p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    p.addAction(clip, p.zu->audioActionBin(), describe("opacity", "0.5"), 10, 20);
    std::shared_ptr<VtMediaLib::Media const> copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
    // Each entry pairs the bin the action belongs to with the action itself. The bin is recorded
    // because the copy is on no track yet, and placing it must file each action in the right one.
    auto const zombies = p.zu->graveyard().mediasZombies(copy);
    ASSERT_EQ(zombies.size(), 2u);
    EXPECT_EQ(zombies.front().first, p.zu->actionBin());
    EXPECT_EQ(zombies.back().first, p.zu->audioActionBin());
    // The recorded action must point at the copy. One still bound to the original clip would be
    // filed under the wrong clip on placement.
    EXPECT_EQ(zombies.front().second->parametric(), copy);
    EXPECT_EQ(p.zu->actionBin()->numActions(), 1);

    // The first copy was never placed, so its actions are in the graveyard and in no bin. Copying
    // it again only works if the graveyard's entries are copied as well.
    std::shared_ptr<VtMediaLib::Media const> copyOfCopy = VtMediaLib::TrackMediaOps::sharedCopy(*copy);
    EXPECT_EQ(p.zu->graveyard().mediasZombies(copyOfCopy).size(), 2u);

    // Placed, the copy's actions join the bins and leave the graveyard.
    ASSERT_TRUE(
        p.execute(VtMediaLib::AddMediaCmd::create(p.kinds.track(TrackFamily::Visual, 1), copyOfCopy, 0)));
    EXPECT_EQ(actionsOf(*p.zu->actionBin(), copyOfCopy), 1);
    EXPECT_EQ(actionsOf(*p.zu->audioActionBin(), copyOfCopy), 1);
    EXPECT_TRUE(p.zu->graveyard().mediasZombies(copyOfCopy).empty());
}

// A copy of a clip placed in another project: the actions the copy got are filed in that project's
// bins of the same kinds and leave the first project's graveyard; the copy names that project's bins
// and buries its later copies' actions there. The first project's document stays as it was.
TEST_F(InternalZuProjectTest, AClipCopiedInAnotherProjectFilesItsActionsInThatProjectsBinsOfTheSameKinds) {
    auto const clip = p.movie(0);
    p.addAction(clip, p.zu->actionBin(), describe("opacity", "0.25"), 10, 20);
    p.addAction(clip, p.zu->afActionBin(), describe("opacity", "0.75"), 40, 10);
    p.addAction(clip, p.zu->audioActionBin(), describe("opacity", "0.5"), 10, 20);
    std::string const sourceDocument = p.document();
    std::shared_ptr<VtMediaLib::Media const> const copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
    // The other project takes the movie first, as a paste does.
    ZuKinds other;
    VtMediaLib::SourceForMediaDispatcher source;
    // The dispatcher is sent through the clip to pick up the source it was cut from, which the
    // command below then loads into the other project.
    copy->receiveDispatcher(&source);
    ASSERT_TRUE(other.execute(VtMediaLib::LoadSourceCmd::create(source.source())));
    // Taken after the source was loaded, so it is empty of clips and actions but not of the movie.
    // The undo further down takes back only the placement and must return to exactly this text.
    std::string const empty = other.document();
    ASSERT_TRUE(
        other.execute(VtMediaLib::AddMediaCmd::create(other.kinds.track(TrackFamily::Visual, 0), copy, 30)));
    EXPECT_EQ(actionsOf(*other.zu->actionBin(), copy), 1);
    EXPECT_EQ(actionsOf(*other.zu->audioActionBin(), copy), 1);
    ASSERT_EQ(actionsOf(*other.zu->afActionBin(), copy), 1);
    auto const moved = other.zu->afActionBin()->mediasActions(copy)->front();
    EXPECT_EQ(moved->parametric(), copy);
    // The action begins at 40 in the clip and the clip was placed at 30, so on the timeline it
    // begins at 70.
    EXPECT_EQ(moved->globalTimeRange().start(), SafeRational(70));
    EXPECT_TRUE(p.zu->graveyard().mediasZombies(copy).empty());
    EXPECT_EQ(p.document(), sourceDocument);
    auto const& holder = dynamic_cast<VtMediaLib::SubProject const&>(*copy);
    for (auto const& [key, bin] : {std::pair{"visual-actionbin", other.zu->actionBin()},
                                   std::pair{"audio-actionbin", other.zu->audioActionBin()}}) {
        // The value behind each key is a view of a bin for this clip. It has to be the receiving
        // project's bin, since a view that still named the first project's bin would send later
        // work on the copy there.
        auto const view = std::dynamic_pointer_cast<MediaActionBin const>(holder.genericExtraDataValue(key));
        ASSERT_TRUE(view) << key;
        EXPECT_EQ(view->bin(), bin) << key;
    }

    // Undo buries them in that project's graveyard, redo files them again.
    other.undo();
    // The three counts are added up so that one comparison covers every action bin of the project.
    EXPECT_EQ(other.zu->actionBin()->numActions() + other.zu->afActionBin()->numActions() +
                  other.zu->audioActionBin()->numActions(),
              0);
    EXPECT_EQ(other.zu->graveyard().mediasZombies(copy).size(), 3u);
    EXPECT_TRUE(other.document() == empty) << VtTest::firstDifference(empty, other.document());
    other.redo();
    EXPECT_EQ(actionsOf(*other.zu->afActionBin(), copy), 1);

    // Its own copies bury their actions there, not in the first project.
    std::shared_ptr<VtMediaLib::Media const> const copyOfCopy = VtMediaLib::TrackMediaOps::sharedCopy(*copy);
    // All three actions are copied, including the one from afActionBin, which has no key of its
    // own in the check above.
    EXPECT_EQ(other.zu->graveyard().mediasZombies(copyOfCopy).size(), 3u);
    EXPECT_TRUE(p.zu->graveyard().mediasZombies(copyOfCopy).empty());
    EXPECT_EQ(p.document(), sourceDocument);
}

TEST(ZuProjectLifetime, ExtendedProjectIsNotKeptAliveAndLeavesTheModelProjectUsable) {
    VtTest::RealKindsProject kinds;
    std::weak_ptr<InternalZuProject> weak;
    std::shared_ptr<VtMediaLib::Media> clip;
    {
        // This pointer is the only strong reference the test holds, and it ends with the block.
        // The model project and the clip live on, so if either of them owned the extended project
        // the weak pointer would not expire.
        auto zu = InternalZuProject::create(kinds.project);
        weak = zu;
        clip = kinds.place(VtTest::ClipKind::Video, 0, 0, 90);
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            zu->addAction(clip, zu->actionBin(), describe("opacity", "0.25"), span(10, 20));
        });
    }
    EXPECT_TRUE(weak.expired());
    // The model runs its commands on its own again, and cloning the clip of the gone project is harmless.
    auto other = kinds.place(VtTest::ClipKind::Video, 1, 0, 90);
    EXPECT_NE(other, nullptr);
    // The clip was placed and given an action while the extended project existed. Cloning it now
    // must cope with that project being gone.
    auto copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
    EXPECT_NE(copy, nullptr);
    kinds.undo();
}

TEST(ActionGraveyardTest, EntriesPerClipInOrderAndGoneClipsStillCount) {
    // A graveyard used by itself, with no extended project around it, so the counts below come
    // only from the calls made here.
    ActionGraveyard graveyard;
    VtTest::RealKindsProject kinds;
    auto bin = ActionBin::create();
    auto clip = kinds.place(VtTest::ClipKind::Video, 0, 0, 90);
    auto first = std::shared_ptr<Action const>(CenterAction::create(clip));
    auto second = std::shared_ptr<Action const>(CenterAction::create(clip));
    graveyard.addAction(bin, clip, first);
    graveyard.addAction(bin, clip, second);
    EXPECT_EQ(graveyard.numMedias(), 1);
    auto const zombies = graveyard.mediasZombies(clip);
    ASSERT_EQ(zombies.size(), 2u);
    EXPECT_EQ(zombies.front().second, first);
    EXPECT_EQ(zombies.back().second, second);
    {
        // The test's only pointer to this clip ends with the block, while the graveyard keeps its
        // entry: the count stays at 2 afterwards.
        auto gone = kinds.detached(VtTest::ClipKind::Video, 30);
        graveyard.addAction(bin, gone, first);
    }
    EXPECT_EQ(graveyard.numMedias(), 2);
    // A new clip may be given the memory address of the one just released. It must still find no
    // entries, so a lookup cannot rely on the bare address of a clip that is gone.
    auto fresh = kinds.detached(VtTest::ClipKind::Video, 30);
    EXPECT_TRUE(graveyard.mediasZombies(fresh).empty());
    // Removing a clip with no entries does nothing. In particular it must not drop the entry left
    // by the released clip.
    graveyard.remove(fresh);
    EXPECT_EQ(graveyard.numMedias(), 2);
    graveyard.remove(clip);
    // The entry that remains is that of the released clip. Both actions of the living clip went in
    // one call.
    EXPECT_EQ(graveyard.numMedias(), 1);
}
