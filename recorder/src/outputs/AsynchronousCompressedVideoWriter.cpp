/*
 * Hands copies of compressed samples to an actor that appends them to the track on its own thread.
 * start creates the actor and stop ends it, so write works only between the two. A failure is
 * carried from the actor into m_failure, which survives restarts and makes write throw once and
 * then drop its samples.
 */
#include "recorder/outputs/AsynchronousCompressedVideoWriter.h"

#include "cueline/FourCharCode.h"
#include "cueline/Message.h"
#include "recorder/outputs/QTVTrackWriterActor.h"
#include "recorder/outputs/QuicktimeSampleBuffer.h"
#include "vtbase/KryException.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace KryCapture {

AsynchronousCompressedVideoWriter::AsynchronousCompressedVideoWriter(VtRenderLib::QTICMVideoTrack* track,
                                                                     VtBase::tagKryImageFormat const& format,
                                                                     VtRenderLib::OSType codecType)
    : m_track(track), m_format(format), m_codecType(codecType) {}

AsynchronousCompressedVideoWriter::~AsynchronousCompressedVideoWriter() {
    stop();
}

void AsynchronousCompressedVideoWriter::start() {
    // A second start would leave a thread behind: the old actor is ended first.
    stop();
    m_actor = std::make_unique<QTVTrackWriterActor>(m_track, m_format, m_codecType);
    m_actor->start();
}

void AsynchronousCompressedVideoWriter::stop() {
    if (!m_actor)
        return;
    Cueline::Message quit;
    quit.code = Cueline::fourCharCode("quit");
    m_actor->receive(&quit);
    // The actor must have finished before its failure is read, and the failure must be read before
    // reset destroys it; otherwise a refusal of one of the last samples would be lost.
    m_actor->join();
    takeActorFailure();
    m_actor.reset();
}

void AsynchronousCompressedVideoWriter::takeActorFailure() {
    // The first failure is kept; one from a later actor does not replace it.
    if (!m_failure && m_actor)
        m_failure = m_actor->failure();
}

std::optional<std::string> AsynchronousCompressedVideoWriter::failure() const {
    if (m_failure || !m_actor)
        return m_failure;
    return m_actor->failure();
}

void AsynchronousCompressedVideoWriter::write(uint8_t const* data, uint32_t size, int64_t duration,
                                              bool keyFrame) {
    takeActorFailure();
    if (m_failure) {
        if (m_failureReported)
            return;
        m_failureReported = true;
        throw VtBase::KryException(*m_failure);
    }
    if (!m_actor)
        throw VtBase::KryException("AsynchronousCompressedVideoWriter::write - the writer is not running");

    Cueline::unique_ptr<QuicktimeSampleBuffer> sample(new QuicktimeSampleBuffer);
    // malloc(0) may return null, which the next test would take for lack of memory, so an empty
    // sample asks for 1 byte while its size stays 0.
    sample->bytes = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    if (!sample->bytes)
        throw std::bad_alloc();
    std::memcpy(sample->bytes, data, size);
    sample->size = size;
    sample->duration = duration;
    sample->keyFrame = keyFrame;
    Cueline::Message message(QTVTrackWriterActor::kWriteSample, sample);
    m_actor->receive(&message);
}

} // namespace KryCapture
