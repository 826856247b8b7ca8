#include "editor/core/project/ProjectDocumentFile.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/project/DocumentReadBack.h"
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
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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
    // The text leaves the stream without a copy: a large project's document is tens of megabytes.
    return std::move(out).str();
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

// Keeps a document that did not read back as the package's "ErrorProject.xml".
void keepErrorCopy(std::string const& documentPath, std::string const& packagePath) {
    fs::path const errorCopy = fs::path(packagePath) / AppPackage::errorProjectFileName;
    std::error_code ignored;
    fs::remove(errorCopy, ignored);
    fs::copy_file(documentPath, errorCopy, ignored);
}

// After a failed read-back the package's date follows the error copy, so that the platform does not
// take it for a change made by another program.
void dateAfterErrorCopy(std::string const& packagePath) {
    std::error_code ignored;
    fs::path const errorCopy = fs::path(packagePath) / AppPackage::errorProjectFileName;
    if (auto const when = fs::last_write_time(errorCopy, ignored); !ignored)
        fs::last_write_time(packagePath, when, ignored);
}

// The document written into a temporary file beside its file (made in a folder of its own when it
// has none yet); empty when it could not be written.
std::string writeBeside(fs::path const& file, std::vector<std::string_view> const& pieces) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::string temporary = PackageFiles::writeTemporaryBeside(file.string(), pieces);
    if (temporary.empty())
        VtLog::error("couldn't open file stream to write out project xml for path = ", file.string());
    return temporary;
}

// Writes the text beside the file and only then renames it over the file.
int writeDocument(fs::path const& file, std::string const& text) {
    std::string const temporary = writeBeside(file, {text});
    if (temporary.empty())
        return kWriteError;
    if (!PackageFiles::replaceWithTemporary(temporary, file.string()))
        return kWriteError;
    return 0;
}

// Whether the file holds exactly the pieces, one after the other.
bool fileHolds(std::string const& path, std::vector<std::string_view> const& pieces) {
    std::ifstream in(path, std::ios::binary);
    std::string buffer;
    for (std::string_view const piece : pieces) {
        buffer.resize(piece.size());
        if (!in.read(buffer.data(), std::streamsize(piece.size())) || piece != buffer)
            return false;
    }
    return in.peek() == std::ifstream::traits_type::eof();
}

// A save that is read back: the document is read while it is made and written, and the file takes
// its place only when the reading found a project and the file holds what was read.
int saveReadBack(ZuMediaLib::ZuProject const& project, fs::path const& file, std::string const& packagePath) {
    DocumentReadBack readBack(packagePath);
    try {
        VtMediaLib::XMLOptions options(readBack.stream());
        options.setRelativePath(packagePath);
        VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project.mutex());
        project.toXML(options, 0, std::string());
    } catch (std::exception const& exception) {
        VtLog::error("Error writing project xml ", exception.what());
        return kWriteError;
    }
    readBack.finish();
    std::vector<std::string_view> const pieces = readBack.pieces();

    std::string const temporary = writeBeside(file, pieces);
    if (temporary.empty())
        return kWriteError;
    if (!fileHolds(temporary, pieces)) {
        VtLog::error("the written project xml does not read as it was written: ", file.string());
        PackageFiles::discardTemporary(temporary);
        return kWriteError;
    }
    if (int const code = readBack.answer(); code != 0) {
        keepErrorCopy(temporary, packagePath);
        PackageFiles::discardTemporary(temporary);
        dateAfterErrorCopy(packagePath);
        return code;
    }
    if (!PackageFiles::replaceWithTemporary(temporary, file.string()))
        return kWriteError;
    return 0;
}

} // namespace

int writeAutosaveText(std::string const& text, std::string const& packagePath) {
    return writeDocument(fs::path(packagePath) / AppPackage::autoSaveFileName, text);
}

int writeOutXML(ZuMediaLib::ZuProject const& project, std::string const& packagePath, bool autoSaving,
                bool shouldVerify) {
    fs::path const file =
        fs::path(packagePath) / (autoSaving ? AppPackage::autoSaveFileName : AppPackage::projectFileName);
    if (shouldVerify && !autoSaving)
        return saveReadBack(project, file, packagePath);
    std::string text;
    try {
        text = projectXML(project, packagePath);
    } catch (std::exception const& exception) {
        VtLog::error("Error writing project xml ", exception.what());
        return kWriteError;
    }
    return writeDocument(file, text);
}

int verifyXMLPath(std::string const& documentPath, std::string const& packagePath, std::string* reason) {
    int code = 0;
    std::ifstream stream(documentPath, std::ios::binary);
    if (!stream) {
        VtLog::error("verifyXMLPath - failed to open project file = ", documentPath);
        code = kVerifyError;
        if (reason)
            *reason = "it cannot be opened";
    } else {
        code = DocumentReadBack::readProject(stream, packagePath, reason);
    }
    if (code != 0)
        keepErrorCopy(documentPath, packagePath);
    return code;
}

} // namespace VtEditor::ProjectDocumentFile
