/*
 * Takes the extension off the file name and refuses the file when "psd" contains it.
 */
#include "editor/qt/sentries/FileExtensionSentry.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "vtlog/Log.h"

#include <filesystem>
#include <string_view>

namespace VtEditor {

bool FileExtensionSentry::doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const {
    if (!stats)
        return true;
    std::string const& path = stats->filename();
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    // The search looks for the extension inside "psd": "ps" and "d" are found, "PSD" and "psdx"
    // are not. Empty is tested first because an empty text is found everywhere.
    if (extension.empty() || std::string_view("psd").find(extension) == std::string_view::npos)
        return true;
    VtLog::warn("FileExtensionSentry - blocked ", path);
    return false;
}

} // namespace VtEditor
