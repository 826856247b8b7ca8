// A file of one export run made beside its final path (same folder, hidden name, mkstemp), so that
// the output path only ever receives a complete file by rename. The file is removed unless it was
// committed; removeAllOnSignal removes the files of runs still open from a signal handler.
#pragma once

#include <string>

namespace VtRenderLib {

class ExportTempFile {
public:
    // Throws VtRenderLibException naming the folder when no file can be made there.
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

private:
    std::string m_path;
    int m_slot = -1;
};

} // namespace VtRenderLib
