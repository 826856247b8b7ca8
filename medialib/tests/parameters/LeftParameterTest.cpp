/*
 * Checks the parameter type that steps from keyframe to keyframe instead of blending between them.
 * It uses one fixed interpolater, so the tests also make sure that keyframes bringing their own
 * are refused. Text values serve for most tests, since they can't be blended.
 */
#include "medialib/parameters/LeftParameter.h"

#include "ParameterTestSupport.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/LinearInterpolater.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::xmlOf;

class LeftParameterTest : public ::testing::Test {
protected:
    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    std::shared_ptr<LeftParameter<std::string>> toc =
        std::make_shared<LeftParameter<std::string>>(owner, "toc", nullptr);
};

TEST_F(LeftParameterTest, StepsToTheKeyframeAtOrBefore) {
    toc->addKeyFrame(RationalTime(0), "Intro", RationalTime(0));
    toc->addKeyFrame(RationalTime(30), "Main", RationalTime(0));
    // Before the first keyframe its value holds. At 2999/100, which is 0.01 short of 30, the
    // earlier value still applies; the step comes exactly at 30.
    EXPECT_EQ("Intro", toc->valueAtTime(RationalTime(-5)));
    EXPECT_EQ("Intro", toc->valueAtTime(RationalTime(2999, 100)));
    EXPECT_EQ("Main", toc->valueAtTime(RationalTime(30)));
}

TEST_F(LeftParameterTest, OneStepInterpolaterEverywhereAndNoInterpolaterParameter) {
    // The same shared instance is returned at every time asked, even with no keyframes in the
    // parameter.
    EXPECT_EQ(LeftInterpolater<std::string>::getInstance(), toc->interpolaterAtTime(RationalTime(0)));
    EXPECT_EQ(LeftInterpolater<std::string>::getInstance(), toc->interpolaterAtTime(RationalTime(99)));
    EXPECT_FALSE(toc->interpolaterParam());
    EXPECT_EQ("", toc->description());
    EXPECT_EQ("toc", toc->ident());
}

TEST_F(LeftParameterTest, RefusesKeyframesCarryingAnInterpolater) {
    auto doubles = std::make_shared<LeftParameter<double>>(owner, "d", nullptr);
    auto carrying = std::make_shared<KeyFrame<double>>(owner, RationalTime(8), 1.0, RationalTime(0));
    carrying->setInterpolater(LinearInterpolater<double>::getInstance());
    try {
        // The addition is refused because of the interpolater alone: the parameter is empty, so no
        // other keyframe could be in the way.
        doubles->addKeyFrame(carrying);
        FAIL();
    } catch (KeyFrameException const& e) {
        EXPECT_EQ(RationalTime(8), e.time());
    }

    doubles->addKeyFrame(RationalTime(2), 0.0, RationalTime(0));
    try {
        doubles->changeKeyFrame(RationalTime(2), carrying);
        FAIL();
    } catch (KeyFrameException const& e) {
        // The keyframe's own time is named, not the requested one.
        EXPECT_EQ(RationalTime(8), e.time());
    }
    // The refused change must leave the old keyframe in place with its value.
    EXPECT_EQ(0.0, doubles->valueAtTime(RationalTime(2)));

    auto plain = std::make_shared<KeyFrame<double>>(owner, RationalTime(8), 1.0, RationalTime(0));
    // Same time, value and lead-in as the refused keyframe but without an interpolater, and now it
    // is accepted.
    doubles->addKeyFrame(plain);
    EXPECT_EQ(2, doubles->numKeyFrames());
}

TEST_F(LeftParameterTest, XmlForm) {
    // Without keyframes the element closes itself and has no Keyframes wrapper.
    EXPECT_EQ("  <Parameter id=\"1\"  name=\"toc\"/>\n", xmlOf(*toc, 2, "name=\"toc\""));

    toc->addKeyFrame(RationalTime(0), "Intro", RationalTime(0));
    toc->addKeyFrame(RationalTime(30), "A<B", RationalTime(0));
    // Ids are counted through the whole output, so the parameter takes 1 and its keyframes 2 and
    // 3. The wrapper is indented one space more than the parameter, and the keyframes sit level
    // with the wrapper.
    EXPECT_EQ("  <Parameter id=\"1\"  name=\"toc\">\n"
              "   <Keyframes>\n"
              "   <Keyframe id=\"2\"  time=\"0/1\" value=\"Intro\" leadInLength=\"0/1\" />\n"
              "   <Keyframe id=\"3\"  time=\"30/1\" value=\"A&lt;B\" leadInLength=\"0/1\" />\n"
              "   </Keyframes>\n"
              "  </Parameter>\n",
              xmlOf(*toc, 2, "name=\"toc\""));
}

TEST_F(LeftParameterTest, CloneIsIndependent) {
    toc->addKeyFrame(RationalTime(0), "Intro", RationalTime(0));
    // The clone is handed to a shared_ptr, which takes ownership of it. Changing its keyframe must
    // not show in the original.
    std::shared_ptr<LeftParameter<std::string>> copy(toc->clone());
    copy->changeKeyFrame(RationalTime(0), "Other");
    EXPECT_EQ("Intro", toc->valueAtTime(RationalTime(0)));
    EXPECT_EQ("toc", copy->ident());
}
