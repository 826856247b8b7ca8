// The error of the extraction library: what failed (as a rule the platform call, with the file it
// concerns and the platform's reason) and the platform's status code, here FFmpeg's or libsndfile's.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace AudioSiphon {

class QTException : public std::exception {
public:
    QTException(std::string message, std::int32_t errorCode);

    // The message, " errCode:" and the code in decimal.
    char const* what() const noexcept override;

    std::string const& message() const { return m_message; }
    std::int32_t errorCode() const { return m_errorCode; }

private:
    std::string m_message;
    std::int32_t m_errorCode;
    std::string m_text;
};

} // namespace AudioSiphon
