/*
 * Exercises a keyframed value that carries a second parameter, whose own keyframes hold
 * interpolators. A value between two keyframes is shaped by the later keyframe's own interpolator
 * if it has one, and otherwise by that inner parameter. The inner parameter and the name attribute
 * may be asked for before or after a copy is made, so many tests vary that order and check that
 * copies stay independent. Other tests cover the two XML forms, the move to another lock owner,
 * simultaneous requests from several threads, and dispatch by value type.
 */
#include "medialib/parameters/InterpolatingParam.h"

#include "ParameterTestSupport.h"
#include "medialib/datatypes/Point.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/ConstParameterDispatcher.h"
#include "medialib/parameters/EaseInOutSinusoidalInterpolater.h"
#include "medialib/parameters/LeadInInterpolater.h"
#include "medialib/parameters/ParameterDispatcher.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::xmlOf;

class InterpolatingParamTest : public ::testing::Test {
protected:
    // Declared before the parameter because members are initialised in declaration order and the
    // parameter's initialiser uses the owner. The framework builds a new fixture for each test, so
    // no keyframes carry over.
    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<InterpolatingParam<double>> volume =
        std::make_shared<InterpolatingParam<double>>(owner, "volume", nullptr);
};

TEST_F(InterpolatingParamTest, StartsWithALinearInterpolaterParameterAndNoKeyframe) {
    EXPECT_EQ(0, volume->numKeyFrames());
    auto interpolaters = volume->paramInterpolater();
    EXPECT_EQ("interpolater", interpolaters->ident());
    // Fatal, because the lines below dereference the keyframe at time 0.
    ASSERT_EQ(1, interpolaters->numKeyFrames());
    auto first = interpolaters->keyframeAtTime(RationalTime(0));
    EXPECT_EQ(RationalTime(0), first->leadInLength());
    EXPECT_EQ(LinearInterpolater<double>::getInstance(), first->value());

    auto points = std::make_shared<InterpolatingParam<Point>>(owner, "position", nullptr);
    // Times before, at and after the single keyframe all give its interpolator, so a lookup needs
    // no keyframe on both sides.
    for (long long t : {-10LL, 0LL, 500LL})
        EXPECT_EQ(LinearInterpolater<Point>::getInstance(), points->interpolaterAtTime(RationalTime(t)));
}

TEST_F(InterpolatingParamTest, FullXmlForm) {
    // Two value keyframes rule out the compressed form, so the nested parameter and the keyframes
    // are written out.
    volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    volume->addKeyFrame(RationalTime(30), 0.5, RationalTime(0));
    volume->setKeyFrameInterpolater(RationalTime(0), LeftInterpolater<double>::getInstance());
    volume->setKeyFrameInterpolater(RationalTime(30), LinearInterpolater<double>::getInstance());
    // The whole text is compared, blanks included. The ids rise in the order of writing: the
    // parameter, its interpolator parameter, that one's keyframe, then the value keyframes. The
    // inner keyframe has no interpolator of its own and so carries no such attribute, while the
    // outer two name theirs.
    EXPECT_EQ(
        "  <InterpolatingParam id=\"1\"  name=\"volume\">\n"
        "   <Parameters>\n"
        "    <Parameter id=\"2\"  name=\"interpolater\">\n"
        "     <Keyframes>\n"
        "     <Keyframe id=\"3\"  time=\"0/1\" value=\"linr\" leadInLength=\"0/1\" />\n"
        "     </Keyframes>\n"
        "    </Parameter>\n"
        "   </Parameters>\n"
        "   <Keyframes>\n"
        "   <Keyframe id=\"4\"  time=\"0/1\" value=\"1\" leadInLength=\"0/1\" interpolater=\"left\" />\n"
        "   <Keyframe id=\"5\"  time=\"30/1\" value=\"0.5\" leadInLength=\"0/1\" interpolater=\"linr\" />\n"
        "   </Keyframes>\n"
        "  </InterpolatingParam>\n",
        xmlOf(*volume, 2, "name=\"volume\""));
}

TEST_F(InterpolatingParamTest, CompressedXmlForm) {
    // A lead-in of 3 and, below, a step interpolator are set only to show that neither reaches the
    // text. The "linr" that is written comes from the interpolator parameter, not from the
    // keyframe's own "left".
    volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(3));
    volume->setKeyFrameInterpolater(RationalTime(0), LeftInterpolater<double>::getInstance());
    EXPECT_TRUE(volume->isXMLCompressable());
    // Lead-in and own interpolator of the single keyframe are dropped.
    EXPECT_EQ("  <InterpolatingParam id=\"1\" interp=\"linr\" value=\"1\"  name=\"volume\"/>\n",
              xmlOf(*volume, 2, "name=\"volume\""));
}

TEST_F(InterpolatingParamTest, WhenTheCompressedFormApplies) {
    EXPECT_FALSE(volume->isXMLCompressable());
    const std::string empty = xmlOf(*volume);
    EXPECT_NE(std::string::npos, empty.find("<Parameters>"));
    // The search starts behind the closing tag because the nested interpolator parameter writes a
    // keyframe list of its own, which would otherwise be found.
    EXPECT_EQ(std::string::npos, empty.find("<Keyframes>", empty.find("</Parameters>")));

    // A single keyframe is not enough: it has to be at time 0, since the short form has no place
    // for a time.
    auto late = std::make_shared<InterpolatingParam<double>>(owner, "late", nullptr);
    late->addKeyFrame(RationalTime(30), 1.0, RationalTime(0));
    EXPECT_FALSE(late->isXMLCompressable());

    volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    // With its one value keyframe at time 0 this parameter could be compressed. The second
    // keyframe in the interpolator parameter alone prevents it, because the short form names just
    // one interpolator.
    volume->paramInterpolater()->addKeyFrame(RationalTime(10), LeftInterpolater<double>::getInstance(),
                                             RationalTime(0));
    EXPECT_FALSE(volume->isXMLCompressable());
}

TEST_F(InterpolatingParamTest, TheLaterKeyframesOwnInterpolaterShapesTheStretch) {
    volume->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    volume->addKeyFrame(RationalTime(10), 10.0, RationalTime(0));
    EXPECT_DOUBLE_EQ(5.0, volume->valueAtTime(RationalTime(5)));

    // The interpolator is set on the keyframe at 10 and governs the time before it. Halfway, the
    // value drops from the blended 5 to the held 0.
    volume->setKeyFrameInterpolater(RationalTime(10), LeftInterpolater<double>::getInstance());
    EXPECT_EQ(0.0, volume->valueAtTime(RationalTime(5)));
    // The interpolator parameter is not touched.
    EXPECT_EQ(LinearInterpolater<double>::getInstance(), volume->interpolaterAtTime(RationalTime(5)));

    // Null takes the keyframe's own interpolator away again, and the linear one of the
    // interpolator parameter is back in charge.
    volume->setKeyFrameInterpolater(RationalTime(10), nullptr);
    EXPECT_DOUBLE_EQ(5.0, volume->valueAtTime(RationalTime(5)));

    // Without an own interpolator the interpolator parameter decides.
    volume->paramInterpolater()->changeKeyFrame(RationalTime(0), LeftInterpolater<double>::getInstance());
    EXPECT_EQ(0.0, volume->valueAtTime(RationalTime(5)));
}

TEST_F(InterpolatingParamTest, LeadInInterpolationThroughTheParameter) {
    volume->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    // The lead-in length belongs to the keyframe, while the lead-in interpolator set next is what
    // makes use of it. The blend starts at 30 - 10 = 20, so 15 still gives 0 and 25 is halfway, at
    // 5.
    volume->addKeyFrame(RationalTime(30), 10.0, RationalTime(10));
    volume->setKeyFrameInterpolater(RationalTime(30), std::make_shared<LeadInInterpolater<double>>(
                                                          LinearInterpolater<double>::getInstance()));
    EXPECT_EQ(0.0, volume->valueAtTime(RationalTime(15)));
    EXPECT_DOUBLE_EQ(5.0, volume->valueAtTime(RationalTime(25)));
}

TEST_F(InterpolatingParamTest, SetKeyFrameInterpolaterNeedsAKeyframe) {
    volume->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    volume->addKeyFrame(RationalTime(10), 1.0, RationalTime(0));
    try {
        // A value can be computed at 5, between the two keyframes, but no keyframe stands there to
        // hold an interpolator. The exception carries the time that was asked for.
        volume->setKeyFrameInterpolater(RationalTime(5), LinearInterpolater<double>::getInstance());
        FAIL();
    } catch (KeyFrameException const& e) {
        EXPECT_EQ(RationalTime(5), e.time());
    }
}

TEST_F(InterpolatingParamTest, MovingOneKeyframeKeepsItsOwnInterpolater) {
    volume->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    volume->setKeyFrameInterpolater(RationalTime(0), LeftInterpolater<double>::getInstance());
    // The interpolator is looked up at the new time, so it has to travel with the keyframe and not
    // stay tied to time 0.
    volume->moveKeyFrame(RationalTime(0), RationalTime(4));
    EXPECT_EQ(LeftInterpolater<double>::getInstance(),
              volume->keyframeAtTime(RationalTime(4))->interpolater());
}

TEST_F(InterpolatingParamTest, CloneOwnsItsOwnInterpolaterParameter) {
    volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    std::shared_ptr<InterpolatingParam<double>> copy(volume->clone());
    EXPECT_NE(volume->paramInterpolater(), copy->paramInterpolater());
    // Both kinds of keyframe are added to the copy only. The source's counts, read afterwards,
    // must still be one each.
    copy->paramInterpolater()->addKeyFrame(RationalTime(5), LeftInterpolater<double>::getInstance(),
                                           RationalTime(0));
    copy->addKeyFrame(RationalTime(7), 2.0, RationalTime(0));
    EXPECT_EQ(1, volume->paramInterpolater()->numKeyFrames());
    EXPECT_EQ(1, volume->numKeyFrames());
}

// A copy made before either side's interpolator parameter was asked for: a change of one side's
// interpolators, made afterwards, stays with that side.
TEST_F(InterpolatingParamTest, CopyBeforeTheInterpolatersAreAskedForKeepsItsOwn) {
    volume->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    volume->addKeyFrame(RationalTime(10), 1.0, RationalTime(0));
    // Nothing above this line may ask for the interpolator parameter, or the case under test is
    // lost. One copy is changed later and the other left alone, so that a leak from either changed
    // side would show in the second copy.
    std::shared_ptr<InterpolatingParam<double>> copy(volume->clone());
    std::shared_ptr<InterpolatingParam<double>> secondCopy(volume->clone());

    volume->paramInterpolater()->changeKeyFrame(RationalTime(0), LeftInterpolater<double>::getInstance());
    copy->paramInterpolater()->changeKeyFrame(RationalTime(0),
                                              EaseInOutSinusoidalInterpolater<double>::getInstance());

    // The step keeps the left value 0 at time 5, while the untouched second copy still blends 0
    // and 1 to 0.5.
    EXPECT_EQ(0.0, volume->valueAtTime(RationalTime(5)));
    EXPECT_EQ(EaseInOutSinusoidalInterpolater<double>::getInstance(),
              copy->interpolaterAtTime(RationalTime(5)));
    EXPECT_EQ(LinearInterpolater<double>::getInstance(), secondCopy->interpolaterAtTime(RationalTime(5)));
    EXPECT_EQ(0.5, secondCopy->valueAtTime(RationalTime(5)));
    EXPECT_EQ(1, secondCopy->paramInterpolater()->numKeyFrames());
    EXPECT_NE(volume->paramInterpolater(), secondCopy->paramInterpolater());
    EXPECT_NE(copy->paramInterpolater(), secondCopy->paramInterpolater());

    // A copy of a side whose interpolators were changed carries the change, in its own parameter.
    std::shared_ptr<InterpolatingParam<double>> copyOfChanged(volume->clone());
    EXPECT_EQ(LeftInterpolater<double>::getInstance(), copyOfChanged->interpolaterAtTime(RationalTime(5)));
    EXPECT_NE(volume->paramInterpolater(), copyOfChanged->paramInterpolater());
}

// Whether or not its interpolator parameter was ever asked for, a parameter evaluates, compares and
// writes the same, and every asker gets the one same interpolator parameter.
TEST_F(InterpolatingParamTest, AskingForTheInterpolatersChangesNothingElse) {
    volume->addKeyFrame(RationalTime(0), 0.25, RationalTime(0));
    std::shared_ptr<InterpolatingParam<double>> const asked(volume->clone());
    // A const view of the same object, so that the const way of asking is used first and the other
    // ways must then find what it returned.
    std::shared_ptr<InterpolatingParam<double> const> const askedConst = asked;
    auto const first = askedConst->paramInterpolater();
    EXPECT_EQ(first, asked->paramInterpolater());
    EXPECT_EQ(first, asked->interpolaterParam());
    // The list of parameters has to lead to the same object too; otherwise a change made through
    // one route would be missed by another.
    EXPECT_EQ(first, asked->parameterVector()->front());

    // This test never asks the fixture's parameter for its interpolator parameter, so it stands
    // for the unasked side in the comparisons with the copy.
    EXPECT_TRUE(volume->isXMLCompressable());
    EXPECT_TRUE(asked->isXMLCompressable());
    EXPECT_TRUE(volume->startsWithInterpolater(LinearInterpolater<double>::getInstance()));
    EXPECT_FALSE(volume->startsWithInterpolater(LeftInterpolater<double>::getInstance()));
    EXPECT_TRUE(asked->startsWithInterpolater(LinearInterpolater<double>::getInstance()));
    EXPECT_EQ(xmlOf(*asked), xmlOf(*volume));

    // The full form, which writes the interpolator parameter, is the same too.
    std::shared_ptr<InterpolatingParam<double>> const never(volume->clone());
    // A second value keyframe in both makes the short form impossible, so the comparison below
    // covers the nested parameter as well. Halfway between 0.25 and 0.75 the linear default gives
    // 0.5.
    for (auto const& parameter : {asked, never})
        parameter->addKeyFrame(RationalTime(30), 0.75, RationalTime(0));
    EXPECT_EQ(0.5, never->valueAtTime(RationalTime(15)));
    EXPECT_FALSE(never->isXMLCompressable());
    EXPECT_EQ(xmlOf(*asked), xmlOf(*never));
    EXPECT_NE(std::string::npos, xmlOf(*never).find("name=\"interpolater\""));
}

// Threads that ask at once for an interpolator parameter not made yet all get the same one.
TEST_F(InterpolatingParamTest, ThreadsAskingAtOnceGetOneInterpolaterParameter) {
    // The threads go through a pointer to const, so simultaneous const calls have to agree on one
    // object.
    std::shared_ptr<InterpolatingParam<double> const> const seen = volume;
    std::vector<std::shared_ptr<InterpolatingParam<double>::InterpolaterParameter const>> got(4);
    std::vector<std::thread> threads;
    // The vector already has its full size, so each thread writes an element of its own and
    // nothing is reallocated. The index is captured by value because the loop goes on changing it
    // while the threads run.
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = seen->paramInterpolater(); });
    // Every thread is joined before the results are read, which makes their writes visible here. A
    // thread left unjoined would also end the program when the vector is destroyed.
    for (auto& thread : threads)
        thread.join();
    for (auto const& each : got)
        EXPECT_EQ(got.front(), each);
    // A later request without const must find the object that the threads were given.
    EXPECT_EQ(got.front(), volume->paramInterpolater());
}

TEST_F(InterpolatingParamTest, OwnerOfItsInterpolaterParameter) {
    EXPECT_EQ(1, volume->numParameters());
    // The scale is 1, and accordingly the conversions below change no number: 7/2 stays 7/2 in
    // both directions. The negative time -3 passes through as well, even in the clipping variant.
    EXPECT_EQ(SafeRational(1), volume->rationalScalar());
    EXPECT_EQ(volume->paramInterpolater(), volume->paramWithName("interpolater"));
    // The lookup by name is case-sensitive and answers null for a name it does not know.
    EXPECT_FALSE(volume->paramWithName("Interpolater"));
    EXPECT_EQ(volume->paramInterpolater(), volume->interpolaterParam());

    auto list = volume->parameterVector();
    ASSERT_EQ(1u, list->size());
    auto const p = list->front();
    EXPECT_EQ(RationalTime(7, 2), volume->toParameterTime(p, SafeRational(7, 2)));
    EXPECT_EQ(SafeRational(7, 2), volume->fromParameterTime(p, RationalTime(7, 2)));
    EXPECT_EQ(SafeRational(-3), volume->fromGlobalToParametricTime(SafeRational(-3)));
    EXPECT_EQ(SafeRational(-3), volume->clippingFromGlobalToParametricTime(SafeRational(-3)));
}

TEST_F(InterpolatingParamTest, DescriptionListsKeyframes) {
    EXPECT_EQ("", volume->description());
    volume->addKeyFrame(RationalTime(3, 2), 1.0, RationalTime(0));
    const std::string text = volume->description();
    // Only the start, a time written as a fraction and followed by a comma, and the closing line
    // break are pinned down. The text between them is left open.
    EXPECT_EQ(0u, text.find("3/2, "));
    EXPECT_EQ('\n', text.back());
}

TEST_F(InterpolatingParamTest, SwitchThreadsafeMovesTheParameterAndItsInterpolaterParameter) {
    auto other = std::make_shared<TestLockOwner>();
    volume->switchThreadsafe(other);
    // The parameter gives out a weak reference to its lock owner, hence the lock() before
    // comparing. The name attribute and the interpolator parameter each answer for themselves, so
    // the switch has to reach both.
    EXPECT_EQ(other, volume->projectMutex().lock());
    EXPECT_EQ(other, volume->identAttribute()->projectMutex().lock());
    EXPECT_EQ(other, volume->paramInterpolater()->projectMutex().lock());

    // A name attribute asked for before the switch moves with it.
    std::shared_ptr<InterpolatingParam<double>> const copy(volume->clone());
    // Besides checking the owner, this asks for the copy's name attribute, so it must stay ahead
    // of the second switch.
    ASSERT_EQ(other, copy->identAttribute()->projectMutex().lock());
    copy->switchThreadsafe(owner);
    EXPECT_EQ(owner, copy->identAttribute()->projectMutex().lock());
    // Moving the copy back must not take the source's name attribute along.
    EXPECT_EQ(other, volume->identAttribute()->projectMutex().lock());
}

// Copies of a parameter, some made before its name attribute was asked for and some after: renaming
// one through its attribute is heard by that attribute's observers and renames that copy alone, and a
// copy of the renamed one carries the new name, each in an attribute of its own.
TEST_F(InterpolatingParamTest, ACopyRenamedThroughItsNameAttributeAloneTakesTheName) {
    volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    // This copy has to be made before the next line asks the source for its name attribute; the
    // two copies after it cover the opposite order.
    std::shared_ptr<InterpolatingParam<double>> const before(volume->clone());
    auto const sourceName = volume->identAttribute();
    std::shared_ptr<InterpolatingParam<double>> const after(volume->clone());
    std::shared_ptr<InterpolatingParam<double>> const renamed(volume->clone());
    for (auto const& copy : {before, after, renamed})
        EXPECT_EQ("volume", copy->ident());

    VtMediaLibTest::CountingObserver heard;
    renamed->identAttribute()->attach(&heard);
    // setValue returns the value it replaces, so the old name is expected here and "gain" in the
    // later call.
    EXPECT_EQ("volume", renamed->identAttribute()->setValue("gain"));
    EXPECT_EQ(1, heard.count);
    EXPECT_EQ("gain", renamed->ident());
    for (auto const& other : {volume, before, after}) {
        EXPECT_EQ("volume", other->ident());
        EXPECT_EQ("volume", other->identAttribute()->value());
        EXPECT_NE(renamed->identAttribute(), other->identAttribute());
    }
    // The source still has the attribute object it had before the renaming, so a holder of that
    // pointer stays connected to it.
    EXPECT_EQ(sourceName, volume->identAttribute());

    std::shared_ptr<InterpolatingParam<double>> const copyOfRenamed(renamed->clone());
    EXPECT_EQ("gain", copyOfRenamed->ident());
    EXPECT_NE(renamed->identAttribute(), copyOfRenamed->identAttribute());
    // Renaming the source of the second copy back must reach the observer again, making the count
    // 2, but leave that copy at "gain".
    EXPECT_EQ("gain", renamed->identAttribute()->setValue("volume"));
    EXPECT_EQ(2, heard.count);
    EXPECT_EQ("gain", copyOfRenamed->ident());
    // The observer is declared after the parameter, so it is destroyed first. Detaching it here
    // keeps the attribute from holding on to an observer that is gone.
    renamed->identAttribute()->detach(&heard);
}

// Threads that ask at once for a name attribute not made yet all get the same one.
TEST_F(InterpolatingParamTest, ThreadsAskingAtOnceGetOneNameAttribute) {
    // A new copy whose name attribute has not been asked for yet, seen through const, so that the
    // threads make the first requests.
    std::shared_ptr<InterpolatingParam<double> const> const seen(volume->clone());
    std::vector<std::shared_ptr<Attribute<std::string> const>> got(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = seen->identAttribute(); });
    for (auto& thread : threads)
        thread.join();
    for (auto const& each : got)
        EXPECT_EQ(got.front(), each);
    // The one attribute they share also has to carry the name taken over from the source.
    EXPECT_EQ("volume", got.front()->value());
}

namespace {

// Notes which object arrived through the overloads of receive. The two overloads the dispatch test
// cares about, for double and for interpolators of double, also set a flag, because the stored
// address alone does not tell which overload was called.
class RecordingDispatcher : public ParameterDispatcher {
public:
    // The address stored is that of the Parameter<X> base, so whoever compares it has to convert
    // to the same base first.
    template <class X> void hit(std::shared_ptr<Parameter<X>> p) { last = p.get(); }

    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<AudioPosition>>>> p) override {
        hit(p);
    }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Color>>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Point>>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<Rect<float>>>>> p) override {
        hit(p);
    }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<double>>>> p) override {
        hit(p);
        interpolaterOfDouble = true;
    }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<float>>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<int>>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<Interpolater<TransformMatrix>>>> p) override {
        hit(p);
    }
    void receive(std::shared_ptr<Parameter<AudioPosition>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<Color>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<Point>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<Rect<float>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<TransformMatrix>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<double>> p) override {
        hit(p);
        doubles = true;
    }
    void receive(std::shared_ptr<Parameter<float>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<int>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::shared_ptr<IMFile>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::string>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<std::list<Rect<float>>>> p) override { hit(p); }
    void receive(std::shared_ptr<Parameter<CaptionData>> p) override { hit(p); }

    // Untyped so that one field serves all the value types. It does not keep the object alive and
    // is meant for comparison only.
    void const* last = nullptr;
    bool doubles = false;
    bool interpolaterOfDouble = false;
};

} // namespace

TEST_F(InterpolatingParamTest, DispatchByValueType) {
    RecordingDispatcher dispatcher;
    volume->receiveDispatcher(&dispatcher);
    EXPECT_TRUE(dispatcher.doubles);
    // The cast comes before the comparison because a base part may lie at another address than the
    // whole object, and a void pointer no longer allows that adjustment.
    EXPECT_EQ(static_cast<Parameter<double>*>(volume.get()), dispatcher.last);

    volume->paramInterpolater()->receiveDispatcher(&dispatcher);
    // The inner parameter's values are shared pointers to interpolators of double, so the call
    // must arrive at that overload and not at the one for plain double.
    EXPECT_TRUE(dispatcher.interpolaterOfDouble);

    // A parameter that no shared pointer owns cannot be dispatched.
    std::unique_ptr<InterpolatingParam<double>> loose(volume->clone());
    // The earlier dispatches left an address here. Clearing it lets the last check show that the
    // exception came before any overload was reached.
    dispatcher.last = nullptr;
    EXPECT_THROW(loose->receiveDispatcher(&dispatcher), std::bad_weak_ptr);
    EXPECT_EQ(nullptr, dispatcher.last);
}
