// Appends compressed samples to a video track on a writer actor's thread (the KRY2 road): write
// copies the sample into a message and returns, so the capture buffer goes back to its pool at once.
// Every start or resume makes a new actor, every stop or pause ends it after its last queued sample.
// The life cycle comes from the Recorder's thread, write from the handler actor's thread. A sample the
// track refused on the actor's thread is reported once, as a KryException out of the next write;
// later samples are dropped.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "recorder/outputs/CompressedVideoWriter.h"
#include "vtbase/KryImage.h"

#include <memory>
#include <optional>
#include <string>

namespace VtRenderLib {
class QTICMVideoTrack;
}

namespace KryCapture {

class QTVTrackWriterActor;

class AsynchronousCompressedVideoWriter final : public CompressedVideoWriter {
public:
    // The track is not owned; each actor retains it while it runs.
    AsynchronousCompressedVideoWriter(VtRenderLib::QTICMVideoTrack* track,
                                      VtBase::tagKryImageFormat const& format, VtRenderLib::OSType codecType);
    // Stops a running actor first, so that every sample handed over is in the track.
    ~AsynchronousCompressedVideoWriter();

    void start() override;
    void stop() override;
    void pause() override { stop(); }
    void resume() override { start(); }
    void write(uint8_t const* data, uint32_t size, int64_t duration, bool keyFrame) override;

    bool running() const { return m_actor != nullptr; }
    // Why the track refused a sample, once it has.
    std::optional<std::string> failure() const;

private:
    void takeActorFailure();

    VtRenderLib::QTICMVideoTrack* m_track;
    std::unique_ptr<QTVTrackWriterActor> m_actor;
    VtBase::tagKryImageFormat m_format;
    VtRenderLib::OSType m_codecType;
    // A refusal outlives the actor that met it: the track ends there for good.
    std::optional<std::string> m_failure;
    bool m_failureReported = false;
};

} // namespace KryCapture
