/*
 * Feeds the default output device with sound that a handler renders on demand. Creation opens a
 * PortAudio stream with the driver itself as user data; the stream calls nothing until it is
 * started. While it runs, PortAudio's thread enters the callback, which goes on to render, and
 * that aims the one reused buffer list at the device's memory for the handler to fill. Destruction
 * stops the stream before closing it, so no callback is left running on a driver that is gone.
 */
#include "engine/playback/PlaybackDriver.h"

#include "engine/playback/POPlayback.h"
#include "rendering/core/VtRenderLibException.h"

#include <portaudio.h>

namespace VtRenderLib {

namespace {

int driverCallback(void const*, void* output, unsigned long frameCount, PaStreamCallbackTimeInfo const*,
                   PaStreamCallbackFlags, void* userData) {
    static_cast<DefaultOutputDevicePlaybackDriver*>(userData)->render(output, frameCount);
    return paContinue;
}

} // namespace

std::shared_ptr<DefaultOutputDevicePlaybackDriver>
DefaultOutputDevicePlaybackDriver::create(PlaybackDriverHandler* handler) {
    std::shared_ptr<DefaultOutputDevicePlaybackDriver> driver(new DefaultOutputDevicePlaybackDriver(handler));
    driver->init();
    return driver;
}

DefaultOutputDevicePlaybackDriver::DefaultOutputDevicePlaybackDriver(PlaybackDriverHandler* handler)
    : m_handler(handler) {
    for (auto& buffer : m_buffers.mBuffers)
        buffer.mNumberChannels = 1;
}

void DefaultOutputDevicePlaybackDriver::init() {
    // PortAudio opens no stream until it has been initialised.
    POPlayback::initializePortAudio();
    PaStream* stream = nullptr;
    PaError const error = Pa_OpenDefaultStream(&stream, 0, 2, paFloat32 | paNonInterleaved, 44100.0,
                                               paFramesPerBufferUnspecified, driverCallback, this);
    if (error != paNoError)
        throw VtRenderLibException("CoreAudioOutputDevicePlaybackDriver: Error creating AUGraph");
    m_stream = stream;
    m_outputDevice = static_cast<std::uint32_t>(Pa_GetDefaultOutputDevice());
}

DefaultOutputDevicePlaybackDriver::~DefaultOutputDevicePlaybackDriver() {
    if (m_stream) {
        Pa_StopStream(m_stream);
        Pa_CloseStream(m_stream);
    }
}

void DefaultOutputDevicePlaybackDriver::start() {
    Pa_StartStream(m_stream);
}

void DefaultOutputDevicePlaybackDriver::stop() {
    Pa_StopStream(m_stream);
}

std::int32_t DefaultOutputDevicePlaybackDriver::render(void* output, unsigned long frameCount) {
    auto* const* channels = static_cast<float* const*>(output);
    // Non-interleaved output arrives as an array of channel pointers, so each buffer takes one
    // without a copy; 512 frames of 4-byte floats make 2048 bytes a channel.
    for (std::uint32_t i = 0; i < m_buffers.mNumberBuffers; ++i) {
        m_buffers.mBuffers[i].mData = channels[i];
        m_buffers.mBuffers[i].mDataByteSize = static_cast<std::uint32_t>(frameCount * sizeof(float));
    }
    std::uint32_t flags = 0;
    return m_handler->renderAudioCallback(&flags, nullptr, 0, static_cast<std::uint32_t>(frameCount),
                                          reinterpret_cast<AudioSiphon::AudioBufferList*>(&m_buffers));
}

} // namespace VtRenderLib
