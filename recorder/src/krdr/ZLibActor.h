// A deflate worker of the KRDR road, on its thread "zlib": compresses each coded rectangle it is given
// (code 10) into a complete zlib stream, and when the frame itself follows (code 9) packs the frame's
// rectangles into DRDT chunks in arrival order and sends the finished frame on (code 12). Owned by
// the zlib system actor; everything but construction runs on its thread.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/actors/ActorCodes.h"

#include <memory>
#include <string>
#include <vector>

namespace KryCapture {

class CompressedCaptureBuffer;

class ZLibActor : public Cueline::SimpleActor {
public:
    ZLibActor();
    ~ZLibActor() override;

    // Told once when deflating fails; that frame and all later ones go on as frames without change.
    void setFailureReporter(ActorFailureReporter reporter) { m_reportFailure = std::move(reporter); }

protected:
    void init() override;
    void quit() override;
    void handleMessage(Cueline::Message* message) override;

private:
    void deflateRect(CompressedCaptureBuffer& rect);
    void finishFrame(CompressedCaptureBuffer& frame);
    void failed(char const* where, std::string const& what);

    std::vector<std::unique_ptr<CompressedCaptureBuffer>> m_pending;
    ActorFailureReporter m_reportFailure;
    bool m_failed = false;
};

} // namespace KryCapture
