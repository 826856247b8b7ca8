#include "settings/AudioSettings.h"

#include <cmath>

namespace RecorderLib {

AudioSettings::AudioSettings(string name, int32_t firstNumber, double realNumber, int32_t sampleRate,
                             int32_t bitDepth, int32_t channelCount, int32_t lastNumber,
                             std::vector<uint8_t> byteBlock)
    : m_name(std::move(name)), m_firstNumber(firstNumber), m_realNumber(realNumber), m_sampleRate(sampleRate),
      m_bitDepth(bitDepth), m_channelCount(channelCount), m_lastNumber(lastNumber),
      m_byteBlock(std::move(byteBlock)), m_active(true) {}

string AudioSettings::toHexText(std::vector<uint8_t> const& bytes) {
    static char const digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return string(text);
}

std::vector<uint8_t> AudioSettings::fromHexText(string const& text) {
    auto nibble = [](char character) {
        int const code = static_cast<unsigned char>(character);
        return character >= '0' && character <= '9' ? code - '0' : code - 87;
    };
    std::vector<uint8_t> bytes;
    std::string const& digits = text.str();
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(nibble(digits[i]) * 16 + nibble(digits[i + 1])));
    return bytes;
}

bool AudioSettings::operator==(AudioSettings const& other) const {
    bool const realEqual = !std::isnan(m_realNumber) && !std::isnan(other.m_realNumber) &&
                           !(m_realNumber < other.m_realNumber) && !(other.m_realNumber < m_realNumber);
    return m_name == other.m_name && m_firstNumber == other.m_firstNumber && realEqual &&
           m_sampleRate == other.m_sampleRate && m_bitDepth == other.m_bitDepth &&
           m_channelCount == other.m_channelCount && m_lastNumber == other.m_lastNumber &&
           m_byteBlock == other.m_byteBlock;
}

} // namespace RecorderLib
