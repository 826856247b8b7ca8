/*
 * Checks the size, copying and assignment of a wrapper that owns a channel layout of variable
 * length. Most checks start from a layout with two descriptions, because the second one lies
 * beyond the fixed struct and is lost if a copy takes just sizeof the struct. A wrapper may also
 * hold no layout at all, which is a different state from a cleared one.
 */
#include "audiosiphon/AudioChannelLayoutWrapper.h"

#include <gtest/gtest.h>
#include <memory>

using namespace AudioSiphon;

namespace {

// A layout with two descriptions whose labels are 7 and 9.
std::unique_ptr<AudioChannelLayoutWrapper> twoDescriptions() {
    std::unique_ptr<AudioChannelLayoutWrapper> layout(AudioChannelLayoutWrapper::createEmptyLayout(2));
    (*layout)->mChannelLayoutTag = kAudioChannelLayoutTag_UseChannelDescriptions;
    (*layout)->mChannelBitmap = 5;
    (*layout)->mChannelDescriptions[0].mChannelLabel = 7;
    (*layout)->mChannelDescriptions[1].mChannelLabel = 9;
    return layout;
}

} // namespace

TEST(AudioChannelLayoutWrapper, SizesFollowTheDescriptions) {
    // The struct itself is 32 bytes, with room for one description, and 20 more are counted per
    // description: 32 + 2 * 20 = 72 for two.
    EXPECT_EQ(AudioChannelLayoutWrapper().byteSize(), 32u);
    EXPECT_EQ(AudioChannelLayoutWrapper(nullptr).byteSize(), 0u);
    EXPECT_EQ(AudioChannelLayoutWrapper(nullptr).ptr(), nullptr);
    EXPECT_EQ(twoDescriptions()->byteSize(), 72u);
    AudioChannelLayoutWrapper const cleared;
    EXPECT_EQ(cleared->mChannelLayoutTag, 0u);
    EXPECT_EQ(cleared->mChannelBitmap, 0u);
    EXPECT_EQ(cleared->mNumberChannelDescriptions, 0u);
}

TEST(AudioChannelLayoutWrapper, CopiesAreDeepAndWhole) {
    auto const original = twoDescriptions();
    AudioChannelLayoutWrapper copy(*original);
    // A bare pointer carries no size, so the 72 bytes must follow from the description count in
    // the layout.
    AudioChannelLayoutWrapper fromPointer(original->ptr());
    (*original)->mChannelDescriptions[1].mChannelLabel = 100;
    // The original's second label is 100 by now; a copy that shared its memory would show that
    // instead of 9.
    for (AudioChannelLayoutWrapper const* w : {&copy, &fromPointer}) {
        EXPECT_NE(w->ptr(), original->ptr());
        EXPECT_EQ(w->byteSize(), 72u);
        EXPECT_EQ((*w)->mChannelBitmap, 5u);
        EXPECT_EQ((*w)->mChannelDescriptions[0].mChannelLabel, 7u);
        EXPECT_EQ((*w)->mChannelDescriptions[1].mChannelLabel, 9u);
    }
}

TEST(AudioChannelLayoutWrapper, AssigningAnEmptyWrapperEmptiesTheTarget) {
    auto target = twoDescriptions();
    *target = AudioChannelLayoutWrapper(nullptr);
    EXPECT_EQ(target->ptr(), nullptr);
    EXPECT_EQ(target->byteSize(), 0u);
    *target = *twoDescriptions();
    // The target was empty before this assignment, so it needs new memory. The self-assignment
    // after it must not free the layout before copying from it.
    EXPECT_EQ(target->byteSize(), 72u);
    *target = *target;
    EXPECT_EQ((*target)->mChannelDescriptions[1].mChannelLabel, 9u);
}
