// A second audio output path: the default output device pulling sound from a handler on the
// device's thread. The preview clocks its playback with POPlayback instead; nothing in the
// system makes a driver.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>
#include <memory>

namespace VtRenderLib {

// Whatever renders the audio for a driver; called on the device's thread. 0 for success.
class PlaybackDriverHandler {
public:
    virtual ~PlaybackDriverHandler() = default;
    virtual std::int32_t renderAudioCallback(std::uint32_t* actionFlags, void const* timeStamp,
                                             std::uint32_t busNumber, std::uint32_t frameCount,
                                             AudioSiphon::AudioBufferList* list) = 0;
};

class PlaybackDriver {
public:
    virtual ~PlaybackDriver() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// Two channels of 32-bit float, one buffer per channel, at 44100 Hz on the default output device.
class DefaultOutputDevicePlaybackDriver : public PlaybackDriver {
public:
    // The handler is not owned and must outlive the driver. Throws VtRenderLibException when the
    // output cannot be set up (no device).
    static std::shared_ptr<DefaultOutputDevicePlaybackDriver> create(PlaybackDriverHandler* handler);
    ~DefaultOutputDevicePlaybackDriver() override;
    DefaultOutputDevicePlaybackDriver(DefaultOutputDevicePlaybackDriver const&) = delete;
    DefaultOutputDevicePlaybackDriver& operator=(DefaultOutputDevicePlaybackDriver const&) = delete;

    void start() override;
    void stop() override;
    std::uint32_t outputDevice() const { return m_outputDevice; }

    // The render callback: hands the device's buffers to the handler.
    std::int32_t render(void* output, unsigned long frameCount);

private:
    explicit DefaultOutputDevicePlaybackDriver(PlaybackDriverHandler* handler);
    void init();

    PlaybackDriverHandler* m_handler;
    void* m_stream = nullptr;
    std::uint32_t m_outputDevice = 0;
    // Reused by every callback.
    struct {
        std::uint32_t mNumberBuffers = 2;
        AudioSiphon::AudioBuffer mBuffers[2] = {};
    } m_buffers;
};

} // namespace VtRenderLib
