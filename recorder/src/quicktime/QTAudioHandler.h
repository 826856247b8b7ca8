// The audio half of the movie outputs: every audio input gets a sound track of its own in the
// output's movie; its buffers are written as they come or, by default, compressed on the fly (AAC,
// or Apple Lossless when AAC cannot be made). While the Recorder settles a pause the buffers are
// held back and afterwards written exactly up to the agreed time. Buffers arrive on the inputs'
// write threads; the life-cycle calls come from the Recorder's thread.
#pragma once

#include "recorder/AudioCaptureHandler.h"
#include "vtbase/ObjectRef.h"
#include "vtbase/PthreadMutex.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace VtRenderLib {
class QTAudioTrack;
class QTWriter;
} // namespace VtRenderLib

namespace KryCapture {

class AudioInput;
class AudioLevelContainer;

// One buffer held back during a pause: deep copies, since the delivering thread reuses its own.
struct AudioEventInfo {
    AudioInput* input = nullptr;
    std::vector<uint8_t> bytes;
    uint32_t size = 0;
    VtRenderLib::SampleDescriptionHandle soundDescription;
};

class QTAudioHandler : public AudioCaptureHandler {
public:
    // The movie writer is the output's; it must outlive this handler. outputFormat: 'aacl' (AAC;
    // the encoder has no low-delay profile and makes AAC-LC), 'aac ' or 'alac'.
    QTAudioHandler(VtRenderLib::QTWriter* movieWriter, uint32_t outputFormat);
    ~QTAudioHandler() override;

    // Off: buffers go to the tracks uncompressed.
    void setEncodeAudio(bool encode);

    void startCapture() override {}
    void stoppingCapture() override {}
    // Ends the encoded sound: what the encoders still hold is written. The owner calls it before it
    // cuts and finishes the tracks; pauseCapture does the same for the segment it ends.
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override;
    double minSecondsRecorded() const override;
    double pauseBufferLength() override;

    void addInput(AudioInput* input) override;
    void audioEvent(AudioInput* input, void const* bytes, uint32_t size,
                    VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    // Already compressed: passed to the input's track as it is, measured, not counted.
    void audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing, int32_t first,
                    int32_t second, VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void setLevelContainer(AudioLevelContainer* container) override;
    AudioLevelContainer* getLevelContainer() override { return m_levelContainer.get(); }

    // The encoder the handler writes with: the movie writer's AAC encoder or the lossless one.
    class Encoder;

private:
    // One input's encoder since its track's segment began, and the media time heard from.
    struct EncodedStretch {
        std::unique_ptr<Encoder> encoder;
        VtRenderLib::TimeValue heardStart = 0;
    };

    // Null when no encoder can be made; then the sound is written as it comes.
    std::unique_ptr<Encoder> makeEncoder(VtRenderLib::SampleDescriptionHandle const& soundDescription);
    void endEncodedStretches();
    void write(AudioInput* input, uint8_t const* bytes, uint32_t size,
               VtRenderLib::SampleDescriptionHandle const& soundDescription);
    void measure(AudioInput* input, void const* bytes, uint32_t size,
                 VtRenderLib::SampleDescriptionHandle const& soundDescription);

    VtRenderLib::QTWriter* m_movieWriter;
    std::map<AudioInput*, VtRenderLib::QTAudioTrack*> m_tracks;
    std::list<AudioEventInfo> m_held;
    // Read without the lock by maxSecondsRecorded.
    std::atomic<double> m_writtenSeconds{0};
    std::map<AudioInput*, EncodedStretch> m_stretches;
    bool m_holding = false;
    bool m_encode = true;
    mutable VtBase::PthreadMutex m_lock;
    VtBase::ObjectRef<AudioLevelContainer> m_levelContainer;
    uint32_t m_outputFormat;
};

} // namespace KryCapture
