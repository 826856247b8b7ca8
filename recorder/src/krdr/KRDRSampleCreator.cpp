/*
 * Serialises one coded frame into a byte buffer that is reused from sample to sample. create first
 * settles the cursor and the rectangles, works out the sample's size from them and grows the
 * buffer if needed, and only then writes from front to back. The id of the last cursor image
 * written carries over between calls and decides whether the image is written again.
 */
#include "recorder/krdr/KRDRSampleCreator.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "vtbase/PixelBuffer.h"

#include <cstring>

namespace KryCapture {

namespace {

// Tag 5, time scale 4, duration 4, key flag 1, a byte holding 3, rectangle count 4: 19 bytes.
constexpr size_t kHeaderSize = 19;
constexpr size_t kRectSize = 16;
constexpr size_t kCursorPartSize = 5 + 16 + 1;
constexpr size_t kCursorImageHeaderSize = 9;
constexpr size_t kRoomForHeaderAndCursor = 12128;

// Appends fields without a bounds check, so the room must be made beforehand.
class SampleWriter {
public:
    explicit SampleWriter(uint8_t* at) : m_start(at), m_at(at) {}
    void bytes(void const* data, size_t n) {
        // memcpy does not accept a null pointer even for 0 bytes, and a frame without data may
        // have one.
        if (n > 0)
            std::memcpy(m_at, data, n);
        m_at += n;
    }
    void tag(char const* fourChars) {
        bytes(fourChars, 4);
        u8(0);
    }
    void u8(uint8_t value) { *m_at++ = value; }
    void u32(uint32_t value) {
        // Lowest byte first whatever the host's order: 0x12345678 goes out as 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            *m_at++ = uint8_t(value >> (8 * i));
    }
    void i32(int32_t value) { u32(uint32_t(value)); }
    void rect(float x, float y, float width, float height) {
        i32(int32_t(x));
        i32(int32_t(y));
        i32(int32_t(width));
        i32(int32_t(height));
    }
    size_t written() const { return size_t(m_at - m_start); }

private:
    uint8_t* m_start;
    uint8_t* m_at;
};

} // namespace

KRDRSampleCreator::KRDRSampleCreator(VtBase::tagKryImageFormat const& format)
    : m_buffer(size_t(format.width) * format.height * format.bytesPerPixel + kRoomForHeaderAndCursor),
      m_size(uint32_t(m_buffer.size())) {}

void KRDRSampleCreator::create(CompressedCaptureBuffer* frame, int32_t duration) {
    CaptureBuffer const* source = frame->source.get();
    FrameBuffer const* picture = source->frame.get();

    CursorBuffer const* cursor = source->cursor.get();
    // Both flags must hold; otherwise the sample carries the empty cursor with id 0.
    if (cursor != nullptr && !(cursor->visible && cursor->outsideFramebuffer))
        cursor = nullptr;
    int32_t const imageId = cursor != nullptr ? cursor->imageId : 0;
    // When a cursor with id 7 disappears, the id becomes 0 and the empty image is sent once, then
    // left out until the id changes or a key frame comes.
    bool const imageChanged = frame->keyFrame || imageId != m_lastImageId;

    std::vector<CGRect> rects;
    if (frame->keyFrame && picture != nullptr)
        rects.push_back(CGRect{0, 0, float(picture->width()), float(picture->height())});
    else if (picture != nullptr && picture->getDirtyRects())
        rects = *picture->getDirtyRects();

    // Without a recorded cursor the image is an empty cursor: one transparent pixel.
    VtBase::KryImage emptyCursor(1, 1, VtBase::k32ARGBPixelFormat, 4, nullptr);
    VtBase::KryImage const& image =
        cursor != nullptr ? static_cast<VtBase::KryImage const&>(*cursor) : emptyCursor;
    size_t const imageBytes = size_t(image.height()) * image.width() * image.bytesPerPixel();

    // Counts exactly what is written below; a field added there must be added here too, or the
    // writer runs past the buffer.
    size_t const needed = kHeaderSize + kRectSize * rects.size() + frame->length + kCursorPartSize +
                          (imageChanged ? kCursorImageHeaderSize + imageBytes : 0);
    if (m_buffer.size() < needed)
        m_buffer.resize(needed);

    SampleWriter out(m_buffer.data());
    out.tag("SMPL");
    out.i32(int32_t(source->timeScale));
    out.i32(duration);
    out.u8(frame->keyFrame ? 1 : 0);
    out.u8(3);
    out.u32(uint32_t(rects.size()));
    for (CGRect const& r : rects)
        out.rect(r.x, r.y, r.width, r.height);
    out.bytes(frame->data.get(), frame->length);

    // In a picture of 1080 rows, a pointer 1000 above the bottom edge with a hot spot 5 rows down
    // puts the image's top at row 75.
    out.tag("SPDT");
    // The cursor image's top-left corner among the picture's rows, which run top down: the capture
    // gives the pointer's height above the picture's bottom edge.
    if (cursor != nullptr && picture != nullptr)
        out.rect(cursor->x - cursor->hotSpotX, float(picture->height()) - cursor->y - cursor->hotSpotY,
                 float(cursor->width()), float(cursor->height()));
    else
        out.rect(0, 0, 0, 0);
    out.u8(imageChanged ? 1 : 0);
    if (imageChanged) {
        out.u32(image.pixelFormat());
        out.u8(0);
        out.u32(uint32_t(imageBytes));
        out.bytes(image.data(), imageBytes);
        m_lastImageId = imageId;
    }

    // The buffer keeps its largest size, so the sample's length comes from the writer.
    m_size = uint32_t(out.written());
    m_total += m_size;
    ++m_samples;
    ++m_frames;
}

} // namespace KryCapture
