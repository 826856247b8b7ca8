// The two small property lists that keep track of media living outside a project's document.
// ProjectFileList is the package's "media/ProjFileList.xml": for every outside media file of the
// project its path and an alias record, so that a file that was moved or renamed is found again when
// the project opens or its media are checked. RecordingsUsedList is a recording bundle's
// "UsedBy.xml": the projects that use the recording, which decides whether a save may move the
// recording into its package. Both are written whole and atomically; every operation logs and gives a
// neutral answer instead of failing. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtEditor {

class ProjectFileList {
public:
    // The document's current package path, asked each time the list's file is needed.
    using DocumentPath = std::function<std::string()>;

    // Null, with a log line, without a document or when an existing list file cannot be read.
    static std::unique_ptr<ProjectFileList> initWithEditorDocument(DocumentPath documentPath);
    ~ProjectFileList();
    ProjectFileList(ProjectFileList const&) = delete;
    ProjectFileList& operator=(ProjectFileList const&) = delete;

    // <package>/media/ProjFileList.xml.
    std::string getProjectFileListPath() const;
    // Loads the file, or starts an empty list when there is none; false when it cannot be read.
    bool readProjectFileList();
    bool writeProjectFileList();

    // The first entry whose path equals the given one ignoring case; -1 when none.
    int getIndexForSrcPath(std::string const& path) const;
    // True when a new entry (path and alias record) was added and the list written.
    bool addFileWithSourcePath(std::string const& path);
    void removeFileWithSourcePath(std::string const& path);
    void updateOldSrcPath(std::string const& oldPath, std::string const& newPath);
    // The file's current path: the given one when it is not listed or did not move, its new place
    // (with `changed` set) when it moved, none when it is gone or in the Trash (its entry dropped).
    std::optional<std::string> verifyAndFixSrcPath(std::string const& path, bool* changed);
    static bool isPathInTrash(std::string const& path);

    // The listed paths ("SourceInfoDict_SrcPath"), in order.
    std::vector<std::string> sourcePaths() const;

private:
    struct List;
    explicit ProjectFileList(DocumentPath documentPath);

    DocumentPath m_documentPath;
    std::unique_ptr<List> m_list;
};

class RecordingsUsedList {
public:
    // Reads the bundle's "UsedBy.xml"; a bundle without one starts an empty list.
    static RecordingsUsedList initWithRecordingsPath(std::string const& bundlePath);

    bool readUsedFileList();
    // Lists the project once (exact comparison) and writes the file.
    void addToUsedListProjectPath(std::string const& projectPath);
    int howManyProjectsAreUsingThisRecording() const;
    std::string const& usedListPath() const { return m_listPath; }

private:
    std::string m_bundlePath;
    std::string m_listPath;
    // None when the file could not be read.
    std::optional<std::vector<std::string>> m_projects;
};

// Writes the bytes to a temporary file beside the path, flushes it to the disk and renames it over
// the path: the path holds the old or the new contents at every moment. False, with the old file
// kept, when any step fails.
bool writeFileAtomically(std::string const& path, std::string const& bytes);

} // namespace VtEditor
