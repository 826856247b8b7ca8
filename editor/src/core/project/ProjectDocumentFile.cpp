#include "editor/core/project/ProjectDocumentFile.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/project/PackageFiles.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>
#include <utility>

namespace VtEditor::ProjectDocumentFile {

namespace fs = std::filesystem;

namespace {

constexpr int kVerifyError = 237;

} // namespace

std::string projectXML(ZuMediaLib::ZuProject const& project, std::string const& packagePath) {
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(packagePath);
    VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project.mutex());
    project.toXML(options, 0, std::string());
    return out.str();
}

namespace {

// Thrown through the model's writing when an edit waits; not a std::exception, so that nothing on
// the way takes it for an error of its own.
struct EditWaiting {};

// Collects the document and, at every few kilobytes, asks whether an edit waits for the project.
class YieldingBuffer : public std::stringbuf {
public:
    explicit YieldingBuffer(VtMediaLib::ReadWriteMutex const& mutex)
        : std::stringbuf(std::ios::out), m_mutex(mutex) {}

protected:
    std::streamsize xsputn(char const* text, std::streamsize count) override {
        m_sinceAsked += count;
        if (m_sinceAsked >= kAskEvery) {
            m_sinceAsked = 0;
            if (m_mutex.writerWaiting())
                throw EditWaiting{};
        }
        return std::stringbuf::xsputn(text, count);
    }

private:
    static constexpr std::streamsize kAskEvery = 16 * 1024;

    VtMediaLib::ReadWriteMutex const& m_mutex;
    std::streamsize m_sinceAsked = 0;
};

} // namespace

std::optional<std::string> projectXMLUnlessEdited(ZuMediaLib::ZuProject const& project,
                                                  std::string const& packagePath) {
    YieldingBuffer buffer(project.mutex());
    std::ostream out(&buffer);
    // The stream passes the buffer's exception on instead of only marking itself bad.
    out.exceptions(std::ios::badbit);
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(packagePath);
    try {
        VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project.mutex());
        project.toXML(options, 0, std::string());
        return std::move(buffer).str();
    } catch (EditWaiting const&) {
        return std::nullopt;
    }
}

namespace {

// Writes the text beside the file, reads it back when asked, and only then renames it over the file.
int writeDocument(fs::path const& file, std::string const& text, std::string const& packagePath,
                  bool verify) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::string const temporary = PackageFiles::writeTemporaryBeside(file.string(), text);
    if (temporary.empty()) {
        VtLog::error("couldn't open file stream to write out project xml for path = ", file.string());
        return kWriteError;
    }
    if (verify) {
        if (int const code = verifyXMLPath(temporary, packagePath); code != 0) {
            fs::remove(temporary, ignored);
            // The package's date follows the error copy, so that the platform does not take it for a
            // change made by another program.
            fs::path const errorCopy = fs::path(packagePath) / AppPackage::errorProjectFileName;
            if (auto const when = fs::last_write_time(errorCopy, ignored); !ignored)
                fs::last_write_time(packagePath, when, ignored);
            return code;
        }
    }
    if (!PackageFiles::replaceWithTemporary(temporary, file.string()))
        return kWriteError;
    return 0;
}

} // namespace

int writeAutosaveText(std::string const& text, std::string const& packagePath) {
    return writeDocument(fs::path(packagePath) / AppPackage::autoSaveFileName, text, packagePath, false);
}

int writeOutXML(ZuMediaLib::ZuProject const& project, std::string const& packagePath, bool autoSaving,
                bool shouldVerify) {
    fs::path const file =
        fs::path(packagePath) / (autoSaving ? AppPackage::autoSaveFileName : AppPackage::projectFileName);
    std::string text;
    try {
        text = projectXML(project, packagePath);
    } catch (std::exception const& exception) {
        VtLog::error("Error writing project xml ", exception.what());
        return kWriteError;
    }
    return writeDocument(file, text, packagePath, shouldVerify && !autoSaving);
}

int verifyXMLPath(std::string const& documentPath, std::string const& packagePath) {
    int code = 0;
    try {
        // A medium missing from the written project stays offline, unasked and unreported.
        VerifyXMLMacMissingFileHandler missingFiles;
        ZuMediaLib::ZuParser parser(&missingFiles, nullptr);
        parser.setPathPrefix(packagePath);
        std::ifstream stream(documentPath, std::ios::binary);
        if (!stream) {
            VtLog::error("verifyXMLPath - failed to open project file = ", documentPath);
            code = kVerifyError;
        } else if (!parser.parseProject(stream)) {
            VtLog::error("project nil on verify(read/parse) of written data");
            code = kVerifyError;
        }
    } catch (std::exception const& exception) {
        VtLog::error("failed to verify(read/parse) written project = ", exception.what());
        code = kVerifyError;
    }
    if (code != 0) {
        fs::path const errorCopy = fs::path(packagePath) / AppPackage::errorProjectFileName;
        std::error_code ignored;
        fs::remove(errorCopy, ignored);
        fs::copy_file(documentPath, errorCopy, ignored);
    }
    return code;
}

} // namespace VtEditor::ProjectDocumentFile
