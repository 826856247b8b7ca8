/*
 * Turns a block of samples into one peak level in decibels and stores it under a name for level to
 * look up. Float samples go through measureFloats; the four integer entry points differ only in
 * the signedness, stride and byte offset they pass to measureIntegers. Both paths start from a
 * peak above zero, so the logarithm stays finite for silence or an empty block.
 */
#include "recorder/AudioLevelContainer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace KryCapture {

namespace {

// The floor of every meter: 20 x log10(1e-8) = -160 dB.
constexpr float Floor = 1e-8f;

// Copying through a byte array lets p be unaligned and allows the bytes to be reversed before they
// are read as a number.
template <typename F> F readFloat(uint8_t const* p, bool nativeOrder) {
    uint8_t bytes[sizeof(F)];
    std::memcpy(bytes, p, sizeof(F));
    if (!nativeOrder)
        std::reverse(bytes, bytes + sizeof(F));
    F value;
    std::memcpy(&value, bytes, sizeof(F));
    return value;
}

template <typename F> float measureFloats(void const* samples, uint32_t count, bool nativeOrder) {
    auto const* p = static_cast<uint8_t const*>(samples);
    // An empty or silent block therefore yields -160 dB, while a peak of 0.5 yields about -6 dB
    // and values beyond 1.0 go above 0 dB.
    F peak = F(Floor);
    // std::max keeps its first argument when the comparison is false, so a NaN sample leaves the
    // peak alone.
    for (uint32_t i = 0; i < count; ++i)
        peak = std::max(peak, F(std::fabs(readFloat<F>(p + size_t(i) * sizeof(F), nativeOrder))));
    return 20.0f * std::log10(float(peak));
}

} // namespace

void AudioLevelContainer::measureFloat32(void const* samples, uint32_t count, std::string const& name,
                                         bool nativeOrder) {
    m_levels[name] = measureFloats<float>(samples, count, nativeOrder);
}

void AudioLevelContainer::measureFloat64(void const* samples, uint32_t count, std::string const& name,
                                         bool nativeOrder) {
    m_levels[name] = measureFloats<double>(samples, count, nativeOrder);
}

void AudioLevelContainer::measureIntegers(uint8_t const* bytes, uint32_t count, std::string const& name,
                                          bool nativeOrder, uint32_t b, bool isSigned, uint32_t stride,
                                          uint32_t inside) {
    uint64_t const total = uint64_t(count) * b;
    // Starts at one step rather than zero: 16-bit signed silence reads 20 x log10(1/32768), about
    // -90 dB, not the -160 dB floor.
    uint64_t peak = 1;
    if (b >= 1 && b <= 4) {
        for (uint64_t offset = 0; offset < total; offset += stride) {
            uint8_t const* p = bytes + offset + inside;
            uint64_t raw = 0;
            for (uint32_t k = 0; k < b; ++k) {
                // Little-endian: the first byte is the least significant.
                uint32_t const shift = nativeOrder ? 8 * k : 8 * (b - 1 - k);
                raw |= uint64_t(p[k]) << shift;
            }
            uint64_t magnitude = raw;
            if (isSigned && (raw >> (8 * b - 1)) != 0) {
                // Two's complement by hand for any width: with b = 2, raw 0x8000 is 32768 - 65536
                // = -32768, magnitude 32768. The 64-bit type leaves room for 4-byte samples.
                int64_t const value = int64_t(raw) - (int64_t(1) << (8 * b));
                magnitude = uint64_t(-value);
            }
            peak = std::max(peak, magnitude);
        }
    }
    // The sign takes one bit: 16-bit signed full scale is 32768, unsigned 65536.
    double const fullScale = std::ldexp(1.0, int(8 * b) - (isSigned ? 1 : 0));
    m_levels[name] = 20.0f * std::log10(float(double(peak) / fullScale));
}

void AudioLevelContainer::measureSignedPacked(void const* bytes, uint32_t count, std::string const& name,
                                              bool nativeOrder, uint32_t bytesPerSample) {
    measureIntegers(static_cast<uint8_t const*>(bytes), count, name, nativeOrder, bytesPerSample, true,
                    bytesPerSample, 0);
}

void AudioLevelContainer::measureUnsignedPacked(void const* bytes, uint32_t count, std::string const& name,
                                                bool nativeOrder, uint32_t bytesPerSample) {
    measureIntegers(static_cast<uint8_t const*>(bytes), count, name, nativeOrder, bytesPerSample, false,
                    bytesPerSample, 0);
}

namespace {

uint32_t containerOf(uint32_t bytesPerSample) {
    return bytesPerSample < 3 ? 2 : 4;
}

uint32_t insideOffset(uint32_t bytesPerSample, bool nativeOrder, bool alignedHigh) {
    // The spare bytes come first when a little-endian sample sits at the high end or a big-endian
    // one at the low end. Three bytes in a container of four then start at offset 1, otherwise at
    // 0.
    return nativeOrder == alignedHigh ? containerOf(bytesPerSample) - bytesPerSample : 0;
}

} // namespace

void AudioLevelContainer::measureSignedAligned(void const* bytes, uint32_t count, std::string const& name,
                                               bool nativeOrder, uint32_t bytesPerSample, bool alignedHigh) {
    measureIntegers(static_cast<uint8_t const*>(bytes), count, name, nativeOrder, bytesPerSample, true,
                    containerOf(bytesPerSample), insideOffset(bytesPerSample, nativeOrder, alignedHigh));
}

void AudioLevelContainer::measureUnsignedAligned(void const* bytes, uint32_t count, std::string const& name,
                                                 bool nativeOrder, uint32_t bytesPerSample,
                                                 bool alignedHigh) {
    measureIntegers(static_cast<uint8_t const*>(bytes), count, name, nativeOrder, bytesPerSample, false,
                    containerOf(bytesPerSample), insideOffset(bytesPerSample, nativeOrder, alignedHigh));
}

float AudioLevelContainer::level(std::string const& name) const {
    auto found = m_levels.find(name);
    // Looks up with find, so asking for an unknown name adds no entry.
    return found != m_levels.end() ? found->second : 20.0f * std::log10(Floor);
}

} // namespace KryCapture
