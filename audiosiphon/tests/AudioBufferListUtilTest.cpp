/*
 * Checks how audio buffer lists are allocated, cleared, faded and freed. The tests share one
 * pattern: a small format goes to createAudioBufferList, the test writes known bytes or samples
 * straight into the buffers, calls the function under test and reads the memory back. Allocation
 * and fades run from tables of cases, clearing from a single list with a shortened buffer. A list
 * belongs to the test that made it and ends in cleanupAudioBufferList, which takes the address of
 * the pointer.
 */
#include "audiosiphon/AudioBufferListUtil.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace AudioSiphon;

namespace {

// Leaves the bytes per frame and per packet at 0, so the buffer sizes the tests expect have to
// come from the bit depth, the channel count and the interleaving flag. 32 bits means float here,
// any other depth signed integers.
AudioStreamBasicDescription description(std::uint32_t channels, std::uint32_t bits, bool nonInterleaved) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = 44100;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsPacked |
                     (bits == 32 ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger) |
                     (nonInterleaved ? kAudioFormatFlagIsNonInterleaved : 0);
    f.mChannelsPerFrame = channels;
    f.mBitsPerChannel = bits;
    return f;
}

// The first four fields are the input, the last three the expected result. A buffer holds frames *
// channelsPerBuffer * bits / 8 bytes: 512 stereo float frames take 512 * 1 * 4 = 2048 in two
// separate buffers, or 512 * 2 * 4 = 4096 in one interleaved buffer.
struct ListShape {
    std::uint32_t frames, channels, bits;
    bool nonInterleaved;
    std::uint32_t buffers, channelsPerBuffer, bytesPerBuffer;
};

class CreateListTest : public testing::TestWithParam<ListShape> {};

} // namespace

TEST_P(CreateListTest, MakesBuffersForTheLayout) {
    ListShape const s = GetParam();
    AudioBufferList* list = nullptr;
    createAudioBufferList(s.frames, description(s.channels, s.bits, s.nonInterleaved), &list);
    // Has to stop the test here, as the lines below read through the pointer. The shape without
    // channels must give a list too, one with no buffers, for which the loop does not run.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mNumberBuffers, s.buffers);
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i) {
        EXPECT_EQ(list->mBuffers[i].mNumberChannels, s.channelsPerBuffer);
        EXPECT_EQ(list->mBuffers[i].mDataByteSize, s.bytesPerBuffer);
        ASSERT_NE(list->mBuffers[i].mData, nullptr);
        // The whole block is writable.
        std::memset(list->mBuffers[i].mData, 0x5A, list->mBuffers[i].mDataByteSize);
    }
    // The pointer is passed by address so that the call can also reset it to null.
    cleanupAudioBufferList(&list);
    EXPECT_EQ(list, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CreateListTest,
                         testing::Values(ListShape{512, 2, 32, true, 2, 1,
                                                   2048}, // float, one buffer per channel
                                         ListShape{512, 2, 32, false, 1, 2, 4096}, // the same interleaved
                                         ListShape{100, 3, 24, true, 3, 1, 300},   // 24-bit: 3 bytes a sample
                                         ListShape{100, 6, 16, false, 1, 6, 1200}, // six channels interleaved
                                         ListShape{512, 0, 32, true, 0, 0, 0}));   // no channels: no buffers

TEST(AudioBufferListUtil, ZeroOutClearsOnlyTheValidBytes) {
    AudioBufferList* list = nullptr;
    createAudioBufferList(8, description(2, 16, true), &list);
    for (std::uint32_t i = 0; i < 2; ++i)
        std::memset(list->mBuffers[i].mData, 0x7F, 16);
    // 8 frames of 16 bits give 16 bytes a buffer. Declaring just 6 of them valid in the first
    // buffer shows whether clearing goes by mDataByteSize or by the allocated size.
    list->mBuffers[0].mDataByteSize = 6;
    zeroOutBufferList(list);
    auto const* first = static_cast<unsigned char const*>(list->mBuffers[0].mData);
    auto const* second = static_cast<unsigned char const*>(list->mBuffers[1].mData);
    // Reads all 16 allocated bytes: in the first buffer 0 to 5 are cleared and 6 to 15 keep 0x7F,
    // while the second, still at its full size, is cleared whole.
    for (int b = 0; b < 16; ++b) {
        EXPECT_EQ(first[b], b < 6 ? 0 : 0x7F) << b;
        EXPECT_EQ(second[b], 0) << b;
    }
    cleanupAudioBufferList(&list);
}

namespace {

// The frames field is the length of the fade, not of the buffer. The expected gains must number
// ten, since the test indexes them by sample.
struct FadeCase {
    bool fadeIn;
    std::uint32_t frames;
    std::vector<float> expected; // gains on a 10-sample buffer of ones
};

class FadeTest : public testing::TestWithParam<FadeCase> {};

} // namespace

TEST_P(FadeTest, RampsEveryBuffer) {
    FadeCase const c = GetParam();
    AudioBufferList* list = nullptr;
    createAudioBufferList(10, description(2, 32, true), &list);
    // With ones as input, the samples read back are the gains themselves.
    for (std::uint32_t i = 0; i < 2; ++i)
        for (int s = 0; s < 10; ++s)
            static_cast<float*>(list->mBuffers[i].mData)[s] = 1.0f;
    if (c.fadeIn)
        fadeInFloatNonInterleavedBufferList(list, c.frames);
    else
        fadeOutFloatNonInterleavedBufferList(list, c.frames);
    for (std::uint32_t i = 0; i < 2; ++i)
        for (int s = 0; s < 10; ++s)
            EXPECT_FLOAT_EQ(static_cast<float*>(list->mBuffers[i].mData)[s],
                            c.expected[static_cast<std::size_t>(s)])
                << "buffer " << i << " sample " << s;
    cleanupAudioBufferList(&list);
}

// A fade in over 4 frames gives sample s the gain s / 4, so it starts at exactly 0 and reaches 1
// at sample 4. A fade out works on the last 4 samples and ends at exactly 0: sample 6 gets (9 - 6)
// / 4 = 0.75. A length of 0 must leave the samples as they are.
INSTANTIATE_TEST_SUITE_P(Fades, FadeTest,
                         testing::Values(FadeCase{true, 4, {0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1}},
                                         FadeCase{false, 4, {1, 1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0}},
                                         FadeCase{true, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                         FadeCase{false, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}));
