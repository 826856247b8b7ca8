// How the editor settles a project's media files while the project is read: a file that is gone is
// looked for through the package's media file list (found at a new place, the document is marked so
// the new paths are saved; not found, its name goes on the list reported after opening), and a file
// that changed since the project was written is used only when its tracks still match. While a
// freshly written project is read back for verification, a missing file is left offline unasked.
// Also the checks and the report text behind relinking a missing file. Main thread only.
#pragma once

#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Source;
}

namespace VtEditor {

class ProjectFileList;

// The document as the missing-file handler sees it.
class MissingFileDocument {
public:
    virtual ~MissingFileDocument() = default;
    // The package's media file list; null when the document works without one.
    virtual ProjectFileList* projectFileList() = 0;
    virtual void setShouldSaveProjectChanges(bool shouldSave) = 0;
};

class MacMissingFileHandler : public VtMediaLib::MissingFileHandler {
public:
    // Remembers the document (not owned) and empties the bad-file list.
    void setEditorDoc(MissingFileDocument* document);
    std::string handleMissingFile(std::string const& path) override;
    // A damaged file stays where it is and is listed with the reason: "name: the file is empty".
    void handleUnreadableFile(std::string const& path, std::string const& reason) override;
    // The names of the files that stayed missing or cannot be read, in the order met.
    std::vector<std::string> badFileList() const { return m_badFileList; }

private:
    MissingFileDocument* m_document = nullptr;
    std::vector<std::string> m_badFileList;
};

class MacChangedFileHandler : public VtMediaLib::ChangedFileHandler {
public:
    // True when the file has the tracks of the same kinds, each less than a second longer or shorter.
    bool handleChangedFile(std::string const& path, VtMediaLib::MediaFileStats const* recorded,
                           VtMediaLib::MediaFileStats const* current) override;
};

class VerifyXMLMacMissingFileHandler : public VtMediaLib::MissingFileHandler {
public:
    std::string handleMissingFile(std::string const&) override { return {}; }
    // The source stays offline unreported, as a missing one does.
    void handleUnreadableFile(std::string const&, std::string const&) override {}
};

class SelectMissingFileUtils {
public:
    // Whether the file may replace the source's file: the same tracks in the same order, each of the
    // same kind and length. The new file's facts are read here; a failure to read them is thrown.
    static bool isCompatibleFile(std::string const& path,
                                 std::shared_ptr<VtMediaLib::Source const> const& source);
    // The informative text of the missing-files report: the first 20 names, then "..." when there
    // are more. Empty for an empty list.
    static std::string missingFilesReportText(std::vector<std::string> const& badFileList);
};

} // namespace VtEditor
