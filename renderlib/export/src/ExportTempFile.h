// A file of one export run made beside its final path (same folder, hidden name, mkstemp), so that
// the output path only ever receives a complete file by rename. The file is removed unless it was
// committed; removeAllOnSignal removes the files of runs still open from a signal handler. While it
// lives the file holds a lock (flock), so that a later run knows it from the leftover of a run that
// was killed: making a file sweeps the folder of such leftovers that no live process holds.
#pragma once

#include <string>

namespace VtRenderLib {

class ExportTempFile {
public:
    // Throws VtRenderLibException naming the path when it is a folder, or the folder when no file can
    // be made there.
    explicit ExportTempFile(std::string const& finalPath, std::string const& tag = "part");
    ~ExportTempFile();
    ExportTempFile(ExportTempFile const&) = delete;
    ExportTempFile& operator=(ExportTempFile const&) = delete;

    std::string const& path() const { return m_path; }
    // Renames the file over the final path; throws VtRenderLibException naming both when it fails.
    void commitTo(std::string const& finalPath);
    void remove();

    // Async-signal-safe: unlinks the files of every open ExportTempFile.
    static void removeAllOnSignal();

    // Removes from the folder the files of this class's kinds (".<name>.<tag>.XXXXXX", any tag of
    // kTags) that no process holds locked: the leftovers of runs that were killed. Answers how many.
    static int removeLeftovers(std::string const& folder);

    // The tags runs make their files with; the sweep only touches files of these kinds.
    static constexpr char const* kTags[] = {"part", "probe", "conv", "xmp"};

private:
    void release();

    std::string m_path;
    int m_slot = -1;
    // Open for the file's life: it carries the lock.
    int m_fd = -1;
};

} // namespace VtRenderLib
