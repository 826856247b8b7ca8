/*
 * Holds its own copy of the message, so what() stays valid as long as the exception.
 */
#include "waveform/Exception.h"

#include <utility>

namespace VtWaveformLib {

Exception::Exception(std::string message) : m_message(std::move(message)) {}

char const* Exception::what() const noexcept {
    return m_message.c_str();
}

} // namespace VtWaveformLib
