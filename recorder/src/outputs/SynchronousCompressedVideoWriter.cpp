/*
 * Hands each sample to the track before write returns, so a refusal reaches the caller directly as
 * an exception. The append itself is a free function that the track writer actor also calls, which
 * keeps flags and the description check the same on both roads.
 */
#include "recorder/outputs/SynchronousCompressedVideoWriter.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "recorder/outputs/ImageDescription.h"
#include "vtbase/KryException.h"

namespace KryCapture {

// The flag is a negative one: a key frame gets 0, and a frame that depends on others is marked as
// not sync.
unsigned long sampleFlagsForKeyFrame(bool keyFrame) {
    return keyFrame ? 0 : VtRenderLib::kMediaSampleNotSync;
}

void writeCompressedSample(VtRenderLib::QTICMVideoTrack& track, uint8_t const* data, uint32_t size,
                           int64_t duration, VtRenderLib::SampleDescriptionHandle const& description,
                           bool keyFrame) {
    if (!description)
        throw VtBase::KryException("No image description for the compressed video track: its "
                                   "allocation failed.");
    track.writeSample(data, long(size), duration, description, sampleFlagsForKeyFrame(keyFrame), 0);
}

// The status of the description is not asked for, so a null one shows only at the first write.
SynchronousCompressedVideoWriter::SynchronousCompressedVideoWriter(VtRenderLib::QTICMVideoTrack* track,
                                                                   VtBase::tagKryImageFormat const& format,
                                                                   VtRenderLib::OSType codecType)
    : m_track(track), m_imageDescription(createImageDescription(format, codecType)) {}

void SynchronousCompressedVideoWriter::write(uint8_t const* data, uint32_t size, int64_t duration,
                                             bool keyFrame) {
    writeCompressedSample(*m_track, data, size, duration, m_imageDescription, keyFrame);
}

} // namespace KryCapture
