// The root of the model's error family: every error of the media and project
// model is thrown as a VtMediaLibException (or one of its subclasses) carrying
// an English message. Values; any thread may throw and copy them.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace VtMediaLib {

class VtMediaLibException : public std::exception {
public:
    explicit VtMediaLibException(std::string message) : m_message(std::move(message)) {}
    ~VtMediaLibException() override = default;

    char const* what() const noexcept override { return m_message.c_str(); }

protected:
    std::string m_message;
};

} // namespace VtMediaLib
