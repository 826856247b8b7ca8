// Codes a rectangle as a delta run-length stream and compresses that with zlib (level 1) into one
// complete zlib stream: the payload of the KRDR road's DRDT chunks. One thread at a time.
#pragma once

#include "recorder/krdr/DeltaRLEStrategy.h"

#include <memory>
#include <vector>

namespace KryCapture {

class DeltaRLEZlibStrategy : public RectCompressionStrategy {
public:
    DeltaRLEZlibStrategy();
    static std::unique_ptr<DeltaRLEZlibStrategy> create();

    void init(VtBase::tagKryImageFormat const* format) override;
    VtBase::tagKryImageFormat const* format() const override { return m_inner->format(); }
    int kind() const override { return 3; }
    void compressRect(VtBase::KryImage const* current, VtBase::KryImage const* previous, CGRect const& rect,
                      bool keyFrame, uint32_t& length, uint8_t const*& data) override;

private:
    std::unique_ptr<DeltaRLEStrategy> m_inner;
    std::vector<uint8_t> m_buffer;
    int m_level = 1;
};

} // namespace KryCapture
