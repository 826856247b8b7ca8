// Peak levels in decibels relative to full scale, one per name, replaced by every measurement of
// that name. A client that wants levels makes a container and gives it to an audio handler, which
// measures each buffer it receives. Not synchronised: one thread measures and reads at a time.
#pragma once

#include "vtbase/Object.h"

#include <cstdint>
#include <map>
#include <string>

namespace KryCapture {

class AudioLevelContainer : public VtBase::Object {
public:
    // nativeOrder: little-endian samples; otherwise big-endian.
    void measureFloat32(void const* samples, uint32_t count, std::string const& name, bool nativeOrder);
    void measureFloat64(void const* samples, uint32_t count, std::string const& name, bool nativeOrder);
    void measureSignedPacked(void const* bytes, uint32_t count, std::string const& name, bool nativeOrder,
                             uint32_t bytesPerSample);
    void measureUnsignedPacked(void const* bytes, uint32_t count, std::string const& name, bool nativeOrder,
                               uint32_t bytesPerSample);
    // Samples in 2-byte (up to 2 bytes per sample) or 4-byte containers, at their high or low end.
    void measureSignedAligned(void const* bytes, uint32_t count, std::string const& name, bool nativeOrder,
                              uint32_t bytesPerSample, bool alignedHigh);
    void measureUnsignedAligned(void const* bytes, uint32_t count, std::string const& name, bool nativeOrder,
                                uint32_t bytesPerSample, bool alignedHigh);

    // The level of that name; -160 dB (the floor of the meters) when it was never measured.
    float level(std::string const& name) const;

private:
    void measureIntegers(uint8_t const* bytes, uint32_t count, std::string const& name, bool nativeOrder,
                         uint32_t bytesPerSample, bool isSigned, uint32_t stride, uint32_t inside);

    std::map<std::string, float> m_levels;
};

} // namespace KryCapture
