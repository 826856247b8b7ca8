/*
 * Chains two stages: the inner strategy writes the run-length stream into its own buffer, and that
 * stream is then deflated into this class's buffer. init has to come first because it also
 * prepares the inner strategy. The pointer and length handed out describe the zlib bytes and hold
 * until the next call.
 */
#include "recorder/krdr/DeltaRLEZlibStrategy.h"

#include "recorder/krdr/ZlibDeflater.h"

namespace KryCapture {

DeltaRLEZlibStrategy::DeltaRLEZlibStrategy() : m_inner(std::make_unique<DeltaRLEStrategy>()) {}

std::unique_ptr<DeltaRLEZlibStrategy> DeltaRLEZlibStrategy::create() {
    return std::make_unique<DeltaRLEZlibStrategy>();
}

void DeltaRLEZlibStrategy::init(VtBase::tagKryImageFormat const* format) {
    m_inner->init(format);
    m_buffer.assign(size_t(format->width) * format->height * format->bytesPerPixel, 0);
}

void DeltaRLEZlibStrategy::compressRect(VtBase::KryImage const* current, VtBase::KryImage const* previous,
                                        CGRect const& rect, bool keyFrame, uint32_t& length,
                                        uint8_t const*& data) {
    uint32_t codedLength = 0;
    uint8_t const* coded = nullptr;
    m_inner->compressRect(current, previous, rect, keyFrame, codedLength, coded);

    // Room for the whole stream, so that one finishing call completes it.
    size_t const bound = ZlibDeflater::bound(codedLength, m_level);
    // Resizing may move the buffer, so the pointer for the caller is read only after this.
    if (m_buffer.size() < bound)
        m_buffer.resize(bound);
    size_t written = 0;
    ZlibDeflater::compress(coded, codedLength, m_buffer.data(), m_buffer.size(), &written, m_level);
    length = uint32_t(written);
    data = m_buffer.data();
}

} // namespace KryCapture
