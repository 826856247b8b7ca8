// The dialogs of missing media: the open panel that locates a missing file, the missing-files report
// shown as a sheet on a project window after opening, the incompatible-file report, and "Update
// File...", which relinks a source to a file the user chooses when the file fits the source. Main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace VtMediaLib {
class Source;
}

namespace VtEditor {

class EditorDocument;

class CocoaSelectMissingFileUtils {
public:
    // The chosen paths, or none when the user cancels. The panel opens in the old file's folder.
    static std::optional<std::vector<std::string>>
    selectMissingFileWithFilePathAndName(std::string const& oldPath, bool canChooseDirectories,
                                         bool canChooseMultipleItems, QWidget* parent = nullptr);
    // "MediaBin - Files Missing" as a window-modal alert; nothing for an empty list.
    static void reportMissingFilesWithBadFileList(std::vector<std::string> const& badFileList,
                                                  QWidget* window);
    // "Unable to update file" as a window-modal alert.
    static void reportIncompatibleFile(std::string const& path, QWidget* window);
    // Lets the user choose the source's new file; true when the source now uses it.
    static bool askUserToLocateFileForSource(std::shared_ptr<VtMediaLib::Source const> const& source,
                                             EditorDocument& document);
};

} // namespace VtEditor
