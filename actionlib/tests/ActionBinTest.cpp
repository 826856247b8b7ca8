/*
 * Exercises the action bin together with two parts that also get tests of their own: the table of
 * actions by clip and the enforcer that refuses a change making actions overlap. The tests place
 * clips in a project, give them actions and check what the bin holds, announces, writes or
 * refuses. Actions are mostly given in clip time, while lookups use parameter time, which runs 30
 * ahead for the clips here: an action starting at 20 is found from 50 on.
 */
#include "ActionTestSupport.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/ActionBinObserver.h"
#include "actionlib/ActionHash.h"
#include "actionlib/CollisionEnforcer.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

namespace {

using ActionPtr = std::shared_ptr<Action const>;

// Records what the bin announces, and whether the action was still in the bin when told.
struct RecordingBinObserver : ActionBinObserver {
    // Keeps a reference, so the bin must outlive the observer. The log marks only the unexpected
    // state: an added action already gone, or a removed one still present.
    explicit RecordingBinObserver(ActionBin const& bin) : bin(bin) {}
    void onAddAction(ActionPtr const& action) override {
        log.push_back(std::string("add") + (bin.containsAction(action) ? "" : "(gone)"));
    }
    void onRemoveAction(ActionPtr const& action) override {
        log.push_back(std::string("remove") + (bin.containsAction(action) ? "(still in)" : ""));
    }
    ActionBin const& bin;
    std::vector<std::string> log;
};

class ActionBinTest : public testing::Test {
protected:
    void SetUp() override { clip = movie(project, 0); }
    // An action over clip time [start, start + duration) without ranges.
    ActionPtr action(long long start, long long duration,
                     std::shared_ptr<VtMediaLib::Media const> on = nullptr) {
        // Without a clip of its own the action goes to the fixture's clip.
        if (!on)
            on = clip;
        return CenterAction::createWithParametricRange(
            on, Range<SafeRational>(SafeRational(start), SafeRational(duration)));
    }

    // Declared first and so destroyed last, after the fixture has let go of its bin and clip.
    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    std::shared_ptr<ActionBinImpl> bin = ActionBinImpl::create();
};

TEST_F(ActionBinTest, TouchingActionsAreAcceptedOverlapsRefused) {
    struct Case {
        long long start, duration;
        bool accepted;
    };
    // Against an action over [10, 20).
    const Case cases[] = {{20, 5, true},  {0, 10, true},   {19, 5, false}, {5, 6, false},
                          {12, 2, false}, {10, 10, false}, {15, 0, true},  {10, 0, true}};
    // Ranges are half-open: 20+5 starts where the existing action ends and 0+10 ends where it
    // starts, so both fit, while 19+5 and 5+6 reach one unit into it. An empty range collides with
    // nothing, even at 15 in the middle.
    for (Case const& c : cases) {
        // A new bin for each case keeps an accepted candidate from colliding with a later one.
        auto fresh = ActionBinImpl::create();
        fresh->addAction(clip, action(10, 10));
        auto candidate = action(c.start, c.duration);
        if (c.accepted) {
            EXPECT_NO_THROW(fresh->addAction(clip, candidate)) << c.start << "+" << c.duration;
            EXPECT_EQ(fresh->numActions(), 2);
        } else {
            try {
                fresh->addAction(clip, candidate);
                // Reached only when the add did not throw; the case's numbers then show which one
                // failed.
                ADD_FAILURE() << c.start << "+" << c.duration;
            } catch (ZuException const& e) {
                EXPECT_STREQ(e.what(), "unable to add action, it collides with another existing action");
            }
            // A refused add must leave the bin as it was, with the first action alone.
            EXPECT_EQ(fresh->numActions(), 1);
            EXPECT_FALSE(fresh->containsAction(candidate));
        }
    }
}

// The actions go in out of order. The two starting at 20 can coexist because the first has no
// length, and between equal starts the one added first stays first.
TEST_F(ActionBinTest, ActionsKeptInStartOrderEqualStartsAfter) {
    auto late = action(40, 10), early = action(0, 10), middle = action(20, 0), sameStart = action(20, 10);
    bin->addAction(clip, late);
    bin->addAction(clip, early);
    bin->addAction(clip, middle);
    bin->addAction(clip, sameStart);
    auto actions = bin->mediasActions(clip);
    EXPECT_EQ(std::vector<ActionPtr>(actions->begin(), actions->end()),
              (std::vector<ActionPtr>{early, middle, sameStart, late}));
    // Parameter time 30 + 20 = 50 is the end of `middle` and `sameStart`'s start.
    auto at = bin->actionsForMediaContainingParameterTime(clip, RationalTime(50));
    EXPECT_EQ(at, (std::vector<ActionPtr>{middle, sameStart}));
    auto atEnd = bin->actionsForMediaContainingParameterTime(clip, RationalTime(60));
    // Parameter time 60 is clip time 30, the end of sameStart. The lookup counts an end as inside,
    // although adding treats it as free for a neighbour; late begins only at 40.
    EXPECT_EQ(atEnd, (std::vector<ActionPtr>{sameStart}));
}

// Follows one bin observer and one clip observer through delayed and immediate delivery; the
// expected call counts build on each other from step to step.
TEST_F(ActionBinTest, DeliveriesFollowTheNotificationDelay) {
    RecordingBinObserver observer(*bin);
    bin->attach(&observer);
    CountingObserver clipObserver;
    bin->mediaAttach(&clipObserver, clip);
    auto a = action(0, 10);
    {
        // Holds deliveries back until the scope closes, so both logs are still empty inside it.
        VtMediaLib::NotifyDelay delay;
        bin->addAction(clip, a);
        bin->removeAction(a);
        EXPECT_TRUE(observer.log.empty());
        EXPECT_EQ(clipObserver.calls, 0);
    }
    // Delivery comes after both changes, so the add is told when the action has already left the
    // bin.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"add(gone)", "remove"}));
    // The bin's observer gets both events, but the clip's observer gets the two changes merged
    // into one call.
    EXPECT_EQ(clipObserver.calls, 1);
    // Taking away a clip's last action takes its entry away too.
    EXPECT_FALSE(bin->hasMedia(clip));

    // Without a delay the observers run at once and find the actions still there on removal.
    observer.log.clear();
    bin->addAction(clip, action(0, 10));
    bin->addAction(clip, action(10, 10));
    // One call from the delayed scope plus one for each of the two adds gives 3.
    EXPECT_EQ(clipObserver.calls, 3);
    bin->removeMedia(clip);
    EXPECT_EQ(observer.log, (std::vector<std::string>{"add", "add", "remove(still in)", "remove(still in)"}));
    // Removing the clip announces its two actions one by one to the bin's observer but calls the
    // clip's observer once, 3 + 1 = 4.
    EXPECT_EQ(clipObserver.calls, 4);
    EXPECT_FALSE(bin->hasMedia(clip));
    EXPECT_EQ(bin->numActions(), 0);

    // The clip's subject outlives its entry.
    bin->addAction(clip, action(0, 10));
    // The clip's entry was gone after removeMedia, yet the observer attached before that still
    // hears of the new action.
    EXPECT_EQ(clipObserver.calls, 5);

    // Attached twice, an observer is told once; detached, not at all.
    bin->attach(&observer);
    observer.log.clear();
    bin->addAction(clip, action(30, 10));
    EXPECT_EQ(observer.log.size(), 1u);
    bin->detach(&observer);
    // A second detach of the same observer has to pass without an error, and one detach already
    // undoes both attaches.
    bin->detach(&observer);
    bin->addAction(clip, action(50, 10));
    EXPECT_EQ(observer.log.size(), 1u);
    // The observer is local to the test while the bin belongs to the fixture and lives longer, so
    // it must be detached before the test returns.
    bin->mediaDetach(&clipObserver);
}

// The bin throws when asked to remove what it does not hold, where the table beneath a bin answers
// with null or false.
TEST_F(ActionBinTest, Failures) {
    try {
        bin->removeAction(action(0, 1));
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "attempting to remove an action that isn't in the action bin");
    }
    try {
        bin->removeMedia(clip);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "attempting to remove a media that isn't in the action bin");
    }
}

// A parameter owner is traced to a clip: a clip is its own, an effect leads to the clip it sits
// on, and a drawing node to its callout. Owners that lead to no clip give null or throw, depending
// on their kind.
TEST_F(ActionBinTest, ParametricsActionsByOwnerKind) {
    auto glow = addEffect(project, clip);
    auto callout =
        std::dynamic_pointer_cast<VtMediaLib::Callout>(project.place(VtTest::ClipKind::Callout, 1, 0, 60));
    auto clipAction = action(0, 10);
    auto calloutAction = action(0, 10, callout);
    bin->addAction(clip, clipAction);
    bin->addAction(callout, calloutAction);

    EXPECT_EQ(bin->parametricsActions(std::shared_ptr<VtMediaLib::Parametric const>(clip))->front(),
              clipAction);
    // The action was filed under the clip; asking through the clip's effect must reach the same
    // list.
    EXPECT_EQ(bin->parametricsActions(glow.get())->front(), clipAction);
    auto root = callout->vectorNode()->value();
    EXPECT_EQ(bin->parametricsActions(root.get())->front(), calloutAction);
    // A timeline can own parameters but is no clip, so the answer is null and not an exception.
    EXPECT_EQ(bin->parametricsActions(project.project->timeline().get()), nullptr);
    auto other = movie(project, 200);
    EXPECT_EQ(bin->parametricsActions(static_cast<VtMediaLib::Parametric const*>(other.get())), nullptr);
    // For a clip without actions mediasActions gives an empty list that can be dereferenced, while
    // the lookup by owner above gives null.
    EXPECT_TRUE(bin->mediasActions(other)->empty());

    // An effect of a track belongs to no clip here.
    auto trackEffect = std::make_shared<VtMediaLib::GenericEffect>("Glow", clip->opacity()->projectMutex());
    auto track = std::const_pointer_cast<VtMediaLib::Track>(project.track(VtTest::TrackFamily::Visual, 0));
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(track), trackEffect);
    });
    EXPECT_EQ(bin->parametricsActions(trackEffect.get()), nullptr);
    // The lookup by time turns the missing list into an empty result, so its callers need no null
    // check.
    EXPECT_TRUE(bin->actionsForParametricContainingParameterTime(trackEffect.get(), RationalTime(0)).empty());

    // A drawing on no clip fails the dispatch.
    auto loose = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>(
        VtMediaLib::VectorNode::create(clip->opacity()->projectMutex(), "rect", nullptr));
    EXPECT_THROW(bin->parametricsActions(loose.get()), ZuException);
    // A null owner throws as well; it is not treated like an owner without actions.
    EXPECT_THROW(bin->parametricsActions(static_cast<VtMediaLib::Parametric const*>(nullptr)), ZuException);

    // Parameter time 35 is clip time 5, inside the action over [0, 10).
    EXPECT_EQ(bin->actionsForParametricContainingParameterTime(glow.get(), RationalTime(35)),
              (std::vector<ActionPtr>{clipAction}));
}

TEST_F(ActionBinTest, WritesOneElementPerClipAndViewsStayEmpty) {
    auto first = action(0, 10);
    bin->addAction(clip, first);
    bin->addAction(clip, action(10, 10));
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    // Taken from the same options the bin writes with, so the number matches the one in the media
    // attribute.
    unsigned const clipIdent = clip->xmlIdent(options);
    bin->toXML(options, 0, "name=\"actionBin\"");
    const std::string text = out.str();
    EXPECT_EQ(text.find("<ActionBin id="), 0u) << text;
    EXPECT_NE(text.find(" <MediasActions media=\"" + std::to_string(clipIdent) + "\">\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  <CenterAction id="), std::string::npos) << text;
    // The first and last occurrence differ only when the attribute was written at least twice.
    EXPECT_NE(text.find("timeRange"), text.rfind("timeRange")) << "two actions";
    EXPECT_NE(text.find(" </MediasActions>\n</ActionBin>\n"), std::string::npos) << text;

    std::ostringstream emptyOut;
    VtMediaLib::XMLOptions emptyOptions(emptyOut);
    ActionBinImpl::create()->toXML(emptyOptions, 0, "");
    // An empty bin is written as one self-closing element: the two characters of its end and the
    // newline make up the last 3.
    EXPECT_EQ(emptyOut.str().find("/>"), emptyOut.str().size() - 3) << emptyOut.str();

    // A bin refuses to be copied by returning null, whereas the per-clip view can be cloned and
    // its clone refers to the same bin.
    EXPECT_EQ(bin->clone(), nullptr);
    auto view = MediaActionBin::create(bin);
    std::unique_ptr<MediaActionBin> copy(view->clone());
    EXPECT_EQ(copy->bin(), bin);
    EXPECT_EQ(copy->numActions(), 2);
    EXPECT_TRUE(copy->containsAction(first));
    std::ostringstream viewOut;
    VtMediaLib::XMLOptions viewOptions(viewOut);
    view->toXML(viewOptions, 0, "");
    EXPECT_EQ(viewOut.str().rfind("<MediaActionBin id=\"", 0), 0u) << viewOut.str();
    // The first element end is also the end of the text, so the view writes nothing of the two
    // actions its bin holds.
    EXPECT_EQ(viewOut.str().find("/>\n"), viewOut.str().size() - 3) << viewOut.str();
}

// Once actions are in the bin, changing one is checked against the others of the same clip. Here
// the ranges are given in parameter time, [0, 30) and [30, 60).
TEST_F(ActionBinTest, EnforcerRefusesAChangeThatOverlaps) {
    auto first = CenterAction::createWithParameterRange(clip, Range<RationalTime>(0, 30));
    auto second = CenterAction::createWithParameterRange(clip, Range<RationalTime>(30, 30));
    // The bin takes pointers to const actions; the test keeps non-const ones so that it can change
    // the ranges afterwards.
    std::shared_ptr<CenterAction> firstShared(std::move(first)), secondShared(std::move(second));
    bin->addAction(clip, firstShared);
    bin->addAction(clip, secondShared);
    auto other = movie(project, 200);
    auto elsewhere = std::shared_ptr<CenterAction>(
        CenterAction::createWithParameterRange(other, Range<RationalTime>(0, 60)));
    bin->addAction(other, elsewhere);

    // Setting the range it already has must not count as a collision of the action with itself.
    firstShared->setParameterTimeRange(Range<RationalTime>(0, 30));
    try {
        // One unit longer, [0, 31) reaches into the neighbour that starts at 30.
        firstShared->setParameterTimeRange(Range<RationalTime>(0, 31));
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "CollisionEnforcer: collision");
    }
    // An empty range at 40 lies within the neighbour's [30, 60) and still passes, as it does when
    // adding.
    EXPECT_NO_THROW(firstShared->setParameterTimeRange(Range<RationalTime>(40, 0)));
    // Actions of another clip are compared among themselves only, so this one may cover the same
    // times.
    EXPECT_NO_THROW(elsewhere->setParameterTimeRange(Range<RationalTime>(0, 100)));

    bin->removeMedia(clip);
    // With the clip removed nothing watches the action any more, so a range over the old
    // neighbour's is accepted.
    EXPECT_NO_THROW(firstShared->setParameterTimeRange(Range<RationalTime>(0, 100)));
}

TEST(CollisionEnforcer, WatchesUntilRemoved) {
    VtTest::RealKindsProject project;
    auto clip = movie(project, 0);
    auto actions = std::make_shared<CollisionEnforcer::ActionList>();
    // The enforcer gets its list of neighbours from this function. Filling the list by hand allows
    // an overlap, which adding through a bin would refuse.
    auto enforcer = CollisionEnforcer::create([&actions](auto const&) { return actions; });
    std::shared_ptr<CenterAction> a(CenterAction::createWithParameterRange(clip, Range<RationalTime>(0, 30)));
    std::shared_ptr<CenterAction> b(
        CenterAction::createWithParameterRange(clip, Range<RationalTime>(10, 30)));
    actions->push_back(a);
    actions->push_back(b);
    // Added while overlapping: accepted until it next notifies.
    enforcer->addAction(clip, a);
    enforcer->addAction(clip, b);
    EXPECT_EQ(enforcer->numActions(), 2);
    // The range does not change, but setting it notifies the enforcer, which now finds [10, 40)
    // overlapping [0, 30).
    EXPECT_THROW(b->setParameterTimeRange(Range<RationalTime>(10, 30)), ZuException);
    enforcer->removeAction(b);
    EXPECT_NO_THROW(b->setParameterTimeRange(Range<RationalTime>(10, 30)));
    try {
        enforcer->removeAction(b);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "removing nonexistent action.");
    }
    // A clip with no watched actions is ignored without an error, and the count stays at the one
    // action left.
    enforcer->removeMedia(movie(project, 300));
    EXPECT_EQ(enforcer->numActions(), 1);
    enforcer->removeMedia(clip);
    EXPECT_EQ(enforcer->numActions(), 0);
}

// An entry appears with add and disappears with its clip or its last action; asking to remove what
// is not there is answered by null or false.
TEST(ActionHash, EntriesComeAndGoWithTheirActions) {
    VtTest::RealKindsProject project;
    auto clip = movie(project, 0);
    auto other = movie(project, 200);
    auto table = ActionHash::create(7);
    EXPECT_EQ(table->numActions(), 0);
    int calls = 0;
    table->operate([&calls](auto const&, auto const*) { ++calls; });
    EXPECT_EQ(calls, 0);

    std::shared_ptr<Action const> a(CenterAction::create(clip));
    std::shared_ptr<Action const> stray(CenterAction::create(other));
    // A table that never held an entry has nothing to give up.
    EXPECT_FALSE(table->remove(clip));
    EXPECT_EQ(table->remove(a), nullptr);
    EXPECT_FALSE(table->contains(a));
    // add makes the clip's entry and returns its empty list by reference for the caller to fill.
    table->add(clip).push_back(a);
    // A clip can have one entry at a time; adding it again throws and does not return the existing
    // list.
    EXPECT_THROW(table->add(clip), std::runtime_error);
    EXPECT_TRUE(table->contains(a));
    EXPECT_FALSE(table->contains(stray));
    // This action's clip has no entry, so the answer is null and the count below is unchanged.
    EXPECT_EQ(table->remove(stray), nullptr);
    EXPECT_EQ(table->numActions(), 1);
    // Removing the clip's only action returns the clip and drops the entry with it, which is why
    // find gives null next.
    EXPECT_EQ(table->remove(a), clip);
    EXPECT_EQ(table->find(clip), nullptr);
    EXPECT_EQ(table->remove(a), nullptr);
    EXPECT_NO_THROW(table->add(clip));
    // An entry whose list is still empty counts as an entry, so the first removal succeeds and the
    // second finds nothing.
    EXPECT_TRUE(table->remove(clip));
    EXPECT_FALSE(table->remove(clip));
    // A table needs at least one bucket to put a clip in.
    EXPECT_THROW(ActionHash::create(0), std::runtime_error);
}

// Many clips share a bucket (one bucket, or addresses that fall in few of many): each is found with
// its own actions while the others come and go, and the table visits each entry once.
TEST(ActionHash, ClipsSharingBucketsKeepTheirOwnEntries) {
    VtTest::RealKindsProject project;
    std::vector<std::shared_ptr<VtMediaLib::VisualMedia>> clips;
    for (int i = 0; i < 12; ++i)
        clips.push_back(movie(project, i * 100));
    // One bucket holds all twelve clips, and with three at least one must hold four or more, so
    // sharing is certain in both.
    for (int buckets : {1, 3, 1000}) {
        SCOPED_TRACE(buckets);
        auto table = ActionHash::create(buckets);
        std::vector<std::shared_ptr<Action const>> actions;
        for (auto const& clip : clips) {
            actions.emplace_back(CenterAction::create(clip));
            table->add(clip).push_back(actions.back());
        }
        // Every other clip leaves, by its last action or as a whole.
        for (std::size_t i = 0; i < clips.size(); i += 2) {
            // Clips 0, 4 and 8 leave through their only action, clips 2, 6 and 10 as a whole.
            if (i % 4 == 0)
                EXPECT_EQ(table->remove(actions[i]), clips[i]);
            else
                EXPECT_TRUE(table->remove(std::shared_ptr<VtMediaLib::Media const>(clips[i])));
        }
        // Checked after all the removals, so damage done to a neighbour in a shared bucket would
        // show here.
        for (std::size_t i = 0; i < clips.size(); ++i) {
            ActionHash::ActionList const* found = table->find(clips[i].get());
            if (i % 2 == 0) {
                EXPECT_EQ(found, nullptr) << i;
                EXPECT_FALSE(table->contains(actions[i])) << i;
                continue;
            }
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, ActionHash::ActionList{actions[i]}) << i;
            EXPECT_TRUE(table->contains(actions[i])) << i;
        }
        std::vector<VtMediaLib::Media const*> visited;
        table->operate([&visited](auto const& clip, auto const*) { visited.push_back(clip.get()); });
        // Six of the twelve clips remain, and each must be visited once.
        EXPECT_EQ(visited.size(), clips.size() / 2);
        // Back again, a clip has a new, empty list.
        EXPECT_TRUE(table->add(clips[0]).empty());
        EXPECT_NE(table->find(clips[0].get()), nullptr);
        // The entry just added for clip 0 has no actions, so the count is still 6.
        EXPECT_EQ(table->numActions(), static_cast<int>(clips.size() / 2));
    }
}

// A clip's observers hear of its own actions only, however many clips are watched.
TEST(ActionBin, EachClipsObserversHearOfItsActionsAlone) {
    VtTest::RealKindsProject project;
    auto bin = ActionBinImpl::create();
    std::vector<std::shared_ptr<VtMediaLib::VisualMedia>> clips;
    // Sized once at the start: the bin is given pointers to the elements, which a growing vector
    // would move.
    std::vector<CountingObserver> observers(6);
    for (int i = 0; i < 6; ++i) {
        clips.push_back(movie(project, i * 100));
        bin->mediaAttach(&observers[static_cast<std::size_t>(i)], clips.back());
    }
    CountingObserver second;
    bin->mediaAttach(&second, clips[3]);
    ActionPtr const a = CenterAction::createWithParametricRange(
        clips[3], Range<SafeRational>(SafeRational(0), SafeRational(10)));
    bin->addAction(clips[3], a);
    bin->removeAction(a);
    for (std::size_t i = 0; i < observers.size(); ++i)
        EXPECT_EQ(observers[i].calls, i == 3 ? 2 : 0) << i;
    EXPECT_EQ(second.calls, 2);
    // Detached from its clip, an observer hears nothing more; the clip's other observer still does.
    bin->mediaDetach(&observers[3], clips[3]);
    bin->addAction(clips[3], a);
    EXPECT_EQ(observers[3].calls, 2);
    // The remaining observer goes from 2 to 3 while the detached one stays at 2.
    EXPECT_EQ(second.calls, 3);
    // The observers are destroyed before the bin, so they are detached first. The one for clip 3
    // is already off, and detaching it again does no harm.
    for (auto& observer : observers)
        bin->mediaDetach(&observer);
    bin->mediaDetach(&second);
}

} // namespace
