// The screen input of the KRY2 movie road: capture actor, KRY2 compression actor ("sam") and handler
// actor, with two compressed capture buffers in circulation, each a capture buffer travelling with
// the data area its frame is coded into. The cursor is drawn by the compression actor, never by the
// capture actor. Made by the recorder builder; owned and driven as every screen input.
#pragma once

#include "recorder/actors/ActorScreenInput.h"
#include "recorder/actors/GenericCaptureActor.h"
#include "recorder/actors/HandlerActors.h"
#include "vtbase/ObjectRef.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>

namespace KryCapture {

class CompressedCaptureBuffer;
class TarnipActor;

class ActorScreenInputToTarnipHandler
    : public ActorScreenInput<CaptureActorUnifiedBuffers, HandlerActorUnifiedBuffers> {
public:
    ActorScreenInputToTarnipHandler(ScreenCapture* screen, CursorCapture* cursor,
                                    VtBase::tagKryRect const& rect, unsigned frameRate,
                                    unsigned long pixelFormat, unsigned bytesPerPixel, bool burnInCursor);
    ~ActorScreenInputToTarnipHandler() override;

    char const* name() const override { return "ActorScreenInputToTarnipHandler"; }
    // The coder takes the first picture for its reference and writes none of it: the movie begins with
    // the second, so the first is not among the frames the movie was due.
    KryStreamData::CapturedFrames capturedFrames() const override {
        KryStreamData::CapturedFrames frames = ActorScreenInput::capturedFrames();
        frames.due = std::max<std::int64_t>(frames.due - 1, frames.missed);
        return frames;
    }

    // Grabs the screen once into a buffer before the threads start: the grab back end sets itself up
    // on its first grab, which would otherwise hold up the first frame for more than a period.
    void prepareCapture() override;

protected:
    void connectActors(Cueline::Actor* captureActor, int frameCode, Cueline::MessageReceiver* handlerActor,
                       int handlerCode) override;
    void supplyBuffers(Cueline::MessageReceiver* captureActor) override;
    void startCompressionActors() override;
    void joinCompressionActors() override;

private:
    VtBase::ObjectRef<ScreenCapture> m_screen;
    std::unique_ptr<TarnipActor> m_tarnipActor;
    std::list<std::unique_ptr<CompressedCaptureBuffer>> m_buffers;
};

} // namespace KryCapture
