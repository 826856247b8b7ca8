#include "vtbase/KryException.h"

namespace VtBase {

KryException::KryException(std::string message) : m_message(std::move(message)) {}

char const* KryException::what() const noexcept {
    return m_message.c_str();
}

SetupException::SetupException(std::string message, int32_t code)
    : KryException(std::move(message)), errCode(code),
      m_text(m_message + ", errCode = " + std::to_string(code)) {}

char const* SetupException::what() const noexcept {
    return m_text.c_str();
}

} // namespace VtBase
