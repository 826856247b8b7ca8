// Interpolating parameters of every blended value type: the interpolator-choice
// parameter they own, blending and stepping between keyframes, per-keyframe
// overrides, their time conversions and the full and compressed
// "InterpolatingParam" elements.
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/ConstParameterDispatcher.h"
#include "medialib/parameters/ParameterDispatcher.h"
#include "parameters/ParameterTestSupport.h"
#include "parameters/instances/ValueSamples.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>

using namespace VtMediaLib;
using namespace VtMediaLibTest;

namespace {

// Shorthand for a rational time: rt(31, 2) is 15.5 ticks, and a single argument means whole ticks.
RationalTime rt(long long n, long long d = 1) {
    return RationalTime(n, d);
}

// Records which receive operation a parameter chose, by the parameter's type.
template <class Base, template <class> class Ptr> class RecordingDispatcher : public Base {
public:
    // A count, not a flag, so that a parameter dispatching itself twice is noticed.
    int calls = 0;
    // Points to a typeid object, which lives until the program ends, so no copy is needed. It
    // stays null until something is received and must not be dereferenced before then.
    std::type_info const* received = nullptr;
    // Holds only an address for comparison and doesn't keep the parameter alive.
    void const* object = nullptr;

// Generates one overload per parameter type, each noting its own type. `override` makes the
// compiler reject an entry for which the dispatcher base has no matching receive function.
#define VT_RECEIVE(...)                                                                                      \
    void receive(Ptr<__VA_ARGS__> p) override {                                                              \
        ++calls;                                                                                             \
        received = &typeid(__VA_ARGS__);                                                                     \
        object = p.get();                                                                                    \
    }
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<AudioPosition>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<Color>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<Point>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<Rect<float>>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<double>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<float>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<int>>>)
    VT_RECEIVE(Parameter<std::shared_ptr<Interpolater<TransformMatrix>>>)
    VT_RECEIVE(Parameter<AudioPosition>)
    VT_RECEIVE(Parameter<Color>)
    VT_RECEIVE(Parameter<Point>)
    VT_RECEIVE(Parameter<Rect<float>>)
    VT_RECEIVE(Parameter<TransformMatrix>)
    VT_RECEIVE(Parameter<double>)
    VT_RECEIVE(Parameter<float>)
    VT_RECEIVE(Parameter<int>)
    VT_RECEIVE(Parameter<std::shared_ptr<IMFile>>)
    VT_RECEIVE(Parameter<std::string>)
    VT_RECEIVE(Parameter<std::list<Rect<float>>>)
    VT_RECEIVE(Parameter<CaptionData>)
#undef VT_RECEIVE
};

// The recorder takes its pointer type as a one-argument template. These two aliases let the same
// recorder implement the mutable and the const dispatcher interface, whose receive functions
// differ in the constness of the pointee.
template <class P> using SharedPtr = std::shared_ptr<P>;
template <class P> using SharedConstPtr = std::shared_ptr<const P>;

template <class T> class InterpolatingParamInstancesTest : public ::testing::Test {
protected:
    using S = ValueSamples<T>;
    using Param = InterpolatingParam<T>;
    using Choice = std::shared_ptr<Interpolater<T>>;

    // Declared before the parameter that is constructed from it. Test bodies reach both through
    // `this->` because the fixture is a template and its members are dependent names.
    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<Param> param = std::make_shared<Param>(owner, "position", nullptr);

    // getInstance hands out a shared instance per value type, so tests can compare interpolaters
    // by pointer.
    Choice linear() const { return LinearInterpolater<T>::getInstance(); }
    Choice step() const { return LeftInterpolater<T>::getInstance(); }
};

TYPED_TEST_SUITE(InterpolatingParamInstancesTest, BlendedTypes, ValueTypeNames);

TYPED_TEST(InterpolatingParamInstancesTest, NewParameterBlendsLinearlyFromTimeZero) {
    auto& p = *this->param;
    EXPECT_EQ("position", p.ident());
    EXPECT_EQ(0, p.numKeyFrames());
    auto const choice = p.paramInterpolater();
    EXPECT_EQ("interpolater", choice->ident());
    // The choice is itself a keyframed parameter. Its single keyframe at time 0 also covers times
    // before and after it, so -3 and 1000 both yield the linear interpolater.
    ASSERT_EQ(1, choice->numKeyFrames());
    auto const first = choice->keyframeAtTime(rt(0));
    EXPECT_EQ(rt(0), first->leadInLength());
    EXPECT_EQ(this->linear(), first->value());
    EXPECT_EQ(this->linear(), p.interpolaterAtTime(rt(-3)));
    EXPECT_EQ(this->linear(), p.interpolaterAtTime(rt(1000)));
    EXPECT_EQ(choice, p.interpolaterParam());

    // The choice is the parameter's only child. The direct accessors, the child list and the
    // lookup by name must lead to the same object, or an edit made through one would be missed by
    // the others.
    EXPECT_EQ(1, p.numParameters());
    auto const list = p.parameterVector();
    ASSERT_EQ(1u, list->size());
    EXPECT_EQ(choice, list->front());
    EXPECT_EQ(choice, p.paramWithName("interpolater"));
}

TYPED_TEST(InterpolatingParamInstancesTest, BlendsBetweenKeyframesAndSnapsWithinAnOwnerTick) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(rt(10), S::first(), rt(0));
    p.addKeyFrame(rt(20), S::second(), rt(0));
    // Outside the keyframes the nearest value is held; the midpoint 15 must equal the sample
    // type's half-way value.
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(rt(5))));
    EXPECT_TRUE(sameValue(S::half(), p.valueAtTime(rt(15))));
    EXPECT_TRUE(sameValue(S::second(), p.valueAtTime(rt(25))));

    // An owner whose ticks are twice as fine sees the keyframe's value within
    // half a parameter tick of it.
    FixedScalable scalable{SafeRational(2)};
    p.setScalable(&scalable);
    // 98/5 is 19.6, and 0.4 parameter ticks before the keyframe times 2 is 0.8 owner ticks, less
    // than one, so the value snaps. 39/2 is 19.5, which is exactly one owner tick away and still
    // blends: the limit is strict.
    EXPECT_TRUE(sameValue(S::second(), p.valueAtTime(rt(98, 5))));
    EXPECT_FALSE(sameValue(S::second(), p.valueAtTime(rt(39, 2))));
    // The scalable is a local while the parameter belongs to the fixture and outlives it, so the
    // pointer is cleared before the local goes away.
    p.setScalable(nullptr);
}

TYPED_TEST(InterpolatingParamInstancesTest, ChoiceKeyframeSwitchesInsideAStretch) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(rt(10), S::first(), rt(0));
    p.addKeyFrame(rt(20), S::second(), rt(0));
    // The choice is looked up at the queried time, not once per stretch. At 15 the linear choice
    // still applies and gives the half-way value; at 17 the step choice gives the value of the
    // keyframe at 10.
    p.paramInterpolater()->addKeyFrame(rt(16), this->step(), rt(0));
    EXPECT_TRUE(sameValue(S::half(), p.valueAtTime(rt(15))));
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(rt(17))));
    // The choice steps and does not blend: the new one starts exactly at its keyframe at 16, and
    // 31/2, half a tick earlier, still has the old one.
    EXPECT_EQ(this->step(), p.interpolaterAtTime(rt(16)));
    EXPECT_EQ(this->linear(), p.interpolaterAtTime(rt(31, 2)));
}

TYPED_TEST(InterpolatingParamInstancesTest, KeyframeOverrideWinsAndIsSilent) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(rt(10), S::first(), rt(0));
    p.addKeyFrame(rt(20), S::second(), rt(0));
    CountingObserver observer;
    p.attachWithoutNotifyDelay(&observer);

    // The override sits on the keyframe that ends the stretch, so the one at 20 governs the time
    // from 10 to 20. At 12 the step rule therefore returns the value from 10.
    p.setKeyFrameInterpolater(rt(20), this->step());
    EXPECT_TRUE(sameValue(S::first(), p.valueAtTime(rt(12))));
    // The override is stored in the keyframe, so the choice parameter gains no keyframe.
    EXPECT_EQ(1, p.paramInterpolater()->numKeyFrames());
    EXPECT_EQ(0, observer.count);

    // An override needs a keyframe at exactly the given time; otherwise the call throws and the
    // message names that time as a fraction.
    try {
        p.setKeyFrameInterpolater(rt(7), this->linear());
        FAIL() << "no keyframe at 7";
    } catch (KeyFrameException const& e) {
        EXPECT_EQ(std::string("Invalid KeyFrame operation at time 7/1"), e.what());
    }
    // Null takes the override away, and the stretch follows the choice parameter again.
    p.setKeyFrameInterpolater(rt(20), nullptr);
    EXPECT_TRUE(sameValue(S::half(), p.valueAtTime(rt(15))));
    EXPECT_EQ(0, observer.count);
    // The observer is a local and the parameter outlives it, so it must be detached before the
    // test returns.
    p.detach(&observer);
}

TYPED_TEST(InterpolatingParamInstancesTest, CompressedElement) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    // A single value keyframe at time 0 with one choice keyframe at 0 is what the short form can
    // hold: one interpolater code and one value, with no times.
    p.addKeyFrame(rt(0), S::third(), rt(0));
    ASSERT_TRUE(p.isXMLCompressable());
    EXPECT_EQ("  <InterpolatingParam id=\"1\" interp=\"linr\" value=\"" + S::thirdText() +
                  "\"  name=\"position\"/>\n",
              xmlOf(p, 2, "name=\"position\""));

    // A step choice at 0 is written as its code.
    p.paramInterpolater()->changeKeyFrame(rt(0), this->step());
    EXPECT_EQ("<InterpolatingParam id=\"1\" interp=\"left\" value=\"" + S::thirdText() + "\"  />\n",
              xmlOf(p));
}

TYPED_TEST(InterpolatingParamInstancesTest, WhenTheElementIsNotCompressed) {
    using S = typename TestFixture::S;
    // Builds a fresh parameter per case, so that one condition varies at a time: the time of the
    // first value, a second value, or a second choice.
    auto const build = [this](long long valueTime, bool secondValue, bool secondChoice) {
        auto p = std::make_shared<InterpolatingParam<TypeParam>>(this->owner, "x", nullptr);
        p->addKeyFrame(rt(valueTime), S::first(), rt(0));
        if (secondValue)
            p->addKeyFrame(rt(valueTime + 10), S::second(), rt(0));
        if (secondChoice)
            p->paramInterpolater()->addKeyFrame(rt(4), this->step(), rt(0));
        return p->isXMLCompressable();
    };
    EXPECT_TRUE(build(0, false, false));
    // The short form has no time attribute, so a lone value at 5 would lose its position.
    EXPECT_FALSE(build(5, false, false));
    EXPECT_FALSE(build(0, true, false));
    EXPECT_FALSE(build(0, false, true));
    // A parameter without value keyframes has no value to put in the short form, so it is written
    // in full.
    EXPECT_FALSE(this->param->isXMLCompressable());
}

TYPED_TEST(InterpolatingParamInstancesTest, FullElement) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    // The choice is written even when there are no value keyframes. Ids follow writing order: the
    // outer element is 1, the choice 2 and its keyframe 3, so the value keyframes added later
    // start at 4.
    const std::string choice = " <Parameters>\n"
                               "  <Parameter id=\"2\"  name=\"interpolater\">\n"
                               "   <Keyframes>\n"
                               "   <Keyframe id=\"3\"  time=\"0/1\" value=\"linr\" leadInLength=\"0/1\" />\n"
                               "   </Keyframes>\n"
                               "  </Parameter>\n"
                               " </Parameters>\n";
    EXPECT_EQ("<InterpolatingParam id=\"1\"  name=\"position\">\n" + choice + "</InterpolatingParam>\n",
              xmlOf(p, 0, "name=\"position\""));

    p.addKeyFrame(rt(0), S::first(), rt(0));
    p.addKeyFrame(rt(30), S::second(), rt(15, 2));
    // Only the keyframe with an override gets an `interpolater` attribute; the one at 0 must be
    // written without it.
    p.setKeyFrameInterpolater(rt(30), this->step());
    EXPECT_EQ("<InterpolatingParam id=\"1\"  name=\"position\">\n" + choice +
                  " <Keyframes>\n"
                  " <Keyframe id=\"4\"  time=\"0/1\" value=\"" +
                  S::firstText() +
                  "\" leadInLength=\"0/1\" />\n"
                  " <Keyframe id=\"5\"  time=\"30/1\" value=\"" +
                  S::secondText() +
                  "\" leadInLength=\"15/2\" interpolater=\"left\" />\n"
                  " </Keyframes>\n"
                  "</InterpolatingParam>\n",
              xmlOf(p, 0, "name=\"position\""));
}

TYPED_TEST(InterpolatingParamInstancesTest, ClonesOwnTheirChoiceAndShareInterpolaters) {
    using S = typename TestFixture::S;
    auto& p = *this->param;
    p.addKeyFrame(rt(0), S::first(), rt(0));
    p.addKeyFrame(rt(10), S::second(), rt(0));
    p.setKeyFrameInterpolater(rt(10), this->step());

    std::shared_ptr<InterpolatingParam<TypeParam>> copy(p.clone());
    // The choice parameter is duplicated, but the interpolaters it refers to are the same shared
    // instances. The same goes for the override: a new keyframe object with the same interpolater
    // pointer.
    EXPECT_NE(p.paramInterpolater(), copy->paramInterpolater());
    EXPECT_EQ(this->linear(), copy->paramInterpolater()->valueAtTime(rt(0)));
    EXPECT_EQ(this->step(), copy->keyframeAtTime(rt(10))->interpolater());
    EXPECT_NE(p.keyframeAtTime(rt(10)).get(), copy->keyframeAtTime(rt(10)).get());

    // A second choice keyframe in the clone must leave the source's count at 1, or editing the
    // clone would change how the source blends.
    copy->paramInterpolater()->addKeyFrame(rt(5), this->step(), rt(0));
    EXPECT_EQ(1, p.paramInterpolater()->numKeyFrames());
}

TYPED_TEST(InterpolatingParamInstancesTest, TimeConversionsAreIdentities) {
    auto& p = *this->param;
    const SafeRational t(7, 2);
    // An interpolating parameter is also the owner of its choice, and both run on the same time.
    // 7/2 passes through unchanged in either direction, the clipping variant included, and the
    // null parameter argument has no effect.
    EXPECT_EQ(rt(7, 2), p.toParameterTime(nullptr, t));
    EXPECT_EQ(t, p.fromParameterTime(nullptr, rt(7, 2)));
    EXPECT_EQ(t, p.fromGlobalToParametricTime(t));
    EXPECT_EQ(t, p.clippingFromGlobalToParametricTime(t));
    EXPECT_EQ(SafeRational(1), p.rationalScalar());
}

TYPED_TEST(InterpolatingParamInstancesTest, DispatchAndThreadSafetySwitch) {
    auto& p = *this->param;
    RecordingDispatcher<ParameterDispatcher, SharedPtr> dispatcher;
    p.receiveDispatcher(&dispatcher);
    EXPECT_EQ(1, dispatcher.calls);
    // Dispatch is by the general parameter type of the value, not by the interpolating class.
    EXPECT_EQ(typeid(Parameter<TypeParam>), *dispatcher.received);
    // Both sides are reduced to the address of the same base subobject. With several base classes
    // the address of the whole object may differ from that of a base, so casting &p straight to
    // void would not be a sound comparison.
    EXPECT_EQ(static_cast<void const*>(static_cast<Parameter<TypeParam>*>(&p)), dispatcher.object);

    RecordingDispatcher<ConstParameterDispatcher, SharedConstPtr> constDispatcher;
    // The choice parameter dispatches by its own value type, an interpolater pointer, and here
    // goes through the const dispatcher.
    p.paramInterpolater()->receiveDispatcher(&constDispatcher);
    EXPECT_EQ(1, constDispatcher.calls);
    EXPECT_EQ(typeid(Parameter<std::shared_ptr<Interpolater<TypeParam>>>), *constDispatcher.received);

    auto other = std::make_shared<TestLockOwner>();
    // The switch must reach the choice and the name attribute too; a part left on the old owner
    // would be guarded by a different lock from the rest.
    p.switchThreadsafe(other);
    EXPECT_EQ(other, p.projectMutex().lock());
    EXPECT_EQ(other, p.paramInterpolater()->projectMutex().lock());
    EXPECT_EQ(other, p.identAttribute()->projectMutex().lock());
}

} // namespace
