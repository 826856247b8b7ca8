/*
 * Deflates rectangles as they arrive, parks them in m_pending, and packs them into one buffer when
 * their frame's message comes. Only the order of messages ties a rectangle to its frame, so the
 * list must be empty again after each frame. The first failure sets m_failed for good; from then
 * on rectangles are dropped, but frames are still sent on.
 */
#include "recorder/krdr/ZLibActor.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/Thread.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/krdr/DRDTChunk.h"
#include "recorder/krdr/KrdrCodes.h"
#include "recorder/krdr/ZlibDeflater.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace KryCapture {

namespace {
constexpr size_t kDeflateSlack = 4096;
constexpr size_t kSmallestArea = 128;
} // namespace

ZLibActor::ZLibActor() {
    setName("zlib");
}

ZLibActor::~ZLibActor() {
    releaseQueuedFrameRecords(*this);
}

void ZLibActor::init() {
    try {
        // A failure here counts like a coding failure: m_failed is set, and no later rectangle is
        // deflated.
        Thread::setCurrentPriority(zlibThreadPriority());
        takeCodingNice();
    } catch (...) {
        failed("setting the thread's priority", describeCurrentException());
    }
}

void ZLibActor::quit() {
    emit(ActorCode::Quit);
}

void ZLibActor::failed(char const* where, std::string const& what) {
    if (!m_failed && m_reportFailure)
        m_reportFailure(std::string("zlib actor: ") + where + ": " + what);
    m_failed = true;
}

void ZLibActor::handleMessage(Cueline::Message* message) {
    if (message->code == KrdrCode::Rect) {
        std::unique_ptr<CompressedCaptureBuffer> rect =
            Cueline::takePayload<CompressedCaptureBuffer>(message);
        if (!rect || m_failed)
            return;
        try {
            deflateRect(*rect);
            m_pending.push_back(std::move(rect));
        } catch (...) {
            failed("deflating a rectangle", describeCurrentException());
        }
    } else if (message->code == KrdrCode::Frame) {
        FrameRecord frame(Cueline::takePayload<CompressedCaptureBuffer>(message).release());
        if (!frame)
            return;
        if (!m_failed) {
            try {
                finishFrame(*frame);
            } catch (...) {
                failed("packing a frame", describeCurrentException());
            }
        }
        // Tested again instead of using an else, because finishFrame may have failed just above
        // and that frame has to be emptied as well.
        if (m_failed) {
            // The buffer still goes on to the handler and home, as a frame that changes nothing.
            m_pending.clear();
            frame->replaceData(nullptr, 0, 0);
            frame->keyFrame = false;
            if (frame->source)
                clearFrameChanges(*frame->source);
        }
        try {
            emitFrameRecord(*this, KrdrCode::FinishedFrame, std::move(frame));
        } catch (...) {
            failed("passing a frame on", describeCurrentException());
        }
    }
}

void ZLibActor::deflateRect(CompressedCaptureBuffer& rect) {
    // A rectangle of 10000 bytes gets at least 14096; the bound decides only where zlib's worst
    // case grows by more than the slack.
    size_t const capacity =
        std::max({size_t(rect.length) + kDeflateSlack, kSmallestArea, ZlibDeflater::bound(rect.length)});
    auto area = std::make_unique<uint8_t[]>(capacity);
    size_t written = 0;
    int const result = ZlibDeflater::compress(rect.data.get(), rect.length, area.get(), capacity, &written);
    // Z_OK, which deflate answers when the output space runs out before the stream ends, is not
    // negative and would pass; a capacity never below the bound is what keeps that from happening.
    if (result < 0) {
        VtLog::error("deflate error = ", result);
        // A stream cut short would reach the movie as a rectangle nobody can decode.
        failed("deflate", std::to_string(result));
        // handleMessage still parks this rectangle undeflated, but with m_failed set the next
        // frame clears the list instead of packing it.
        return;
    }
    rect.replaceData(std::move(area), uint32_t(capacity), uint32_t(written));
}

void ZLibActor::finishFrame(CompressedCaptureBuffer& frame) {
    // The n-th chunk codes the n-th rectangle of the sample: a frame whose coded rectangles went
    // missing on the way cannot be written.
    size_t listed = 0;
    // A key frame counts as one rectangle and any other frame as its dirty list, or 0 without one.
    // With 3 dirty rectangles and 2 parked ones this throws, and handleMessage then empties the
    // frame.
    if (frame.keyFrame)
        listed = 1;
    else if (frame.source && frame.source->frame && frame.source->frame->getDirtyRects())
        listed = frame.source->frame->getDirtyRects()->size();
    if (listed != m_pending.size())
        throw std::logic_error("the frame lists " + std::to_string(listed) + " rectangles but " +
                               std::to_string(m_pending.size()) + " were coded");
    // The first pass sums the exact size, so the second can write without checking for space:
    // lengths 100 and 50 need 150 bytes plus two headers.
    size_t total = 0;
    for (auto const& rect : m_pending)
        total += kDRDTHeaderSize + rect->length;
    auto chunks = std::make_unique<uint8_t[]>(total);
    uint8_t* at = chunks.get();
    for (auto const& rect : m_pending)
        at = writeDRDTChunk(at, rect->data.get(), rect->length);
    m_pending.clear();
    frame.replaceData(std::move(chunks), uint32_t(total), uint32_t(total));
}

} // namespace KryCapture
