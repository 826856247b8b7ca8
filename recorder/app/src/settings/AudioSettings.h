// One audio source of a recording: a microphone by device name, or the entry named "systemAudio"
// for the computer's own sound, with its format. A plain value, compared without its active flag.
#pragma once

#include "recorderlib/String.h"

#include <cstdint>
#include <vector>

namespace RecorderLib {

class AudioSettings {
public:
    AudioSettings() = default;
    // The entry is active.
    AudioSettings(string name, int32_t firstNumber, double realNumber, int32_t sampleRate, int32_t bitDepth,
                  int32_t channelCount, int32_t lastNumber, std::vector<uint8_t> byteBlock);
    AudioSettings(AudioSettings const&) = default;
    AudioSettings& operator=(AudioSettings const&) = default;
    virtual ~AudioSettings() = default;

    string const& name() const { return m_name; }
    void setName(string name) { m_name = std::move(name); }
    int32_t sampleRate() const { return m_sampleRate; }
    void setSampleRate(int32_t rate) { m_sampleRate = rate; }
    int32_t bitDepth() const { return m_bitDepth; }
    void setBitDepth(int32_t depth) { m_bitDepth = depth; }
    int32_t channelCount() const { return m_channelCount; }
    void setChannelCount(int32_t count) { m_channelCount = count; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // Carried and compared only.
    int32_t firstNumber() const { return m_firstNumber; }
    void setFirstNumber(int32_t value) { m_firstNumber = value; }
    double realNumber() const { return m_realNumber; }
    void setRealNumber(double value) { m_realNumber = value; }
    int32_t lastNumber() const { return m_lastNumber; }
    void setLastNumber(int32_t value) { m_lastNumber = value; }
    std::vector<uint8_t> const& byteBlock() const { return m_byteBlock; }
    void setByteBlock(std::vector<uint8_t> bytes) { m_byteBlock = std::move(bytes); }

    // Two lower-case hexadecimal digits per byte, high nibble first.
    static string toHexText(std::vector<uint8_t> const& bytes);
    // Pairs of characters as high and low nibble; an odd last character is ignored. Only digits and
    // lower-case "a" to "f" decode to their values.
    static std::vector<uint8_t> fromHexText(string const& text);

    // Not the active flag; real numbers that are not numbers never compare equal.
    bool operator==(AudioSettings const& other) const;
    bool operator!=(AudioSettings const& other) const { return !(*this == other); }

private:
    string m_name;
    int32_t m_firstNumber = 0;
    double m_realNumber = 0.0;
    int32_t m_sampleRate = 0;
    int32_t m_bitDepth = 0;
    int32_t m_channelCount = 0;
    int32_t m_lastNumber = 0;
    std::vector<uint8_t> m_byteBlock;
    bool m_active = false;
};

} // namespace RecorderLib
