#include "recorder/actors/KeyFrameDeterminer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KryCapture;

namespace {

// The frames, counted from 0, that the determiner makes key frames when every frame codes to `sizes`
// (repeating the last size), over `frames` frames.
std::vector<int> keyFrames(KeyFrameDeterminer& determiner, std::vector<int> const& sizes, int frames) {
    std::vector<int> keys;
    for (int frame = 0; frame < frames; ++frame) {
        bool const key = determiner.isKeyFrame(nullptr);
        if (key)
            keys.push_back(frame);
        int const size = sizes[std::min<size_t>(size_t(frame), sizes.size() - 1)];
        determiner.frameEncoded(key, size);
    }
    return keys;
}

struct ConstantRateCase {
    int interval;
    int frames;
    std::vector<int> keys;
};

TEST(KeyFrameDeterminerTest, ConstantRateMakesEveryIntervalthFrameAKeyFrame) {
    ConstantRateCase const cases[] = {
        {90, 200, {0, 90, 180}},
        {1, 4, {0, 1, 2, 3}},
        {3, 7, {0, 3, 6}},
    };
    for (auto const& c : cases) {
        ConstantRateKeyFrameDeterminer determiner(c.interval, 640, 480);
        EXPECT_EQ(keyFrames(determiner, {100}, c.frames), c.keys) << "interval " << c.interval;
    }
}

struct ThresholdCase {
    std::string what;
    std::vector<int> sizes; // per frame, the last repeated
    int frames;
    std::vector<int> keys;
};

TEST(KeyFrameDeterminerTest, DataThresholdWaitsForMoreThanHalfTheLastKeyFrameOrTheLongestInterval) {
    // maxInterval 300, ratio 0.5: after a key frame of 10000 bytes, more than 5000 bytes must follow.
    ThresholdCase const cases[] = {
        {"1000-byte frames: six of them add up to 6000 > 5000", {10000, 1000}, 9, {0, 7}},
        {"exactly 5000 bytes is not enough", {10000, 2500, 2500, 1}, 6, {0, 4}},
        {"quiet frames: the 300th frame after the key frame", {10000, 0}, 601, {0, 300, 600}},
        {"a large key frame raises the bar", {10000, 6000, 100000, 10}, 8, {0, 2}},
    };
    for (auto const& c : cases) {
        DataThresholdKeyFrameDeterminer determiner(300, 0.5f, 640, 480);
        EXPECT_EQ(keyFrames(determiner, c.sizes, c.frames), c.keys) << c.what;
    }
}

} // namespace
