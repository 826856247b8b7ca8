// The error the action layer throws when one of its own rules is broken; errors of the model pass
// through as the model's exceptions.
#pragma once

#include <exception>
#include <string>

namespace ZuMediaLib {

class ZuException : public std::exception {
public:
    explicit ZuException(std::string message) : m_message(std::move(message)) {}
    ~ZuException() override = default;

    char const* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace ZuMediaLib
