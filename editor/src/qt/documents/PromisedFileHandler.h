// A home inside the project package (or the support folder's "Temporary Media" for an untitled
// project) for media that arrive as promised files or as raw image data: new unique folders for
// them, unique names in them, the wait for promised files to appear (each attempt loads the files
// into the project; retries after 0.1 s, 0.2 s, ... up to ten), and dropped image data written as
// a file. X11 drags carry no promised files, so none is ever found on a clipboard or in a drag.
// Main thread only; the waiting runs on the Qt event loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace VtEditor {

class VeltranoProject;

class PromisedFileHandler {
public:
    // The files arrived (their paths in order) or, after the last retry, none.
    using Done = std::function<void(std::optional<std::vector<std::string>> const& paths)>;

    // What one attempt needs; `count` is the retries made so far.
    struct Waiting {
        std::vector<std::string> filenames;
        std::shared_ptr<VeltranoProject> project;
        std::string destDir;
        Done done;
        int count = 0;
    };

    static constexpr int maximumRetries = 10;

    // The support folder's "Temporary Media".
    static std::string temporaryMediaDirectory();
    // A new empty folder of eight characters in the project's media folder, or in the temporary media
    // folder for an untitled project; its parent made when missing. Empty when it cannot be made.
    static std::string tempMediaDirectoryForProject(VeltranoProject& project);
    // The name itself when the folder holds nothing of that name; else "<base> <n>.<ext>" for the
    // first free n from 2 on.
    static std::string uniqueNameForFile(std::string const& name, std::string const& folder);
    // Whether a promised type (an extension or a quoted four-character file type) is one the editor
    // imports; the case does not matter.
    static bool isSupportedPromisedType(std::string const& type);
    // Whether the clipboard carries promised files of a supported type: never on X11.
    static bool validPromisedFilesOnPasteboard(QMimeData const* pasteboard);
    // One attempt: loads every file; when all loaded, tells `done` their paths, else schedules the
    // next attempt after 2^count / 10 s, or gives up with none after the tenth retry.
    static void testFiles(Waiting waiting);
    // The clipboard's image written into a new folder of the project's under the name its text or
    // URL gives (a ".png", ".jpg", ".jpeg" or ".tiff" name), else "image.tiff", encoded as that name
    // says; the file's path, empty when there is no image or it could not be written.
    static std::string writeToFileImageOnPasteboard(QMimeData const& pasteboard, VeltranoProject& project);
};

} // namespace VtEditor
