#include "editor/core/util/VeskAlias.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'V', 'T', 'A', 'L'};
constexpr std::uint8_t kVersion = 1;
// How many folder entries a search for a moved file looks at before it gives up, and how many
// folders up from the old place it looks (never the file system's root).
constexpr std::size_t kSearchLimit = 20000;
constexpr int kFoldersUp = 3;

void putNumber(VeskAlias::Data& data, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        data.push_back(std::uint8_t(value >> (8 * i)));
}

std::uint64_t getNumber(VeskAlias::Data const& data, std::size_t at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t(data[at + std::size_t(i)]) << (8 * i);
    return value;
}

bool statOf(fs::path const& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0;
}

// The top folder of the file system that holds the path: the last ancestor on the same device.
fs::path mountTop(fs::path path) {
    struct stat info {};
    while (!path.empty() && !statOf(path, info))
        path = path.parent_path();
    if (path.empty())
        return {};
    dev_t const device = info.st_dev;
    while (path.has_relative_path()) {
        fs::path const parent = path.parent_path();
        struct stat parentInfo {};
        if (!statOf(parent, parentInfo) || parentInfo.st_dev != device)
            break;
        path = parent;
    }
    return path;
}

fs::path homeTrash() {
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "Trash";
    if (char const* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "Trash";
    return {};
}

// The Trash folders that may hold files of the path's volume.
std::vector<fs::path> trashFolders(fs::path const& path) {
    std::vector<fs::path> folders;
    fs::path const top = mountTop(path);
    fs::path const home = homeTrash();
    if (!home.empty() && mountTop(home) == top)
        folders.push_back(home);
    if (!top.empty()) {
        std::string const uid = std::to_string(::getuid());
        folders.push_back(top / ".Trash" / uid);
        folders.push_back(top / (".Trash-" + uid));
    }
    return folders;
}

bool isInside(fs::path const& path, fs::path const& folder) {
    fs::path const normalPath = path.lexically_normal();
    fs::path const normalFolder = folder.lexically_normal();
    auto pathPart = normalPath.begin();
    for (auto folderPart = normalFolder.begin(); folderPart != normalFolder.end(); ++folderPart, ++pathPart) {
        if (folderPart->empty())
            continue;
        if (pathPart == normalPath.end() || *pathPart != *folderPart)
            return false;
    }
    return true;
}

// Walks the folder (not through links, not onto other devices, not into `skip`) for the inode.
std::optional<fs::path> findInode(fs::path const& folder, fs::path const& skip, std::uint64_t device,
                                  std::uint64_t inode, std::size_t& budget) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return std::nullopt;
    for (auto end = fs::recursive_directory_iterator(); walk != end; walk.increment(error)) {
        if (error || budget == 0)
            return std::nullopt;
        --budget;
        fs::path const& candidate = walk->path();
        struct stat info {};
        if (!statOf(candidate, info))
            continue;
        if (std::uint64_t(info.st_dev) == device && std::uint64_t(info.st_ino) == inode)
            return candidate;
        if (S_ISDIR(info.st_mode) && (std::uint64_t(info.st_dev) != device || candidate == skip))
            walk.disable_recursion_pending();
    }
    return std::nullopt;
}

} // namespace

std::optional<VeskAlias> VeskAlias::aliasWithPath(std::string const& path) {
    struct stat info {};
    fs::path const absolute = fs::absolute(path).lexically_normal();
    if (path.empty() || ::stat(absolute.c_str(), &info) != 0)
        return std::nullopt;
    return VeskAlias(absolute.string(), std::uint64_t(info.st_dev), std::uint64_t(info.st_ino));
}

std::optional<VeskAlias> VeskAlias::aliasWithData(Data const& data) {
    if (data.size() < 21 || std::memcmp(data.data(), kMagic, 4) != 0 || data[4] != kVersion)
        return std::nullopt;
    std::string path(data.begin() + 21, data.end());
    if (path.empty())
        return std::nullopt;
    return VeskAlias(std::move(path), getNumber(data, 5), getNumber(data, 13));
}

VeskAlias::Data VeskAlias::aliasData() const {
    Data data(kMagic, kMagic + 4);
    data.push_back(kVersion);
    putNumber(data, m_device);
    putNumber(data, m_inode);
    data.insert(data.end(), m_path.begin(), m_path.end());
    return data;
}

std::optional<std::string> VeskAlias::fullPathWasChanged(bool* changed) {
    if (changed)
        *changed = false;
    struct stat info {};
    if (::stat(m_path.c_str(), &info) == 0 && std::uint64_t(info.st_dev) == m_device &&
        std::uint64_t(info.st_ino) == m_inode)
        return m_path;
    // Nearest first: the volume's Trash, then each folder up from the old place, leaving out the one
    // already walked below it.
    std::size_t budget = kSearchLimit;
    std::vector<std::pair<fs::path, fs::path>> searches;
    for (fs::path const& trash : trashFolders(m_path))
        searches.emplace_back(trash, fs::path());
    fs::path const top = mountTop(m_path);
    fs::path skip;
    int up = 0;
    for (fs::path folder = fs::path(m_path).parent_path(); folder.has_relative_path() && up < kFoldersUp;
         folder = folder.parent_path(), ++up) {
        struct stat folderInfo {};
        if (statOf(folder, folderInfo) && std::uint64_t(folderInfo.st_dev) == m_device)
            searches.emplace_back(folder, skip);
        skip = folder;
        if (folder == top)
            break;
    }
    for (auto const& [folder, walked] : searches) {
        if (auto const found = findInode(folder, walked, m_device, m_inode, budget)) {
            m_path = fs::absolute(*found).lexically_normal().string();
            if (changed)
                *changed = true;
            return m_path;
        }
    }
    // Another file now stands at the recorded place (one saved as a new file over the old): the place
    // is what the user means.
    if (::stat(m_path.c_str(), &info) == 0)
        return m_path;
    return std::nullopt;
}

bool VeskAlias::isPathInTrash(std::string const& path) {
    for (fs::path const& trash : trashFolders(fs::absolute(path)))
        if (isInside(fs::absolute(path), trash))
            return true;
    return false;
}

} // namespace VtEditor
