// The error of the H.264 encoder and MP4 multiplexer wrappers: one message. Any thread.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace VtRenderLib {

class MainConceptException : public std::exception {
public:
    explicit MainConceptException(std::string message) : m_message(std::move(message)) {}
    char const* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace VtRenderLib
