/*
 * Builds the complete error text on construction, so what() only hands out a pointer and cannot
 * throw.
 */
#include "audiosiphon/QTException.h"

#include <utility>

namespace AudioSiphon {

// m_text reads m_message, not the moved-from parameter, so m_message must stay declared before it.
QTException::QTException(std::string message, std::int32_t errorCode)
    : m_message(std::move(message)), m_errorCode(errorCode),
      m_text(m_message + " errCode:" + std::to_string(errorCode)) {}

char const* QTException::what() const noexcept {
    return m_text.c_str();
}

} // namespace AudioSiphon
