#include "recorder/camera/QTAudioActor.h"

#include "recorder/AudioCaptureHandler.h"
#include "recorder/AudioInput.h"
#include "recorder/camera/CameraActorCodes.h"
#include "recorder/platform/PortAudioInput.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace KryCapture {

QTAudioActor::QTAudioActor() {
    setName("qtaudioactor");
    addListener(CameraCode::Flush, this, CameraCode::Flush);
}

void QTAudioActor::handleMessage(Cueline::Message* message) {
    switch (message->code) {
    case CameraCode::AudioStart:
    case CameraCode::Resume:
        m_nextExpected = {};
        m_paused = false;
        break;
    case CameraCode::AudioBuffer: {
        std::unique_ptr<QTAudioBuffer> buffer = Cueline::takePayload<QTAudioBuffer>(message);
        if (m_paused || !buffer)
            break;
        m_pending.push_back(std::move(buffer));
        emit(CameraCode::Flush);
        break;
    }
    case CameraCode::Flush:
        flush();
        break;
    case CameraCode::Pause:
        m_paused = true;
        emit(CameraCode::AudioPauseTaken);
        break;
    default:
        break;
    }
}

void QTAudioActor::quit() {
    flush();
}

void QTAudioActor::flush() {
    for (std::unique_ptr<QTAudioBuffer> const& buffer : m_pending) {
        if (buffer->bytes().empty())
            continue;
        AudioStreamFormat const& format = buffer->format();
        if (!m_soundDescription) {
            if (format.sampleRate <= 0.0 || format.channelsPerFrame == 0 || format.bytesPerFrame == 0)
                throw VtBase::SetupException("qterror:-50 unable to create sound description.", -50);
            m_soundDescription =
                std::make_shared<VtRenderLib::SampleDescription const>(VtRenderLib::SampleDescription::sound(
                    format.formatID, uint16_t(format.channelsPerFrame), uint16_t(format.bitsPerChannel),
                    uint32_t(format.sampleRate), soundChannelLayout(format.channelsPerFrame)));
        }
        AudioCaptureHandler* handler = buffer->handler();
        CaptureTime const presentation = buffer->presentationTime();
        if (!m_nextExpected.isZero() && presentation.timeScale == m_nextExpected.timeScale &&
            presentation.value > m_nextExpected.value) {
            int64_t const gap = presentation.value - m_nextExpected.value;
            auto const frames = int64_t(double(gap) * format.sampleRate / double(presentation.timeScale));
            std::vector<uint8_t> const silence(std::size_t(frames) * format.bytesPerFrame, 0);
            if (handler && !silence.empty())
                handler->audioEvent(buffer->input(), silence.data(), uint32_t(silence.size()),
                                    m_soundDescription);
            char text[96];
            std::snprintf(text, sizeof text, "dropped frame, inserting silence with duration %f s",
                          double(gap) / double(presentation.timeScale));
            VtLog::warn(text);
        }
        if (handler)
            handler->audioEvent(buffer->input(), buffer->bytes().data(), uint32_t(buffer->bytes().size()),
                                m_soundDescription);
        m_nextExpected = {presentation.value + buffer->duration().value, presentation.timeScale};
    }
    m_pending.clear();
}

} // namespace KryCapture
