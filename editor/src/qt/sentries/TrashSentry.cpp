/*
 * Resolves a path to its canonical form and looks for it first in the user's own trash, then in
 * the two trash folders at the top of its volume. The volume is found by comparing device numbers
 * on the way up. A path that is empty or cannot be resolved counts as outside the trash.
 */
#include "editor/qt/sentries/TrashSentry.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "vtlog/Log.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace VtEditor {

namespace {

// Compares whole path components, so "/t/Trash-old/a" is not inside "/t/Trash". The folder itself
// is not inside either: something must be left of the path after the folder's components.
bool isInside(fs::path const& path, fs::path const& folder) {
    if (folder.empty())
        return false;
    auto inner = path.begin();
    for (auto outer = folder.begin(); outer != folder.end(); ++outer, ++inner) {
        if (outer->empty())
            continue;
        if (inner == path.end() || *inner != *outer)
            return false;
    }
    return inner != path.end();
}

// The user's own trash: "Trash" in the data folder ($XDG_DATA_HOME, else ~/.local/share).
fs::path homeTrash() {
    std::error_code error;
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::weakly_canonical(fs::path(data) / "Trash", error);
    if (char const* home = std::getenv("HOME"); home && *home)
        return fs::weakly_canonical(fs::path(home) / ".local" / "share" / "Trash", error);
    return {};
}

// The top folder of the volume that holds the path: the last folder up from it on the same device.
fs::path volumeTop(fs::path const& path) {
    struct stat here {};
    fs::path top = path;
    // A file that does not exist has no device number, so the nearest existing folder above it
    // stands in.
    while (!top.empty() && ::stat(top.c_str(), &here) != 0)
        top = top.parent_path();
    if (top.empty())
        return {};
    for (;;) {
        fs::path const parent = top.parent_path();
        struct stat above {};
        // With a volume mounted at /media/disk, the climb from /media/disk/a/b.mov stops at
        // /media/disk, since /media has another device number. The root is its own parent, which
        // ends the climb there.
        if (parent == top || ::stat(parent.c_str(), &above) != 0 || above.st_dev != here.st_dev)
            return top;
        top = parent;
    }
}

} // namespace

bool TrashSentry::isPathInTrash(char const* path) {
    if (!path || !*path)
        return false;
    std::error_code error;
    // Links are resolved, so a link to a trashed file is judged by its target. homeTrash()
    // resolves its folder the same way, or the components would not match.
    fs::path const file = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return false;
    if (isInside(file, homeTrash()))
        return true;
    fs::path const top = volumeTop(file);
    if (top.empty())
        return false;
    std::string const uid = std::to_string(::getuid());
    return isInside(file, top / ".Trash" / uid) || isInside(file, top / (".Trash-" + uid));
}

bool TrashSentry::doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const {
    if (!stats || !isPathInTrash(stats->filename().c_str()))
        return true;
    VtLog::warn("TrashSentry - blocked ", stats->filename());
    return false;
}

} // namespace VtEditor
