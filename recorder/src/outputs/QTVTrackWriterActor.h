// Appends compressed video samples to one movie track on a thread of its own, so that movie writes
// never run on the thread that hands frames to the handler. Made, started, stopped ('quit') and
// joined by AsynchronousCompressedVideoWriter; samples arrive as code 31 from the handler's thread.
// A sample the movie refuses (a full disk) ends the writing: the actor keeps the reason for its
// writer and drops the later samples, so the track ends with its last good sample.
#pragma once

#include "cueline/SimpleActor.h"
#include "moviewriter/MovieTypes.h"
#include "moviewriter/SampleDescription.h"
#include "vtbase/KryImage.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace VtRenderLib {
class QTICMVideoTrack;
}

namespace KryCapture {

class QTVTrackWriterActor : public Cueline::SimpleActor {
public:
    static constexpr int32_t kWriteSample = 31;

    // Retains the track until destruction.
    QTVTrackWriterActor(VtRenderLib::QTICMVideoTrack* track, VtBase::tagKryImageFormat const& format,
                        VtRenderLib::OSType codecType);
    ~QTVTrackWriterActor() override;

    // Why the track refused a sample, once it has; any thread.
    std::optional<std::string> failure() const;

protected:
    void init() override {}
    void quit() override {}
    void handleMessage(Cueline::Message* message) override;

private:
    VtRenderLib::SampleDescriptionHandle m_imageDescription;
    VtBase::ObjectRef<VtRenderLib::QTICMVideoTrack> m_track;
    mutable std::mutex m_failureMutex;
    std::optional<std::string> m_failure;
};

} // namespace KryCapture
