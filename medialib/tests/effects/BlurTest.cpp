/*
 * Checks the Blur effect: its two parameters, its time scalar, cloning, and the XML it writes.
 * Tests that need key frames or a range set them first, since a new blur has no intensity key
 * frames and its default range is left out of the XML. Output goes through an XMLOptions object,
 * which is asked again afterwards for the numbers it gave the parameters.
 */
#include "medialib/effects/Blur.h"

#include "effects/EffectTestSupport.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtMediaLib;

class BlurTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    std::shared_ptr<Blur> m_blur = std::make_shared<Blur>(m_lock);
};

TEST_F(BlurTest, NewBlurHasIntensityAndFoo) {
    EXPECT_EQ(m_blur->name(), "Blur");
    EXPECT_EQ(m_blur->numParameters(), 2);
    // The two accessors list the same parameters in opposite order: parameters() starts with
    // intensity, parameterVector() with foo. Code that goes by position must know which one it
    // uses.
    auto parameters = m_blur->parameters();
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.front()->ident(), "intensity");
    EXPECT_EQ(parameters.back()->ident(), "foo");
    EXPECT_EQ(m_blur->intensity()->numKeyFrames(), 0);

    auto list = m_blur->parameterVector();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->ident(), "foo");
    EXPECT_EQ((*list)[1]->ident(), "intensity");
    list.reset();

    EXPECT_EQ(m_blur->paramWithName("foo"), m_blur->foo());
    EXPECT_EQ(m_blur->paramWithName("intensity"), m_blur->intensity());
    // The effect's own name is not a parameter name, and an unknown name yields null instead of an
    // exception.
    EXPECT_EQ(m_blur->paramWithName("Blur"), nullptr);
}

TEST_F(BlurTest, ScalarIsOneEvenOnAClipAtHalfSpeed) {
    auto clip = std::make_shared<EffectsTest::FakeClip>(m_lock);
    clip->scalar = 2;
    // Joins the blur to a clip whose scalar is 2; the blur still has to answer 1.
    clip->addEffect(m_blur);
    EXPECT_EQ(m_blur->rationalScalar(), SafeRational(1));
}

TEST_F(BlurTest, CloneCopiesKeyframesButNotEdgeModifications) {
    m_blur->intensity()->addKeyFrame(RationalTime(0), 0.25f, RationalTime(0));
    m_blur->intensity()->addKeyFrame(RationalTime(30), 0.75f, RationalTime(0));
    m_blur->setParameterRange(Range<RationalTime>(0, 90));
    auto level = std::make_shared<InterpolatingParam<double>>(m_lock, "level", nullptr);
    m_blur->addLeftEdgeModification("Video", EdgeModification(level, FadeInFunc()));

    // clone returns a raw pointer that the caller owns.
    std::unique_ptr<Blur> copy(m_blur->clone());
    EXPECT_NE(copy->intensity(), m_blur->intensity());
    EXPECT_NE(copy->foo(), m_blur->foo());
    EXPECT_EQ(copy->intensity()->numKeyFrames(), 2);
    // Tick 15 lies midway between 0.25 at 0 and 0.75 at 30, so 0.5 shows that both times and
    // values were copied.
    EXPECT_FLOAT_EQ(copy->intensity()->valueAtTime(RationalTime(15)), 0.5f);
    EXPECT_EQ(copy->parameterRange(), Range<RationalTime>(0, 90));
    EXPECT_TRUE(copy->edgeModGroupNames()->empty());

    // A third key frame on the copy must leave the source at 2, which shows that the key frames
    // are not shared either.
    copy->intensity()->addKeyFrame(RationalTime(60), 1.0f, RationalTime(0));
    EXPECT_EQ(m_blur->intensity()->numKeyFrames(), 2);
}

TEST_F(BlurTest, XMLWritesTheRangeAndBothParametersInsideParameters) {
    m_blur->setParameterRange(Range<RationalTime>(0, 90));
    std::ostringstream out;
    XMLOptions options(out);
    m_blur->toXML(options, 0, "");
    std::string const text = out.str();

    // rfind with start position 0 can match just at the beginning, so this is a prefix test.
    EXPECT_EQ(text.rfind("<Blur id=\"1\" range=\"(0/1,90/1)\"  >\n <Parameters>\n", 0), 0u) << text;
    // Parameter elements carry no name of their own: intensity is written first.
    unsigned const intensityId = m_blur->intensity()->xmlIdent(options);
    unsigned const fooId = m_blur->foo()->xmlIdent(options);
    EXPECT_EQ(intensityId, 2u);
    // The blur takes 1 and intensity 2; for foo it is enough that its number comes later.
    EXPECT_GT(fooId, intensityId);
    // The newline and two spaces tie the match to an element at the depth directly inside
    // Parameters.
    size_t const intensity = text.find("\n  <InterpolatingParam id=\"" + std::to_string(intensityId) + "\"");
    size_t const foo = text.find("\n  <InterpolatingParam id=\"" + std::to_string(fooId) + "\"");
    ASSERT_NE(intensity, std::string::npos) << text;
    ASSERT_NE(foo, std::string::npos) << text;
    EXPECT_LT(intensity, foo);
    EXPECT_NE(text.find(" </Parameters>\n</Blur>\n"), std::string::npos) << text;
}

// Without a range set, the attribute disappears, but the two spaces before the bracket stay.
TEST_F(BlurTest, DefaultRangeWritesNoRangeAttribute) {
    std::ostringstream out;
    XMLOptions options(out);
    m_blur->toXML(options, 0, "");
    EXPECT_EQ(out.str().rfind("<Blur id=\"1\"  >\n", 0), 0u) << out.str();
}

} // namespace
