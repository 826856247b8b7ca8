// "capturedframes.txt": how many frames a recording's screen capture should have taken at its rate
// and how many of them it could not take because the machine was too busy (the picture before them
// was held over their time). Plain text, one "name value" line each ("due 1800", "missed 12"); a
// reader skips the lines it does not know, so later facts can join without breaking it. A recording
// made before the file existed has none. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace KryStreamData {

struct CapturedFrames {
    std::int64_t due = 0;
    std::int64_t missed = 0;
    bool operator==(CapturedFrames const&) const = default;
};

// False when the file cannot be created or written whole.
bool writeCapturedFramesFile(std::string const& path, CapturedFrames const& frames);

// Nothing when the file is not there or holds no count of frames due.
std::optional<CapturedFrames> readCapturedFramesFile(std::string const& path);

} // namespace KryStreamData
