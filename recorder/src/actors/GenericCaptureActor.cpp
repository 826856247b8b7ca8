#include "recorder/actors/GenericCaptureActor.h"

#include "recorder/Buffer.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/CursorCapture.h"
#include "recorder/FrameBuffer.h"
#include "recorder/ScreenCapture.h"
#include "recorder/Thread.h"
#include "recorder/ThreadPriorities.h"
#include "vtbase/PixelBuffer.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace KryCapture {

namespace {

CaptureBuffer* captureBufferOf(CaptureBuffer* buffer) {
    return buffer;
}

CaptureBuffer* captureBufferOf(CompressedCaptureBuffer* buffer) {
    return buffer->source.get();
}

} // namespace

template <typename BufferT>
GenericCaptureActor<BufferT>::GenericCaptureActor(ScreenCapture* screen, CursorCapture* cursorCapture,
                                                  double frameRate, int bufferCount, bool burnInCursor,
                                                  CaptureClock& clock)
    : m_screen(VtBase::ObjectRef<ScreenCapture>::retain(screen)),
      m_cursorCapture(VtBase::ObjectRef<CursorCapture>::retain(cursorCapture)), m_frameRate(frameRate),
      m_bufferCount(bufferCount), m_burnInCursor(burnInCursor), m_clock(clock) {
    if (m_cursorCapture)
        m_cursorProperties = VtBase::ObjectRef<CGSLiveCursorProperties>::retain(new CGSLiveCursorProperties);
    setName("capture");
}

template <typename BufferT> GenericCaptureActor<BufferT>::~GenericCaptureActor() = default;

template <typename BufferT> void GenericCaptureActor<BufferT>::init() {
    try {
        Thread::setCurrentPriority(captureThreadPriority());
    } catch (...) {
        failed("setting the capture thread's priority");
    }
}

template <typename BufferT> void GenericCaptureActor<BufferT>::quit() {
    captureTheLastPeriods();
    VtLog::info("screen capture: ", m_picturesSent, " pictures for ", m_framesDue.load(), " periods at ",
                m_frameRate, " per second (", m_framesMissed.load(), " missed); the longest held ",
                m_longestHold, " periods");
    emit(ActorCode::Quit);
}

template <typename BufferT> void GenericCaptureActor<BufferT>::captureTheLastPeriods() {
    if (m_paused || m_failed)
        return;
    // Counted at the stop itself, not when a buffer comes home.
    int const periods = periodsDue(m_clock.now());
    if (periods <= 0)
        return;
    // The frames in flight still reach the handler, which sends their buffers home: the stages
    // after this one end only behind the 'quit' sent below. The bound keeps a stage that stopped
    // returning buffers from holding up the stop.
    auto const giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_freeBuffers.empty() && !m_failed && std::chrono::steady_clock::now() < giveUp) {
        Cueline::Message message;
        if (nonWaitPoll(&message)) {
            // Ticks behind the stop would count periods after it.
            if (message.code != ActorCode::Tick)
                handleMessage(&message);
            message.freePayload();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (m_freeBuffers.empty() || m_failed) {
        VtLog::warn("screen capture: no buffer came home for the last ", periods,
                    " periods; the recording ends before its stop");
        m_framesDue += periods;
        m_framesMissed += periods;
        return;
    }
    try {
        captureFrame(periods);
    } catch (...) {
        failed("capturing the last frame");
    }
}

template <typename BufferT> void GenericCaptureActor<BufferT>::handleMessage(Cueline::Message* message) {
    switch (message->code) {
    case ActorCode::BufferHome:
        bufferHome(Cueline::takePayload<BufferT>(message).release());
        break;
    case ActorCode::Tick:
        tick();
        break;
    case ActorCode::CursorImage: {
        std::unique_ptr<Buffer<CursorBuffer*>> handOver =
            Cueline::takePayload<Buffer<CursorBuffer*>>(message);
        if (handOver && handOver->value != nullptr && !m_failed) {
            try {
                takeOverCursor(handOver->value);
            } catch (...) {
                failed("taking over the cursor image");
            }
        }
        // The cursor capture actor waits for this before it touches its image again.
        emit(ActorCode::CursorTakenOver);
        break;
    }
    case ActorCode::Pause:
        m_paused = true;
        acknowledgePauseWhenAllHome();
        break;
    case ActorCode::Resume:
        m_paused = false;
        m_startTime = 0;
        m_periodsScheduled = 0;
        break;
    default:
        break;
    }
}

template <typename BufferT> void GenericCaptureActor<BufferT>::bufferHome(BufferT* buffer) {
    if (buffer == nullptr)
        return;
    m_freeBuffers.push_back(buffer);
    acknowledgePauseWhenAllHome();
}

template <typename BufferT> void GenericCaptureActor<BufferT>::acknowledgePauseWhenAllHome() {
    if (m_paused && int32_t(m_freeBuffers.size()) == m_bufferCount)
        emit(ActorCode::PauseAcknowledged);
}

template <typename BufferT> void GenericCaptureActor<BufferT>::tick() {
    if (m_paused || m_freeBuffers.empty() || m_failed)
        return;
    double const now = m_clock.now();
    int periods = 1;
    if (m_startTime <= 0) {
        m_startTime = now;
    } else {
        periods = periodsDue(now);
        if (periods <= 0)
            return;
    }
    try {
        captureFrame(periods);
    } catch (...) {
        failed("capturing a frame");
    }
}

template <typename BufferT> int GenericCaptureActor<BufferT>::periodsDue(double now) const {
    if (m_startTime <= 0)
        return 0;
    // Periods are counted from half a period before the first grab, so ticks that arrive a little
    // early or late (delivery varies from tick to tick) still fall in the period they were sent for;
    // counted from the grab itself, every tick would sit on a period's edge and such jitter would turn
    // it into a dropped tick followed by a two-period frame.
    return int(std::trunc((now - m_startTime) * m_frameRate + 0.5 - double(m_periodsScheduled)));
}

template <typename BufferT> void GenericCaptureActor<BufferT>::captureFrame(int periods) {
    // The buffer leaves the free list only once it is filled, so a grab that throws keeps it home.
    BufferT* buffer = m_freeBuffers.front();
    CaptureBuffer* capture = captureBufferOf(buffer);
    doCursorCapture(capture->cursor.get());
    doScreenCapture(capture, periods);
    doBurnInCursor(capture);
    m_periodsScheduled += periods;
    m_framesDue += periods;
    m_framesMissed += periods - 1;
    ++m_picturesSent;
    m_longestHold = std::max(m_longestHold, periods);
    m_freeBuffers.pop_front();
    emitBuffer(*this, ActorCode::Frame, buffer);
}

template <typename BufferT> void GenericCaptureActor<BufferT>::doCursorCapture(CursorBuffer* cursor) {
    if (!m_cursorCapture || cursor == nullptr)
        return;
    auto const [x, y] = m_cursorCapture->getCursorLocation();
    if (!m_latestCursor)
        return;
    bool const visible = m_cursorProperties->isCursorVisible();
    bool const drawnInFramebuffer = m_cursorProperties->isCursorDrawnInFramebuffer();
    m_latestCursor->copyTo(cursor);
    cursor->x = x;
    cursor->y = y;
    cursor->newImage = false;
    cursor->visible = visible;
    cursor->outsideFramebuffer = !drawnInFramebuffer;
    m_screen->toCaptureCoordinates(cursor);
}

template <typename BufferT>
void GenericCaptureActor<BufferT>::doScreenCapture(CaptureBuffer* buffer, int periods) {
    m_screen->beginCapture(0);
    m_screen->capture(buffer->frame.get());
    buffer->captureTime = m_clock.now();
    buffer->timeScale = float(m_frameRate);
    buffer->duration = periods;
}

template <typename BufferT> void GenericCaptureActor<BufferT>::doBurnInCursor(CaptureBuffer* buffer) {
    CursorBuffer const* cursor = buffer->cursor.get();
    if (!m_burnInCursor || cursor == nullptr || !cursor->visible || !cursor->outsideFramebuffer)
        return;
    float const width = float(cursor->width()), height = float(cursor->height());
    CGRect const rect{cursor->x - cursor->hotSpotX, cursor->y - (height - cursor->hotSpotY), width, height};
    drawCursor(*cursor, rect, *buffer->frame);
}

template <typename BufferT> void GenericCaptureActor<BufferT>::takeOverCursor(CursorBuffer const* image) {
    m_latestCursor = VtBase::ObjectRef<CursorBuffer>::retain(new CursorBuffer(*image));
    m_latestCursor->newImage = true;
    m_screen->toCaptureCoordinates(m_latestCursor.get());
    m_latestCursor->imageId = m_nextImageId++;
}

template <typename BufferT> void GenericCaptureActor<BufferT>::failed(char const* where) {
    bool const first = !m_failed;
    m_failed = true;
    if (first && m_reportFailure)
        m_reportFailure(std::string("capture actor: ") + where + ": " + describeCurrentException());
}

void drawCursor(CursorBuffer const& cursor, CGRect const& rect, VtBase::KryImage& frame) {
    if (rect.x == 0 && rect.y == 0 && rect.width == 0 && rect.height == 0)
        return;
    VtBase::tagKryRect placement;
    placement.x = int32_t(std::trunc(rect.x));
    placement.y = int32_t(std::trunc(float(frame.height()) - rect.y - rect.height));
    placement.width = int32_t(std::trunc(rect.width));
    placement.height = int32_t(std::trunc(rect.height));
    if (cursor.pixelFormat() == VtBase::k32ARGBPixelFormat) {
        // The blend reads a source labelled ARGB as R, G, B, A bytes; handed the same pixels as
        // B, G, R, A it blends them as they are.
        VtBase::KryImage swapped(cursor);
        swapped.swapBytes();
        frame.alphaBlit(swapped, placement);
        return;
    }
    frame.alphaBlit(cursor, placement);
}

template class GenericCaptureActor<CaptureBuffer>;
template class GenericCaptureActor<CompressedCaptureBuffer>;

} // namespace KryCapture
