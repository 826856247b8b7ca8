/*
 * Brings promised files and pasted images into a project. testFiles tries to load the named files
 * and, while some are not ready, tries again after growing delays before it reports through the
 * callback. writeToFileImageOnPasteboard works in one pass: it settles a file name, makes a fresh
 * folder, encodes the image in memory and writes it out, and an empty path tells the caller that
 * some step failed.
 */
#include "editor/qt/documents/PromisedFileHandler.h"

#include "editor/core/project/AppPackage.h"
#include "editor/core/project/PackageFiles.h"
#include "editor/qt/documents/VeltranoProject.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string text) {
    // tolower is undefined for negative values, so each character goes through unsigned char;
    // bytes of non-ASCII names would otherwise be negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The extension without its dot, in lower case.
std::string extensionOf(std::string const& name) {
    std::string const extension = fs::path(name).extension().string();
    // "Shot.PNG" gives "png". The empty case is split off because substr(1) throws on an empty
    // string.
    return extension.empty() ? std::string() : lowered(extension.substr(1));
}

bool isValidImageExtension(std::string const& name) {
    std::string const extension = extensionOf(name);
    return extension == "jpg" || extension == "png" || extension == "jpeg" || extension == "tiff";
}

// Qt's writer for the extension.
char const* formatForExtension(std::string const& extension) {
    if (extension == "jpg" || extension == "jpeg")
        return "JPG";
    if (extension == "png")
        return "PNG";
    // Names are checked or replaced before they get here, so what remains is "tiff".
    return "TIFF";
}

} // namespace

std::string PromisedFileHandler::temporaryMediaDirectory() {
    return (fs::path(AppPackage::pathForApplicationSupportArdenwickVeltranoFolder()) / "Temporary Media")
        .string();
}

std::string PromisedFileHandler::tempMediaDirectoryForProject(VeltranoProject& project) {
    std::string parent = project.mediaDirectory();
    if (parent.empty())
        parent = temporaryMediaDirectory();
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, mkdtemp fails below and
    // the empty text is returned.
    fs::create_directories(parent, error);
    std::string pattern = (fs::path(parent) / "XXXXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in pattern. Each call gets
    // a folder of its own, so images with equal names do not collide.
    if (!::mkdtemp(pattern.data()))
        return std::string();
    return pattern;
}

std::string PromisedFileHandler::uniqueNameForFile(std::string const& name, std::string const& folder) {
    std::error_code error;
    if (!fs::exists(fs::path(folder) / name, error))
        return name;
    fs::path const file(name);
    std::string const base = file.stem().string();
    std::string const extension = file.extension().string();
    // Numbering starts at 2: with "clip.mov" taken the next tries are "clip 2.mov" and "clip
    // 3.mov".
    for (int n = 2;; ++n) {
        std::string const candidate = base + " " + std::to_string(n) + extension;
        if (!fs::exists(fs::path(folder) / candidate, error))
            return candidate;
    }
}

bool PromisedFileHandler::isSupportedPromisedType(std::string const& type) {
    // The type is lowered before the comparison, so entries must be in lower case. The quotes, and
    // the blank in "'m4v '", are part of the text compared.
    static std::array<char const*, 14> const supported = {"png",    "gif",    "mov",    "mp4",  "tiff",
                                                          "pdf",    "wav",    "'mpg3'", "jpeg", "jpg",
                                                          "'m4v '", "'3gpp'", "mp3",    "aac"};
    std::string const type_ = lowered(type);
    return std::any_of(supported.begin(), supported.end(), [&](char const* known) { return type_ == known; });
}

bool PromisedFileHandler::validPromisedFilesOnPasteboard(QMimeData const*) {
    return false;
}

// Takes its state by value, so each attempt owns the names, the count and the callback and hands
// them on to the next.
void PromisedFileHandler::testFiles(Waiting waiting) {
    std::vector<std::string> loaded;
    // A null project can load nothing and ends with no result after the last retry. With a project
    // and no names, the callback gets an empty list at once.
    bool all = waiting.project != nullptr;
    for (std::string const& name : waiting.filenames) {
        std::string const path = (fs::path(waiting.destDir) / name).string();
        // A file loaded by an earlier attempt is not loaded twice.
        if (waiting.project && (waiting.project->containsFile(path) || waiting.project->loadSource(path))) {
            loaded.push_back(path);
        } else {
            all = false;
        }
    }
    if (all) {
        if (waiting.done)
            waiting.done(loaded);
        return;
    }
    if (waiting.count >= maximumRetries) {
        if (waiting.done)
            waiting.done(std::nullopt);
        return;
    }
    // The wait doubles each time: count 0 gives 100 ms, 1 gives 200 and 3 gives 800. It is worked
    // out before the count rises and before waiting is moved into the timer's closure.
    auto const delay = std::chrono::milliseconds(std::lround(std::pow(2.0, waiting.count) * 100.0));
    ++waiting.count;
    QTimer::singleShot(delay, [next = std::move(waiting)]() mutable { testFiles(std::move(next)); });
}

std::string PromisedFileHandler::writeToFileImageOnPasteboard(QMimeData const& pasteboard,
                                                              VeltranoProject& project) {
    if (!pasteboard.hasImage())
        return std::string();
    QImage const image = qvariant_cast<QImage>(pasteboard.imageData());
    if (image.isNull())
        return std::string();
    // The pasted text is tried first, then the first URL, then a fixed name. Text such as "hello"
    // has no image extension and falls through. Only the last path component is kept, so the file
    // lands directly in the new folder.
    std::string name;
    if (pasteboard.hasText())
        name = fs::path(pasteboard.text().trimmed().toStdString()).filename().string();
    if ((name.empty() || !isValidImageExtension(name)) && pasteboard.hasUrls() &&
        !pasteboard.urls().isEmpty())
        name = fs::path(pasteboard.urls().front().path().toStdString()).filename().string();
    if (name.empty() || !isValidImageExtension(name))
        name = "image.tiff";
    // Made only after the image has proved usable, so a pasteboard without one leaves no empty
    // folder behind.
    std::string const folder = tempMediaDirectoryForProject(project);
    if (folder.empty())
        return std::string();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The extension of the name picks the format, so "Shot.PNG" is written as PNG. Encoding into
    // memory first means that a failure here leaves no partial file.
    if (!image.save(&buffer, formatForExtension(extensionOf(name))))
        return std::string();
    std::string const path = (fs::path(folder) / name).string();
    // The view carries the length, so zero bytes within the image data do not cut it short.
    if (!PackageFiles::writeFileAtomically(path,
                                           std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return std::string();
    return path;
}

} // namespace VtEditor
