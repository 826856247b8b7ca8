/*
 * Checks a generator that answers each call with a new captions parameter without keyframes. The
 * tests take parameters from it, fill them with captions and read back values, differences and
 * XML. The clip passed to generate serves as scale source and may be null, which changes the value
 * just before a keyframe. The lock passed along is shared by the clip and the parameters of a
 * test.
 */
#include "medialib/timeline/EmptyCaptionsParameterGenerator.h"

#include "AudioClipTestSupport.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/LeftParameter.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtClipTest;

class EmptyCaptionsParameterGeneratorTest : public testing::Test {
protected:
    // Writes to a fresh stream without options from outside, so the ids start at 1 in each call.
    static std::string xmlOf(XMLable const& object) {
        std::stringstream out;
        object.toXML(out);
        return out.str();
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    std::shared_ptr<TestAudioClip> clip = std::make_shared<TestAudioClip>(lock, Range<long long>(0, 300));
    EmptyCaptionsParameterGenerator generator;
};

TEST_F(EmptyCaptionsParameterGeneratorTest, EveryCallMakesANewEmptyParameter) {
    auto const first = generator.generate(clip.get(), lock);
    auto const second = generator.generate(clip.get(), lock);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->ident(), "captions");
    EXPECT_EQ(second->ident(), "captions");
    EXPECT_EQ(first->numKeyFrames(), 0);

    // Filling the first parameter must not show in the second. The empty one has no value to fall
    // back on, so asking for one throws.
    first->addKeyFrame(RationalTime(10), CaptionData("a", CaptionData::Lower), RationalTime(0));
    EXPECT_EQ(first->numKeyFrames(), 1);
    EXPECT_EQ(second->numKeyFrames(), 0);
    EXPECT_THROW(second->valueAtTime(RationalTime(10)), KeyFrameException);
}

TEST_F(EmptyCaptionsParameterGeneratorTest, ACloneGeneratesTheSame) {
    // clone returns a raw pointer that the caller owns. The cast then confirms that the copy kept
    // its concrete type behind the base pointer.
    std::unique_ptr<CaptionsParameterGenerator> const copy(generator.clone());
    ASSERT_NE(dynamic_cast<EmptyCaptionsParameterGenerator*>(copy.get()), nullptr);
    // Works without a clip as well; the parameter has the same name and is just as empty.
    auto const parameter = copy->generate(nullptr, lock);
    EXPECT_EQ(parameter->ident(), "captions");
    EXPECT_EQ(parameter->numKeyFrames(), 0);
}

// Captions step from one keyframe to the next; with the clip as scale source the next caption shows
// already within the last tick of track time before its keyframe.
TEST_F(EmptyCaptionsParameterGeneratorTest, StepValuesWithAndWithoutTheClipAsScaleSource) {
    CaptionData const a("A", CaptionData::Lower);
    CaptionData const b("B", CaptionData::Upper);
    auto const scaled = generator.generate(clip.get(), lock);
    auto const unscaled = generator.generate(nullptr, lock);
    for (auto const& parameter : {scaled, unscaled}) {
        parameter->addKeyFrame(RationalTime(0), a, RationalTime(0));
        parameter->addKeyFrame(RationalTime(100), b, RationalTime(0));
    }

    struct Case {
        RationalTime time;
        CaptionData scaledValue;
        CaptionData unscaledValue;
    };
    // The parameters part ways at 199/2 = 99.5 alone: that is less than one tick before 100, so
    // the scaled one already answers b. At 99, a full tick away, both still answer a. Before the
    // first keyframe, at -10, the first caption applies.
    Case const cases[] = {
        {RationalTime(-10), a, a}, {RationalTime(0), a, a},      {RationalTime(50), a, a},
        {RationalTime(99), a, a},  {RationalTime(199, 2), b, a}, {RationalTime(100), b, b},
        {RationalTime(150), b, b},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(scaled->valueAtTime(c.time), c.scaledValue) << c.time.asRational().asDouble();
        EXPECT_EQ(unscaled->valueAtTime(c.time), c.unscaledValue) << c.time.asRational().asDouble();
    }
}

TEST_F(EmptyCaptionsParameterGeneratorTest, CaptionsDifferByTextOrPosition) {
    auto const parameter = generator.generate(clip.get(), lock);
    parameter->addKeyFrame(RationalTime(0), CaptionData("same", CaptionData::Lower), RationalTime(0));
    parameter->addKeyFrame(RationalTime(10), CaptionData("same", CaptionData::Lower), RationalTime(0));
    parameter->addKeyFrame(RationalTime(20), CaptionData("same", CaptionData::Upper), RationalTime(0));
    parameter->addKeyFrame(RationalTime(30), CaptionData("other", CaptionData::Upper), RationalTime(0));
    // The captions at 0 and 10 are separate but equal objects, so they do not differ. From 10 to
    // 20 just the position changes, from 20 to 30 just the text.
    EXPECT_FALSE(parameter->valuesDifferAtTimes(RationalTime(0), RationalTime(10)));
    EXPECT_TRUE(parameter->valuesDifferAtTimes(RationalTime(10), RationalTime(20)));
    EXPECT_TRUE(parameter->valuesDifferAtTimes(RationalTime(20), RationalTime(30)));
}

TEST_F(EmptyCaptionsParameterGeneratorTest, WrittenAsLengthPrefixedEscapedCaptions) {
    auto const parameter = generator.generate(clip.get(), lock);
    EXPECT_EQ(xmlOf(*parameter), "<Parameter id=\"1\"  />\n");

    parameter->addKeyFrame(RationalTime(30), CaptionData("Hello", CaptionData::Lower), RationalTime(0));
    // The text holds the characters that also delimit the written value. Its length, 7, counts the
    // characters before escaping, so the comma and braces inside can be told from the closing
    // ones. The last number is the position, 0 for Lower and 1 for Upper.
    parameter->addKeyFrame(RationalTime(60), CaptionData("a,{\"&\n}", CaptionData::Upper), RationalTime(5));
    EXPECT_EQ(
        xmlOf(*parameter),
        "<Parameter id=\"1\"  >\n"
        " <Keyframes>\n"
        " <Keyframe id=\"2\"  time=\"30/1\" value=\"{5,Hello,0}\" leadInLength=\"0/1\" />\n"
        " <Keyframe id=\"3\"  time=\"60/1\" value=\"{7,a,{&quot;&amp;&#xa;},1}\" leadInLength=\"5/1\" />\n"
        " </Keyframes>\n"
        "</Parameter>\n");
}

} // namespace
