/*
 * Builds a folder with a web page that plays an exported movie. makeFlashPage() makes the folders,
 * measures the movie and moves it in, copies the template files beside it, then fills in their
 * $VT_ tokens through makeConfig() and makePage(). The page is written last because it refers to
 * results of the earlier steps, such as the XMP file and its script. File names go through name(),
 * so the written files and the references to them agree.
 */
#include "editor/qt/exporter/FlashBuilder.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/MetaDataWriter.h"
#include "editor/core/preview/FrameGenerator.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/application/CocoaSharevaleRTFHandler.h"
#include "editor/qt/documents/CocoaThumbnailHandler.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "vtlog/Log.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace VtEditor {

// Both hold the folders of the latest makeFlashPage() call. They are set before any folder is
// made, so they change even when the build fails.
std::string FlashBuilder::s_rootDirectory;
std::string FlashBuilder::s_mediaDirectory;

namespace {

// Our page plays the movie in the browser's own video element: the table names its player script
// and the script that shows the captions and the table of contents.
std::string const& ownName(std::string const& key) {
    static std::map<std::string, std::string> const names = {{"player.swf", "player.js"},
                                                             {"swfobject.js", "captions.js"}};
    // A key outside the table is returned as the caller's own string by reference, so the result
    // must not outlive the key.
    auto const found = names.find(key);
    return found == names.end() ? key : found->second;
}

// The search resumes after the inserted value, so a value that contains its own token is not
// expanded again. The token must not be empty, since an empty one matches everywhere.
void replaceAll(std::string& text, std::string const& token, std::string const& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// Empty pieces are kept, so joined() restores the text exactly: "a\n" splits into "a" and "", and
// joins to "a\n" again. An empty text gives one empty line.
std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (;;) {
        std::size_t const end = text.find('\n', start);
        result.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return result;
        start = end + 1;
    }
}

std::string joined(std::vector<std::string> const& parts) {
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            result += '\n';
        result += parts[i];
    }
    return result;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives nullopt, while an
// empty file gives an empty string.
std::optional<std::string> readText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written whole beside the target and renamed over it.
bool writeAtomically(fs::path const& path, std::string const& text) {
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        // After cancelWriting(), commit() discards the temporary file, and an existing target
        // keeps its old content.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// A path that does not exist is no error here. A failed removal is only logged, so callers learn
// of it when their next step fails.
void removeLogged(fs::path const& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        VtLog::error("Error: ", error.message());
}

// An existing folder is used; nothing there becomes a new folder; a file there fails unless it may
// be replaced.
bool makeFolder(fs::path const& path, bool replaceFilesInTheWay) {
    std::error_code error;
    // Links are not followed: a link to a folder counts as something in the way, and replacing it
    // removes the link, not the folder it points to.
    auto const status = fs::symlink_status(path, error);
    if (fs::is_directory(status))
        return true;
    if (fs::exists(status)) {
        if (!replaceFilesInTheWay) {
            VtLog::error("FlashBuilder: a file is in the way of the folder ", path.string());
            return false;
        }
        removeLogged(path);
    }
    // Missing parent folders are made too. The second check confirms that a folder really is
    // there.
    fs::create_directories(path, error);
    return !error && fs::is_directory(path, error);
}

} // namespace

std::string FlashBuilder::name(std::string const& key) {
    return Localizer::localizeString(ownName(key), "FlashWrapper");
}

std::string FlashBuilder::makePage(std::string const& templateText, PageValues const& values) {
    std::vector<std::string> page = lines(templateText);
    std::string const media = values.mediaFolderName;
    // The whole line goes, not just the token, so no markup is left around an empty script name.
    if (values.xmpScript.empty())
        page.erase(std::remove_if(page.begin(), page.end(),
                                  [](std::string const& line) {
                                      return line.find("$VT_XMPSCRIPT") != std::string::npos;
                                  }),
                   page.end());
    for (std::string& line : page) {
        if (line.find("$VT_") == std::string::npos)
            continue;
        // This token must come before $VT_XMP, which is its prefix: the other order would turn
        // "$VT_XMPSCRIPT" into the XMP value followed by "SCRIPT".
        replaceAll(line, "$VT_XMPSCRIPT", values.xmpScript);
        replaceAll(line, "$VT_WIDTH", std::to_string(values.width));
        replaceAll(line, "$VT_HEIGHT", std::to_string(values.height));
        replaceAll(line, "$VT_SWFPLAYER", media + "/" + name("player.swf"));
        replaceAll(line, "$VT_SWFOBJJS", media + "/" + name("swfobject.js"));
        replaceAll(line, "$VT_THUMBNAIL", media + "/" + name("FirstFrame.png"));
        replaceAll(line, "$VT_CONTENT", values.content);
        replaceAll(line, "$VT_AUTOSTART", values.autostart ? "true" : "false");
        replaceAll(line, "$VT_CONFIG", media + "/" + name("config.xml"));
        // With xmp set to "m/a.xmp" the token becomes "xmp=m/a.xmp&showsearch=true&"; without an
        // XMP file it vanishes.
        replaceAll(line, "$VT_XMP",
                   values.xmp.empty() ? std::string() : "xmp=" + values.xmp + "&showsearch=true&");
    }
    return joined(page);
}

std::string FlashBuilder::makeXmpScript(std::string const& xmpText) {
    // One string literal of the whole text; "</" is broken up so that the text can never end a
    // script element, and the two line separators that older engines refuse in a literal are escaped.
    std::string literal = "\"";
    for (std::size_t i = 0; i < xmpText.size(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative: they would pass the test for
        // control characters below and never equal 0xe2.
        unsigned char const c = static_cast<unsigned char>(xmpText[i]);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c == '\n') {
            literal += "\\n";
        } else if (c == '\r') {
            literal += "\\r";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            literal += escaped;
        } else if (c == '<' && i + 1 < xmpText.size() && xmpText[i + 1] == '/') {
            literal += "<\\/";
            // The slash has been written already, so it is skipped.
            ++i;
        } else if (c == 0xe2 && i + 2 < xmpText.size() &&
                   static_cast<unsigned char>(xmpText[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(xmpText[i + 2]) == 0xa8 ||
                    static_cast<unsigned char>(xmpText[i + 2]) == 0xa9)) {
            // The two separators are U+2028 and U+2029, in UTF-8 the bytes e2 80 a8 and e2 80 a9.
            // The length test above lets a sequence cut off at the end of the text pass through as
            // plain bytes.
            literal += static_cast<unsigned char>(xmpText[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            literal += static_cast<char>(c);
        }
    }
    literal += '"';
    // The existing VtPage object is reused if another script made it first, so this script can
    // load before or after the others that share it.
    return "// The movie's interchange document (XMP), for a page opened from disk.\n"
           "var VtPage = VtPage || {};\nVtPage.xmpText = " +
           literal + ";\n";
}

std::string FlashBuilder::makeConfig(std::string const& templateText, std::string const& content,
                                     double durationSeconds, int width, int height) {
    std::vector<std::string> config = lines(templateText);
    char duration[64];
    // Two decimals, in seconds: 65.5 gives "65.50".
    std::snprintf(duration, sizeof duration, "%2.2f", durationSeconds);
    for (std::string& line : config) {
        if (line.find("$VT_") == std::string::npos)
            continue;
        replaceAll(line, "$VT_CONTENT", content);
        replaceAll(line, "$VT_DURATION", duration);
        replaceAll(line, "$VT_WIDTH", std::to_string(width));
        replaceAll(line, "$VT_HEIGHT", std::to_string(height));
    }
    return joined(config);
}

// Problems with the folders, the movie, the template copy or the page end the build with false; a
// missing poster, config or XMP is only logged. Nothing is rolled back: after a failure past the
// move, the movie stays in the media folder.
bool FlashBuilder::makeFlashPage(std::string const& pageFolder,
                                 std::shared_ptr<FrameGenerator const> const& frameGenerator,
                                 std::string const& templateFolder, std::string const& contentPath,
                                 int heightBuffer, double durationSeconds, bool withTOC,
                                 bool replaceFilesInTheWay) {
    s_rootDirectory = pageFolder;
    s_mediaDirectory = (fs::path(pageFolder) / name("media/")).string();
    fs::path const root(s_rootDirectory);
    std::string mediaName = name("media/");
    // A path that ends in a slash has an empty filename(), and the page needs the folder's name
    // from media.filename() further down.
    while (!mediaName.empty() && mediaName.back() == '/')
        mediaName.pop_back();
    fs::path const media = root / mediaName;
    if (!makeFolder(root, replaceFilesInTheWay)) {
        VtLog::error("Error creating root flash directory");
        return false;
    }
    if (!makeFolder(media, replaceFilesInTheWay)) {
        VtLog::error("Error creating sub flash directory");
        return false;
    }

    int width = 0;
    int height = 0;
    try {
        // The movie object lives only in this block, so it is gone before the file is moved. The
        // size is rounded to whole pixels: 719.6 becomes 720.
        VtRenderLib::QuicktimeMovie const movie(contentPath);
        VtRenderLib::ImageSize const size = movie.naturalSize();
        width = static_cast<int>(std::lround(size.width));
        height = static_cast<int>(std::lround(size.height));
    } catch (VtRenderLib::VtRenderLibException const& e) {
        VtLog::error("error opening file for flash thumbnail: ", e.what());
        return false;
    }

    fs::path const poster = media / name("FirstFrame.png");
    // The poster is the frame at time 0 in the movie's own size. The build goes on without it.
    if (!frameGenerator ||
        !CocoaFrameUtil::saveFrameAsPNG(0, QSizeF(width, height), *frameGenerator, false, poster.string()))
        VtLog::error("FlashBuilder: no poster frame written to ", poster.string());

    std::string const content = fs::path(contentPath).filename().string();
    fs::path const movedContent = media / content;
    std::error_code error;
    // A movie already at its place in the media folder needs no move, and clearing the target
    // would delete the movie itself.
    if (fs::path(contentPath) != movedContent) {
        if (fs::exists(fs::symlink_status(movedContent, error)))
            removeLogged(movedContent);
        // A rename does not cross file systems, so the movie must be on the same volume as the
        // page folder or the build fails here.
        fs::rename(contentPath, movedContent, error);
        if (error) {
            VtLog::error("Error: ", error.message());
            VtLog::error("FlashBuilder - moveContent FAILED");
            return false;
        }
    }

    // Every file of the template replaces its namesake in the media folder; every copy must succeed.
    bool copied = false;
    // The loop goes on after a failed copy so that each failure is logged. An empty template
    // folder leaves copied false and fails the build as well.
    bool copyFailed = false;
    fs::path const templates(templateFolder);
    for (auto it = fs::recursive_directory_iterator(templates, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // The path below the template folder is kept: img/a.png goes to img/a.png in the media
        // folder. A folder is visited before its contents, so it exists when its files are copied.
        fs::path const target = media / fs::relative(it->path(), templates);
        // For a folder this removes everything the old one held, including files the template does
        // not have.
        if (fs::exists(fs::symlink_status(target)))
            removeLogged(target);
        std::error_code copyError;
        if (it->is_directory())
            fs::create_directories(target, copyError);
        else
            fs::copy_file(it->path(), target, copyError);
        copied = true;
        if (copyError) {
            VtLog::error("Error: ", copyError.message());
            copyFailed = true;
        }
    }
    if (error || !copied || copyFailed) {
        VtLog::error("FlashBuilder - copyDir FAILED");
        return false;
    }

    fs::path const config = media / name("config.xml");
    // The copied template is filled in where it lies; a template folder without this file is
    // accepted.
    if (fs::exists(config)) {
        std::optional<std::string> const text = readText(config);
        if (!text || !writeAtomically(config, makeConfig(*text, content, durationSeconds, width, height)))
            VtLog::error("Config.xml error");
    }

    PageValues values;
    values.content = content;
    values.width = width;
    // Only the page gets the extra height. For a movie 720 high and a buffer of 20 the page says
    // 740, while the config above has 720.
    values.height = height + heightBuffer;
    values.mediaFolderName = media.filename().string();

    CocoaSharevaleRTFHandler rtfHandler;
    CocoaThumbnailHandler thumbnailHandler(frameGenerator, nullptr);
    std::string thumbnailReference;
    std::string const mediaPrefix = name("media/");
    // The reference stays empty unless the handler accepted the file name, so the XMP writer is
    // not given thumbnails that were not set up.
    if (withTOC && thumbnailHandler.setFilename((media / name("TocThumbnails.jpg")).string()))
        thumbnailReference = mediaPrefix + name("TocThumbnails.jpg");
    // Without a frame generator there is no project to describe. Both XMP values then stay empty,
    // and makePage() drops the script line and the XMP parameter.
    if (frameGenerator) {
        MetaDataWriter writer(frameGenerator->project(), &rtfHandler, &thumbnailHandler, withTOC);
        fs::path const xmp = media / name("xmpFile.xmp");
        if (writer.writeXMP(content, xmp.string(), thumbnailReference, true)) {
            // Set only once the file is written, so the page never names an XMP file whose writing
            // failed. If just the script fails, the page still names the XMP file.
            values.xmp = mediaPrefix + name("xmpFile.xmp");
            // The XMP stays for other readers; the page reads the same text from a script.
            std::optional<std::string> const text = readText(xmp);
            fs::path const script = media / name("xmpData.js");
            if (text && writeAtomically(script, makeXmpScript(*text)))
                values.xmpScript = mediaPrefix + name("xmpData.js");
            else
                VtLog::error("FlashBuilder: the page's copy of the XMP was not written to ", script.string());
        }
    }

    // The template came in with the copied files. The finished page goes one level up, which is
    // why its references start with the media folder's name.
    fs::path const pageTemplate = media / name("template.html");
    std::optional<std::string> const page = readText(pageTemplate);
    // A page that cannot be written fails the build: without it there is no page to open.
    if (!page || !writeAtomically(root / name("index.html"), makePage(*page, values))) {
        VtLog::error("FlashBuilder: the page ", (root / name("index.html")).string(), " was not written");
        return false;
    }
    // The template still holds unfilled tokens and has served its purpose once the page is
    // written. A failed removal is logged and does not fail the build.
    removeLogged(pageTemplate);
    return true;
}

} // namespace VtEditor
