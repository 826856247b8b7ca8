// Polls the cursor image on its own thread "cursorCapture" at each tick of the cursor timer and hands
// a changed image to the capture actor, one at a time: until the capture actor says it has taken the
// image over, the ticks are dropped and the image is left alone. The screen input owns it.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/actors/ActorCodes.h"
#include "vtbase/ObjectRef.h"

namespace KryCapture {

class CursorBuffer;
class CursorCapture;

class CursorCaptureActor : public Cueline::SimpleActor {
public:
    // The cursor capture is retained.
    explicit CursorCaptureActor(CursorCapture* cursorCapture);
    ~CursorCaptureActor() override;

    // Told once when grabbing the cursor image throws; the actor then polls no more.
    void setFailureReporter(ActorFailureReporter reporter) { m_reportFailure = std::move(reporter); }

protected:
    void init() override {}
    void quit() override {}
    void handleMessage(Cueline::Message* message) override;

private:
    void poll();

    VtBase::ObjectRef<CursorCapture> m_cursorCapture;
    VtBase::ObjectRef<CursorBuffer> m_lastImage;
    bool m_awaitingHandOver = false;

    ActorFailureReporter m_reportFailure;
    bool m_failed = false;
};

} // namespace KryCapture
