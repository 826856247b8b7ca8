/*
 * Checks that ActionBinSync clears the actions of clips that have left the timeline from both bins
 * it is given. Three clips cover the cases: one leaves with actions in both bins, one changes
 * track, and one leaves without having had actions. Removals are counted through an observer
 * attached to both bins.
 */
#include "actionlib/ActionBinSync.h"

#include "ActionTestSupport.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/ActionBinObserver.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::Range;
using VtMediaLib::SafeRational;

namespace {

struct RemovalCounter : ActionBinObserver {
    void onAddAction(std::shared_ptr<Action const> const&) override {}
    void onRemoveAction(std::shared_ptr<Action const> const&) override { ++removed; }
    int removed = 0;
};

TEST(ActionBinSync, ClipsThatLeaveTheTimelineLoseTheirActionsInBothBins) {
    VtTest::RealKindsProject project;
    auto leaving = movie(project, 0);
    auto moving = movie(project, 100);
    auto untouched = movie(project, 200);
    auto first = ActionBinImpl::create();
    auto second = ActionBinImpl::create();
    auto action = [](auto const& clip) {
        return std::shared_ptr<Action const>(CenterAction::createWithParametricRange(
            clip, Range<SafeRational>(SafeRational(0), SafeRational(10))));
    };
    first->addAction(leaving, action(leaving));
    second->addAction(leaving, action(leaving));
    first->addAction(moving, action(moving));
    RemovalCounter removals;
    first->attach(&removals);
    second->attach(&removals);

    ActionBinSync sync(project.project->timeline(), first, second);
    sync.observerUpdate();
    EXPECT_EQ(removals.removed, 0);

    // Fetched before the edit, while the clip still has a parent track to ask for.
    auto track0 = std::const_pointer_cast<VtMediaLib::Track>(leaving->parentTrack().lock());
    auto track1 = std::const_pointer_cast<VtMediaLib::Track>(project.track(VtTest::TrackFamily::Visual, 1));
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.removeMedia(track0, leaving);
        // This clip has no entry in either bin, and a bin's removeMedia throws for such a clip, so
        // the sync must cope with its leaving.
        h.removeMedia(track0, untouched);
        h.removeMedia(track0, moving);
        // Removed and placed again within one edit, the clip is on the timeline when the sync
        // looks, so its action stays.
        h.addMedia(track1, moving, 100);
    });
    sync.observerUpdate();
    EXPECT_FALSE(first->hasMedia(leaving));
    EXPECT_FALSE(second->hasMedia(leaving));
    EXPECT_TRUE(first->hasMedia(moving));
    // The leaving clip had one action in each bin, 1 + 1 = 2; a second update finds nothing more
    // to remove.
    EXPECT_EQ(removals.removed, 2);
    sync.observerUpdate();
    EXPECT_EQ(removals.removed, 2);
    // The counter is declared after the bins and so destroyed before them; detaching keeps them
    // from holding a dead pointer.
    first->detach(&removals);
    second->detach(&removals);
}

} // namespace
