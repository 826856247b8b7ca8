/*
 * Makes a hidden file beside the final path, then renames it over that path or deletes it. Each
 * open file also tries to take a slot in a fixed global table, which removeAllOnSignal walks
 * without allocating or locking. Both commitTo and remove clear m_path, so the destructor then has
 * nothing left to do.
 */
#include "renderlib/export/ExportTempFile.h"

#include "renderlib/core/VtRenderLibException.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace VtRenderLib {

namespace {

// Paths the signal handler may unlink: fixed storage, claimed with atomics, never allocated.
constexpr int kSlots = 8;
constexpr std::size_t kPathMax = 4096;
// The used flag reserves the slot; ready tells the signal handler that the path is completely
// written.
struct Slot {
    std::atomic<bool> used{false};
    std::atomic<bool> ready{false};
    char path[kPathMax];
};
std::array<Slot, kSlots> g_slots;

// Gives -1 when the path is too long or the slots are all taken; the file still works, but removal
// on a signal does not cover it.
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
    // Cleared before used, or another thread could claim the slot and overwrite the path while the
    // handler still reads it.
    g_slots[slot].ready.store(false);
    g_slots[slot].used.store(false);
}

} // namespace

ExportTempFile::ExportTempFile(std::string const& finalPath, std::string const& tag) {
    std::filesystem::path final(finalPath);
    std::filesystem::path folder = final.parent_path();
    std::string name = "." + final.filename().string() + "." + tag + ".XXXXXX";
    std::string pattern = (folder.empty() ? std::filesystem::path(name) : folder / name).string();
    // Replaces the X's in place, so pattern becomes the real name: out/movie.mp4 with tag part
    // gives out/.movie.mp4.part. and six characters.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw VtRenderLibException("Can't write into the folder " +
                                   (folder.empty() ? std::string(".") : folder.string()) + ": " +
                                   std::strerror(errno));
    // mkstemp makes the file private; the finished movie gets the permissions of any new file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    m_path = pattern;
    m_slot = claimSlot(m_path);
}

ExportTempFile::~ExportTempFile() {
    remove();
}

void ExportTempFile::remove() {
    if (m_path.empty())
        return;
    releaseSlot(m_slot);
    m_slot = -1;
    ::unlink(m_path.c_str());
    m_path.clear();
}

void ExportTempFile::commitTo(std::string const& finalPath) {
    // On failure the path and slot are kept, so the destructor still removes the file.
    if (std::rename(m_path.c_str(), finalPath.c_str()) != 0)
        throw VtRenderLibException("Can't move " + m_path + " to " + finalPath + ": " + std::strerror(errno));
    releaseSlot(m_slot);
    m_slot = -1;
    m_path.clear();
}

void ExportTempFile::removeAllOnSignal() {
    for (auto& slot : g_slots)
        if (slot.ready.load())
            ::unlink(slot.path);
}

} // namespace VtRenderLib
