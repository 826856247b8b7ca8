/*
 * Follows actions as they enter, change and leave a bin, and checks which ones the refresher marks
 * for update. The refresher sorts actions into groups by equal source description; a change of an
 * action, its clip or its group marks actions, and actionsNeedingUpdate hands out the marked list
 * and empties it. Tests therefore call marked() once after setup to drop the marks made by adding.
 * Where a whole vector is expected, it also fixes the order of marking.
 */
#include "actionlib/ActionRefresher.h"

#include "ActionTestSupport.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/ActionCreator.h"
#include "actionlib/ActionGroup.h"
#include "actionlib/CommandZuExecutor.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using ActionPtr = std::shared_ptr<Action const>;

namespace {

// An opacity description for the target, or the bare one for none.
ActionDescription described(char const* target) {
    ActionDescription description;
    // The check looks at the first character: an empty string gives no ranges, and null must not
    // be passed.
    if (*target)
        description.addParameterRange(
            ActionDescription::RangeDescription("opacity", OrigToModified(), target));
    return description;
}

class ActionRefresherTest : public testing::Test {
protected:
    std::shared_ptr<CenterAction> action(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                         long long start, ActionDescription const& description) {
        return std::dynamic_pointer_cast<CenterAction>(ActionCreator::createAction(
            clip, description, Range<SafeRational>(SafeRational(start), SafeRational(10))));
    }
    std::vector<ActionPtr> marked() { return refresher->actionsNeedingUpdate(); }

    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::VisualMedia> clip = movie(project, 0);
    std::shared_ptr<VtMediaLib::VisualMedia> other = movie(project, 0, 1);
    std::shared_ptr<ActionBinImpl> bin = ActionBinImpl::create();
    // Members are initialized in the order of declaration, so the project and bin have to stand
    // above the refresher that is created from them.
    std::unique_ptr<ActionRefresher> refresher =
        ActionRefresher::create(bin, project.project->timeline(), nullptr);
};

TEST_F(ActionRefresherTest, GroupsMarkInOrderWithoutRepeats) {
    auto first = action(clip, 0, described("0.5"));
    bin->addAction(clip, first);
    EXPECT_EQ(refresher->numGroups(), 1);
    EXPECT_EQ(marked(), (std::vector<ActionPtr>{first}));
    EXPECT_TRUE(marked().empty());

    auto second = action(other, 0, described("0.5"));
    bin->addAction(other, second);
    // Without a notification delay the group's add observer marks the first before the new one.
    EXPECT_EQ(marked(), (std::vector<ActionPtr>{first, second}));
    ASSERT_NE(refresher->actions(described("0.5")), nullptr);
    EXPECT_EQ(refresher->actions(described("0.5"))->size(), 2u);
    EXPECT_EQ(refresher->actions(described("0.25")), nullptr);

    // An action marked again keeps its first place: first, second, first gives two entries, not
    // three.
    refresher->addActionNeedingUpdate(first);
    refresher->addActionNeedingUpdate(second);
    refresher->addActionNeedingUpdate(first);
    EXPECT_EQ(marked(), (std::vector<ActionPtr>{first, second}));

    // Inside a command the bin's announcement comes at the end, and the order is the same.
    auto third = action(clip, 40, described("0.5"));
    {
        // The block ends the delay before marked() is called; inside it the bin's announcement
        // would still be pending.
        VtMediaLib::NotifyDelay delay;
        bin->addAction(clip, third);
    }
    EXPECT_EQ(marked(), (std::vector<ActionPtr>{first, second, third}));

    // A description without range descriptions gets no add observer: only the new one is marked.
    bin->addAction(clip, action(clip, 20, described("")));
    marked();
    auto bare = action(other, 20, described(""));
    bin->addAction(other, bare);
    EXPECT_EQ(marked(), (std::vector<ActionPtr>{bare}));
    EXPECT_EQ(refresher->numActions(), 5);
}

TEST_F(ActionRefresherTest, ChangedDescriptionMovesTheActionToItsNewGroup) {
    auto a = action(clip, 0, described("0.5"));
    auto b = action(other, 0, described("0.5"));
    auto c = action(clip, 20, described("0.25"));
    bin->addAction(clip, a);
    bin->addAction(other, b);
    bin->addAction(clip, c);
    marked();

    // The move touches both groups: b is left in the old one and c gets a new neighbour in the
    // other, so all three actions are marked. Their order is not checked here, just that each
    // appears once.
    a->setSourceActionDescription(described("0.25"));
    auto const now = marked();
    EXPECT_EQ(refresher->actions(described("0.5"))->size(), 1u);
    EXPECT_EQ(refresher->actions(described("0.25"))->size(), 2u);
    for (auto const& expected : {ActionPtr(a), ActionPtr(b), ActionPtr(c)})
        EXPECT_NE(std::find(now.begin(), now.end(), expected), now.end());
    EXPECT_EQ(now.size(), 3u);
}

TEST_F(ActionRefresherTest, ClipLeavingTheTimelineTakesItsActionsOutOfTheirGroups) {
    auto a = action(clip, 0, described("0.5"));
    auto b = action(other, 0, described("0.5"));
    bin->addAction(clip, a);
    bin->addAction(other, b);
    marked();
    auto track = std::const_pointer_cast<VtMediaLib::Track>(clip->parentTrack().lock());
    // Taking the clip off the timeline is enough; the bin is not told to remove a.
    project.edit([&](VtMediaLib::CommandHandler& h) { h.removeMedia(track, clip); });
    auto const now = marked();
    EXPECT_EQ(refresher->actions(described("0.5"))->size(), 1u);
    // The departed action is itself marked, along with b, which remains in the group.
    EXPECT_NE(std::find(now.begin(), now.end(), ActionPtr(a)), now.end());
    EXPECT_NE(std::find(now.begin(), now.end(), ActionPtr(b)), now.end());

    // Its group stays when it empties.
    bin->removeAction(b);
    // An emptied group is still found and has size 0, unlike a description never seen, for which
    // actions() returns nullptr.
    EXPECT_TRUE(refresher->actions(described("0.5"))->empty());
}

TEST_F(ActionRefresherTest, ClipChangeMarksTheWholeGroup) {
    auto a = action(clip, 0, described("0.5"));
    auto b = action(other, 0, described("0.5"));
    bin->addAction(clip, a);
    bin->addAction(other, b);
    marked();
    // The new effect is on one clip and neither action names it, yet b on the other clip is marked
    // too, because it shares a's description.
    addEffect(project, clip);
    auto const now = marked();
    EXPECT_EQ(now.size(), 2u);
}

TEST(ActionGroup, RefusesAnotherDescription) {
    VtTest::RealKindsProject project;
    auto clip = movie(project, 0);
    auto group = ActionGroup::create(described("0.5"));
    // This action was given no opacity description, so it differs from the group's; add throws and
    // the count stays at 0. Removing an action the group does not hold changes nothing.
    std::shared_ptr<CenterAction> a(CenterAction::create(clip));
    try {
        group->add(a);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(),
                     "adding action to ActionGroup whose description doesn't match the groups description");
    }
    EXPECT_EQ(group->numActions(), 0);
    group->remove(a);
    EXPECT_EQ(group->numActions(), 0);
}

} // namespace

TEST_F(ActionRefresherTest, AChangedActionMarksTheOthersOfItsGroupOnly) {
    auto a = action(clip, 0, described("0.5"));
    auto b = action(other, 0, described("0.5"));
    auto c = action(clip, 40, described("0.25"));
    bin->addAction(clip, a);
    bin->addAction(other, b);
    bin->addAction(clip, c);
    marked();

    a->setParametricTimeRange(Range<SafeRational>(SafeRational(5), SafeRational(10)));
    // Moving a from 0 to 5 leaves a itself unmarked; b shares its group, and c has another
    // description.
    EXPECT_EQ(marked(), (std::vector<ActionPtr>{b}));

    // Without range descriptions the group has no update observer.
    auto bareA = action(clip, 60, described(""));
    auto bareB = action(other, 60, described(""));
    bin->addAction(clip, bareA);
    bin->addAction(other, bareB);
    marked();
    bareA->setParametricTimeRange(Range<SafeRational>(SafeRational(65), SafeRational(10)));
    EXPECT_TRUE(marked().empty());
}
