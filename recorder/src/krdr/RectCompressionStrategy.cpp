/*
 * Codes rectangles in list order and appends each result as a chunk of its own.
 */
#include "recorder/krdr/RectCompressionStrategy.h"

#include "recorder/krdr/DRDTChunk.h"

namespace KryCapture {

void RectCompressionStrategy::compressRects(VtBase::KryImage const* current, VtBase::KryImage const* previous,
                                            int count, CGRect const* rects, bool keyFrame,
                                            uint8_t*& writePosition) {
    for (int i = 0; i < count; ++i) {
        uint32_t length = 0;
        uint8_t const* data = nullptr;
        compressRect(current, previous, rects[i], keyFrame, length, data);
        // Moves the caller's own pointer on, so the next chunk follows this one; a count of 0
        // leaves it unchanged.
        writePosition = writeDRDTChunk(writePosition, data, length);
    }
}

} // namespace KryCapture
