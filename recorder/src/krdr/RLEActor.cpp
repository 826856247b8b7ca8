/*
 * Codes captured frames against a private reference picture and sends each one on as rectangle
 * records followed by a single frame record. A delta frame is coded against the reference before
 * its changes are copied in; a key frame is copied in first, and then the whole reference is
 * coded. Once an error sets m_failed, later frames still pass through, uncoded and marked as
 * changing nothing.
 */
#include "recorder/krdr/RLEActor.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/Thread.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/actors/ImageOperations.h"
#include "recorder/actors/KeyFrameDeterminer.h"
#include "recorder/krdr/DeltaRLE.h"
#include "recorder/krdr/DeltaRLEStrategy.h"
#include "recorder/krdr/KrdrCodes.h"

#include <algorithm>
#include <string>

namespace KryCapture {

using VtBase::KryImage;

RLEActor::RLEActor(VtBase::tagKryImageFormat const& format, int keyFrameInterval, float dataRatio)
    : m_reference(std::make_unique<KryImage>(format)),
      m_determiner(std::make_unique<DataThresholdKeyFrameDeterminer>(keyFrameInterval, dataRatio,
                                                                     int(format.width), int(format.height))) {
    setName("rle");
}

RLEActor::~RLEActor() {
    releaseQueuedFrameRecords(*this);
}

void RLEActor::init() {
    try {
        Thread::setCurrentPriority(compressorThreadPriority());
        takeCodingNice();
    } catch (...) {
        // A failure here counts like one in coding: the actor keeps running but passes frames on
        // uncoded.
        failed("setting the thread's priority", describeCurrentException());
    }
}

void RLEActor::quit() {
    emit(ActorCode::Quit);
}

void RLEActor::failed(char const* where, std::string const& what) {
    // Set before the callback runs, so the state holds even if the callback throws.
    m_failed = true;
    if (m_reportFailure)
        m_reportFailure(std::string("run-length actor: ") + where + ": " + what);
}

void RLEActor::handleMessage(Cueline::Message* message) {
    if (message->code == KrdrCode::KeyFrameNext) {
        // Takes effect at the next frame that is coded; several requests before it give one key
        // frame.
        m_keyFrameNext = true;
        return;
    }
    if (message->code != KrdrCode::CapturedFrame)
        return;
    // No smart pointer owns the buffer from here until the frame record is built, so the steps
    // between must not return early or let an exception out.
    CaptureBuffer* buffer = Cueline::takePayload<CaptureBuffer>(message).release();
    if (buffer == nullptr)
        return;
    // Every rectangle is coded before the first is sent, so an error while coding sends none of
    // them.
    std::vector<std::unique_ptr<CompressedCaptureBuffer>> coded;
    bool keyFrame = false;
    if (!m_failed) {
        try {
            keyFrame = codeFrame(*buffer, coded);
        } catch (...) {
            failed("coding a frame", describeCurrentException());
        }
    }
    if (!m_failed) {
        try {
            for (auto& rect : coded)
                emitFrameRecord(*this, KrdrCode::RectCoded, FrameRecord(rect.release()));
        } catch (...) {
            failed("passing a rectangle on", describeCurrentException());
        }
    }
    if (m_failed) {
        // The buffer still goes on to the handler and home, as a frame that changes nothing; rectangles
        // already sent make the zlib stage drop the frame's chunks too.
        keyFrame = false;
        clearFrameChanges(*buffer);
    }
    try {
        // The frame record goes last and carries no pixel data, since that went ahead in the
        // rectangle records.
        OwnedCaptureBuffer source(buffer);
        std::unique_ptr<uint8_t[]> noData;
        emitFrameRecord(*this, KrdrCode::FrameCoded,
                        FrameRecord(new CompressedCaptureBuffer(source, 0, 0, noData, keyFrame)));
    } catch (...) {
        failed("passing a frame on", describeCurrentException());
    }
}

bool RLEActor::codeFrame(CaptureBuffer& buffer,
                         std::vector<std::unique_ptr<CompressedCaptureBuffer>>& coded) {
    FrameBuffer const* frame = buffer.frame.get();
    std::shared_ptr<std::vector<CGRect>> rects = frame->getDirtyRects();
    if (!rects)
        rects = std::make_shared<std::vector<CGRect>>();
    // The determiner is asked first so that it sees this frame even when a key frame was
    // requested; with the operands swapped, the short circuit would skip the call.
    bool const keyFrame = m_determiner->isKeyFrame(rects) || m_keyFrameNext;
    m_keyFrameNext = false;
    uint32_t const mask = DeltaRLEStrategy::maskFor(m_reference->pixelFormat());
    int64_t total = 0;
    if (keyFrame) {
        // Only the changed rectangles are copied, so the rest of the key frame comes from what the
        // reference already holds.
        copyDirtyRegions(*frame, *rects, *m_reference);
        CGRect const whole{0, 0, float(m_reference->width()), float(m_reference->height())};
        coded.push_back(codeRect(*m_reference, nullptr, whole, true, mask));
    } else {
        // Must come before the copy below: once copied in, the pixels would equal the reference
        // and code as unchanged. Overlapping rectangles are each coded against the same old
        // picture.
        for (CGRect const& rect : *rects)
            coded.push_back(codeRect(*frame, m_reference.get(), rect, false, mask));
        copyDirtyRegions(*frame, *rects, *m_reference);
    }
    for (auto const& rect : coded)
        total += rect->length;
    // The determiner takes an int, so a total of 3000000000 bytes is passed as 2147483647.
    m_determiner->frameEncoded(keyFrame, int(std::min<int64_t>(total, INT32_MAX)));
    return keyFrame;
}

std::unique_ptr<CompressedCaptureBuffer> RLEActor::codeRect(KryImage const& picture, KryImage const* previous,
                                                            CGRect const& rect, bool keyFrame,
                                                            uint32_t mask) {
    CodedRect const r = codedRectInPicture(rect, picture.width(), picture.height());
    // The run-length bound of the rectangle: a stream may be longer than the pixels it codes.
    size_t const capacity = deltaRLEBound(r.width, r.height, deltaRLEValueBytes(mask));
    auto area = std::make_unique<uint8_t[]>(capacity);
    auto const* previousPixels = previous ? reinterpret_cast<uint32_t const*>(previous->data()) : nullptr;
    // The encoder does not check its output area, so the mask must be the one the capacity was
    // computed with: 3 bytes a value for the 24-bit masks, 4 for the full one.
    size_t const length = deltaRLEEncodeRect(
        previousPixels, reinterpret_cast<uint32_t const*>(picture.data()), int(picture.width()),
        int(picture.height()), r.x, r.y, r.width, r.height, area.get(), mask);
    // Left empty because the capture buffer travels with the frame record alone; otherwise several
    // records would claim the same buffer.
    OwnedCaptureBuffer noSource;
    return std::make_unique<CompressedCaptureBuffer>(noSource, uint32_t(capacity), uint32_t(length), area,
                                                     keyFrame);
}

} // namespace KryCapture
