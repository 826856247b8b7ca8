/*
 * Keeps a display name and three flags as lines of two words and rebuilds them from such lines.
 * Only a flag that is true gets a line, so a missing line reads back as false.
 */
#include "krystreamdata/UnseenInputFile.h"

#include <fstream>
#include <sstream>

namespace KryStreamData {

UnseenInput unseenOnWayland() {
    return {"wayland", true, true, true};
}

bool writeUnseenInputFile(std::string const& path, UnseenInput const& unseen) {
    std::ofstream out(path, std::ios::trunc);
    if (!unseen.display.empty())
        out << "display " << unseen.display << "\n";
    if (unseen.clicks)
        out << "unseen clicks\n";
    if (unseen.keys)
        out << "unseen keys\n";
    if (unseen.frontmost)
        out << "unseen frontmost\n";
    // Brings out a write error that buffering would hide, before the stream's state becomes the
    // answer.
    out.flush();
    return bool(out);
}

std::optional<UnseenInput> readUnseenInputFile(std::string const& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    UnseenInput unseen;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        std::string value;
        // Skips blank lines and lines of a single word. Words after the second are not looked at.
        if (!(fields >> name >> value))
            continue;
        // When several display lines are present, the last one wins.
        if (name == "display")
            unseen.display = value;
        else if (name == "unseen" && value == "clicks")
            unseen.clicks = true;
        else if (name == "unseen" && value == "keys")
            unseen.keys = true;
        else if (name == "unseen" && value == "frontmost")
            unseen.frontmost = true;
    }
    return unseen;
}

} // namespace KryStreamData
