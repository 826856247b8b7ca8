// A strategy that codes a list of rectangles one by one, each into its own DRDT chunk. Subclasses
// supply the coding of one rectangle. One thread at a time.
#pragma once

#include "recorder/krdr/CompressionStrategy.h"

namespace KryCapture {

class RectCompressionStrategy : public CompressionStrategy {
public:
    void compressRects(VtBase::KryImage const* current, VtBase::KryImage const* previous, int count,
                       CGRect const* rects, bool keyFrame, uint8_t*& writePosition) override;
};

} // namespace KryCapture
