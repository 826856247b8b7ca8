/*
 * Runs the default output driver on a PulseAudio sink with a handler that counts and checks its
 * callbacks, and shows that they come only between start() and stop().
 */
#include "engine/playback/PlaybackDriver.h"

#include "engine/playback/POPlayback.h"
#include "engine/playback/POPreview.h"
#include "support/PulseServer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CountingHandler : public VtRenderLib::PlaybackDriverHandler {
public:
    std::int32_t renderAudioCallback(std::uint32_t*, void const*, std::uint32_t bus, std::uint32_t frames,
                                     AudioSiphon::AudioBufferList* list) override {
        // The buffer count is tested first, so mBuffers[1] is read only when there are two; one
        // bad buffer ends the loop and marks the call malformed.
        bool whole = bus == 0 && list->mNumberBuffers == 2;
        for (std::uint32_t b = 0; whole && b < 2; ++b)
            whole = list->mBuffers[b].mDataByteSize == frames * sizeof(float) && list->mBuffers[b].mData;
        if (!whole)
            ++malformed;
        ++calls;
        return 0;
    }
    // Atomic because callbacks arrive beside the test's thread, which polls the count.
    std::atomic<int> calls{0};
    std::atomic<int> malformed{0};
};

TEST(PlaybackDriverTest, TheDefaultOutputPullsFromItsHandlerWhileStarted) {
    VT_REQUIRE_PULSE();
    VtRenderLib::POPlayback::initializePortAudio();
    CountingHandler handler;
    auto const driver = VtRenderLib::DefaultOutputDevicePlaybackDriver::create(&handler);
    EXPECT_EQ(handler.calls, 0) << "nothing before start";
    driver->start();
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (handler.calls < 5 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    driver->stop();
    EXPECT_GE(handler.calls, 5);
    EXPECT_EQ(handler.malformed, 0) << "two channel buffers of the frame count";
    // Taken after stop() has returned, so a callback during the stop does not count as a late one.
    int const stopped = handler.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(handler.calls, stopped);
}

} // namespace
