/*
 * Checks the saved states of clips: a default state is all zero, and a joined state is filled from
 * an audio and a visual member. The joined state keeps plain MediaState objects for its members,
 * which decides what a later restore can bring back.
 */
#include "medialib/timeline/MediaState.h"

#include "AudioClipTestSupport.h"
#include "VisualClipTestSupport.h"
#include "medialib/timeline/StaticMediaState.h"
#include "medialib/timeline/UMediaState.h"

#include <gtest/gtest.h>

namespace {

using namespace VtClipTest;

TEST(MediaStateTest, EmptyStateIsAllZero) {
    MediaState const state;
    EXPECT_EQ(state.trackRange.start(), 0);
    EXPECT_EQ(state.trackRange.duration(), 0);
    EXPECT_EQ(state.mediaRange.duration(), SafeRational(0));
    EXPECT_EQ(state.scalar, SafeRational(0));
}

TEST(MediaStateTest, JoinedStateHoldsPlainStatesOfBothMembers) {
    auto lock = VtTest::TestLockOwner::create();
    auto audio = std::make_shared<TestAudioClip>(lock, Range<long long>(10, 50));
    auto image = std::make_shared<TestImage>(lock, 0, 48);
    // Trimming 4 off 48 leaves 44 ticks and a start-trim sum of 4.
    image->trimStart(4);

    auto const audioState = std::make_shared<MediaState>(audio.get());
    // The given state is shared, not copied, and the visual side may start out null.
    UMediaState joined(audioState, nullptr);
    EXPECT_EQ(joined.audioState, audioState);
    EXPECT_EQ(joined.scalar, SafeRational(0));

    joined.createStates(audio, image);
    ASSERT_TRUE(joined.audioState && joined.visualState);
    EXPECT_EQ(joined.audioState->mediaRange.start(), SafeRational(10));
    EXPECT_EQ(joined.visualState->trackRange.duration(), 44);
    // A static member's start-trim sum is not part of a joined clip's state.
    EXPECT_EQ(dynamic_cast<StaticMediaState const*>(joined.visualState.get()), nullptr);

    // The duration drops to 38 and the sum grows to 10. Restoring the plain state brings back 44
    // ticks but leaves the sum at 10.
    image->trimStart(6);
    image->restoreState(joined.visualState);
    EXPECT_EQ(image->trackRange().duration(), 44);
    EXPECT_EQ(image->rationalTrimStartSum(), RationalTime(10));
}

} // namespace
