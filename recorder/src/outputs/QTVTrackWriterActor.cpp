/*
 * Takes one sample per message and appends it to the track with the image description built at
 * construction. The first exception is stored as text and works as a latch that is never reset:
 * later samples are still taken from their messages, but freed without reaching the track.
 */
#include "recorder/outputs/QTVTrackWriterActor.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "recorder/outputs/ImageDescription.h"
#include "recorder/outputs/QuicktimeSampleBuffer.h"
#include "recorder/outputs/SynchronousCompressedVideoWriter.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace KryCapture {

// A null description is not noticed here; it makes the first sample fail, which sets the failure.
QTVTrackWriterActor::QTVTrackWriterActor(VtRenderLib::QTICMVideoTrack* track,
                                         VtBase::tagKryImageFormat const& format,
                                         VtRenderLib::OSType codecType)
    : m_imageDescription(createImageDescription(format, codecType)),
      m_track(VtBase::ObjectRef<VtRenderLib::QTICMVideoTrack>::retain(track)) {}

QTVTrackWriterActor::~QTVTrackWriterActor() = default;

std::optional<std::string> QTVTrackWriterActor::failure() const {
    std::lock_guard lock(m_failureMutex);
    return m_failure;
}

void QTVTrackWriterActor::handleMessage(Cueline::Message* message) {
    if (message->code != kWriteSample)
        return;
    // Ownership is taken before the failure check, so a dropped sample frees its bytes too.
    std::unique_ptr<QuicktimeSampleBuffer> sample = Cueline::takePayload<QuicktimeSampleBuffer>(message);
    if (!sample)
        return;
    {
        // The lock ends before the write, so a caller of failure() does not wait for the disk.
        // Only this method sets the failure, so the check still holds afterwards.
        std::lock_guard lock(m_failureMutex);
        if (m_failure)
            return;
    }
    try {
        writeCompressedSample(*m_track, sample->bytes, sample->size, sample->duration, m_imageDescription,
                              sample->keyFrame);
    } catch (std::exception const& e) {
        // Thrown on this thread nothing could catch it: keep it for the writer, which reports it on
        // the handler's thread, and keep the track as it was after its last sample.
        VtLog::error("QTVTrackWriterActor: the track refused a sample, writing stops: ", e.what());
        std::lock_guard lock(m_failureMutex);
        m_failure = e.what();
    }
}

} // namespace KryCapture
