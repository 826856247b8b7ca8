// Appends compressed samples to a video track on the caller's thread (the KRDR road). The track is
// not owned and must outlive the writer. start, stop, pause and resume have nothing to do.
#pragma once

#include "moviewriter/SampleDescription.h"
#include "recorder/outputs/CompressedVideoWriter.h"
#include "vtbase/KryImage.h"

namespace VtRenderLib {
class QTICMVideoTrack;
}

namespace KryCapture {

class SynchronousCompressedVideoWriter final : public CompressedVideoWriter {
public:
    SynchronousCompressedVideoWriter(VtRenderLib::QTICMVideoTrack* track,
                                     VtBase::tagKryImageFormat const& format, VtRenderLib::OSType codecType);

    void start() override {}
    void stop() override {}
    void pause() override {}
    void resume() override {}
    // The track's KryException passes through.
    void write(uint8_t const* data, uint32_t size, int64_t duration, bool keyFrame) override;

private:
    VtRenderLib::QTICMVideoTrack* m_track;
    VtRenderLib::SampleDescriptionHandle m_imageDescription;
};

// The sample flags of a compressed frame: a key frame is a sync sample.
unsigned long sampleFlagsForKeyFrame(bool keyFrame);

// Appends one sample as both writers do. A missing description (its allocation failed) is refused
// with a KryException instead of reaching the track.
void writeCompressedSample(VtRenderLib::QTICMVideoTrack& track, uint8_t const* data, uint32_t size,
                           int64_t duration, VtRenderLib::SampleDescriptionHandle const& description,
                           bool keyFrame);

} // namespace KryCapture
