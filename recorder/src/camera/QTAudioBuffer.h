// One block of microphone audio on its way from the device's callback to the audio actor: the
// samples as bytes in the stream format it describes, its presentation time and duration (on the
// sample rate's time scale), and the input and capture handler it belongs to. Owned by the message
// that carries it; one thread at a time.
#pragma once

#include "recorder/camera/QTCameraBuffer.h"

#include <cstdint>
#include <vector>

namespace KryCapture {

class AudioInput;
class AudioCaptureHandler;

// The format of a block: what the sound description is made from.
struct AudioStreamFormat {
    double sampleRate = 0.0;
    uint32_t formatID = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;
    uint32_t bytesPerFrame = 0;
};

class QTAudioBuffer {
public:
    QTAudioBuffer(std::vector<uint8_t> bytes, AudioStreamFormat format, CaptureTime presentationTime,
                  CaptureTime duration, AudioInput* input, AudioCaptureHandler* handler)
        : m_bytes(std::move(bytes)), m_format(format), m_presentationTime(presentationTime),
          m_duration(duration), m_input(input), m_handler(handler) {}

    std::vector<uint8_t> const& bytes() const { return m_bytes; }
    AudioStreamFormat const& format() const { return m_format; }
    CaptureTime presentationTime() const { return m_presentationTime; }
    CaptureTime duration() const { return m_duration; }
    AudioInput* input() const { return m_input; }
    AudioCaptureHandler* handler() const { return m_handler; }

private:
    std::vector<uint8_t> m_bytes;
    AudioStreamFormat m_format;
    CaptureTime m_presentationTime;
    CaptureTime m_duration;
    AudioInput* m_input;
    AudioCaptureHandler* m_handler;
};

} // namespace KryCapture
