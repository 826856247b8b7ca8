/*
 * Keeps the message and the code by value; the pointer from what() is into the exception's own
 * string and lasts no longer than it.
 */
#include "autoframe/AutoframeException.h"

#include <utility>

namespace AutoframeNS {

AutoframeException::AutoframeException(std::string message, AFERR_CODES code)
    : m_message(std::move(message)), m_code(code) {}

AutoframeException::~AutoframeException() = default;

char const* AutoframeException::what() const noexcept {
    return m_message.c_str();
}

AFERR_CODES AutoframeException::errorCode() const noexcept {
    return m_code;
}

} // namespace AutoframeNS
