// The screen input of the KRDR screen data: capture actor, run-length actor ("rle"), zlib system actor
// ("zlib-system" with one "zlib" worker) and handler actor, with two capture buffers in circulation.
// The compression actors code each frame into DRDT chunks that reach the KRDR output in capture
// order. Made by the recorder builder; owned and driven as every screen input.
#pragma once

#include "recorder/actors/ActorScreenInput.h"
#include "recorder/actors/GenericCaptureActor.h"
#include "recorder/actors/HandlerActors.h"
#include "vtbase/ObjectRef.h"

#include <memory>

namespace KryCapture {

class CaptureBufferArray;
class RLEActor;
class ZLibSystemActor;

class ActorScreenInputToDeltaRLEZlib : public ActorScreenInput<CaptureActor, HandlerActor> {
public:
    // The key-frame interval and data ratio decide the run-length actor's key frames.
    ActorScreenInputToDeltaRLEZlib(ScreenCapture* screen, CursorCapture* cursor,
                                   VtBase::tagKryRect const& rect, unsigned frameRate, int keyFrameInterval,
                                   float dataRatio, unsigned long pixelFormat, unsigned bytesPerPixel,
                                   bool burnInCursor);
    ~ActorScreenInputToDeltaRLEZlib() override;

    char const* name() const override { return "ActorScreenInputToDeltaRLEZlib"; }

    // The first frame after a pause is a key frame: the output may have dropped frames that arrived
    // while the pause was settled, and later frames coded against them would not decode.
    void unpauseCapture() override;

protected:
    void connectActors(Cueline::Actor* captureActor, int frameCode, Cueline::MessageReceiver* handlerActor,
                       int handlerCode) override;
    void supplyBuffers(Cueline::MessageReceiver* captureActor) override;
    void startCompressionActors() override;
    void joinCompressionActors() override;

private:
    std::unique_ptr<RLEActor> m_rleActor;
    std::unique_ptr<ZLibSystemActor> m_zlibSystemActor;
    VtBase::ObjectRef<CaptureBufferArray> m_buffers;
};

} // namespace KryCapture
