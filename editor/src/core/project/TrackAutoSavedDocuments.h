// The list of project packages that hold autosaved data, kept in the file "VeltranoAutoSavedFiles" of
// the support folder so that the next start can offer them after a crash. The file is an XML property
// list, an array of package paths without duplicates in the order they were first added; it exists
// only while the list is not empty and is always replaced whole. One per application, owned by the
// application delegate; main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtEditor {

class TrackAutoSavedDocuments {
public:
    // The name of the list file in the support folder.
    static char const* const autoSavedFilesFileName;

    // The list of the support folder, read from its file; null when the support folder cannot be
    // made, which turns the list off.
    static std::unique_ptr<TrackAutoSavedDocuments> init();
    // The list kept in that file, read from it.
    explicit TrackAutoSavedDocuments(std::string filePath);

    std::string const& filePath() const { return m_autoSavedDocumentsFilePath; }

    // The list the documents record their autosaves in: the one its owner (the application delegate)
    // announced, null while there is none. The owner clears it before letting the list go.
    static TrackAutoSavedDocuments* shared() { return s_shared; }
    static void setShared(TrackAutoSavedDocuments* list) { s_shared = list; }

    // Loads the list from its file; no list when there is no file.
    void readPathsFromFile();
    // Replaces the file by the list: removes it when the list is empty.
    void writePathsToFile();
    void deletePathsFile();

    // A path already listed changes nothing.
    void addAutoSavedPath(std::string const& path);
    // Takes the last entry equal to the path off; an absent path changes nothing.
    void removeAutoSavedPath(std::string const& path);
    std::size_t autoSavedPathCount() const;
    // Empty for an index outside the list.
    std::string autoSavedPathAtIndex(std::size_t index) const;
    // Empties the list in memory; the file is not touched.
    void clearAutoSavedPathsArray();
    // Empties and drops the list.
    void cleanupArray();

private:
    static inline TrackAutoSavedDocuments* s_shared = nullptr;

    std::string m_autoSavedDocumentsFilePath;
    std::optional<std::vector<std::string>> m_docPathsWithAutoSavedData;
};

} // namespace VtEditor
