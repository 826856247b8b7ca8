// Codes a rectangle of a screen picture as a delta run-length stream against the previous picture
// (or whole, on a key frame). The values follow the picture format: B, G, R of 'BGRA' pixels, R, G, B
// of 32-bit ARGB pixels, all four bytes otherwise. One thread at a time.
#pragma once

#include "recorder/krdr/RectCompressionStrategy.h"

#include <vector>

namespace KryCapture {

// The integer rectangle coded for a changed rectangle: truncated toward zero and cut to the picture,
// so no pixel outside it is read. A rectangle whose origin lies outside the picture is empty.
struct CodedRect {
    int x = 0, y = 0, width = 0, height = 0;
};
CodedRect codedRectInPicture(CGRect const& rect, uint32_t pictureWidth, uint32_t pictureHeight);

class DeltaRLEStrategy : public RectCompressionStrategy {
public:
    // The buffer holds the longest stream of a whole picture, so any rectangle inside it fits.
    void init(VtBase::tagKryImageFormat const* format) override;
    VtBase::tagKryImageFormat const* format() const override { return &m_format; }
    int kind() const override { return 2; }
    void compressRect(VtBase::KryImage const* current, VtBase::KryImage const* previous, CGRect const& rect,
                      bool keyFrame, uint32_t& length, uint8_t const*& data) override;

    // The mask of the values for a picture format.
    static uint32_t maskFor(uint32_t pixelFormat);

private:
    std::vector<uint8_t> m_buffer;
    VtBase::tagKryImageFormat m_format;
};

} // namespace KryCapture
