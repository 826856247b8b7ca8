// Names of a recording bundle's files that the conversion looks for. Constants; any thread.
#pragma once

#include <array>
#include <string>

namespace LumRec {

class LumrecInfo {
public:
    // The system-audio recordings a bundle may hold, in the order they are loaded.
    static std::array<std::string, 2> const s_validSystemAudioFilenames;
};

} // namespace LumRec
