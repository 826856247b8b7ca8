/*
 * Checks how a map of keyframes sorted by time is searched and written as XML. The fixture fills
 * the map directly, so no parameter checks the entries on the way in, and the map is then passed
 * to a util object on each call. Searches that find nothing answer with one of two extreme times
 * instead of failing.
 */
#include "medialib/parameters/KeyFrameMapUtil.h"

#include "ParameterTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;

class KeyFrameMapUtilTest : public ::testing::Test {
protected:
    // The time is used twice, as the map key and inside the keyframe, so that the two agree. The
    // lead-in is zero.
    void add(RationalTime t, int value = 0) {
        map.emplace(t, std::make_shared<KeyFrame<int>>(owner, t, value, RationalTime(0)));
    }

    std::shared_ptr<TestLockOwner> owner = std::make_shared<TestLockOwner>();
    KeyFrameMapUtil<int>::KeyFrameMap map;
    std::unique_ptr<KeyFrameMapUtil<int>> util = KeyFrameMapUtil<int>::create();
};

TEST_F(KeyFrameMapUtilTest, SentinelsAreTheExtremeTimes) {
    EXPECT_EQ(RationalTime(std::numeric_limits<std::int64_t>::max(), 1), endOfTimeSentinel());
    EXPECT_EQ(RationalTime(std::numeric_limits<std::int64_t>::min(), 1), startOfTimeSentinel());
}

TEST_F(KeyFrameMapUtilTest, EmptyMapAnswersSentinelsAndWritesNothing) {
    EXPECT_EQ(endOfTimeSentinel(), util->firstKeyFrameTime(map));
    // The end sentinel means that no keyframe follows, and the start sentinel that none precedes.
    // Callers can compare either with real times without a separate check for an empty map.
    EXPECT_EQ(endOfTimeSentinel(), util->nextKeyFrameTime(map, RationalTime(5)));
    EXPECT_EQ(startOfTimeSentinel(), util->previousKeyFrameTime(map, RationalTime(5)));

    std::ostringstream out;
    XMLOptions options(out);
    util->keyframeXML(map, options, 2);
    EXPECT_EQ("", out.str());
}

TEST_F(KeyFrameMapUtilTest, NeighboursPassOverAKeyframeAtTheTimeItself) {
    add(RationalTime(0));
    add(RationalTime(30));
    add(RationalTime(60));
    EXPECT_EQ(RationalTime(30), util->nextKeyFrameTime(map, RationalTime(29)));
    // The search is strict in both directions: from 30 the next keyframe is 60 and the previous
    // one is 0, though 30 is itself a key.
    EXPECT_EQ(RationalTime(60), util->nextKeyFrameTime(map, RationalTime(30)));
    EXPECT_EQ(endOfTimeSentinel(), util->nextKeyFrameTime(map, RationalTime(60)));
    EXPECT_EQ(RationalTime(30), util->previousKeyFrameTime(map, RationalTime(31)));
    EXPECT_EQ(RationalTime(0), util->previousKeyFrameTime(map, RationalTime(30)));
    EXPECT_EQ(startOfTimeSentinel(), util->previousKeyFrameTime(map, RationalTime(0)));
    EXPECT_EQ(RationalTime(0), util->firstKeyFrameTime(map));
}

TEST_F(KeyFrameMapUtilTest, FractionalKeys) {
    add(RationalTime(1001, 30));
    add(RationalTime(2002, 30));
    // 2002/30 and 1001/15 are the same time, and the XML below writes it in the reduced form.
    EXPECT_EQ(RationalTime(1001, 15), util->nextKeyFrameTime(map, RationalTime(1001, 30)));

    std::ostringstream out;
    XMLOptions options(out);
    util->keyframeXML(map, options, 0);
    EXPECT_NE(std::string::npos, out.str().find("time=\"1001/15\""));
}

TEST_F(KeyFrameMapUtilTest, KeyframesAreWrittenInTimeOrderAtTheWrapperIndent) {
    add(RationalTime(20), 2);
    add(RationalTime(0), 0);
    add(RationalTime(10), 1);
    std::ostringstream out;
    XMLOptions options(out);
    util->keyframeXML(map, options, 3);
    // Ids follow the order of writing, not of adding: time 20 was added first but gets id 3.
    EXPECT_EQ("   <Keyframes>\n"
              "   <Keyframe id=\"1\"  time=\"0/1\" value=\"0\" leadInLength=\"0/1\" />\n"
              "   <Keyframe id=\"2\"  time=\"10/1\" value=\"1\" leadInLength=\"0/1\" />\n"
              "   <Keyframe id=\"3\"  time=\"20/1\" value=\"2\" leadInLength=\"0/1\" />\n"
              "   </Keyframes>\n",
              out.str());
}
