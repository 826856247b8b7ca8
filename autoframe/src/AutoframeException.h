// The engine's error: a message and the code that tells the caller what to say to the user. Thrown
// by the engine on the thread that called it; copied freely (the editor carries one from its worker
// thread back to the main thread).
#pragma once

#include <exception>
#include <string>

namespace AutoframeNS {

enum AFERR_CODES {
    AFERR_TARGET_TOO_SMALL = 1, // the target has no area
    AFERR_TARGET_TOO_BIG = 2,   // the target is larger than the recorded region: no room to zoom
    AFERR_INVALID_PARAMS = 3,   // no parameters, no usable recording region, a time scale not above 0
    AFERR_NO_WINDOW = 4,        // a window framing asked for without a window
    AFERR_CANCELLED = 5,        // the progress receiver asked to stop
    AFERR_CLIP_TOO_SHORT = 7,   // the clip cannot hold one transition and one readable view
    AFERR_UNKNOWN = 8,
};

class AutoframeException : public std::exception {
public:
    AutoframeException(std::string message, AFERR_CODES code);
    ~AutoframeException() override;

    char const* what() const noexcept override;
    virtual AFERR_CODES errorCode() const noexcept;

private:
    std::string m_message;
    AFERR_CODES m_code;
};

} // namespace AutoframeNS
