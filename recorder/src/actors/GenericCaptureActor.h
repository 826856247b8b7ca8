// The producer of a screen pipeline, on its thread "capture": at each tick of the frame timer it
// decides from the clock whether a frame is due and, when a buffer is free, grabs the cursor and the
// screen into it and sends it on; the periods no picture was grabbed for are held by the next one,
// and at the stop a last picture holds the periods since the one before, so the pictures cover the
// recording's whole time. It keeps the newest cursor image handed over by the cursor capture actor
// and acknowledges a pause once every buffer is home. The screen input owns it and the buffers;
// everything but construction runs on the actor's own thread.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/CaptureClock.h"
#include "recorder/CaptureGeometry.h"
#include "recorder/actors/ActorCodes.h"
#include "vtbase/KryImage.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <list>

namespace KryCapture {

class CaptureBuffer;
class CGSLiveCursorProperties;
class CompressedCaptureBuffer;
class CursorBuffer;
class CursorCapture;
class ScreenCapture;

template <typename BufferT> class GenericCaptureActor : public Cueline::SimpleActor {
public:
    using BufferType = BufferT;

    // Screen and cursor capture are retained; the cursor capture may be null.
    GenericCaptureActor(ScreenCapture* screen, CursorCapture* cursorCapture, double frameRate,
                        int bufferCount, bool burnInCursor, CaptureClock& clock = CaptureClock::system());
    ~GenericCaptureActor() override;

    // Told once when a grab, the cursor hand-over or the thread's set-up throws; after that the actor
    // captures nothing more but still takes its buffers home and acknowledges pauses.
    void setFailureReporter(ActorFailureReporter reporter) { m_reportFailure = std::move(reporter); }

    // The frames this capture was due at its rate while it ran (pauses left out), and those of them it
    // could not take: a tick that found no free buffer, or came late, leaves the periods it missed to
    // the next picture, which holds them. Any thread; final once the actor has ended.
    int64_t framesDue() const { return m_framesDue; }
    int64_t framesMissed() const { return m_framesMissed; }

protected:
    void init() override;
    void quit() override;
    void handleMessage(Cueline::Message* message) override;

    virtual void captureFrame(int periods);

private:
    void tick();
    // The periods due at `now` that no picture covers yet; 0 before the first grab.
    int periodsDue(double now) const;
    // At the stop: waits (within a bound) for a buffer to come home when none is free, then grabs
    // the picture that holds the periods since the last one.
    void captureTheLastPeriods();
    void bufferHome(BufferT* buffer);
    void takeOverCursor(CursorBuffer const* image);
    void acknowledgePauseWhenAllHome();
    void doCursorCapture(CursorBuffer* cursor);
    void doScreenCapture(CaptureBuffer* buffer, int periods);
    void doBurnInCursor(CaptureBuffer* buffer);
    // Called inside a catch block.
    void failed(char const* where);

    VtBase::ObjectRef<ScreenCapture> m_screen;
    VtBase::ObjectRef<CursorCapture> m_cursorCapture;
    std::list<BufferT*> m_freeBuffers;
    double m_frameRate;
    bool m_paused = false;
    int32_t m_bufferCount;
    double m_startTime = 0;
    int64_t m_periodsScheduled = 0;
    // For the account given at the stop: pictures sent, and the most periods one of them held.
    int64_t m_picturesSent = 0;
    int m_longestHold = 0;
    std::atomic<int64_t> m_framesDue{0};
    std::atomic<int64_t> m_framesMissed{0};
    VtBase::ObjectRef<CursorBuffer> m_latestCursor;
    int32_t m_nextImageId = 1;
    VtBase::ObjectRef<CGSLiveCursorProperties> m_cursorProperties;
    bool m_burnInCursor;

    CaptureClock& m_clock;
    ActorFailureReporter m_reportFailure;
    bool m_failed = false;
};

// Draws the cursor image over the frame at rect, whose y counts from the frame's last stored row.
void drawCursor(CursorBuffer const& cursor, CGRect const& rect, VtBase::KryImage& frame);

// The KRDR and QuickTime roads: plain capture buffers circulate.
class CaptureActor : public GenericCaptureActor<CaptureBuffer> {
public:
    using GenericCaptureActor::GenericCaptureActor;
};

// The KRY2 road: each capture buffer travels inside the compressed capture buffer its frame is coded
// into.
class CaptureActorUnifiedBuffers : public GenericCaptureActor<CompressedCaptureBuffer> {
public:
    using GenericCaptureActor::GenericCaptureActor;
};

extern template class GenericCaptureActor<CaptureBuffer>;
extern template class GenericCaptureActor<CompressedCaptureBuffer>;

} // namespace KryCapture
