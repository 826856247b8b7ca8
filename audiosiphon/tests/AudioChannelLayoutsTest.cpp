/*
 * Checks the translation between channel layout tags, channel bitmaps and explicit channel
 * descriptions through the AudioFormat property calls. One direction asks for the size first and
 * then for the layout; the other hands in a described layout and gets its tag back. Layouts are
 * plain byte vectors here: a 12-byte header of tag, bitmap and count, then 20 bytes per
 * description with the label first. The helpers read and write at these offsets, so they depend on
 * that arrangement.
 */
#include "audiosiphon/AudioChannelLayouts.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace AudioSiphon;

namespace {

// Copies the four bytes out instead of casting the pointer, which avoids alignment and aliasing
// trouble. The offset must leave four bytes in the vector.
std::uint32_t word(std::vector<unsigned char> const& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Takes the count from the layout itself, at byte 8, so the bytes must really hold that many
// descriptions. The labels sit at 12, 32, 52 and so on.
std::vector<std::uint32_t> labelsOf(std::vector<unsigned char> const& layout) {
    std::vector<std::uint32_t> labels;
    for (std::uint32_t i = 0; i < word(layout, 8); ++i)
        labels.push_back(word(layout, 12 + 20 * i));
    return labels;
}

// A layout of explicit descriptions with these labels.
std::vector<unsigned char> described(std::vector<std::uint32_t> const& labels) {
    // The zero fill also sets the tag to 0, which is
    // kAudioChannelLayoutTag_UseChannelDescriptions, so the header needs just its count. Two
    // labels make 12 + 2 * 20 = 52 bytes.
    std::vector<unsigned char> layout(12 + 20 * labels.size(), 0);
    auto const count = std::uint32_t(labels.size());
    std::memcpy(layout.data() + 8, &count, 4);
    for (std::size_t i = 0; i < labels.size(); ++i)
        std::memcpy(layout.data() + 12 + 20 * i, &labels[i], 4);
    return layout;
}

} // namespace

TEST(AudioChannelLayouts, TagsAndBitmapsExpandIntoOneDescriptionPerChannel) {
    // The specifier is a layout tag or a channel bitmap, depending on the property; the labels are
    // the expected result in channel order.
    struct Case {
        char const* name;
        FourCharCode property;
        std::uint32_t specifier;
        std::vector<std::uint32_t> labels;
    };
    // A discrete tag carries its channel count in the low 16 bits, so 2 there gives the two labels
    // from 0x10000 on. In the bitmap case a label is the bit's position plus one: bits 0, 2 and 3
    // give 1, 3 and 4.
    for (Case const& c : {
             Case{"mono", kAudioFormatProperty_ChannelLayoutForTag, kAudioChannelLayoutTag_Mono, {42}},
             Case{"stereo", kAudioFormatProperty_ChannelLayoutForTag, kAudioChannelLayoutTag_Stereo, {1, 2}},
             Case{"quadraphonic",
                  kAudioFormatProperty_ChannelLayoutForTag,
                  kAudioChannelLayoutTag_Quadraphonic,
                  {1, 2, 5, 6}},
             Case{"5.0",
                  kAudioFormatProperty_ChannelLayoutForTag,
                  kAudioChannelLayoutTag_MPEG_5_0_A,
                  {1, 2, 3, 5, 6}},
             Case{"discrete",
                  kAudioFormatProperty_ChannelLayoutForTag,
                  kAudioChannelLayoutTag_DiscreteInOrder | 2,
                  {0x10000, 0x10001}},
             Case{"left, centre and LFE",
                  kAudioFormatProperty_ChannelLayoutForBitmap,
                  kAudioChannelBit_Left | kAudioChannelBit_Center | kAudioChannelBit_LFEScreen,
                  {1, 3, 4}},
             Case{"empty bitmap", kAudioFormatProperty_ChannelLayoutForBitmap, 0, {}},
         }) {
        std::uint32_t size = 0;
        ASSERT_EQ(AudioFormatGetPropertyInfo(c.property, 4, &c.specifier, &size), 0) << c.name;
        EXPECT_EQ(size, 12 + 20 * c.labels.size()) << c.name;
        // Asked into a larger block, the layout says how much of it it filled.
        std::vector<unsigned char> layout(size + 20, 0xAB);
        // Goes in as the room available and comes back as the bytes written: 72 in and 52 out for
        // stereo.
        std::uint32_t filled = std::uint32_t(layout.size());
        ASSERT_EQ(AudioFormatGetProperty(c.property, 4, &c.specifier, &filled, layout.data()), 0) << c.name;
        EXPECT_EQ(filled, size) << c.name;
        // The expected tag and bitmap are both 0, and the block was filled with 0xAB, so these
        // checks fail if the call leaves the header unwritten.
        EXPECT_EQ(word(layout, 0), kAudioChannelLayoutTag_UseChannelDescriptions) << c.name;
        EXPECT_EQ(word(layout, 4), 0u) << c.name;
        EXPECT_EQ(labelsOf(layout), c.labels) << c.name;
        // Too small a block is refused.
        if (size > 12) {
            // One byte short is enough to be refused. The empty bitmap, whose layout is the bare
            // 12-byte header, skips this check.
            std::uint32_t small = size - 1;
            EXPECT_EQ(AudioFormatGetProperty(c.property, 4, &c.specifier, &small, layout.data()),
                      kAudioFormatBadPropertySizeError)
                << c.name;
        }
    }
}

TEST(AudioChannelLayouts, UnknownTagsAndPropertiesAreRefused) {
    // The upper 16 bits name the layout and the lower 16 give the channel count, here 3; a
    // plausible count must not save an unknown layout.
    std::uint32_t const unknown = (250u << 16) | 3;
    std::uint32_t size = 99;
    EXPECT_EQ(AudioFormatGetPropertyInfo(kAudioFormatProperty_ChannelLayoutForTag, 4, &unknown, &size),
              kAudioFormatUnknownFormatError);
    std::vector<unsigned char> layout(72, 0);
    size = 72;
    EXPECT_EQ(
        AudioFormatGetProperty(kAudioFormatProperty_ChannelLayoutForTag, 4, &unknown, &size, layout.data()),
        kAudioFormatUnknownFormatError);
    // A refused call must not have written to the caller's block.
    EXPECT_EQ(layout, std::vector<unsigned char>(72, 0));
    // The specifier is still the unknown tag, yet the error concerns the property, so the property
    // has to be judged first.
    EXPECT_EQ(AudioFormatGetPropertyInfo(0x61626364, 4, &unknown, &size),
              kAudioFormatUnsupportedPropertyError);
    EXPECT_EQ(AudioFormatGetPropertyInfo(kAudioFormatProperty_ChannelLayoutForTag, 4, nullptr, &size), -50);
}

// Labels are matched in order: {1, 2} is stereo, while {2, 1} names the same two channels and
// matches no tag. A run of discrete labels gives the discrete tag with the number of labels in its
// low bits.
TEST(AudioChannelLayouts, DescribedLayoutsNameTheirTag) {
    struct Case {
        char const* name;
        std::vector<std::uint32_t> labels;
        OSStatus status;
        std::uint32_t tag;
    };
    for (Case const& c : {
             Case{"stereo", {1, 2}, 0, kAudioChannelLayoutTag_Stereo},
             Case{"5.1", {1, 2, 3, 4, 5, 6}, 0, kAudioChannelLayoutTag_MPEG_5_1_A},
             Case{"discrete", {0x10000, 0x10001, 0x10002}, 0, kAudioChannelLayoutTag_DiscreteInOrder | 3},
             Case{"right before left", {2, 1}, kAudioFormatUnknownFormatError, 0},
         }) {
        std::vector<unsigned char> const layout = described(c.labels);
        std::uint32_t tag = 0;
        std::uint32_t size = 4;
        EXPECT_EQ(AudioFormatGetProperty(kAudioFormatProperty_TagForChannelLayout,
                                         std::uint32_t(layout.size()), layout.data(), &size, &tag),
                  c.status)
            << c.name;
        // The refused case has no tag to compare; the 0 in its row is a filler.
        if (c.status == 0)
            EXPECT_EQ(tag, c.tag) << c.name;
    }
}
