/*
 * Writes the two counts as text lines and reads them back in any order, refusing a file whose
 * counts cannot belong together.
 */
#include "krystreamdata/CapturedFramesFile.h"

#include <fstream>
#include <sstream>

namespace KryStreamData {

bool writeCapturedFramesFile(std::string const& path, CapturedFrames const& frames) {
    std::ofstream out(path, std::ios::trunc);
    out << "due " << frames.due << "\nmissed " << frames.missed << "\n";
    out.flush();
    return bool(out);
}

std::optional<CapturedFrames> readCapturedFramesFile(std::string const& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    CapturedFrames frames;
    bool haveDue = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        std::int64_t value = 0;
        // Skips a line without a number or with a negative one, so "due -5" leaves haveDue false.
        if (!(fields >> name >> value) || value < 0)
            continue;
        if (name == "due") {
            frames.due = value;
            haveDue = true;
        } else if (name == "missed") {
            frames.missed = value;
        }
    }
    // Missed frames are part of those due: "due 10" with "missed 12" gives nothing, while a
    // lacking "missed" line counts as 0.
    if (!haveDue || frames.missed > frames.due)
        return std::nullopt;
    return frames;
}

} // namespace KryStreamData
