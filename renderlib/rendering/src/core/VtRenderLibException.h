// The rendering library's error: one English message. Thrown by renderers, the OpenGL layer and
// the overlay and export code; any thread may throw and copy it.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace VtRenderLib {

class VtRenderLibException : public std::exception {
public:
    explicit VtRenderLibException(std::string message) : m_message(std::move(message)) {}

    char const* what() const noexcept override { return m_message.c_str(); }

protected:
    std::string m_message;
};

} // namespace VtRenderLib
