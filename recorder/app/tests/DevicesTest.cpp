/*
 * Checks the lists of audio and video input devices and the defaults chosen from them, against
 * whatever the machine or the sound server offers. Each list call is handed a vector that already
 * holds stale entries, because the calls must replace the contents and not append to them. The
 * loopback name check is tested on its own with fixed names and then reused as a filter on the
 * real audio list.
 */
#include "recorderlib/Devices.h"

#include "support/PulseServer.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace RecorderLib;

namespace {

struct NameCase {
    char const* name;
    bool loopback;
};

class LoopbackNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LoopbackNameTest, KnowsTheLoopbackDevices) {
    EXPECT_EQ(isLoopbackDeviceName(GetParam().name), GetParam().loopback);
}

// The match is on the kind of name, not on the server: "nullsink.monitor" counts as a loopback
// while "pulse" and "default" do not.
INSTANTIATE_TEST_SUITE_P(Names, LoopbackNameTest,
                         ::testing::Values(NameCase{"Soundflower (2ch)", true},
                                           NameCase{"Monitor of Null Output", true},
                                           NameCase{"nullsink.monitor", true}, NameCase{"pulse", false},
                                           NameCase{"default", false}, NameCase{"USB Microphone", false}));

TEST(DevicesTest, AudioInputsOfTheSoundServerWithoutLoopbacks) {
    VT_REQUIRE_PULSE();
    std::vector<AudioDevice> devices{AudioDevice("stale", "stale")};
    listAudioInputDevices(devices);
    ASSERT_FALSE(devices.empty()) << "the PulseAudio plugin offers an input";
    EXPECT_TRUE(std::none_of(devices.begin(), devices.end(), [](AudioDevice const& device) {
        return device.displayName.str() == "stale" || isLoopbackDeviceName(device.displayName);
    }));
    EXPECT_TRUE(std::any_of(devices.begin(), devices.end(),
                            [](AudioDevice const& device) { return device.uniqueId.str() == "pulse"; }));

    AudioDevice const fallback = defaultAudioInputDevice();
    EXPECT_FALSE(fallback.displayName.empty());
    EXPECT_EQ(fallback.displayName, fallback.uniqueId);

    // Two stale sources go in and exactly one comes out, numbered 0, so the call empties the
    // vector before it fills it.
    std::vector<AudioSource> sources{AudioSource("stale", 7), AudioSource("stale", 8)};
    audioSourcesOfDevice(devices.front(), sources);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources.front().number, 0);
}

TEST(DevicesTest, VideoListMatchesTheCaptureNodes) {
    std::vector<VideoDevice> devices{VideoDevice("stale", "stale")};
    listVideoInputDevices(devices);
    VideoDevice const fallback = defaultVideoInputDevice();
    // What the machine has decides the branch: with no camera the default must be empty in both
    // fields.
    if (devices.empty()) {
        EXPECT_TRUE(fallback.displayName.empty());
        EXPECT_TRUE(fallback.uniqueId.empty());
    } else {
        EXPECT_EQ(fallback.displayName, devices.front().displayName);
        // The default carries the display name in both fields, so its uniqueId is not the
        // /dev/video path that the listed device has.
        EXPECT_EQ(fallback.uniqueId, devices.front().displayName);
        EXPECT_EQ(devices.front().uniqueId.str().rfind("/dev/video", 0), 0u);
    }
}

} // namespace
