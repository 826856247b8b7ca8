// The selection of a project window over real clips, effects and tracks: what each change selects,
// how many notifications it sends, the caption keyframe rule, and how visitors are driven.
#include "editor/core/selection/ZuSelectedObjects.h"

#include "editor/core/selection/SelectedObjectOperator.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"
#include "support/EditorProject.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::NotificationCount;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// A keyframe for the caption rule; only its identity matters to the selection.
ZuSelectedObjects::CaptionKeyFramePtr captionKeyFrame() {
    // Every call builds a new object, so a test that compares the stored keyframe afterwards has
    // to keep the pointer it passed in.
    return std::make_shared<VtMediaLib::KeyFrame<VtMediaLib::CaptionData>>(
        std::weak_ptr<VtMediaLib::ThreadSafe const>(), VtMediaLib::RationalTime(), VtMediaLib::CaptionData(),
        VtMediaLib::RationalTime());
}

// Writes down each call a visitor receives, as "clip", "track", ..., and can stop after some.
class RecordingOperator : public SelectedObjectTester {
public:
    using SelectedObjectTester::SelectedObjectTester;

    void operator()(MediaPtr) override {
        calls += "clip ";
        stopIfDone();
    }
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {
        calls += "track ";
        stopIfDone();
    }
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {
        calls += "action ";
        stopIfDone();
    }
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {
        calls += "transition ";
        stopIfDone();
    }
    void operator()(std::shared_ptr<SelectedRegion const>) override {
        calls += "region ";
        stopIfDone();
    }
    void operator()(std::shared_ptr<VtMediaLib::Effect const>) override {
        calls += "effect ";
        stopIfDone();
    }
    void init() override { calls += "init "; }
    void finalize() override { calls += "finalize"; }

    // Visits and init append their word with a trailing space, finalize appends its word without
    // one. A full run over one clip thus reads "init clip finalize", while a run that has no
    // finalize ends in a space, as "clip ".
    std::string calls;
    // Counts down only from a positive value, so the default of -1 lets the visit run to its end.
    int visitsBeforeStop = -1;
    bool validAfterVisit = false;

private:
    // Called after the word is written, so the visit that ends the run is itself on record.
    void stopIfDone() {
        if (validAfterVisit)
            setIsValid(true);
        // The test for a positive value comes first and keeps the decrement away from -1. With 2,
        // the first visit leaves 1 and goes on, and the second reaches 0 and cancels.
        if (visitsBeforeStop > 0 && --visitsBeforeStop == 0)
            setCancelled(true);
    }
};

} // namespace

TEST(ZuSelectedObjectsTest, SelectingTwiceNotifiesOnce) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    NotificationCount told(*p.selection);

    p.selection->selectMedia(clip);
    p.selection->selectMedia(clip);
    // The second call finds the clip already selected, changes nothing and therefore tells nobody.
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);
    EXPECT_TRUE(p.selection->isMediaSelected(clip));
}

TEST(ZuSelectedObjectsTest, SelectingAClipBringsItsLiveLinksAndSkipsExpiredOnes) {
    EditorProject p;
    auto const placed = p.kinds.placeMovieWithSound(0, 0, 60);
    std::shared_ptr<VtMediaLib::Media> picture = placed.first;
    std::shared_ptr<VtMediaLib::Media> sound = placed.second;
    {
        // A clip linked to the picture that is gone by the time the picture is selected.
        std::shared_ptr<VtMediaLib::Media> passing = p.kinds.detached(ClipKind::Video, 30);
        p.kinds.edit([&](VtMediaLib::CommandHandler&) { picture->link(passing); });
    }
    NotificationCount told(*p.selection);

    p.selection->selectMedia(picture);
    EXPECT_EQ(told.count, 1);
    // The picture and its sound make two entries, told together in one notification; the expired
    // link adds neither an entry nor an error.
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);
    EXPECT_TRUE(p.selection->isMediaSelected(picture));
    EXPECT_TRUE(p.selection->isMediaSelected(sound));

    // Deselecting takes the link with it: one notification per entry removed.
    p.selection->deselectMedia(picture);
    // One notification from the selecting plus one each for the picture and the sound gives 3.
    // Selecting groups its entries into one notification, deselecting a clip with links does not.
    EXPECT_EQ(told.count, 3);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
}

TEST(ZuSelectedObjectsTest, EmptySetSelectedMediaNotifiesAndKeepsTheCaptionKeyFrame) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    p.selection->selectMedia(clip);
    auto keyFrame = captionKeyFrame();
    p.selection->selectCaptionKeyFrame(keyFrame);
    // Attached after the clip and the keyframe are selected, so the count covers only the call
    // under test.
    NotificationCount told(*p.selection);

    p.selection->setSelectedMedia({});
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
    // Emptying the selection this way leaves the keyframe in place, which the rule of at most one
    // entry allows. deselectAll() also ends with no entries but does clear the keyframe, so the
    // two calls are not interchangeable.
    EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), keyFrame);
}

TEST(ZuSelectedObjectsTest, CaptionKeyFrameGoesWithAtMostOneEntry) {
    EditorProject p;
    MediaPtr first = p.movie(0, 0, 60);
    MediaPtr second = p.movie(1, 0, 60);
    auto keyFrame = captionKeyFrame();

    // Refused while two are selected.
    p.selection->selectMedias({first, second});
    {
        // Each block has a counter of its own, so the numbers expected in it start from 0 and
        // leave out the selecting done before it.
        NotificationCount told(*p.selection);
        p.selection->selectCaptionKeyFrame(keyFrame);
        EXPECT_EQ(told.count, 0);
        EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), nullptr);
    }

    // Stored with one; selecting a second entry drops it in the same call.
    p.selection->setSelectedMedia({first});
    {
        NotificationCount told(*p.selection);
        p.selection->selectCaptionKeyFrame(keyFrame);
        EXPECT_EQ(told.count, 1);
        EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), keyFrame);
        p.selection->selectMedia(second);
        // Adding the second clip and dropping the keyframe are one change to observers: the count
        // goes from 1 to 2, not to 3.
        EXPECT_EQ(told.count, 2);
        EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), nullptr);
    }
}

TEST(ZuSelectedObjectsTest, DeselectingByKindAlwaysNotifies) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    auto effect = p.addEffect(clip, "Glow");
    auto track = p.kinds.track(TrackFamily::Visual, 1);
    p.selection->selectMedia(clip);
    p.selection->selectCaptionKeyFrame(captionKeyFrame());
    NotificationCount told(*p.selection);

    // Only clips selected: nothing erased, yet the caption keyframe goes and observers are told.
    p.selection->deselectAllOfDifferentType(clip);
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);
    EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), nullptr);

    p.selection->selectObjects({track, effect});
    EXPECT_EQ(told.count, 2);
    // The clip and the track both leave, yet the count rises by just one: erasing by kind notifies
    // once per call, however many entries go.
    p.selection->deselectAllObjectsOfDifferentType(effect);
    EXPECT_EQ(told.count, 3);
    EXPECT_TRUE(p.selection->isSelected(effect));
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);

    p.selection->deselectAllOfType(effect);
    EXPECT_EQ(told.count, 4);
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
    // No effect is left to erase by now, and the call still notifies. Observers must therefore
    // cope with being told of a change that removed nothing.
    p.selection->deselectAllOfType(effect);
    EXPECT_EQ(told.count, 5);
}

TEST(ZuSelectedObjectsTest, DeselectAllOfAnEmptySelectionIsSilent) {
    EditorProject p;
    NotificationCount told(*p.selection);
    p.selection->deselectAll();
    EXPECT_EQ(told.count, 0);

    p.selection->selectCaptionKeyFrame(captionKeyFrame());
    p.selection->deselectAll();
    // One notification for storing the keyframe and one for clearing it. A keyframe alone is
    // enough for deselectAll() to have something to do, even with no entries selected.
    EXPECT_EQ(told.count, 2);
    EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), nullptr);

    // Deselecting what is not selected says nothing either.
    p.selection->deselectObject(p.movie(0, 0, 60));
    EXPECT_EQ(told.count, 2);
}

TEST(ZuSelectedObjectsTest, OneVectorNodePerCallout) {
    EditorProject p;
    auto callout =
        std::dynamic_pointer_cast<VtMediaLib::Callout const>(p.kinds.place(ClipKind::Callout, 0, 0, 60));
    ASSERT_TRUE(callout);
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> first = callout->vectorNode()->value();
    ASSERT_TRUE(first);
    // This node is made on its own and never set on the callout, whose value stays the first node.
    // The selection takes the pair as given, without checking that the node belongs to the
    // callout.
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> second(
        VtMediaLib::VectorNode::create(std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu), "shape", "second"));
    NotificationCount told(*p.selection);

    p.selection->selectObject(CalloutVectorNode(callout, first));
    EXPECT_EQ(told.count, 1);
    // Any second node of the same callout counts as the one selected.
    p.selection->selectObject(CalloutVectorNode(callout, second));
    // An entry with a node is told apart by its callout and not by which node it holds, so the new
    // pair counts as a duplicate: it neither replaces the first nor notifies.
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);
    // The callout without a node is another entry, sorted before.
    p.selection->selectObject(CalloutVectorNode(callout, {}));
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);

    // Of two nodes given together, out of order among other objects, the first given is kept.
    p.selection->deselectAll();
    MediaPtr later = p.movie(1, 0, 60);
    MediaPtr earlier = p.movie(0, 100, 60);
    // Earlier steps have already raised the count, so the next call is measured against this value
    // instead of a fixed number.
    int const before = told.count;
    // Five objects come down to three entries: the two pairs of the callout count as one, and the
    // later clip is given twice.
    p.selection->selectObjects(
        {CalloutVectorNode(callout, second), later, CalloutVectorNode(callout, first), earlier, later});
    EXPECT_EQ(told.count, before + 1);
    EXPECT_EQ(p.selection->numSelectedObjects(), 3);
    auto const nodes = p.selection->selectedVectorNodeList();
    ASSERT_EQ(nodes.size(), 1u);
    // The second node comes first in the list, so it has to win. Putting the objects in order must
    // keep equivalent ones in the sequence they were given, or the other node could be the one
    // that stays.
    EXPECT_EQ(nodes.front().second.get(), second.get());
}

TEST(ZuSelectedObjectsTest, OperatorVisitsAKindAtATimeInKindOrder) {
    EditorProject p;
    MediaPtr clip = p.movie(0, 0, 60);
    auto effect = p.addEffect(clip, "Glow");
    auto track = p.kinds.track(TrackFamily::Visual, 2);
    // Selected in another order than the kinds'.
    p.selection->selectObject(effect);
    p.selection->selectObject(track);
    p.selection->selectObject(clip);

    RecordingOperator op(p.zu);
    p.selection->applyOperatorToSelectedObjects(op);
    // The entries went in as effect, track, clip and are visited as clip, track, effect, so the
    // kind decides the order and the time of selecting does not.
    EXPECT_EQ(op.calls, "init clip track effect finalize");

    // The lists follow the same order.
    std::list<SelectedObject> const all = p.selection->selectedObjectList();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(kindOf(all.front()), SelectedObjectKind::Clip);
    EXPECT_EQ(kindOf(all.back()), SelectedObjectKind::Effect);
    EXPECT_EQ(p.selection->selectedObjectOfTypeList(track).size(), 1u);
    EXPECT_EQ(p.selection->selectedTrackList(), (std::list<ZuSelectedObjects::TrackPtr>{track}));
    EXPECT_TRUE(p.selection->selectedEdgeTransitionList().empty());
}

TEST(ZuSelectedObjectsTest, EachKindsListHoldsExactlyItsEntriesBehindManyClips) {
    EditorProject p;
    std::vector<MediaPtr> clips;
    // The starts lie 100 apart and each clip is 60 long, so the twenty clips share a track without
    // overlapping.
    for (int i = 0; i < 20; ++i)
        clips.push_back(p.movie(0, i * 100, 60));
    auto const effect = p.addEffect(clips[3], "Glow");
    auto const otherEffect = p.addEffect(clips[7], "Glow");
    auto const track = p.kinds.track(TrackFamily::Visual, 2);
    // One effect is selected before the clips and the other after them. The two must still end up
    // side by side, since a kind's list has to hold all its entries wherever they came in.
    p.selection->selectObject(effect);
    p.selection->selectObject(track);
    p.selection->selectMedias(clips);
    p.selection->selectObject(otherEffect);

    // The object passed in stands only for its kind: giving the first clip brings back all twenty.
    EXPECT_EQ(p.selection->selectedObjectOfTypeList(SelectedObject(clips.front())).size(), clips.size());
    EXPECT_EQ(p.selection->selectedObjectOfTypeList(track).size(), 1u);
    std::list<SelectedObject> const effects = p.selection->selectedObjectOfTypeList(effect);
    ASSERT_EQ(effects.size(), 2u);
    for (SelectedObject const& entry : effects)
        EXPECT_EQ(kindOf(entry), SelectedObjectKind::Effect);
    EXPECT_EQ(p.selection->selectedTrackList(), (std::list<ZuSelectedObjects::TrackPtr>{track}));
    // A kind without entries must give an empty list, not entries of a neighbouring kind.
    EXPECT_TRUE(p.selection->selectedActionList().empty());
    EXPECT_TRUE(p.selection->selectedEdgeTransitionList().empty());
    EXPECT_TRUE(p.selection->selectedVectorNodeList().empty());
    // With the clips gone the kinds after them are found as before.
    p.selection->deselectAllOfType(SelectedObject(clips.front()));
    EXPECT_EQ(p.selection->selectedObjectOfTypeList(effect).size(), 2u);
    EXPECT_EQ(p.selection->selectedTrackList().size(), 1u);
}

TEST(ZuSelectedObjectsTest, CancellingStopsTheVisitButNotFinalize) {
    EditorProject p;
    p.selection->selectMedias({p.movie(0, 0, 60), p.movie(1, 0, 60), p.movie(2, 0, 60)});
    RecordingOperator op(p.zu);
    // The first visit takes this from 1 to 0 and cancels, so the other two clips are never
    // visited, while finalize still runs.
    op.visitsBeforeStop = 1;
    p.selection->applyOperatorToSelectedObjects(op);
    EXPECT_EQ(op.calls, "init clip finalize");
}

TEST(ZuSelectedObjectsTest, EmptySelectionCallsNeitherInitNorFinalize) {
    EditorProject p;
    int const entries = p.undoEntries();
    RecordingOperator op(p.zu);
    p.selection->applyOperatorToSelectedObjects(op);
    EXPECT_EQ(op.calls, "");
    // An operator run over nothing must not leave an empty undo step behind.
    EXPECT_EQ(p.undoEntries(), entries);
}

TEST(ZuSelectedObjectsTest, TesterStopsAtTheFirstValidEntry) {
    EditorProject p;
    p.selection->selectMedias({p.movie(0, 0, 60), p.movie(1, 0, 60)});
    p.selection->selectObject(p.kinds.track(TrackFamily::Visual, 0));

    RecordingOperator tester(p.zu);
    tester.validAfterVisit = true;
    EXPECT_TRUE(p.selection->testSelectedObjects(tester));
    // Testing calls neither init nor finalize, unlike applying an operator, so the record holds
    // visits alone. The first clip makes the tester valid, and the second clip and the track are
    // not reached.
    EXPECT_EQ(tester.calls, "clip ");

    RecordingOperator never(p.zu);
    // Nothing sets this tester valid, so it goes through all three entries before the answer is
    // false.
    EXPECT_FALSE(p.selection->testSelectedObjects(never));
    EXPECT_EQ(never.calls, "clip clip track ");

    EditorProject empty;
    RecordingOperator none(empty.zu);
    EXPECT_FALSE(empty.selection->testSelectedObjects(none));
}

TEST(ZuSelectedObjectsTest, SelectedObjectsStayAliveAfterLeavingTheModel) {
    EditorProject p;
    std::weak_ptr<VtMediaLib::Media const> watched;
    {
        // The clip is on no track and this local pointer ends with the block. After that the
        // selection is what keeps it alive, and the weak pointer shows when it lets go.
        auto clip = p.kinds.detached(ClipKind::Video, 30);
        watched = clip;
        p.selection->selectMedia(clip);
    }
    EXPECT_FALSE(watched.expired());
    p.selection->deselectAll();
    EXPECT_TRUE(watched.expired());
}

namespace {

// Keeps its own copy of the selection by following each change it is told of; where the selection
// cannot say what changed, it copies the whole set.
class ChangeFollower : public VtMediaLib::Observer {
public:
    explicit ChangeFollower(ZuSelectedObjects& selection) : m_selection(selection) {
        // The set and its revision are copied before attaching, so the first change told starts
        // exactly from the state held in the mirror.
        mirror = selection.selectedSet();
        m_revision = selection.revision();
        m_selection.attach(this);
    }
    // The selection is given a plain pointer to this observer, so the follower must detach before
    // it dies and must not outlive the selection.
    ~ChangeFollower() override { m_selection.detach(this); }
    ChangeFollower(ChangeFollower const&) = delete;
    ChangeFollower& operator=(ChangeFollower const&) = delete;

    void observerUpdate() override {
        auto const change = m_selection.changeSince(m_revision);
        // Stored before the branch, so the next call asks from the current revision whether this
        // one applied a change or copied the whole set.
        m_revision = m_selection.revision();
        if (!change) {
            mirror = m_selection.selectedSet();
            ++wholeCopies;
            return;
        }
        // Removals go first, because an equivalent entry still in the mirror would make an insert
        // below fail. Both loops are strict: a change that lists an entry that was not there, or
        // adds one that already was, fails the test.
        for (SelectedObject const& gone : change->removed)
            EXPECT_EQ(mirror.erase(gone), 1u);
        for (SelectedObject const& added : change->added)
            EXPECT_TRUE(mirror.insert(added).second);
    }

    SelectedObjectSet mirror;
    int wholeCopies = 0;

private:
    ZuSelectedObjects& m_selection;
    std::uint64_t m_revision = 0;
};

// The same entries, in the set's own order (a callout's vector node has no equality of its own).
bool sameEntries(SelectedObjectSet const& a, SelectedObjectSet const& b) {
    SelectedObjectLess const less;
    // Giving both ends makes sets of different sizes unequal. Two entries match when neither sorts
    // before the other.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&less](auto const& x, auto const& y) { return !less(x, y) && !less(y, x); });
}

// Selects `then` from inside the notification that `when` was selected, once.
class ChainedSelector : public VtMediaLib::Observer {
public:
    ChainedSelector(ZuSelectedObjects& selection, MediaPtr when, MediaPtr then)
        : m_selection(selection), m_when(std::move(when)), m_then(std::move(then)) {
        m_selection.attach(this);
    }
    ~ChainedSelector() override { m_selection.detach(this); }
    ChainedSelector(ChainedSelector const&) = delete;
    ChainedSelector& operator=(ChainedSelector const&) = delete;

    void observerUpdate() override {
        if (m_done || !m_selection.isMediaSelected(m_when))
            return;
        // Set before the call, because selectMedia() notifies in turn and comes back into this
        // method while it is still running.
        m_done = true;
        m_selection.selectMedia(m_then);
    }

private:
    ZuSelectedObjects& m_selection;
    MediaPtr m_when;
    MediaPtr m_then;
    bool m_done = false;
};

} // namespace

TEST(ZuSelectedObjectsTest, ObserversFollowEachChangeWithoutCopyingTheSet) {
    EditorProject p;
    MediaPtr first = p.movie(0, 0, 60);
    MediaPtr second = p.movie(1, 0, 60);
    MediaPtr third = p.movie(0, 60, 60);
    auto effect = p.addEffect(first, "Glow");
    auto track = p.kinds.track(TrackFamily::Visual, 1);
    ChangeFollower follower(*p.selection);

    struct Step {
        char const* what;
        std::function<void()> change;
    };
    // Filled by the "save" step and read by "restore", so the steps have to run in the order of
    // the array.
    ZuSelectedObjects::SavedSelection saved;
    Step const steps[] = {
        {"select objects",
         [&] {
             p.selection->selectObjects({first, track, effect});
         }},
        {"select again",
         [&] {
             // The first clip is already selected, so only the second may be listed as added;
             // listing both would fail the follower's insert check.
             p.selection->selectObjects({first, second});
         }},
        {"caption keyframe", [&] { p.selection->selectCaption(captionKeyFrame(), nullptr); }},
        {"save", [&] { saved = p.selection->saveSelection(); }},
        {"set clips",
         [&] {
             p.selection->setSelectedMedia({second, third});
         }},
        {"deselect one", [&] { p.selection->deselectObject(third); }},
        {"deselect other kinds", [&] { p.selection->deselectAllOfDifferentType(effect); }},
        {"restore", [&] { p.selection->restoreSelection(saved); }},
        {"deselect a kind", [&] { p.selection->deselectAllOfType(first); }},
        {"deselect all", [&] { p.selection->deselectAll(); }},
        {"set none", [&] { p.selection->setSelectedMedia({}); }},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Compared after every step, so a wrong change shows at the step that made it and cannot
        // be hidden by a later one.
        EXPECT_TRUE(sameEntries(follower.mirror, p.selection->selectedSet()));
    }
    EXPECT_EQ(follower.wholeCopies, 0);
}

TEST(ZuSelectedObjectsTest, AChangeMadeWhileAnotherIsToldIsFollowedThroughTheWholeSet) {
    EditorProject p;
    MediaPtr first = p.movie(0, 0, 60);
    MediaPtr second = p.movie(1, 0, 60);
    // Told first, it selects the second clip before the follower hears of the first.
    ChainedSelector chain(*p.selection, first, second);
    ChangeFollower follower(*p.selection);

    p.selection->selectMedia(first);
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);
    EXPECT_TRUE(sameEntries(follower.mirror, p.selection->selectedSet()));
    // By the time the follower hears anything both clips are in, which is more than the single
    // change it could be told, so it copies the set. It does so once, although two selections were
    // made.
    EXPECT_EQ(follower.wholeCopies, 1);

    // Later changes are followed one by one again.
    p.selection->deselectObject(second);
    EXPECT_TRUE(sameEntries(follower.mirror, p.selection->selectedSet()));
    EXPECT_EQ(follower.wholeCopies, 1);
}

namespace {

// Writes down what the last change told added, in the order it lists them.
class AddedOrder : public VtMediaLib::Observer {
public:
    explicit AddedOrder(ZuSelectedObjects& selection) : m_selection(selection) { m_selection.attach(this); }
    ~AddedOrder() override { m_selection.detach(this); }
    AddedOrder(AddedOrder const&) = delete;
    AddedOrder& operator=(AddedOrder const&) = delete;

    void observerUpdate() override {
        // Asking from one revision back gives just the latest change, so nothing has to be
        // remembered between calls.
        auto const change = m_selection.changeSince(m_selection.revision() - 1);
        // When the change cannot be told the list is emptied, so entries of an earlier change
        // cannot pass for this one's.
        added = change ? change->added : std::vector<SelectedObject>();
    }

    std::vector<SelectedObject> added;

private:
    ZuSelectedObjects& m_selection;
};

bool listsInSetOrder(std::vector<SelectedObject> const& listed, SelectedObjectSet const& set) {
    SelectedObjectLess const less;
    // Compared position by position, so the right entries in another order, or one listed twice,
    // do not pass.
    return std::equal(listed.begin(), listed.end(), set.begin(), set.end(),
                      [&less](auto const& x, auto const& y) { return !less(x, y) && !less(y, x); });
}

} // namespace

TEST(ZuSelectedObjectsTest, ClipsInAnyOrderGiveTheSameSetAndCopiesOutliveTheSelection) {
    EditorProject p;
    auto const placed = p.kinds.placeMovieWithSound(0, 0, 60);
    MediaPtr const picture = placed.first;
    MediaPtr const sound = placed.second;
    std::vector<MediaPtr> clips = {picture};
    // The six clips alternate between tracks 0 and 1 and start at 60, 120 and so on up to 360, all
    // after the picture, which ends at 60.
    for (int i = 0; i < 6; ++i)
        clips.push_back(p.movie(i % 2, 60 + 60 * i, 60));
    std::vector<MediaPtr> reversed(clips.rbegin(), clips.rend());
    // A clip given twice, and the picture's linked sound given itself before the picture.
    std::vector<MediaPtr> mixed = {clips[3], sound,    clips[1], clips[5], clips[3],
                                   picture,  clips[6], clips[2], clips[4]};
    SelectedObjectSet expected;
    for (MediaPtr const& clip : clips)
        expected.insert(SelectedObject(clip));
    // Inserted by hand, because a plain set does not follow links as the selection does. The seven
    // clips and this sound make the eight entries expected below.
    expected.insert(SelectedObject(sound));

    struct Case {
        char const* what;
        // A reference, so the lists must live as long as the cases that name them.
        std::vector<MediaPtr> const& clips;
    };
    Case const cases[] = {{"as made", clips}, {"reversed", reversed}, {"mixed with repeats", mixed}};
    std::vector<ZuSelectedObjects::SavedSelection> saved;
    std::vector<SelectedObjectSet> copies;
    {
        // A selection of the test's own, so that it can end before the copies are checked. It is
        // declared before its two observers, which are destroyed first and detach while it still
        // exists.
        ZuSelectedObjects selection(&p.zu->mutex());
        ChangeFollower follower(selection);
        AddedOrder order(selection);
        for (Case const& c : cases) {
            SCOPED_TRACE(c.what);
            // Added to none: every entry once, listed in the set's order.
            selection.deselectAll();
            selection.selectMedias(c.clips);
            EXPECT_TRUE(sameEntries(selection.selectedSet(), expected));
            EXPECT_TRUE(listsInSetOrder(order.added, expected));
            // Set from none: the same.
            selection.deselectAll();
            selection.setSelectedMedia(c.clips);
            EXPECT_EQ(selection.numSelectedObjects(), 8);
            EXPECT_TRUE(sameEntries(selection.selectedSet(), expected));
            EXPECT_TRUE(listsInSetOrder(order.added, expected));
            EXPECT_TRUE(sameEntries(follower.mirror, expected));
            saved.push_back(selection.saveSelection());
            copies.push_back(selection.selectedSet());
            // Set anew to fewer: the follower takes out those that left.
            selection.setSelectedMedia({clips[2], clips[0]});
            // The first clip of the list is the picture, which brings its sound along: two clips
            // given, three entries selected.
            EXPECT_EQ(selection.numSelectedObjects(), 3);
            EXPECT_TRUE(sameEntries(follower.mirror, selection.selectedSet()));
        }
        EXPECT_EQ(follower.wholeCopies, 0);
    }
    // The selection, and with it the room of its own entries, is gone: the copies hold their own.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(sameEntries(copies[i], expected));
        // The saved selection points to a set, and its entries must still be readable once the
        // selection that made it has been destroyed.
        EXPECT_TRUE(sameEntries(*saved[i], expected));
    }
}
