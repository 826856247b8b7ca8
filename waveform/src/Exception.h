// The error of the waveform library: one message, returned by what(). Thrown by the caches, the readers,
// the job list and the loaders; any thread.
#pragma once

#include <exception>
#include <string>

namespace VtWaveformLib {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    char const* what() const noexcept override;

private:
    std::string m_message;
};

} // namespace VtWaveformLib
