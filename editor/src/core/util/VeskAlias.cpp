#include "editor/core/util/VeskAlias.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'V', 'T', 'A', 'L'};
constexpr std::uint8_t kVersion = 2;
constexpr std::size_t kHeaderSize = 5 + 5 * 8;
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

std::int64_t nanoseconds(struct statx_timestamp const& time) {
    return std::int64_t(time.tv_sec) * 1000000000 + std::int64_t(time.tv_nsec);
}

// The file's identity; none when it cannot be read. Links are followed when `follow`.
std::optional<VeskAlias::Identity> identityOf(fs::path const& path, bool follow) {
    struct statx info {};
    int const flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return std::nullopt;
    VeskAlias::Identity identity;
    identity.device = (std::uint64_t(info.stx_dev_major) << 32) | info.stx_dev_minor;
    identity.inode = info.stx_ino;
    identity.birthNanoseconds = (info.stx_mask & STATX_BTIME) ? nanoseconds(info.stx_btime) : 0;
    identity.size = info.stx_size;
    identity.modifiedNanoseconds = nanoseconds(info.stx_mtime);
    return identity;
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

// Walks the folder (not through links, not onto other devices, not into `skip`) for the file.
std::optional<fs::path> findFile(fs::path const& folder, fs::path const& skip,
                                 VeskAlias::Identity const& wanted, std::size_t& budget) {
    struct stat folderInfo {};
    if (!statOf(folder, folderInfo))
        return std::nullopt;
    // The walk stays on the folder's own file system (stat's device number).
    std::uint64_t const deviceNumber = std::uint64_t(folderInfo.st_dev);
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
        if (std::uint64_t(info.st_ino) == wanted.inode && !S_ISDIR(info.st_mode))
            if (std::optional<VeskAlias::Identity> const found = identityOf(candidate, false);
                found && found->sameFile(wanted))
                return candidate;
        if (S_ISDIR(info.st_mode) && (std::uint64_t(info.st_dev) != deviceNumber || candidate == skip))
            walk.disable_recursion_pending();
    }
    return std::nullopt;
}

} // namespace

bool VeskAlias::Identity::sameFile(Identity const& other) const {
    if (device != other.device || inode != other.inode)
        return false;
    // An inode freed by a deleted file is soon given to a new one.
    if (birthNanoseconds != 0 && other.birthNanoseconds != 0)
        return birthNanoseconds == other.birthNanoseconds;
    return size == other.size && modifiedNanoseconds == other.modifiedNanoseconds;
}

std::optional<VeskAlias> VeskAlias::aliasWithPath(std::string const& path) {
    if (path.empty())
        return std::nullopt;
    fs::path const absolute = fs::absolute(path).lexically_normal();
    std::optional<Identity> const identity = identityOf(absolute, true);
    if (!identity)
        return std::nullopt;
    return VeskAlias(absolute.string(), *identity);
}

std::optional<VeskAlias> VeskAlias::aliasWithData(Data const& data) {
    if (data.size() <= kHeaderSize || std::memcmp(data.data(), kMagic, 4) != 0 || data[4] != kVersion)
        return std::nullopt;
    Identity identity;
    identity.device = getNumber(data, 5);
    identity.inode = getNumber(data, 13);
    identity.birthNanoseconds = std::int64_t(getNumber(data, 21));
    identity.size = getNumber(data, 29);
    identity.modifiedNanoseconds = std::int64_t(getNumber(data, 37));
    return VeskAlias(std::string(data.begin() + std::ptrdiff_t(kHeaderSize), data.end()), identity);
}

VeskAlias::Data VeskAlias::aliasData() const {
    Data data(kMagic, kMagic + 4);
    data.push_back(kVersion);
    putNumber(data, m_identity.device);
    putNumber(data, m_identity.inode);
    putNumber(data, std::uint64_t(m_identity.birthNanoseconds));
    putNumber(data, m_identity.size);
    putNumber(data, std::uint64_t(m_identity.modifiedNanoseconds));
    data.insert(data.end(), m_path.begin(), m_path.end());
    return data;
}

std::optional<std::string> VeskAlias::fullPathWasChanged(bool* changed) {
    if (changed)
        *changed = false;
    if (std::optional<Identity> const here = identityOf(m_path, true); here && here->sameFile(m_identity))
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
        searches.emplace_back(folder, skip);
        skip = folder;
        if (folder == top)
            break;
    }
    for (auto const& [folder, walked] : searches) {
        if (auto const found = findFile(folder, walked, m_identity, budget)) {
            m_path = fs::absolute(*found).lexically_normal().string();
            if (changed)
                *changed = true;
            return m_path;
        }
    }
    // Another file now stands at the recorded place (one saved as a new file over the old): the place
    // is what the user means.
    struct stat recorded {};
    if (::stat(m_path.c_str(), &recorded) == 0)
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
