// The movie writer's two exceptions: KryException for failures while writing, SetupException
// (with the platform status) for failures while setting up files, tracks and compressors.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace VtBase {

class KryException : public std::exception {
public:
    explicit KryException(std::string message);
    char const* what() const noexcept override;

protected:
    std::string m_message;
};

class SetupException : public KryException {
public:
    SetupException(std::string message, int32_t errCode);
    // The message, then ", errCode = " and the code.
    char const* what() const noexcept override;

    int32_t errCode;

private:
    std::string m_text;
};

} // namespace VtBase
