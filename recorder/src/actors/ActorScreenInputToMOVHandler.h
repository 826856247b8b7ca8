// The screen input of the QuickTime movie road: capture actor and handler actor only, with two raw
// capture buffers in circulation; the movie writer's compression sessions code the frames. Made by
// the recorder builder; owned and driven as every screen input.
#pragma once

#include "recorder/actors/ActorScreenInput.h"
#include "recorder/actors/GenericCaptureActor.h"
#include "recorder/actors/HandlerActors.h"
#include "vtbase/ObjectRef.h"

namespace KryCapture {

class CaptureBufferArray;

class ActorScreenInputToMOVHandler : public ActorScreenInput<CaptureActor, HandlerActorCaptureBuffer> {
public:
    ActorScreenInputToMOVHandler(ScreenCapture* screen, CursorCapture* cursor, VtBase::tagKryRect const& rect,
                                 unsigned frameRate, unsigned long pixelFormat, unsigned bytesPerPixel,
                                 bool burnInCursor);
    ~ActorScreenInputToMOVHandler() override;

    char const* name() const override { return "ActorScreenInputToMOVHandler"; }

protected:
    void connectActors(Cueline::Actor* captureActor, int frameCode, Cueline::MessageReceiver* handlerActor,
                       int handlerCode) override;
    void supplyBuffers(Cueline::MessageReceiver* captureActor) override;
    void startCompressionActors() override {}
    void joinCompressionActors() override {}

private:
    VtBase::ObjectRef<CaptureBufferArray> m_buffers;
};

} // namespace KryCapture
