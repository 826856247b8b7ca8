#include "export/ExportTempFile.h"

#include "rendering/core/VtRenderLibException.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VtRenderLib {

namespace {

// Paths the signal handler may unlink: fixed storage, claimed with atomics, never allocated.
constexpr int kSlots = 8;
constexpr std::size_t kPathMax = 4096;
struct Slot {
    std::atomic<bool> used{false};
    std::atomic<bool> ready{false};
    char path[kPathMax];
};
std::array<Slot, kSlots> g_slots;

// mkstemp's six characters.
constexpr std::size_t kUniqueLength = 6;

int claimSlot(std::string const& path) {
    if (path.size() >= kPathMax)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (g_slots[i].used.compare_exchange_strong(expected, true)) {
            std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
            g_slots[i].ready.store(true);
            return i;
        }
    }
    return -1;
}

void releaseSlot(int slot) {
    if (slot < 0)
        return;
    g_slots[slot].ready.store(false);
    g_slots[slot].used.store(false);
}

// ".<name>.<tag>.XXXXXX" with one of our tags.
bool isOurKind(std::string_view name) {
    if (name.size() < 2 || name.front() != '.')
        return false;
    std::size_t const lastDot = name.rfind('.');
    if (lastDot == std::string_view::npos || name.size() - lastDot - 1 != kUniqueLength)
        return false;
    std::string_view const unique = name.substr(lastDot + 1);
    if (!std::all_of(unique.begin(), unique.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return false;
    std::size_t const tagDot = name.rfind('.', lastDot - 1);
    if (tagDot == std::string_view::npos || tagDot == 0)
        return false;
    std::string_view const tag = name.substr(tagDot + 1, lastDot - tagDot - 1);
    return std::any_of(std::begin(ExportTempFile::kTags), std::end(ExportTempFile::kTags),
                       [tag](char const* known) { return tag == known; });
}

bool sameFile(struct stat const& a, struct stat const& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ExportTempFile::ExportTempFile(std::string const& finalPath, std::string const& tag) {
    std::filesystem::path final(finalPath);
    std::error_code error;
    if (std::filesystem::is_directory(final, error))
        throw VtRenderLibException("Can't write the movie to " + finalPath + ": it is a folder");
    std::filesystem::path folder = final.parent_path();
    std::string const folderName = folder.empty() ? std::string(".") : folder.string();
    removeLeftovers(folderName);

    std::string name = "." + final.filename().string() + "." + tag + ".XXXXXX";
    for (;;) {
        std::string pattern = (folder.empty() ? std::filesystem::path(name) : folder / name).string();
        int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            int const reason = errno;
            std::string why = std::strerror(reason);
            // Some file systems (/proc, /sys) answer "no such file" for a folder that is there.
            if (reason == ENOENT && std::filesystem::is_directory(folderName, error))
                why = "the folder takes no new files (" + why + ")";
            throw VtRenderLibException("Can't write into the folder " + folderName + ": " + why);
        }
        // A sweep of another run may have taken the file between its making and our lock: the lock
        // counts only on a file that still has this name.
        ::flock(fd, LOCK_EX);
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(pattern.c_str(), &named) == 0 &&
            sameFile(held, named)) {
            // mkstemp makes the file private; the finished movie gets the permissions of any new file.
            mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
            m_fd = fd;
            m_path = pattern;
            break;
        }
        ::close(fd);
    }
    m_slot = claimSlot(m_path);
}

ExportTempFile::~ExportTempFile() {
    remove();
}

void ExportTempFile::release() {
    releaseSlot(m_slot);
    m_slot = -1;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

void ExportTempFile::remove() {
    if (m_path.empty())
        return;
    // Unlinked before the lock goes, so no sweep ever sees the file unlocked.
    ::unlink(m_path.c_str());
    release();
}

void ExportTempFile::commitTo(std::string const& finalPath) {
    if (std::rename(m_path.c_str(), finalPath.c_str()) != 0)
        throw VtRenderLibException("Can't move " + m_path + " to " + finalPath + ": " + std::strerror(errno));
    release();
}

void ExportTempFile::removeAllOnSignal() {
    for (auto& slot : g_slots)
        if (slot.ready.load())
            ::unlink(slot.path);
}

int ExportTempFile::removeLeftovers(std::string const& folder) {
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return 0;
    for (auto const& entry : entries) {
        std::string const name = entry.path().filename().string();
        if (!isOurKind(name))
            continue;
        std::string const path = entry.path().string();
        int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held {
        }, named{};
        // A live run holds its file locked; an unlocked one was left by a run that ended without
        // removing it (killed). Our own open files are locked through another descriptor, so they fail
        // here too.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &named) == 0 && sameFile(held, named) && ::unlink(path.c_str()) == 0) {
            ++removed;
            VtLog::info("removed the partial file ", path, " of an export that did not end");
        }
        ::close(fd);
    }
    return removed;
}

} // namespace VtRenderLib
