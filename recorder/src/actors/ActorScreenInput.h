// The screen input of the movie and data roads: a media input and video event issuer whose work runs
// on actor threads. A frame timer clocks the capture actor, which grabs into a small set of buffers
// that circulate by message through the compression actors a subclass adds and the handler actor,
// which hands each frame to the screen handler and sends the buffer home. An optional cursor timer
// and cursor capture actor keep the cursor image current. The Recorder owns the input and calls its
// life-cycle operations from its driving thread; the issuer getters may be read from any thread.
//
// A failure on any actor thread ends the input: the timers are told to quit, the frames already in
// flight still reach the handler, and then the input reports itself to its error observers (state 4).
#pragma once

#include "cueline/Actor.h"
#include "cueline/Receiver.h"
#include "cueline/Timer.h"
#include "recorder/MediaInput.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/actors/ActorCodes.h"
#include "recorder/actors/CursorCaptureActor.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace KryCapture {

class CursorCapture;
class ScreenCapture;

template <typename CaptureActorT, typename HandlerActorT>
class ActorScreenInput : public MediaInput, public VideoEventIssuer {
public:
    using BufferType = typename CaptureActorT::BufferType;
    using HandlerType = typename HandlerActorT::HandlerType;

    // The cursor capture may be null (no cursor timer, no cursor capture actor). The frame rate is at
    // least 1. No thread starts before prepareCapture.
    ActorScreenInput(ScreenCapture* screen, CursorCapture* cursor, VtBase::tagKryRect const& rect,
                     unsigned frameRate, unsigned long pixelFormat, unsigned bytesPerPixel, int bufferCount,
                     bool burnInCursor);
    // Threads still running (the input failed, or was never stopped) are ended and joined first.
    ~ActorScreenInput() override;

    void prepareCapture() override;
    void startCapture() override;
    // Returns once every buffer is home at the capture actor, that is, every frame captured before
    // the pause has reached the handler.
    void pauseCapture() override;
    void unpauseCapture() override;
    // 'quit' travels behind the last frame; returns once every thread has ended.
    void stopCapture() override;
    void getCaptureHandlers(std::set<CaptureHandler*>* handlers) override;
    int32_t state() const override { return m_state; }
    KryStreamData::CapturedFrames capturedFrames() const override {
        return {m_captureActor->framesDue(), m_captureActor->framesMissed()};
    }

    // Set before prepareCapture; not retained.
    void setCaptureHandler(HandlerType* handler);

    bool isFlipped() override { return m_flipped; }
    VtBase::tagKryRect getRect() override;
    // Every captured buffer carries its own frame rate and duration.
    int getFrameRate() override { return 0; }
    unsigned long getPixelFormat() override { return m_pixelFormat; }
    int getBytesPerPixel() override { return m_bytesPerPixel; }

protected:
    // Routes between the capture actor, the subclass's compression actors and the handler actor.
    virtual void connectActors(Cueline::Actor* captureActor, int frameCode,
                               Cueline::MessageReceiver* handlerActor, int handlerCode) = 0;
    // Puts each circulating buffer into the capture actor's queue as code 0.
    virtual void supplyBuffers(Cueline::MessageReceiver* captureActor) = 0;
    virtual void startCompressionActors() = 0;
    virtual void joinCompressionActors() = 0;

    CaptureActorT& captureActor() { return *m_captureActor; }
    HandlerActorT& handlerActor() { return *m_handlerActor; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // What the subclass's compression actors call when they fail.
    ActorFailureReporter failureReporter();
    // A subclass's destructor calls this first: ends the threads if they still run and lets go of the
    // buffers still queued at the capture and handler actors, so the subclass can free them.
    void shutDown();
    // Lets go of the buffers still queued at one of the subclass's actors (after shutDown).
    template <typename T> void releaseQueued(Cueline::Actor& actor) { releaseQueuedBuffers<T>(actor); }

private:
    void setState(int32_t state);
    void inputFailed(std::string const& what);
    void endOfRoad();
    void joinAll();

    std::unique_ptr<Cueline::Timer> m_frameTimer;
    std::unique_ptr<Cueline::Timer> m_cursorTimer;
    std::unique_ptr<CaptureActorT> m_captureActor;
    std::unique_ptr<HandlerActorT> m_handlerActor;
    std::unique_ptr<CursorCaptureActor> m_cursorActor;
    int32_t m_width;
    int32_t m_height;
    uint32_t m_pixelFormat;
    int32_t m_bytesPerPixel;
    std::atomic<int32_t> m_state{3};
    std::unique_ptr<Cueline::Receiver> m_pauseReceiver;
    bool m_flipped;

    bool m_threadsRunning = false;
    std::atomic<bool> m_failed{false};
    std::mutex m_failureMutex;
};

} // namespace KryCapture
