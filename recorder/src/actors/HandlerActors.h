// The last stage of every screen pipeline, on its thread "handler": hands each frame to the screen
// handler, so that writing never holds up capture or compression, and sends the buffer home to the
// capture actor. One class per kind of buffer that reaches the end of a road. The screen input owns
// the actor; the handler is set before the thread starts and is not owned.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/actors/ActorCodes.h"

#include <exception>
#include <functional>
#include <string>

namespace KryCapture {

class CaptureBuffer;
class CompressedCaptureBuffer;
class CompressedVideoCaptureHandler;
class VideoCaptureHandler;
class VideoEventIssuer;

template <typename HandlerT> class GenericHandlerActor : public Cueline::SimpleActor {
public:
    using HandlerType = HandlerT;

    // The issuer is the input's own identity, passed with every frame.
    explicit GenericHandlerActor(VideoEventIssuer* issuer) : m_issuer(issuer) { setName("handler"); }

    void setCaptureHandler(HandlerT* handler) { m_handler = handler; }
    HandlerT* captureHandler() const { return m_handler; }

    // Told once when the handler's frame operation throws; later frames go home without reaching it.
    void setFailureReporter(ActorFailureReporter reporter) { m_reportFailure = std::move(reporter); }
    // Runs on this thread once the last frame has been handed over and the actor ends.
    void setEndOfRoad(std::function<void()> endOfRoad) { m_endOfRoad = std::move(endOfRoad); }

protected:
    void init() override {}
    void quit() override {
        if (m_endOfRoad)
            m_endOfRoad();
    }
    void handleMessage(Cueline::Message* message) override {
        if (message->code == ActorCode::HandleFrame)
            handleFrame(message);
    }

    virtual void handleFrame(Cueline::Message* message) = 0;

    // Calls the handler's operation, reporting what it throws.
    template <typename Call> void deliver(Call call) {
        if (m_handler == nullptr || m_failed)
            return;
        try {
            call(m_handler, m_issuer);
        } catch (...) {
            m_failed = true;
            if (m_reportFailure)
                m_reportFailure(std::string("handler actor: the screen handler failed: ") +
                                describeCurrentException());
        }
    }

private:
    VideoEventIssuer* m_issuer;
    HandlerT* m_handler = nullptr;
    ActorFailureReporter m_reportFailure;
    std::function<void()> m_endOfRoad;
    bool m_failed = false;
};

// KRDR road: the compressed capture buffer was made for this frame by the compression actors; it is
// freed here and its capture buffer goes home.
class HandlerActor : public GenericHandlerActor<CompressedVideoCaptureHandler> {
public:
    using GenericHandlerActor::GenericHandlerActor;

protected:
    void handleFrame(Cueline::Message* message) override;
};

// KRY2 road: the input's own compressed capture buffer goes home as it came.
class HandlerActorUnifiedBuffers : public GenericHandlerActor<CompressedVideoCaptureHandler> {
public:
    using GenericHandlerActor::GenericHandlerActor;

protected:
    void handleFrame(Cueline::Message* message) override;
};

// QuickTime road: the raw capture buffer is the frame.
class HandlerActorCaptureBuffer : public GenericHandlerActor<VideoCaptureHandler> {
public:
    using GenericHandlerActor::GenericHandlerActor;

protected:
    void handleFrame(Cueline::Message* message) override;
};

} // namespace KryCapture
