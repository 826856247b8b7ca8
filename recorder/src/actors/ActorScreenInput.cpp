/*
 * Runs a screen recording as a ring of actors joined by message routes: a timer tick makes the
 * capture actor emit a frame, the subclass's stages pass it to the handler actor, and the handled
 * buffer goes home to be used again. prepareCapture() must come first, since it wires the routes,
 * starts the threads and supplies the buffers; startCapture() then sets the frame timer going.
 * Pausing, stopping and failing also travel as messages, so they keep their place among the frames
 * already queued.
 */
#include "recorder/actors/ActorScreenInput.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CaptureHandler.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CompressedVideoCaptureHandler.h"
#include "recorder/ScreenCapture.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/VideoCaptureHandler.h"
#include "recorder/actors/GenericCaptureActor.h"
#include "recorder/actors/HandlerActors.h"
#include "recorder/platform/DisplayGrabber.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <initializer_list>

namespace KryCapture {

template <typename C, typename H>
ActorScreenInput<C, H>::ActorScreenInput(ScreenCapture* screen, CursorCapture* cursor,
                                         VtBase::tagKryRect const& rect, unsigned frameRate,
                                         unsigned long pixelFormat, unsigned bytesPerPixel, int bufferCount,
                                         bool burnInCursor)
    : m_width(rect.width), m_height(rect.height), m_pixelFormat(uint32_t(pixelFormat)),
      m_bytesPerPixel(int32_t(bytesPerPixel)), m_flipped(screen->isFlipped()) {
    if (frameRate < 1)
        throw VtBase::KryException("a screen input needs a frame rate of at least 1 frame per second");
    // Whole microseconds, cut off: 30 frames per second give 33333, 60 give 16666.
    int const period = int(1000000.0 / double(frameRate));
    m_frameTimer = Cueline::Timer::createWithMicroseconds(period);
    m_captureActor = std::make_unique<C>(screen, cursor, double(frameRate), bufferCount, burnInCursor);
    m_handlerActor = std::make_unique<H>(static_cast<VideoEventIssuer*>(this));
    if (cursor != nullptr) {
        m_cursorActor = std::make_unique<CursorCaptureActor>(cursor);
        m_cursorTimer = Cueline::Timer::createWithMicroseconds(period);
        m_cursorActor->setFailureReporter(failureReporter());
    }
    m_pauseReceiver = std::make_unique<Cueline::Receiver>();
    m_captureActor->setFailureReporter(failureReporter());
    m_handlerActor->setFailureReporter(failureReporter());
    // This callback and the failure reporters capture this, so the threads must be joined before
    // the object's members go away; shutDown() sees to that.
    m_handlerActor->setEndOfRoad([this] { endOfRoad(); });
}

template <typename C, typename H> ActorScreenInput<C, H>::~ActorScreenInput() {
    shutDown();
}

template <typename C, typename H> void ActorScreenInput<C, H>::prepareCapture() {
    // All routes are wired before any thread starts, so no message is emitted towards a receiver
    // that is not yet connected.
    m_frameTimer->addListener(ActorCode::Timer, m_captureActor.get(), ActorCode::Tick);
    // The timer's 'quit' reaches the capture actor by the same route as its ticks, which is why
    // stopCapture() needs to tell only the timers.
    m_frameTimer->addListener(ActorCode::Quit, m_captureActor.get(), ActorCode::Quit);
    if (m_cursorTimer) {
        m_cursorTimer->addListener(ActorCode::Quit, m_cursorActor.get(), ActorCode::Quit);
        m_cursorTimer->addListener(ActorCode::Timer, m_cursorActor.get(), ActorCode::CursorTick);
    }
    connectActors(m_captureActor.get(), ActorCode::Frame, m_handlerActor.get(), ActorCode::HandleFrame);
    m_handlerActor->addListener(ActorCode::HandledFrame, m_captureActor.get(), ActorCode::BufferHome);
    m_captureActor->addListener(ActorCode::PauseAcknowledged, m_pauseReceiver.get(), ActorCode::Paused);
    if (m_cursorActor) {
        m_cursorActor->addListener(ActorCode::CursorImage, m_captureActor.get(), ActorCode::CursorImage);
        m_captureActor->addListener(ActorCode::CursorTakenOver, m_cursorActor.get(),
                                    ActorCode::CursorTakenOver);
    }

    // Set before the first start, so the threads count as running until joinAll() has seen them
    // end.
    m_threadsRunning = true;
    try {
        m_frameTimer->start();
        m_captureActor->start();
        m_handlerActor->start();
        if (m_cursorTimer) {
            m_cursorTimer->start();
            m_cursorActor->start();
        }
        startCompressionActors();
        // The timers and the cursor actor run at the capture's priority: the ticks are its clock, and
        // a normal thread that holds the capture actor's queue while a busy machine runs others holds
        // up every tick behind it (dropped frames).
        int const priority = captureThreadPriority();
        for (Cueline::Actor* actor : std::initializer_list<Cueline::Actor*>{
                 m_frameTimer.get(), m_cursorTimer.get(), m_cursorActor.get()})
            if (actor != nullptr)
                actor->setThreadPriority(priority);
    } catch (...) {
        // No frame flows yet: every thread that did start is told to end straight away, so none
        // waits for a 'quit' from a stage that never ran.
        for (Cueline::Actor* actor : std::initializer_list<Cueline::Actor*>{
                 m_frameTimer.get(), m_captureActor.get(), m_handlerActor.get(), m_cursorTimer.get(),
                 m_cursorActor.get()})
            if (actor != nullptr)
                sendControl(*actor, ActorCode::Quit);
        joinAll();
        throw;
    }

    // Buffers enter circulation only after every start has succeeded; the failure path above can
    // therefore end all actors at once without a frame in flight.
    supplyBuffers(m_captureActor.get());
    // The cursor timer gets its 'strt' already here, while the frame timer waits for
    // startCapture().
    if (m_cursorTimer)
        sendControl(*m_cursorTimer, ActorCode::Start);
    setState(0);
}

template <typename C, typename H> void ActorScreenInput<C, H>::startCapture() {
    platform::freshenScreen();
    sendControl(*m_frameTimer, ActorCode::Start);
    setState(1);
}

template <typename C, typename H> void ActorScreenInput<C, H>::pauseCapture() {
    sendControl(*m_captureActor, ActorCode::Pause);
    Cueline::Message reply;
    // Blocks until the capture actor acknowledges with 'pawd', or until endOfRoad() puts 'fail'
    // here after a failure. The code of the reply is not examined: in the second case setState(2)
    // below has no effect and the state stays 4.
    m_pauseReceiver->poll(&reply);
    reply.freePayload();
    setState(2);
}

template <typename C, typename H> void ActorScreenInput<C, H>::unpauseCapture() {
    sendControl(*m_captureActor, ActorCode::Resume);
    setState(1);
}

// Sends 'quit' to the timers alone and lets it run down the pipeline behind the frames, so
// joinAll() returns after the last frame has been dealt with. Telling the later actors directly
// could end them ahead of frames still on their way.
template <typename C, typename H> void ActorScreenInput<C, H>::stopCapture() {
    sendControl(*m_frameTimer, ActorCode::Quit);
    if (m_cursorTimer)
        sendControl(*m_cursorTimer, ActorCode::Quit);
    joinAll();
    setState(3);
}

template <typename C, typename H> void ActorScreenInput<C, H>::joinAll() {
    m_frameTimer->join();
    m_captureActor->join();
    m_handlerActor->join();
    if (m_cursorTimer) {
        m_cursorTimer->join();
        m_cursorActor->join();
    }
    joinCompressionActors();
    // Cleared last, so that a later shutDown(), for example from the destructor after a normal
    // stop, does not send 'quit' or join again.
    m_threadsRunning = false;
}

// May run twice, from the subclass's destructor and then from this class's: the second call finds
// the flag cleared and the queues empty. The join has to precede the release, because a running
// actor could still queue another buffer. The buffers are only let go here; the subclass frees
// them.
template <typename C, typename H> void ActorScreenInput<C, H>::shutDown() {
    if (m_threadsRunning) {
        sendControl(*m_frameTimer, ActorCode::Quit);
        if (m_cursorTimer)
            sendControl(*m_cursorTimer, ActorCode::Quit);
        joinAll();
    }
    releaseQueuedBuffers<BufferType>(*m_captureActor);
    releaseQueuedBuffers<BufferType>(*m_handlerActor);
}

template <typename C, typename H>
void ActorScreenInput<C, H>::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    // Without a handler there is nothing to add: the Recorder drives every handler in the set.
    if (HandlerType* handler = m_handlerActor->captureHandler())
        handlers->insert(static_cast<CaptureHandler*>(handler));
}

template <typename C, typename H> void ActorScreenInput<C, H>::setCaptureHandler(HandlerType* handler) {
    m_handlerActor->setCaptureHandler(handler);
}

// Only the size was kept from the constructor's rectangle, so the position passed there is not
// reported back.
template <typename C, typename H> VtBase::tagKryRect ActorScreenInput<C, H>::getRect() {
    VtBase::tagKryRect rect;
    rect.width = m_width;
    rect.height = m_height;
    return rect;
}

// States are 0 prepared, 1 capturing, 2 paused, 3 stopped (also the initial value) and 4 failed.
// Failure is final: the check and the write share the lock with inputFailed(), so a stop that
// finishes after a failure cannot turn 4 into 3.
template <typename C, typename H> void ActorScreenInput<C, H>::setState(int32_t state) {
    std::lock_guard lock(m_failureMutex);
    if (!m_failed)
        m_state = state;
}

template <typename C, typename H> ActorFailureReporter ActorScreenInput<C, H>::failureReporter() {
    return [this](std::string const& what) { inputFailed(what); };
}

// Called on the thread of whichever actor failed. The first failure wins; later ones return
// without logging or sending 'quit' again. The lock covers just the flag and the state and is
// released before the messages go out.
template <typename C, typename H> void ActorScreenInput<C, H>::inputFailed(std::string const& what) {
    {
        std::lock_guard lock(m_failureMutex);
        if (m_failed)
            return;
        m_failed = true;
        m_state = 4;
    }
    VtLog::error(name(), ": ", what, "; the screen recording ends");
    // The frames in flight go on to the handler behind the timers' 'quit'; the error is reported when
    // the last of them has been handed over.
    sendControl(*m_frameTimer, ActorCode::Quit);
    if (m_cursorTimer)
        sendControl(*m_cursorTimer, ActorCode::Quit);
}

template <typename C, typename H> void ActorScreenInput<C, H>::endOfRoad() {
    // An ordinary stop also ends here, and then there is nothing to report.
    if (!m_failed)
        return;
    // A pause that waits for buffers the ended capture actor will never acknowledge returns now.
    sendControl(*m_pauseReceiver, ActorCode::Failed);
    // Observers are told only after the waiting pause has been released.
    notify();
}

// The member bodies live in this source file, so these are the actor pairs other sources can link
// against; a new pair needs its own line here.
template class ActorScreenInput<CaptureActor, HandlerActor>;
template class ActorScreenInput<CaptureActorUnifiedBuffers, HandlerActorUnifiedBuffers>;
template class ActorScreenInput<CaptureActor, HandlerActorCaptureBuffer>;

} // namespace KryCapture
