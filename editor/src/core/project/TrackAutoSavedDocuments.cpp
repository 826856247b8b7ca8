/*
 * Keeps a list of document paths in memory and mirrors additions and removals to one file.
 * Building the object reads the file; adding and removing change the list and then call
 * writePathsToFile, which writes the whole list or deletes the file. Having no list differs from
 * having an empty one: writePathsToFile leaves the file alone in the first case and deletes it in
 * the second.
 */
#include "editor/core/project/TrackAutoSavedDocuments.h"

#include "editor/core/project/AppPackage.h"
#include "editor/core/project/PackageFiles.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace VtEditor {

namespace fs = std::filesystem;

char const* const TrackAutoSavedDocuments::autoSavedFilesFileName = "VeltranoAutoSavedFiles";

std::unique_ptr<TrackAutoSavedDocuments> TrackAutoSavedDocuments::init() {
    std::string const support = AppPackage::createApplicationSupportArdenwickVeltranoFolderAndReturnPath();
    if (support.empty()) {
        VtLog::error("TrackAutoSavedDocuments - Application Support - Ardenwick - Veltrano path couldn't be "
                     "created, auto-saving of documents is turned off!!!");
        return nullptr;
    }
    return std::make_unique<TrackAutoSavedDocuments>((fs::path(support) / autoSavedFilesFileName).string());
}

TrackAutoSavedDocuments::TrackAutoSavedDocuments(std::string filePath)
    : m_autoSavedDocumentsFilePath(std::move(filePath)) {
    readPathsFromFile();
}

void TrackAutoSavedDocuments::readPathsFromFile() {
    if (m_autoSavedDocumentsFilePath.empty())
        return;
    m_docPathsWithAutoSavedData = PackageFiles::readStringArray(m_autoSavedDocumentsFilePath);
}

void TrackAutoSavedDocuments::writePathsToFile() {
    if (m_autoSavedDocumentsFilePath.empty() || !m_docPathsWithAutoSavedData)
        return;
    // The new list replaces the old one in one rename: a crash in between leaves one of the two.
    if (m_docPathsWithAutoSavedData->empty())
        deletePathsFile();
    else if (!PackageFiles::writeStringArray(m_autoSavedDocumentsFilePath, *m_docPathsWithAutoSavedData))
        VtLog::error("TrackAutoSavedDocuments - could not write ", m_autoSavedDocumentsFilePath);
}

void TrackAutoSavedDocuments::deletePathsFile() {
    // With an error code given, remove does not throw on a file system error, and a file already
    // gone is no error at all.
    std::error_code ignored;
    fs::remove(m_autoSavedDocumentsFilePath, ignored);
}

void TrackAutoSavedDocuments::addAutoSavedPath(std::string const& path) {
    if (m_autoSavedDocumentsFilePath.empty())
        return;
    // There is no list after cleanupArray; the search below needs one to dereference.
    if (!m_docPathsWithAutoSavedData)
        m_docPathsWithAutoSavedData.emplace();
    if (std::ranges::find(*m_docPathsWithAutoSavedData, path) != m_docPathsWithAutoSavedData->end())
        return;
    m_docPathsWithAutoSavedData->push_back(path);
    writePathsToFile();
}

void TrackAutoSavedDocuments::removeAutoSavedPath(std::string const& path) {
    if (m_autoSavedDocumentsFilePath.empty() || !m_docPathsWithAutoSavedData)
        return;
    std::vector<std::string>& paths = *m_docPathsWithAutoSavedData;
    auto const found = std::find(paths.rbegin(), paths.rend(), path);
    if (found == paths.rend())
        return;
    // base() lies one element after the one a reverse iterator stands for, hence the extra step.
    // For {a, b, a} and path a, found stands for index 2, next(found) for index 1, and its base()
    // is index 2, the entry to erase.
    paths.erase(std::next(found).base());
    writePathsToFile();
}

std::size_t TrackAutoSavedDocuments::autoSavedPathCount() const {
    if (m_autoSavedDocumentsFilePath.empty() || !m_docPathsWithAutoSavedData)
        return 0;
    return m_docPathsWithAutoSavedData->size();
}

std::string TrackAutoSavedDocuments::autoSavedPathAtIndex(std::size_t index) const {
    // The count is 0 while there is no list, so this test also guards the dereference below.
    if (index >= autoSavedPathCount())
        return {};
    return (*m_docPathsWithAutoSavedData)[index];
}

void TrackAutoSavedDocuments::clearAutoSavedPathsArray() {
    if (m_docPathsWithAutoSavedData)
        m_docPathsWithAutoSavedData->clear();
}

void TrackAutoSavedDocuments::cleanupArray() {
    m_docPathsWithAutoSavedData.reset();
}

} // namespace VtEditor
