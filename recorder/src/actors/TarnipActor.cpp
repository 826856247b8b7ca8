/*
 * Codes frames one at a time as messages arrive. For a key frame the reference is brought up to
 * date first and is itself the picture coded; for other frames the captured picture is coded
 * against the reference, which catches up afterwards. A cursor is drawn into these pictures only
 * for the length of the codec call and then undone from saved copies. The first frame only fills
 * the reference. After a failure nothing more is coded, but the buffers still move on.
 */
#include "recorder/actors/TarnipActor.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/Thread.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/actors/ImageOperations.h"
#include "recorder/actors/KeyFrameDeterminer.h"
#include "screencodec/KeloH263.h"
#include "vtbase/PixelBuffer.h"

#include <cmath>
#include <exception>
#include <string>

namespace KryCapture {

using VtBase::KryImage;

namespace {

VtScreenCodec::_PixelFormat codecPixelFormat(uint32_t screenPixelFormat) {
    switch (screenPixelFormat) {
    case VtBase::k32ARGBPixelFormat:
        return VtScreenCodec::PixelFormatARGB;
    case VtBase::k32RGBAPixelFormat:
        return VtScreenCodec::PixelFormatRGBA;
    case VtBase::k32BGRAPixelFormat:
        return VtScreenCodec::PixelFormatBGRA;
    default:
        return VtScreenCodec::_PixelFormat(screenPixelFormat);
    }
}

// The codec addresses rows from the top of the picture.
uint8_t* codecAddress(KryImage& image, bool flipped) {
    // For a flipped picture the top row is the last one in memory: with 1080 rows the codec starts
    // at row 1079 and walks back with the negative row size given to init.
    if (!flipped)
        return image.data();
    return image.data() + size_t(image.height() - 1) * image.width() * image.bytesPerPixel();
}

} // namespace

TarnipActor::TarnipActor(VtBase::tagKryImageFormat const& format, int keyFrameInterval, bool flipped,
                         uint32_t screenPixelFormat, bool burnInCursor)
    : m_reference(std::make_unique<KryImage>(format)),
      m_determiner(std::make_unique<ConstantRateKeyFrameDeterminer>(keyFrameInterval, int(format.width),
                                                                    int(format.height))),
      m_codec(std::make_unique<VtScreenCodec::KeloH263>(2, 8, 1)), m_flipped(flipped),
      m_screenPixelFormat(screenPixelFormat), m_burnInCursor(burnInCursor) {
    int const rowBytes = int(4 * format.width);
    // All coding on this thread: the codec's row-group helpers made it wait for them on a busy machine
    // (30 to 240 ms, frames dropped), while one thread codes a whole 1080p picture in well under a
    // period.
    m_codec->setRowGroupThreadCount(1);
    m_codec->init(int(format.width), int(format.height), flipped ? -rowBytes : rowBytes,
                  codecPixelFormat(screenPixelFormat));
    touchPixels(*m_reference);
    setName("sam");
}

TarnipActor::~TarnipActor() = default;

unsigned long TarnipActor::maxFrameSize() const {
    return m_codec->maxFrameSize();
}

void TarnipActor::init() {
    try {
        Thread::setCurrentPriority(compressorThreadPriority());
        takeCodingNice();
    } catch (...) {
        // Failing here stops the coding as well: handleMessage then passes each buffer on as not
        // written.
        m_failed = true;
        if (m_reportFailure)
            m_reportFailure(std::string("compression actor: setting the thread's priority: ") +
                            describeCurrentException());
    }
}

void TarnipActor::quit() {
    emit(ActorCode::Quit);
}

void TarnipActor::handleMessage(Cueline::Message* message) {
    if (message->code != ActorCode::TarnipFrame)
        return;
    CompressedCaptureBuffer* buffer = Cueline::takePayload<CompressedCaptureBuffer>(message).release();
    if (buffer == nullptr)
        return;
    // Read before codeFrame sets m_started. The first frame only fills the reference and leaves no
    // coded data, so its buffer must go out as TarnipNotWritten even though nothing failed.
    bool const wasStarted = m_started;
    if (!m_failed) {
        try {
            codeFrame(*buffer);
        } catch (...) {
            m_failed = true;
            if (m_reportFailure)
                m_reportFailure(std::string("compression actor: coding a frame: ") +
                                describeCurrentException());
        }
    }
    // A frame that could not be coded goes home unwritten, so the buffers keep circulating.
    emitBuffer(*this, wasStarted && !m_failed ? ActorCode::TarnipCoded : ActorCode::TarnipNotWritten, buffer);
}

void TarnipActor::patchCursorArea(KryImage& source, CGRect const& r1, std::vector<CGRect> const& rects) {
    // Built in an image of its own: the changed parts still have to be read from the source while
    // the rest of the area comes from the reference. Positions in the patch count from r1's
    // corner, so with r1 at x 100 a change at x 110 lands in column 10.
    KryImage patch(uint32_t(std::trunc(r1.width)), uint32_t(std::trunc(r1.height)), source.pixelFormat(), 4,
                   nullptr);
    CGRect const patchBounds{0, 0, r1.width, r1.height};
    copyRect(r1, *m_reference, patch, patchBounds);
    for (CGRect const& changed : rects) {
        CGRect const part = intersection(changed, r1);
        if (isEmpty(part))
            continue;
        copyRect(part, source, patch, CGRect{part.x - r1.x, part.y - r1.y, part.width, part.height});
    }
    copyRect(patchBounds, patch, source, r1);
}

void TarnipActor::codeFrame(CompressedCaptureBuffer& buffer) {
    CaptureBuffer* capture = buffer.source.get();
    FrameBuffer* frame = capture->frame.get();
    CursorBuffer const* cursor = capture->cursor.get();
    float const frameWidth = float(frame->width()), frameHeight = float(frame->height());

    std::shared_ptr<std::vector<CGRect>> rects = frame->getDirtyRects();
    if (!rects)
        rects = std::make_shared<std::vector<CGRect>>(1, CGRect{0, 0, frameWidth, frameHeight});
    // The determiner's decision: it also says whether the reference was brought up to date here.
    bool const keyFrame = m_determiner->isKeyFrame(rects);
    buffer.keyFrame = keyFrame;
    KryImage* source = frame;
    if (keyFrame) {
        // The changes go into the reference before it becomes the source, so the whole picture is
        // complete even when the frame lists only a few rectangles. The list then becomes one
        // rectangle for the full frame.
        copyDirtyRegions(*frame, *rects, *m_reference);
        rects = std::make_shared<std::vector<CGRect>>(1, CGRect{0, 0, frameWidth, frameHeight});
        source = m_reference.get();
    }
    float const sourceHeight = float(source->height());
    CGRect cursorRect{};
    if (cursor != nullptr)
        cursorRect = CGRect{cursor->x - cursor->hotSpotX, sourceHeight - cursor->y - cursor->hotSpotY,
                            float(cursor->width()), float(cursor->height())};

    std::unique_ptr<KryImage> saved1, saved2;
    CGRect r1{}, r2{};
    if (m_started) {
        if (m_burnInCursor && cursor != nullptr && cursor->visible && cursor->outsideFramebuffer) {
            CGRect const sourceBounds = bounds(*source);
            r1 = intersection(cursorRect, sourceBounds);
            r2 = intersection(m_lastCursorRect, sourceBounds);
            if (!isEmpty(r1)) {
                // Saved before the patch and the cursor go in, so that one restore undoes both.
                saved1 = saveRect(*source, r1);
                if (!keyFrame)
                    patchCursorArea(*source, r1, *rects);
                drawCursorImage(*source, *cursor, cursorRect, sourceHeight);
                rects->push_back(r1);
                // The last coded picture had the old cursor in it, so the reference gets it too
                // for this call. Listing r2 as changed lets the codec replace the old cursor with
                // what is there now.
                if (!isEmpty(r2) && !keyFrame && m_lastCursorImage) {
                    saved2 = saveRect(*m_reference, r2);
                    drawCursorImage(*m_reference, *m_lastCursorImage, m_lastCursorRect, sourceHeight);
                    rects->push_back(r2);
                }
            }
        }
        // The first coded frame has no coded frame before it to build on, so it is a key frame
        // whatever the determiner said.
        if (!m_encodedOnce)
            buffer.keyFrame = true;

        VtScreenCodec::DirtyRects dirty;
        dirty.useRects = true;
        if (buffer.keyFrame)
            m_codec->forceNextFrameToBeAKeyframe();
        // The codec learns from the list which blocks the following picture changes, and codes them
        // with the next frame. Only when the reference was just brought up to date is the picture
        // coded the same as the one it looks at; the first coded frame is forced to be a key frame
        // while its frame still differs from the reference.
        if (!keyFrame) {
            for (CGRect const& r : *rects) {
                // The codec counts rows from the top of the picture: in a flipped picture of 1080
                // rows, y 100 with height 50 becomes 1080 - 100 - 50 = 930.
                float const y = m_flipped ? sourceHeight - r.y - r.height : r.y;
                dirty.rects.push_back(
                    VtScreenCodec::DirtyRect{int32_t(std::trunc(r.x)), int32_t(std::trunc(y)),
                                             int32_t(std::trunc(r.width)), int32_t(std::trunc(r.height))});
            }
        }
        unsigned long const length =
            (unsigned long)(source->width()) * source->height() * source->bytesPerPixel();
        int32_t const coded =
            m_codec->compressFrame(dirty, codecAddress(*source, m_flipped), length,
                                   codecAddress(*m_reference, m_flipped), buffer.data.get(), buffer.capacity);
        // A negative result from the codec is stored as length 0.
        buffer.length = uint32_t(std::max(coded, 0));
        m_encodedOnce = true;
    }

    // Both pictures must be free of the cursor before the frame's changes are copied to the
    // reference below, or the cursor would stay in it. The cursor's rectangles leave the list here
    // for the same reason.
    restoreRect(*source, saved1, r1, *rects);
    restoreRect(*m_reference, saved2, r2, *rects);

    m_lastCursorRect = CGRect{};
    m_lastCursorImage.reset();
    if (cursor != nullptr) {
        // A copy of its own, because the capture buffer and its cursor travel on with the frame
        // while the next call still needs this image.
        m_lastCursorImage = VtBase::ObjectRef<CursorBuffer>::retain(new CursorBuffer(*cursor));
        m_lastCursorRect = cursorRect;
    }
    m_started = true;
    if (!keyFrame)
        copyDirtyRegions(*frame, *rects, *m_reference);
    // Reports buffer.keyFrame and not the determiner's own answer, since the first coded frame may
    // have been forced.
    m_determiner->frameEncoded(buffer.keyFrame, int(buffer.length));
}

} // namespace KryCapture
