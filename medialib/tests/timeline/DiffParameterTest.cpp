/*
 * Exercises a layer of keyframe edits laid over a recorded parameter, which edits to the layer
 * leave unchanged. The fixture fills a stream with three keyframes and builds the layer over it
 * under the same lock; the tests then edit the layer and read back times, values, notifications or
 * XML. Reading merges the two: an edit replaces the recorded keyframe at its time, a removal
 * leaves a marker that hides it, and elsewhere the recording shows through. A change to either
 * side notifies the layer's observers and makes its cached keyframe count stale. The value tests
 * build their own parameters because they need interpolation or other value types.
 */
#include "medialib/timeline/DiffParameter.h"

#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/ParameterInstances.h"
#include "support/RecordingObserver.h"
#include "support/TestLockOwner.h"
#include "support/XmlReadBack.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using namespace VtMediaLib;

namespace {

// Whole ticks, that is a denominator of 1, which is why the expected messages and XML spell such
// times as 10/1.
RationalTime T(long long ticks) {
    return RationalTime(ticks);
}
// The layer answers these two when there is no neighbour: kLargest for a missing next or first
// keyframe, kSmallest for a missing previous one.
const RationalTime kLargest = RationalTime(std::numeric_limits<std::int64_t>::max(), 1);
const RationalTime kSmallest = RationalTime(std::numeric_limits<std::int64_t>::min(), 1);

// Returns the text of the exception that the call throws. A call that does not throw yields "no
// exception", so the comparison fails with a readable message instead of passing unnoticed.
std::string messageOf(std::function<void()> const& call) {
    try {
        call();
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no exception";
}

std::vector<RationalTime> times(long long a, long long b) {
    return {T(a), T(b)};
}
std::vector<RationalTime> times(long long a, long long b, long long c) {
    return {T(a), T(b), T(c)};
}

// A recorded stream with keyframes at 0, 10 and 20 (values 1, 2, 3) and its edit layer.
class DiffParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorded->addKeyFrame(T(0), 1.0, T(0));
        // The lead-in of 2 sets this keyframe apart from the others. Replacements made by the
        // layer have a lead-in of 0, so the tests can tell whether they see the recorded keyframe,
        // a full copy or a replacement.
        recorded->addKeyFrame(T(10), 2.0, T(2));
        recorded->addKeyFrame(T(20), 3.0, T(0));
        layer = std::make_shared<DiffParameter<double>>(lock, "recordedCursorOpacity", recorded);
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    std::shared_ptr<LeftParameter<double>> recorded =
        std::make_shared<LeftParameter<double>>(lock, "recordedCursorOpacity", nullptr);
    std::shared_ptr<DiffParameter<double>> layer;
};

} // namespace

// --- structure ---

TEST_F(DiffParameterTest, ANewLayerShowsTheRecordingUnchanged) {
    EXPECT_EQ(layer->numDiffKeyFrames(), 0);
    EXPECT_EQ(layer->metaDataPtr(), nullptr);
    EXPECT_EQ(layer->description(), "");
    EXPECT_EQ(layer->ident(), "recordedCursorOpacity");
    EXPECT_EQ(&layer->mutex(), &lock->mutex());
    EXPECT_EQ(layer->numKeyFrames(), 3);
    EXPECT_EQ(*layer->keyframeTimes(), times(0, 10, 20));
    EXPECT_EQ(layer->keyframeRange().start(), T(0));
    // The range is given as start and duration, so 0 and 20 mean that the last keyframe lies at
    // 20.
    EXPECT_EQ(layer->keyframeRange().duration(), T(20));
    // The recorded stream does not interpolate: the value 2 set at 10 holds until 20.
    EXPECT_EQ(layer->valueAtTime(T(15)), 2.0);
    EXPECT_EQ(layer->interpolaterParam(), nullptr);
    // The reads above must have released their read locks.
    EXPECT_EQ(lock->readHolds(), 0);
}

TEST_F(DiffParameterTest, ACopyHasItsOwnEditsOverTheSameRecording) {
    // One addition and one removal of a recorded keyframe make two edits, because the removal is
    // stored as a marker. The copy must carry both, which is why numDiffKeyFrames is 2 below.
    layer->addKeyFrame(T(15), 7.0, T(0));
    layer->removeKeyFrame(T(10));
    layer->addMetaData("note", "kept");
    VtTest::RecordingObserver observer;
    layer->attach(&observer);
    layer->numKeyFrames();

    const std::shared_ptr<DiffParameter<double>> copy(layer->clone());
    EXPECT_EQ(copy->srcParam(), layer->srcParam());
    EXPECT_EQ(copy->ident(), "recordedCursorOpacity");
    // Equal names but separate attribute objects, so renaming one layer cannot rename the other.
    EXPECT_NE(copy->identAttribute(), layer->identAttribute());
    EXPECT_EQ(copy->numDiffKeyFrames(), 2);
    // The edited keyframes are duplicated while srcParam is shared. Sharing the keyframes as well
    // would let the change to the copy below show up in the layer.
    EXPECT_NE(copy->keyframeAtTime(T(15)), layer->keyframeAtTime(T(15)));
    EXPECT_EQ(copy->valueAtTime(T(15)), 7.0);
    EXPECT_FALSE(copy->hasKeyFrameAtTime(T(10)));
    EXPECT_EQ(copy->metaDataValue<std::string>("note"), "kept");

    copy->changeKeyFrame(T(15), 8.0);
    EXPECT_EQ(layer->valueAtTime(T(15)), 7.0);
    layer->removeKeyFrame(T(15));
    EXPECT_TRUE(copy->hasKeyFrameAtTime(T(15)));
    // The one update comes from removing the keyframe in the layer; changing the copy did not
    // reach this observer.
    EXPECT_EQ(observer.updates, 1) << "the copy has no observers";
    // The layer is a fixture member and outlives the local observer, so the observer has to be
    // detached before it goes out of scope.
    layer->detach(&observer);
}

TEST_F(DiffParameterTest, RecordingChangesReachTheLayersObserversWhileItLives) {
    VtTest::RecordingObserver observer;
    layer->attach(&observer);
    // Reading the count first puts 3 into the cache, so the later 4 shows that a change in the
    // recording discards it.
    EXPECT_EQ(layer->numKeyFrames(), 3);
    recorded->addKeyFrame(T(30), 4.0, T(0));
    EXPECT_EQ(observer.updates, 1);
    EXPECT_EQ(layer->numKeyFrames(), 4) << "the recording's change made the count stale";
    layer->detach(&observer);

    // The fixture holds the only reference, so the reset destroys the layer.
    layer.reset(); // the recording must no longer call into the destroyed layer
    recorded->addKeyFrame(T(40), 5.0, T(0));
    EXPECT_EQ(observer.updates, 1);
}

TEST_F(DiffParameterTest, OperationsALayerDoesNotTakePartIn) {
    layer->addKeyFrame(T(15), 7.0, T(0));
    VtTest::RecordingObserver observer;
    layer->attach(&observer);
    // The three calls from here on have no effect, while switchThreadsafe and
    // setKeyFrameInterpolater throw. The checks at the end confirm that neither kind alters the
    // keyframes or notifies.
    layer->moveKeyframes(T(100));
    layer->setScalable(nullptr);
    layer->setupSharedClone(layer);
    EXPECT_EQ(messageOf([&] { layer->switchThreadsafe(lock); }), "impossible switchThreadsafe call");
    EXPECT_EQ(
        messageOf([&] { layer->setKeyFrameInterpolater(T(15), LeftInterpolater<double>::getInstance()); }),
        "DiffParameter< A>::setKeyFrameInterpolater not implemented");
    // Answers 0 instead of the old length and changes nothing: the recorded lead-in is still 2
    // afterwards.
    EXPECT_EQ(layer->changeKeyFrameLeadInLength(T(10), T(3)), T(0));
    EXPECT_EQ(layer->keyframeAtTime(T(10))->leadInLength(), T(2));
    EXPECT_EQ(*layer->keyframeTimes(), (std::vector<RationalTime>{T(0), T(10), T(15), T(20)}));
    EXPECT_EQ(layer->numDiffKeyFrames(), 1);
    EXPECT_EQ(observer.updates, 0);
    layer->detach(&observer);
}

TEST_F(DiffParameterTest, DocumentElementWritesTheEditsOverTheRecordingsNumber) {
    std::ostringstream out;
    XMLOptions options(out);
    // Both layers go through one XMLOptions, which numbers objects as they first appear: the first
    // layer is 1, the shared recording 2 and the second layer 3. The second layer therefore refers
    // to srcParam 2 again.
    auto const second = std::make_shared<DiffParameter<double>>(lock, "recordedCursorOpacity", recorded);
    layer->toXML(options, 0, "");
    second->toXML(options, 1, "");
    EXPECT_EQ(out.str(), "<DiffParameter id=\"1\" srcParam=\"2\" name=\"recordedCursorOpacity\"  />\n"
                         " <DiffParameter id=\"3\" srcParam=\"2\" name=\"recordedCursorOpacity\"  />\n");

    layer->changeKeyFrame(T(10), 0.5);
    layer->removeKeyFrame(T(20));
    // A new XMLOptions starts numbering at 1 again, so the edited keyframe gets 3, after the layer
    // and the recording. Its lead-in is 0/1 because the change does not take over the recorded 2.
    std::ostringstream edited;
    XMLOptions editedOptions(edited);
    layer->toXML(editedOptions, 0, "");
    EXPECT_EQ(edited.str(), "<DiffParameter id=\"1\" srcParam=\"2\" name=\"recordedCursorOpacity\"  >\n"
                            " <Keyframes>\n"
                            " <Keyframe id=\"3\"  time=\"10/1\" value=\"0.5\" leadInLength=\"0/1\" />\n"
                            " </Keyframes>\n"
                            "</DiffParameter>\n");
}

// --- keyframe times ---

TEST_F(DiffParameterTest, RemovedRecordedKeyframesAreSkipped) {
    layer->removeKeyFrame(T(10));
    EXPECT_EQ(layer->numKeyFrames(), 2);
    EXPECT_EQ(*layer->keyframeTimes(), times(0, 20));
    EXPECT_EQ(layer->nextKeyFrameTime(T(0)), T(20));
    // The recorded neighbour of 5 would be 10; as that is hidden, the search goes on to 20.
    EXPECT_EQ(layer->nextKeyFrameTime(T(5)), T(20));
    EXPECT_EQ(layer->previousKeyFrameTime(T(20)), T(0));
    EXPECT_EQ(layer->previousKeyFrameTime(T(15)), T(0));
    EXPECT_FALSE(layer->hasKeyFrameAtTime(T(10)));
    // The range runs from 5 to 15 and holds just the recorded keyframe at 10, so hiding that one
    // leaves it empty.
    EXPECT_FALSE(layer->hasKeyFrameInRange(Range<RationalTime>(T(5), T(10))));
    EXPECT_EQ(layer->keyframeRange().start(), T(0));
    EXPECT_EQ(layer->keyframeRange().duration(), T(20));

    // Only the keyframe at 0 still shows, so there is no next one, yet the range keeps reaching to
    // 20.
    layer->removeKeyFrame(T(20));
    EXPECT_EQ(layer->nextKeyFrameTime(T(0)), kLargest);
    EXPECT_EQ(layer->keyframeRange().duration(), T(20)) << "the recorded range stays covered";
}

TEST_F(DiffParameterTest, AddedAndReplacingEditsJoinTheTimes) {
    // A change at an occupied time replaces the recorded keyframe, so the time is counted once and
    // the total stays 3.
    layer->changeKeyFrame(T(10), 9.0);
    EXPECT_EQ(layer->numKeyFrames(), 3);
    EXPECT_TRUE(layer->hasKeyFrameAtTime(T(10)));

    layer->addKeyFrame(T(15), 7.0, T(0));
    EXPECT_EQ(layer->numKeyFrames(), 4);
    EXPECT_EQ(*layer->keyframeTimes(), (std::vector<RationalTime>{T(0), T(10), T(15), T(20)}));
    EXPECT_EQ(layer->nextKeyFrameTime(T(10)), T(15));
    EXPECT_EQ(layer->previousKeyFrameTime(T(20)), T(15));

    // Edits outside the recording widen the range on both sides: from -5 to 30 the duration is 35.
    layer->addKeyFrame(T(-5), 0.0, T(0));
    layer->addKeyFrame(T(30), 0.0, T(0));
    EXPECT_EQ(layer->firstKeyFrameTime(), T(-5));
    EXPECT_EQ(layer->keyframeRange().start(), T(-5));
    EXPECT_EQ(layer->keyframeRange().duration(), T(35));
    EXPECT_EQ(layer->interpolaterAtTime(T(15)), LeftInterpolater<double>::getInstance());
}

TEST_F(DiffParameterTest, NeighboursAndRangesAtTheEdges) {
    struct Case {
        long long start, duration;
        bool expected;
    };
    // Both ends of the range count: 11 + 9 = 20 reaches the last keyframe, 11 + 8 = 19 just misses
    // it, and a duration of 0 still tests its single time. A negative duration matches nothing,
    // although 12 - 5 = 7 would span the keyframe at 10.
    for (Case const& c : {Case{11, 9, true}, Case{20, 0, true}, Case{11, 8, false}, Case{-3, 2, false},
                          Case{21, 100, false}, Case{12, -5, false}}) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.duration));
        EXPECT_EQ(layer->hasKeyFrameInRange(Range<RationalTime>(T(c.start), T(c.duration))), c.expected);
    }
    // Neighbours are strict, so a keyframe is not its own previous or next one, and beyond the
    // first and last the limits are returned.
    EXPECT_EQ(layer->previousKeyFrameTime(T(0)), kSmallest);
    EXPECT_EQ(layer->previousKeyFrameTime(T(-1)), kSmallest);
    EXPECT_EQ(layer->nextKeyFrameTime(T(20)), kLargest);
    EXPECT_EQ(layer->nextKeyFrameTime(T(25)), kLargest);
    EXPECT_EQ(layer->previousKeyFrameTime(T(10)), T(0)) << "strict";
}

TEST_F(DiffParameterTest, EverythingRemovedLeavesAnEmptyParameter) {
    for (long long t : {0, 10, 20})
        layer->removeKeyFrame(T(t));
    EXPECT_EQ(layer->numKeyFrames(), 0);
    EXPECT_TRUE(layer->keyframeTimes()->empty());
    EXPECT_EQ(layer->firstKeyFrameTime(), kLargest);
    EXPECT_EQ(layer->previousKeyFrameTime(T(50)), kSmallest);
    // With nothing left, the range and the value are refused with time 0 in the message, even
    // though the value was asked for at 3. keyframeAtTime names the time it was asked for.
    EXPECT_EQ(messageOf([&] { layer->keyframeRange(); }), "Invalid KeyFrame operation at time 0/1");
    EXPECT_EQ(messageOf([&] { layer->valueAtTime(T(3)); }), "Invalid KeyFrame operation at time 0/1");
    EXPECT_EQ(messageOf([&] { layer->keyframeAtTime(T(10)); }), "Invalid KeyFrame operation at time 10/1");
    EXPECT_FALSE(layer->begin() != layer->end());
    // Also after the exceptions above, no read lock may stay held.
    EXPECT_EQ(lock->readHolds(), 0);
}

TEST_F(DiffParameterTest, TheCountIsCachedUntilANotification) {
    // Counts how often the recording's times are listed. The layer needs that list to work out its
    // keyframe count, so the number of walks shows whether a count was computed or came from the
    // cache.
    class CountingSource : public LeftParameter<double> {
    public:
        using LeftParameter<double>::LeftParameter;
        std::shared_ptr<std::vector<RationalTime>> keyframeTimes() const override {
            ++walks;
            return LeftParameter<double>::keyframeTimes();
        }
        // Mutable because keyframeTimes is const.
        mutable int walks = 0;
    };
    auto source = std::make_shared<CountingSource>(lock, "cursorAction", nullptr);
    source->addKeyFrame(T(0), 1.0, T(0));
    DiffParameter<double> counted(lock, "cursorAction", source);
    EXPECT_EQ(counted.numKeyFrames(), 1);
    EXPECT_EQ(counted.numKeyFrames(), 1);
    EXPECT_EQ(source->walks, 1);
    // The edit makes the count stale without walking the recording itself; the walk happens at the
    // next numKeyFrames, which brings the total to 2.
    counted.addKeyFrame(T(5), 2.0, T(0));
    EXPECT_EQ(counted.numKeyFrames(), 2);
    EXPECT_EQ(source->walks, 2);
    // The time is occupied, so the edit is refused before any notification goes out and the cached
    // 2 remains usable.
    EXPECT_THROW(counted.addKeyFrame(T(5), 2.0, T(0)), KeyFrameException);
    EXPECT_EQ(counted.numKeyFrames(), 2);
    EXPECT_EQ(source->walks, 2) << "a refused edit leaves the count valid";
}

// --- values ---

TEST(DiffParameterValueTest, EditsBoundSpansLikeRecordedKeyframes) {
    auto const lock = VtTest::TestLockOwner::create();
    auto const recorded =
        std::make_shared<InterpolatingParam<double>>(lock, "recordedCursorOpacity", nullptr);
    recorded->addKeyFrame(T(0), 10.0, T(0));
    recorded->addKeyFrame(T(10), 20.0, T(0));
    DiffParameter<double> layer(lock, "recordedCursorOpacity", recorded);

    struct Case {
        RationalTime t;
        double expected;
    };
    // Between the keyframes the value runs linearly, so 5 gives 15. Before the first and after the
    // last keyframe the nearest value holds: 10 at -5 and 20 at 25.
    for (Case const& c : {Case{T(-5), 10}, Case{T(0), 10}, Case{T(5), 15}, Case{T(10), 20}, Case{T(25), 20}})
        EXPECT_EQ(layer.valueAtTime(c.t), c.expected) << c.t.asDouble();

    layer.changeKeyFrame(T(10), 40.0);
    EXPECT_EQ(layer.valueAtTime(T(10)), 40.0);
    // The edit is the new end of the span that starts at the recorded 10: 10 + (40 - 10) * 5 / 10
    // = 25.
    EXPECT_EQ(layer.valueAtTime(T(5)), 25.0);
    EXPECT_EQ(layer.keyframeAtTime(T(10)), layer.diffKeyFrames().at(T(10)));

    // Going back to the recorded value restores the span from 10 to 20, so the next checks depend
    // on the added keyframe alone.
    layer.changeKeyFrame(T(10), 20.0);
    layer.addKeyFrame(T(5), 100.0, T(0));
    // Halfway from 10 to 100 is 55, and halfway from 100 to 20 is 60: an added keyframe ends one
    // span and starts the next.
    EXPECT_EQ(layer.valueAtTime(RationalTime(5, 2)), 55.0);
    EXPECT_EQ(layer.valueAtTime(RationalTime(15, 2)), 60.0);

    // Removing the added keyframe drops the edit, and removing the recorded one hides it. Just the
    // keyframe at 0 remains, and its value 10 holds for all later times.
    layer.removeKeyFrame(T(5));
    layer.removeKeyFrame(T(10));
    for (long long t : {5, 10, 20})
        EXPECT_EQ(layer.valueAtTime(T(t)), 10.0);
    EXPECT_EQ(messageOf([&] { layer.keyframeAtTime(T(10)); }), "Invalid KeyFrame operation at time 10/1");
}

TEST(DiffParameterValueTest, RecordedKeyframesAreHandedOutThemselves) {
    auto const lock = VtTest::TestLockOwner::create();
    auto const recorded =
        std::make_shared<LeftParameter<std::list<Rect<float>>>>(lock, "dirtyRects", nullptr);
    const std::list<Rect<float>> first = {Rect<float>(0, 0, 10, 10), Rect<float>(5, 5, 1, 1)};
    recorded->addKeyFrame(T(0), first, T(0));
    // An empty list is a value like any other: it ends the first list at 3 and holds until 10.
    recorded->addKeyFrame(T(3), {}, T(0));
    recorded->addKeyFrame(T(10), {Rect<float>(1, 1, 1, 1)}, T(0));
    DiffParameter<std::list<Rect<float>>> layer(lock, "dirtyRects", recorded);

    EXPECT_EQ(layer.valueAtTime(T(2)), first);
    EXPECT_EQ(layer.valueAtTime(T(9)), std::list<Rect<float>>{});
    // 6/2 equals 3, so the lookup compares times by value and not by how the fraction is written.
    EXPECT_EQ(layer.keyframeAtTime(RationalTime(6, 2)), recorded->keyframeAtTime(T(3)));
    // Even the modifiable pointer is the recording's own keyframe; asking for it lays no copy into
    // the layer, so the number of edits stays 0.
    const std::shared_ptr<KeyFrame<std::list<Rect<float>>>> modifiable = layer.keyframeAtTime(T(3));
    EXPECT_EQ(modifiable, recorded->keyframeAtTime(T(3)));
    EXPECT_EQ(layer.numDiffKeyFrames(), 0);
    EXPECT_EQ(layer.numKeyFrames(), 3);
    // With no keyframes on either side there is no value; the message names time 0 although 7 was
    // asked for.
    EXPECT_EQ(messageOf([&] {
                  DiffParameter<int>(lock, "cursorAction",
                                     std::make_shared<LeftParameter<int>>(lock, "cursorAction", nullptr))
                      .valueAtTime(T(7));
              }),
              "Invalid KeyFrame operation at time 0/1");
}

TEST(DiffParameterValueTest, ValuesDifferByTheValueTypesEquality) {
    auto const lock = VtTest::TestLockOwner::create();
    auto const doubles = std::make_shared<LeftParameter<double>>(lock, "d", nullptr);
    doubles->addKeyFrame(T(0), std::nan(""), T(0));
    // NaN is not equal to itself, so even one and the same time counts as different from itself.
    EXPECT_TRUE(DiffParameter<double>(lock, "d", doubles).valuesDifferAtTimes(T(0), T(0)));

    auto const points = std::make_shared<LeftParameter<Point>>(lock, "cursorLocation", nullptr);
    points->addKeyFrame(T(0), Point(1, 2, 0), T(0));
    points->addKeyFrame(T(10), Point(1, 2, 1), T(0));
    DiffParameter<Point> pointLayer(lock, "cursorLocation", points);
    // The points differ in the third coordinate alone, which is enough. Time 5 still holds the
    // point set at 0, so that pair does not differ.
    EXPECT_TRUE(pointLayer.valuesDifferAtTimes(T(0), T(10)));
    EXPECT_FALSE(pointLayer.valuesDifferAtTimes(T(0), T(5)));
}

// --- edits ---

TEST_F(DiffParameterTest, AddingRefusesOccupiedTimesAndUndoesRemovals) {
    EXPECT_EQ(messageOf([&] { layer->addKeyFrame(T(10), 9.0, T(0)); }),
              "Invalid KeyFrame operation at time 10/1");
    layer->addKeyFrame(T(15), 7.0, T(0));
    EXPECT_EQ(layer->numKeyFrames(), 4);
    EXPECT_THROW(layer->addKeyFrame(T(15), 7.0, T(0)), KeyFrameException);

    // What comes back is not the recorded keyframe: it has the time and value, but a lead-in of 0
    // where the recording has 2.
    auto const removed = layer->removeKeyFrame(T(10));
    EXPECT_EQ(removed->time(), T(10));
    EXPECT_EQ(removed->value(), 2.0);
    EXPECT_EQ(removed->leadInLength(), T(0));
    EXPECT_EQ(removed->interpolater(), nullptr);
    EXPECT_FALSE(layer->hasKeyFrameAtTime(T(10)));
    // A hidden keyframe counts as absent, so it cannot be removed a second time.
    EXPECT_THROW(layer->removeKeyFrame(T(10)), KeyFrameException);

    // Adding the recorded value at a hidden time just takes the marker away. The lead-in of 4
    // passed here is dropped and the recorded 2 shows again.
    layer->addKeyFrame(T(10), 2.0, T(4));
    EXPECT_EQ(layer->diffKeyFrames().count(T(10)), 0u) << "the recording shows again";
    EXPECT_EQ(layer->keyframeAtTime(T(10)), recorded->keyframeAtTime(T(10)));
    EXPECT_EQ(layer->keyframeAtTime(T(10))->leadInLength(), T(2));

    layer->removeKeyFrame(T(10));
    // A value that differs from the recorded 2 is stored as an edit, and the layer then hands out
    // the very object it was given.
    auto const replacement = std::make_shared<KeyFrame<double>>(lock, T(10), 5.0, T(0));
    layer->addKeyFrame(replacement);
    EXPECT_EQ(layer->keyframeAtTime(T(10)), replacement);
}

TEST_F(DiffParameterTest, ChangingRecordsEditsAndAnEqualValueRestoresTheRecording) {
    // changeKeyFrame returns the value that showed before the change, first the recorded 2 and
    // later the edited 5.
    EXPECT_EQ(layer->changeKeyFrame(T(10), 5.0), 2.0);
    EXPECT_EQ(layer->keyframeAtTime(T(10))->value(), 5.0);
    EXPECT_EQ(layer->keyframeAtTime(T(10))->leadInLength(), T(0));
    EXPECT_EQ(recorded->keyframeAtTime(T(10))->value(), 2.0) << "the recording is never changed";
    // An edit already lies at 10 and the new value equals the recorded one, so the edit is
    // removed.
    EXPECT_EQ(layer->changeKeyFrame(T(10), 2.0), 5.0);
    EXPECT_EQ(layer->numDiffKeyFrames(), 0);

    // The same value gives another result when no edit lies there: the layer then stores one, and
    // the count of edits becomes 1 while the number of keyframes stays 3.
    EXPECT_EQ(layer->changeKeyFrame(T(10), 2.0), 2.0) << "an untouched recorded keyframe is laid over";
    EXPECT_EQ(layer->numDiffKeyFrames(), 1);
    EXPECT_EQ(layer->numKeyFrames(), 3);

    layer->addKeyFrame(T(15), 7.0, T(0));
    EXPECT_EQ(layer->changeKeyFrame(T(15), 8.0), 7.0);
    EXPECT_EQ(layer->valueAtTime(T(15)), 8.0);
    // A change or removal needs a visible keyframe at exactly that time; nothing is created at 12.
    EXPECT_THROW(layer->changeKeyFrame(T(12), 4.0), KeyFrameException);
    EXPECT_THROW(layer->removeKeyFrame(T(12)), KeyFrameException);

    // The keyframe arrives with time 99 and is stored at 15: the layer resets its time to the one
    // named in the call and returns the keyframe it replaces.
    auto const given = std::make_shared<KeyFrame<double>>(lock, T(99), 6.0, T(0));
    auto const previous = layer->changeKeyFrame(T(15), given);
    EXPECT_EQ(previous->value(), 8.0);
    EXPECT_EQ(given->time(), T(15));
    EXPECT_EQ(layer->keyframeAtTime(T(15)), given);
}

TEST_F(DiffParameterTest, RemovingAnAddedKeyframeHandsBackTheSameObject) {
    auto const added = std::make_shared<KeyFrame<double>>(lock, T(15), 7.0, T(0));
    layer->addKeyFrame(added);
    // The recording has nothing at 15 to hide, so the edit goes away without a marker and the
    // caller gets its own object back, ready to be added again.
    EXPECT_EQ(layer->removeKeyFrame(T(15)), added);
    EXPECT_EQ(layer->numDiffKeyFrames(), 0);
    layer->addKeyFrame(added);
    EXPECT_EQ(layer->keyframeAtTime(T(15)), added);
}

TEST_F(DiffParameterTest, MovingARecordedKeyframeLeavesAMarkerAndAFullCopy) {
    auto const own = LeftInterpolater<double>::getInstance();
    // Gives the recorded keyframe an interpolater of its own, so the test can see that the moved
    // copy takes it along with the value and the lead-in.
    recorded->keyframeAtTime(T(10))->setInterpolater(own);
    layer->moveKeyFrame(T(10), T(15));
    EXPECT_FALSE(layer->hasKeyFrameAtTime(T(10)));
    // The visible times are now 0, 15 and 20; the marker at 10 is not counted.
    EXPECT_EQ(layer->numKeyFrames(), 3);
    auto const moved = layer->keyframeAtTime(T(15));
    EXPECT_EQ(moved->time(), T(15));
    EXPECT_EQ(moved->value(), 2.0);
    EXPECT_EQ(moved->leadInLength(), T(2));
    EXPECT_EQ(moved->interpolater(), own);
    EXPECT_EQ(recorded->keyframeAtTime(T(10))->time(), T(10));

    // Moving back frees 15 and puts the copy in the place of the marker. It stays an edit even
    // though its contents equal the recorded keyframe, so the two objects still differ.
    layer->moveKeyFrame(T(15), T(10));
    EXPECT_FALSE(layer->hasKeyFrameInRange(Range<RationalTime>(T(11), T(8))));
    EXPECT_EQ(layer->keyframeAtTime(T(10))->value(), 2.0);
    EXPECT_NE(layer->keyframeAtTime(T(10)), recorded->keyframeAtTime(T(10)));
}

TEST_F(DiffParameterTest, MovingAnEditAndBackRestoresTheState) {
    layer->changeKeyFrame(T(10), 5.0);
    auto const edit = layer->keyframeAtTime(T(10));
    layer->moveKeyFrame(T(10), T(15));
    EXPECT_FALSE(layer->hasKeyFrameAtTime(T(10))) << "the recorded keyframe does not show again";
    // An edit is moved as the same object, whereas a recorded keyframe has to be copied first.
    EXPECT_EQ(layer->keyframeAtTime(T(15)), edit);
    layer->moveKeyFrame(T(15), T(10));
    // On the way back the edit takes the place of the marker at 10, so one entry remains instead
    // of two.
    EXPECT_EQ(layer->numDiffKeyFrames(), 1);
    EXPECT_EQ(layer->keyframeAtTime(T(10)), edit);

    // A hidden time is free, so the keyframe from 0 can move onto 20 and brings its value 1 there.
    layer->removeKeyFrame(T(20));
    layer->moveKeyFrame(T(0), T(20));
    EXPECT_FALSE(layer->hasKeyFrameAtTime(T(0)));
    EXPECT_EQ(layer->valueAtTime(T(20)), 1.0);

    struct Refused {
        long long from, to, named;
    };
    // An occupied target is named in the message (20), and so is a move onto its own time (10); a
    // missing source is named instead of the target (12). A refused move must leave the edits as
    // they were, without a stray marker.
    for (Refused const& r : {Refused{10, 20, 20}, Refused{10, 10, 10}, Refused{12, 15, 12}}) {
        int const before = layer->numDiffKeyFrames();
        EXPECT_EQ(messageOf([&] { layer->moveKeyFrame(T(r.from), T(r.to)); }),
                  "Invalid KeyFrame operation at time " + std::to_string(r.named) + "/1");
        EXPECT_EQ(layer->numDiffKeyFrames(), before);
    }
}

TEST_F(DiffParameterTest, EachEditNotifiesOnceAndInsideADelayOnlyAtTheEnd) {
    VtTest::RecordingObserver observer;
    layer->attach(&observer);
    layer->addKeyFrame(T(15), 7.0, T(0));
    layer->changeKeyFrame(T(15), 8.0);
    layer->moveKeyFrame(T(15), T(16));
    layer->removeKeyFrame(T(16));
    // Four edits give four updates; the move counts once although it touches two times.
    EXPECT_EQ(observer.updates, 4);
    EXPECT_THROW(layer->removeKeyFrame(T(16)), KeyFrameException);
    EXPECT_EQ(observer.updates, 4);
    {
        // Both edits fall inside the delay and are reported together when it ends, even though
        // they cancel each other out.
        NotifyDelay delay;
        layer->addKeyFrame(T(15), 7.0, T(0));
        layer->removeKeyFrame(T(15));
        EXPECT_EQ(observer.updates, 4);
    }
    EXPECT_EQ(observer.updates, 5);
    layer->detach(&observer);
}

TEST_F(DiffParameterTest, EditsRunUnderTheWriteLockOfACommand) {
    // The reads and edits below run on the thread that already holds the write lock, so they have
    // to get through without waiting for it.
    ReadWriteMutex::ScopedWriteLock write(lock->mutex());
    layer->addKeyFrame(T(15), 7.0, T(0));
    EXPECT_EQ(layer->valueAtTime(T(16)), 7.0);
    EXPECT_EQ(layer->numKeyFrames(), 4);
}

namespace {

// A layer's name and its edited texts (a cursor image path is a file path) keep the document readable.
class DiffParameterEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {
protected:
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_P(DiffParameterEscapingTest, NameAndEditedTextReadBackUnchanged) {
    std::string const& nasty = GetParam().text;
    auto const recorded = std::make_shared<LeftParameter<std::string>>(lock, nasty, nullptr);
    recorded->addKeyFrame(T(0), "recorded.png", T(0));
    auto const layer = std::make_shared<DiffParameter<std::string>>(lock, nasty, recorded);
    // An edit is needed because the element writes the layer's own keyframes and not the recorded
    // ones; the text therefore appears both as the name and as a keyframe value.
    layer->changeKeyFrame(T(0), nasty);

    std::ostringstream out;
    XMLOptions options(out);
    layer->toXML(options, 0, "");
    VtTest::XmlElement const document = VtTest::parseXml(out.str());
    EXPECT_EQ(document.attribute("name"), nasty);
    std::vector<VtTest::XmlElement const*> const keyframes = VtTest::elementsNamed(document, "Keyframe");
    // Stops the test before the index below if the keyframe is missing or a text has broken the
    // structure into more elements.
    ASSERT_EQ(keyframes.size(), 1u);
    EXPECT_EQ(keyframes[0]->attribute("value"), nasty);
}

INSTANTIATE_TEST_SUITE_P(NastyTexts, DiffParameterEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
