/*
 * Follows ranges, which tie the stretch before or between keyframes of a parameter to a modifier,
 * through their life on a real clip's opacity. A two-keyframe range starts either from new
 * keyframes that are then added to the parameter, or from two times at which the parameter already
 * has some. Once there, it reacts to the parameter: an edit changes its unedited flag, and a move
 * is passed on to its own observers. Removal depends on the neighbours given, because adjoining
 * ranges share a keyframe. The one-keyframe range and the choice of a first interpolator are
 * checked at the end.
 */
#include "actionlib/InterpolaterEnforcer.h"
#include "actionlib/InterpolaterRange.h"
#include "actionlib/Modifier.h"
#include "actionlib/OneKeyframeParameterRange.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/EaseInOutDoubleExponentialSigmoidInterpolater.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/LinearInterpolater.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

using namespace ZuMediaLib;
using VtMediaLib::InterpolatingParam;
using VtMediaLib::KeyFrame;
using VtMediaLib::ParametricHolder;
using VtMediaLib::RationalTime;
using VtTest::ClipKind;

namespace {

// Counts the calls instead of noting that one came, so a single notification for several changes
// can be told from one for each.
struct CountingObserver : VtMediaLib::Observer {
    void observerUpdate() override { ++calls; }
    int calls = 0;
};

// A movie clip's opacity, which starts with its one keyframe (1 at time 0).
class ParameterRangeTest : public testing::Test {
protected:
    void SetUp() override {
        clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(project.place(ClipKind::Video, 0, 0, 90));
        ASSERT_TRUE(clip);
        opacity = clip->opacity();
    }

    // The keyframe gets the parameter's project mutex but is not placed on the parameter; that
    // happens when a range made with it is added.
    std::shared_ptr<KeyFrame<double>> keyframe(long long t, double value) {
        return std::make_shared<KeyFrame<double>>(opacity->projectMutex(), RationalTime(t), value,
                                                  RationalTime(0));
    }
    // A range made as the action creator makes it: new keyframe objects, off the parameter.
    std::unique_ptr<TwoKeyframeParameterRange> range(long long left, double leftValue, long long right,
                                                     double rightValue) {
        return ParameterRange::create(ParametricHolder(std::shared_ptr<VtMediaLib::Media const>(clip)),
                                      opacity, keyframe(left, leftValue), keyframe(right, rightValue),
                                      OrigToModified());
    }
    // The two nulls stand for the interpolator parameter and its keyframe, so only the two values
    // are added.
    void add(TwoKeyframeParameterRange& r) { r.addRangesKeyframes(opacity, nullptr, nullptr); }
    // Writes the keyframes in time order as "time=value ", with a space after the last one too. A
    // single string comparison then checks their number, times and values, and the expected texts
    // must end in that space.
    std::string keys() const {
        std::ostringstream out;
        auto const times = opacity->keyframeTimes();
        for (RationalTime t : *times)
            out << t.asDouble() << "=" << opacity->valueAtTime(t) << " ";
        return out.str();
    }

    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    std::shared_ptr<InterpolatingParam<double>> opacity;
};

// The lone keyframe a new opacity starts with gives way to the range: after adding 10 and 20,
// nothing is left at 0.
TEST_F(ParameterRangeTest, AddingToAParameterWithOnlyItsTimeZeroKeyframe) {
    auto r = range(10, 0.2, 20, 0.8);
    // Before the range is added this question throws instead of answering false, so callers cannot
    // use it as a plain test on a new range.
    EXPECT_THROW(r->areKeyframesOnParameter(), VtMediaLib::KeyFrameException);
    add(*r);
    EXPECT_EQ(keys(), "10=0.2 20=0.8 ");
    EXPECT_TRUE(r->areKeyframesOnParameter());
    // Compares the objects and not their values: the range must hold the very keyframe that sits
    // on the parameter.
    EXPECT_EQ(r->leftKeyframe(), opacity->keyframeAtTime(RationalTime(10)));

    // A second clip with an untouched opacity, for a range that itself starts at 0. Its left
    // keyframe replaces the one there, so the value is 0.3 and not 1.
    clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(project.place(ClipKind::Video, 0, 200, 90));
    opacity = clip->opacity();
    auto atZero = range(0, 0.3, 15, 0.6);
    add(*atZero);
    EXPECT_EQ(keys(), "0=0.3 15=0.6 ");
}

TEST_F(ParameterRangeTest, AddingWhereBothEndsHoldKeyframesTakesThemOver) {
    opacity->addKeyFrame(RationalTime(10), 0.3, RationalTime(0));
    opacity->addKeyFrame(RationalTime(20), 0.4, RationalTime(0));
    auto existingLeft = opacity->keyframeAtTime(RationalTime(10));
    auto r = range(10, 0.5, 20, 0.6);
    add(*r);
    EXPECT_EQ(keys(), "0=1 10=0.5 20=0.6 ");
    EXPECT_EQ(r->leftKeyframe().get(), existingLeft.get());
    EXPECT_TRUE(r->areKeyframesOnParameter());
}

// A range from 0.5 to 0.5 would change nothing, so its right end takes the value of the next
// keyframe: with 7 at 40, the keyframe at 20 becomes 7 as well.
TEST_F(ParameterRangeTest, EqualEndsTakeTheLaterKeyframesValue) {
    opacity->addKeyFrame(RationalTime(40), 7.0, RationalTime(0));
    auto r = range(10, 0.5, 20, 0.5);
    add(*r);
    EXPECT_EQ(r->rightValue(), 7.0);
    EXPECT_EQ(keys(), "0=1 10=0.5 20=7 40=7 ");

    // With no keyframe after it, the right end keeps its value.
    auto last = range(50, 0.25, 60, 0.25);
    add(*last);
    EXPECT_EQ(last->rightValue(), 0.25);
}

TEST_F(ParameterRangeTest, RemovalAlone) {
    // In every row the range runs from 0.2 to 0.8, so 0.2 is the value before it. In the second
    // row 0=0.2 10=0.8 40=0.9 shrinks to 40=0.2. In the last row the keyframe at 0 had survived
    // the adding, because another stood at 40, and so nothing needs to be restored.
    struct Case {
        char const* name;
        std::vector<std::pair<long long, double>> before; // besides the time-0 keyframe
        long long left, right;
        char const* after;
    };
    const Case cases[] = {
        // The range's two are all the parameter has and it starts at 0: the keyframe at 0 stays.
        {"starts at 0", {}, 0, 10, "0=0.2 "},
        // The keyframes after it: the first of them takes the value before the range.
        {"others after", {{40, 0.9}}, 0, 10, "40=0.2 "},
        // Not at 0 and alone: the parameter keeps one keyframe, with the value before the range.
        {"alone", {}, 10, 20, "0=0.2 "},
        {"between", {{40, 0.9}}, 10, 20, "0=1 40=0.9 "},
    };
    long long start = 100;
    for (Case const& c : cases) {
        // Each row gets its own clip, 100 ticks after the last one and 90 long, so no keyframes
        // carry over from the row before.
        clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(
            project.place(ClipKind::Video, 0, start += 100, 90));
        opacity = clip->opacity();
        for (auto [t, v] : c.before)
            opacity->addKeyFrame(RationalTime(t), v, RationalTime(0));
        auto r = range(c.left, 0.2, c.right, 0.8);
        add(*r);
        r->removeRangesKeyframes(opacity);
        EXPECT_EQ(keys(), c.after) << c.name;
    }
}

// Three ranges stand end to end on 10, 20, 30 and 60, so the keyframes at 20 and 30 belong to two
// ranges each. The removals build on each other, and each expected text starts from the result of
// the one before.
TEST_F(ParameterRangeTest, RemovalBesideNeighboursSharingKeyframes) {
    opacity->addKeyFrame(RationalTime(60), 0.1, RationalTime(0));
    // Held by shared pointers because removal takes the neighbours that way.
    std::shared_ptr<TwoKeyframeParameterRange> first = range(10, 0.2, 20, 0.4);
    add(*first);
    opacity->addKeyFrame(RationalTime(30), 0.6, RationalTime(0));
    // Made from times instead of new keyframes, so it takes hold of what the parameter already has
    // at 20 and 30.
    std::shared_ptr<TwoKeyframeParameterRange> middle =
        ParameterRange::create(ParametricHolder(std::shared_ptr<VtMediaLib::Media const>(clip)), opacity,
                               RationalTime(20), RationalTime(30), OrigToModified());
    auto third = ParameterRange::create(ParametricHolder(std::shared_ptr<VtMediaLib::Media const>(clip)),
                                        opacity, RationalTime(30), RationalTime(60), OrigToModified());
    ASSERT_EQ(keys(), "0=1 10=0.2 20=0.4 30=0.6 60=0.1 ");

    // Both neighbours: the parameter is untouched; the range holds private copies.
    middle->removeRangesKeyframes(opacity, first, std::shared_ptr<ParameterRange>(third->clone()));
    EXPECT_EQ(keys(), "0=1 10=0.2 20=0.4 30=0.6 60=0.1 ");
    EXPECT_NE(middle->leftKeyframe(), opacity->keyframeAtTime(RationalTime(20)));
    EXPECT_NE(middle->rightKeyframe(), opacity->keyframeAtTime(RationalTime(30)));
    // The private copy still carries the value, so the removed range can be read, or put back,
    // without the parameter.
    EXPECT_EQ(middle->leftValue(), 0.4);

    // Previous only: its right keyframe goes; the shared left one stays.
    auto last = ParameterRange::create(ParametricHolder(std::shared_ptr<VtMediaLib::Media const>(clip)),
                                       opacity, RationalTime(30), RationalTime(60), OrigToModified());
    // The keyframe at 30 is also the end of middle and has to stay, although middle was itself
    // removed above; only the one at 60 goes.
    last->removeRangesKeyframes(opacity, middle, nullptr);
    EXPECT_EQ(keys(), "0=1 10=0.2 20=0.4 30=0.6 ");
    EXPECT_NE(last->leftKeyframe(), opacity->keyframeAtTime(RationalTime(30)));

    // Next only: its left keyframe goes; the shared right one stays.
    first->removeRangesKeyframes(opacity, nullptr, std::shared_ptr<ParameterRange>(middle->clone()));
    EXPECT_EQ(keys(), "0=1 20=0.4 30=0.6 ");
    EXPECT_NE(first->rightKeyframe(), opacity->keyframeAtTime(RationalTime(20)));
}

// The flag compares values and does not merely remember that something happened: 0.8 to 0.5 clears
// it, and back to 0.8 sets it again.
TEST_F(ParameterRangeTest, UneditedFlagInsideAndOutsideUpdateCommands) {
    auto r = range(10, 0.2, 20, 0.8);
    add(*r);
    EXPECT_TRUE(r->hasOriginalState());
    opacity->changeKeyFrame(RationalTime(20), 0.5);
    EXPECT_FALSE(r->hasOriginalState());
    opacity->changeKeyFrame(RationalTime(20), 0.8);
    EXPECT_TRUE(r->hasOriginalState());
    {
        // The mode lasts as long as this object, so the braces end it before the checks. A change
        // made meanwhile becomes the range's new reference value instead of counting as an edit.
        VtMediaLib::ExecutingUpdateCommandsMode updating;
        opacity->changeKeyFrame(RationalTime(20), 0.5);
    }
    EXPECT_TRUE(r->hasOriginalState());
    // 0.5 is now the range's own value: going back to 0.8 is an edit.
    opacity->changeKeyFrame(RationalTime(20), 0.8);
    EXPECT_FALSE(r->hasOriginalState());
}

// A range may own an interpolator keyframe at its left time. When the left value keyframe moves
// from 10 to 5, that one has to follow, or the easing would begin at another time than the range.
TEST_F(ParameterRangeTest, MovingTheLeftKeyframeNotifiesAndTakesTheInterpolatorKeyframeAlong) {
    auto interpolaters = opacity->paramInterpolater();
    auto eased = std::make_shared<KeyFrame<ParameterRange::InterpolaterPtr>>(
        opacity->projectMutex(), RationalTime(10),
        VtMediaLib::EaseInOutDoubleExponentialSigmoidInterpolater<double>::getInstance(), RationalTime(0));
    auto r = range(10, 0.2, 20, 0.8);
    // The same keyframe object goes to the range and to the adding call, so both speak of one
    // easing.
    r->setInterpolater(std::make_shared<InterpolaterRange>(interpolaters, eased));
    r->addRangesKeyframes(opacity, interpolaters, eased);
    // The parameter's own interpolator keyframe went to -1 to make room.
    ASSERT_EQ(interpolaters->numKeyFrames(), 2);
    EXPECT_TRUE(interpolaters->hasKeyFrameAtTime(RationalTime(-1)));

    CountingObserver observer;
    r->attach(&observer);
    opacity->moveKeyFrame(RationalTime(10), RationalTime(5));
    EXPECT_EQ(observer.calls, 1);
    EXPECT_EQ(r->leftTime(), RationalTime(5));
    EXPECT_TRUE(interpolaters->hasKeyFrameAtTime(RationalTime(5)));
    EXPECT_FALSE(interpolaters->hasKeyFrameAtTime(RationalTime(10)));
    {
        // Holds notifications back until the end of the block: a move and a value change inside it
        // reach the observer as one call, taking the count from 1 to 2.
        VtMediaLib::NotifyDelay delay;
        opacity->moveKeyFrame(RationalTime(5), RationalTime(6));
        opacity->changeKeyFrame(RationalTime(6), 0.3);
        EXPECT_EQ(observer.calls, 1);
    }
    EXPECT_EQ(observer.calls, 2);
    // A change that leaves the range as it was tells nobody.
    opacity->addKeyFrame(RationalTime(80), 0.1, RationalTime(0));
    EXPECT_EQ(observer.calls, 2);
    // The observer is declared after the range and so is destroyed first; without this the range
    // would be left with a pointer to a dead object.
    r->detach(&observer);
}

// The text is searched for parts instead of compared whole, because the ids in it are not fixed.
// Times are written as fractions, 30 as "30/1".
TEST_F(ParameterRangeTest, WritesOwnerParameterAndTimes) {
    opacity->addKeyFrame(RationalTime(30), 0.3, RationalTime(0));
    opacity->addKeyFrame(RationalTime(45), 0.4, RationalTime(0));
    auto r = ParameterRange::create(ParametricHolder(std::shared_ptr<VtMediaLib::Media const>(clip)), opacity,
                                    RationalTime(30), RationalTime(45), OrigToModified());
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    r->toXML(options, 0, "");
    const std::string text = out.str();
    EXPECT_NE(text.find("<ParameterRange id=\""), std::string::npos) << text;
    EXPECT_NE(text.find("parameter=\"opacity\" left=\"30/1\" right=\"45/1\""), std::string::npos) << text;
    // The clip's id is asked from the same options object that wrote the text, so that both refer
    // to one numbering.
    EXPECT_NE(text.find("parametric=\"" + std::to_string(clip->xmlIdent(options)) + "\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("/>"), std::string::npos) << text;
    EXPECT_EQ(r->parametricTimeRange().start(), 0); // the clip shows its file from tick 30
    // The range from 30 to 45 is 15 long, and this length is the same in clip time.
    EXPECT_EQ(r->parametricTimeRange().duration(), 15);
}

// A plain clone shares the keyframes and remembers that the value at 20 was edited. A clone made
// for a given clip takes the current values as its starting point and therefore counts as
// unedited. The modifier is copied, so changing the state of one does not reach the other.
TEST_F(ParameterRangeTest, ClonesKeepKeyframesAndCloneTheModifier) {
    auto r = range(10, 0.2, 20, 0.8);
    add(*r);
    opacity->changeKeyFrame(RationalTime(20), 0.5);
    auto copy = r->clone();
    EXPECT_EQ(copy->leftKeyframe(), r->leftKeyframe());
    EXPECT_FALSE(copy->hasOriginalState());
    EXPECT_NE(&copy->modifier(), &r->modifier());
    auto moved = r->clone(std::shared_ptr<VtMediaLib::Parametric const>(clip));
    EXPECT_TRUE(moved->hasOriginalState());
    EXPECT_EQ(moved->parametric(), static_cast<VtMediaLib::Parametric const*>(clip.get()));
}

// The first scale parameter gets the easing interpolator, while the opacity and the second scale
// parameter get the linear one. The casts are needed because the clip hands out its scale
// parameters as const.
TEST_F(ParameterRangeTest, EnforcerChoosesByName) {
    auto scale = std::const_pointer_cast<InterpolatingParam<double>>(clip->scale()->at(0));
    InterpolaterEnforcer::enforceFirstInterpolater(scale);
    EXPECT_EQ(scale->interpolaterParam()->valueAtTime(RationalTime(0)),
              VtMediaLib::EaseInOutDoubleExponentialSigmoidInterpolater<double>::getInstance());

    // Empties the interpolator at time 0, so the linear one found afterwards must have been put
    // there by the enforcer.
    opacity->paramInterpolater()->changeKeyFrame(RationalTime(0), ParameterRange::InterpolaterPtr());
    InterpolaterEnforcer::enforceFirstInterpolater(opacity);
    EXPECT_EQ(opacity->interpolaterParam()->valueAtTime(RationalTime(0)),
              VtMediaLib::LinearInterpolater<double>::getInstance());

    auto two = std::const_pointer_cast<InterpolatingParam<double>>(clip->scale()->at(1));
    // A further interpolator keyframe, at 10, must not keep the one at time 0 from being set.
    two->paramInterpolater()->addKeyFrame(RationalTime(10), ParameterRange::InterpolaterPtr(),
                                          RationalTime(0));
    InterpolaterEnforcer::enforceFirstInterpolater(two);
    EXPECT_EQ(two->interpolaterParam()->valueAtTime(RationalTime(0)),
              VtMediaLib::LinearInterpolater<double>::getInstance());

    // This parameter bears a scale name but is not an interpolating one, so the enforcer has to
    // leave it alone, its single keyframe included.
    auto plain =
        std::make_shared<VtMediaLib::LeftParameter<double>>(opacity->projectMutex(), "scale0", nullptr);
    plain->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    InterpolaterEnforcer::enforceFirstInterpolater(plain);
    EXPECT_EQ(plain->numKeyFrames(), 1);
}

} // namespace

namespace {

// The keyframe at 50 has a lead-in of 20, so the range starts at 30. It has no left keyframe, and
// its left value is whatever the parameter gives at 30.
TEST_F(ParameterRangeTest, OneKeyframeRangeIsTheLeadInOfItsKeyframe) {
    opacity->addKeyFrame(RationalTime(50), 0.4, RationalTime(20));
    auto owner = std::shared_ptr<VtMediaLib::Parametric const>(clip);
    auto r = OneKeyframeParameterRange::create(owner, opacity, RationalTime(30), RationalTime(50),
                                               OrigToModified());
    // Start and length: 30 and 20, not 30 and 50.
    EXPECT_EQ(r->timeRange(), VtMediaLib::Range<RationalTime>(30, 20));
    EXPECT_EQ(r->rightValue(), 0.4);
    EXPECT_EQ(r->leftValue(), opacity->valueAtTime(RationalTime(30)));
    EXPECT_TRUE(r->hasOriginalState());
    EXPECT_EQ(r->parametricTimeRange(), VtMediaLib::Range<long long>(0, 20));
    EXPECT_EQ(r->leftKeyframe(), nullptr);
    // Unlike the two-keyframe range, this one cannot be cloned for a given owner; callers must
    // expect null.
    EXPECT_EQ(r->clone(owner), nullptr);
    opacity->changeKeyFrame(RationalTime(50), 0.9);
    // The edit is seen through a clone, so the clone must carry the original reference value and
    // not take 0.9 as its own.
    EXPECT_FALSE(r->clone()->hasOriginalState());

    try {
        // From 40 to 50 is 10, but the lead-in is 20, so the range is refused when it is made.
        OneKeyframeParameterRange::create(owner, opacity, RationalTime(40), RationalTime(50),
                                          OrigToModified());
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "specifying a time range that doesn't match lead in length");
    }
    opacity->removeKeyFrame(RationalTime(50));
    // With its keyframe gone the range answers false here without throwing, but asking for the
    // left value throws, since that is read from the parameter.
    EXPECT_FALSE(r->areKeyframesOnParameter());
    try {
        r->leftValue();
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(),
                     "OneKeyframeParameterRange has no left value if keyframes aren't one the parameter");
    }
}

} // namespace
