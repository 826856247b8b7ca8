#include "VtExporterMain.h"

#include "CLParser.h"
#include "DisplayScreen.h"
#include "UnpicturedClips.h"
#include "VtExporterProgressHandler.h"
#include "actionlib/LumrecStatsLoader.h"
#include "actionlib/RecordingBundleProject.h"
#include "actionlib/ZuProject.h"
#include "editor/core/project/OpenedRecording.h"
#include "export/ExportTempFile.h"
#include "export/Exporter.h"
#include "export/ExporterSettings.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/parser/Parser.h"
#include "medialib/project/InternalProject.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/Timeline.h"
#include "moviewriter/platform/FFmpegLog.h"
#include "rendering/gl/CGL.h"
#include "rendering/platform/ApplicationPreferences.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <boost/program_options.hpp>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace VtExporter {

namespace po = boost::program_options;

namespace {

struct ShaderOptions {
    std::string fragmentShaderFile, fragmentShaderEntry, fragmentShaderTexture;
    std::string vertexShaderFile, vertexShaderEntry, vertexShaderModelviewproj;
};

struct Arguments {
    std::shared_ptr<VtMediaLib::Project> project;
    std::unique_ptr<VtRenderLib::ExporterSettings> settings;
    std::string outputPath;
    std::string tempOutputPath;
    std::string progressIdentifier;
    unsigned sleepSeconds = 0;
    ShaderOptions shaders;
    // Loads the GL driver while the project is read; joined when the arguments go.
    std::jthread driverLoader;
};

// Codec components registered for this process only.
VtScreenCodec::CodecRegistry& componentRegistry() {
    static VtScreenCodec::CodecRegistry registry;
    return registry;
}

VtMediaLib::LumrecStatsLoader& recordingBundleLoader() {
    static VtMediaLib::LumrecStatsLoader loader;
    return loader;
}

void setupVtMediaLib() {
    // A recording's cursor, clicks and changed regions are read from its side files on first use.
    static ScreenMetaDataLoader_NS::MacScreenMetaDataLoader sideFileLoader;
    static bool done = false;
    if (!done) {
        VtMediaLib::MediaFileStats::addStatsLoader(&recordingBundleLoader());
        VtMediaLib::ScreenMetaData::setLazyLoader(&sideFileLoader);
        done = true;
    }
}

void doSleep(unsigned seconds) {
    if (seconds == 0)
        return;
    std::cout << "Waiting for " << seconds << " seconds for debugger to attach" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

int registerComponent(std::string const& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return VtScreenCodec::paramErr;
    try {
        componentRegistry().loadComponent(path);
        // The movie layer decodes the pictures: a screen recording's codec must reach it.
        VtRenderLib::MovieCodecComponents::loadComponent(path);
    } catch (VtScreenCodec::CodecRegistryError const& e) {
        std::cout << "VtExporter: " << e.what() << std::endl;
        return VtScreenCodec::resNotFound;
    }
    return VtScreenCodec::noErr;
}

// The combined settings files installed with the program, one for each of the editor's common
// presets; the first is taken when no settings file is given.
struct Preset {
    char const* file;
    char const* what;
};
constexpr Preset kPresets[] = {
    {"MP4.plist", "H.264 pictures and AAC sound in an MP4 file, at the project's canvas size"},
    {"MP4-1080p.plist", "the same at 1920 x 1080, the canvas fitted inside with bars where it is narrower"},
    {"MP4-720p.plist", "the same at 1280 x 720, fitted in the same way"},
    {"MOV.plist", "a QuickTime movie of H.264 pictures and AAC sound that keeps the canvas's size"},
};

// Where the presets lie: among the resources installed beside the program.
std::filesystem::path presetsFolder() {
    return VtRenderLib::ExporterSettings::presetsFolder();
}

// What the program is for and what goes in, printed above the option list by "help".
std::string about() {
    std::string const folder = presetsFolder().string();
    std::string text =
        "VtExporter: exports a Veltrano project to one movie, as the editor's File > Export does.\n"
        "\n"
        "usage: VtExporter -p <project> [-s <settings.plist>] -o <movie> [-y] [-c <plug-in>.component ...]\n"
        "\n"
        "The project (-p) is a project package (a folder whose name ends in .vlproj), the project.xml\n"
        "inside one, a recording bundle (a folder whose name ends in .vlrec), or a project document the\n"
        "editor saved. Media files named by a relative path are looked for beside the document.\n"
        "\n"
        "A recording bundle is exported as the editor opens it into a new project: in the canvas that the\n"
        "editor's preferences give a new project, its screen shrunk to fit (never enlarged) with black\n"
        "where it leaves the canvas bare, its camera a small picture in the corner, with its sound. The\n"
        "preferences are those of the user who runs the program (the editor's Canvas preferences, in\n"
        "~/.config/Veltrano/Veltrano.conf or in Veltrano/Veltrano.conf of $XDG_CONFIG_HOME): by default\n"
        "half the width and half the height of the primary screen of the display ($DISPLAY), or the\n"
        "fixed size they name. With no display to take a share of, the bundle is exported at the\n"
        "recording's own size.\n"
        "\n"
        "The settings (-s) are an export settings file: the property list the editor writes for each\n"
        "export (the movie's kind, size, pictures and sound), or one of these presets installed with the\n"
        "program in\n  " +
        (folder.empty() ? std::string("share/veltrano/ExporterSettings beside the program's folder")
                        : folder) +
        ":\n";
    // One line for each, its name apart from what it is, as manual pages made from the text list them.
    for (Preset const& preset : kPresets) {
        std::string const name = preset.file;
        text +=
            "    " + name + std::string(name.size() < 17 ? 20 - name.size() : 3, ' ') + preset.what + "\n";
    }
    text +=
        "\nWithout -s, " + std::string(kPresets[0].file) +
        " is taken. The editor's own option files of that folder's parent\n"
        "(Default_Export_Settings_*.plist) are not export settings files.\n"
        "\n"
        "The movie (-o) is named with the extension of the kind the settings write (.mp4 for the MP4\n"
        "presets, .mov for MOV.plist), in a folder that exists. It is written beside its final place and\n"
        "moved there only once it is complete. A file that is already there under its name is left as it\n"
        "is and nothing is exported, unless --replaceOutputFile (-y) says to replace it.\n"
        "The codec plug-ins installed with the program (for screen recordings) are loaded without\n"
        "being named; -c loads further ones.\n"
        "\n"
        "Exit status: 0 when the movie was written (or this help was asked for), else 1. Messages go\n"
        "to standard output.\n";
    // The sample lies among the resources, beside the presets' folder.
    std::filesystem::path const resources = presetsFolder().parent_path();
    if (!folder.empty())
        text +=
            "\nThe sample project installed with the program is one to try it on, as in\n  VtExporter -p " +
            (resources / "sample" / "sample.vlproj").string() + " -o sample.mp4\n";
    return text;
}

// Why a file cannot be read: the path and the system's reason.
std::string unreadable(std::string const& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return path + ": it is a folder";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return path + ": " + std::strerror(errno);
    return {};
}

// What a document without a project element holds instead, for the refusal.
std::string noProjectElement(std::string const& document) {
    if (document.empty())
        return "the file is empty";
    std::string start = document.substr(0, 40);
    for (char& c : start)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '.';
    return "no <Project> element in its " + std::to_string(document.size()) + " bytes, which begin \"" +
           start + (document.size() > 40 ? "...\"" : "\"");
}

// Why the combined settings file gave no settings.
std::string settingsFault(std::string const& path) {
    if (std::string const why = unreadable(path); !why.empty())
        return why;
    auto const root = VtRenderLib::platform::readPlistFile(path);
    if (!root)
        return path + ": not a property list with a dictionary at its root";
    if (!root->dictionaryValue("commonSettings")) {
        // The editor's own option files lie among the resources too, and are easily taken for these.
        if (root->dictionaryValue("MCExporterSettings") || root->dictionaryValue("QTExportSession") ||
            root->dataValue("QTExportSession"))
            return path +
                   ": it holds the editor's own export options, not a whole export's settings; the presets "
                   "in " +
                   presetsFolder().string() + " are export settings files";
        return path + ": no \"commonSettings\" dictionary";
    }
    return path + ": its \"commonSettings\" name no exporter this program has (\"QT\" or \"MC\")";
}

// The path as the working folder gives it; a path that cannot be made whole stays as written.
std::string wholePath(std::string const& given) {
    std::error_code error;
    std::filesystem::path const whole = std::filesystem::absolute(given, error);
    return error ? given : whole.lexically_normal().string();
}

// The project document a path stands for: a package's or a recording bundle's (any folder's)
// project.xml, or the file itself.
std::string projectDocumentPath(std::string const& given) {
    std::error_code error;
    if (!std::filesystem::is_directory(given, error))
        return given;
    std::filesystem::path const inside = std::filesystem::path(given) / "project.xml";
    return std::filesystem::exists(inside, error) ? inside.string() : given;
}

// Settings of no size (a preset's "the project's size") take the size of the project's canvas.
void sizeToProject(VtRenderLib::ExporterSettings& settings, VtMediaLib::Project const& project) {
    if (settings.width() != 0 || settings.height() != 0 || !project.timeline())
        return;
    int const width = int(std::trunc(project.timeline()->attributeWidth()->value()));
    int const height = int(std::trunc(project.timeline()->attributeHeight()->value()));
    VtRenderLib::CommonExporterSettings* common = nullptr;
    if (auto* mp4 = dynamic_cast<VtRenderLib::MCExporterSettings*>(&settings))
        common = &mp4->common;
    else if (auto* movie = dynamic_cast<VtRenderLib::QTExporterSettings*>(&settings))
        common = &movie->common();
    if (common) {
        common->setWidth(width);
        common->setHeight(height);
    }
}

// The kinds of file a movie's name says it is, by its extension.
enum class FileKind { unknown, quickTime, mpeg4, wave, aiff, other };

FileKind kindOfName(std::string const& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".mov" || extension == ".qt")
        return FileKind::quickTime;
    if (extension == ".mp4" || extension == ".m4v" || extension == ".m4a")
        return FileKind::mpeg4;
    if (extension == ".wav")
        return FileKind::wave;
    if (extension == ".aif" || extension == ".aiff")
        return FileKind::aiff;
    for (char const* movie :
         {".avi", ".mkv", ".webm", ".wmv", ".flv", ".mpg", ".mpeg", ".ogv", ".gif", ".3gp"})
        if (extension == movie)
            return FileKind::other;
    return FileKind::unknown;
}

// What the settings write: the MP4 method an MP4 file; the QuickTime method a QuickTime movie, or what
// the movie export component run after it makes.
FileKind kindOfSettings(VtRenderLib::ExporterSettings const& settings) {
    if (dynamic_cast<VtRenderLib::MCExporterSettings const*>(&settings))
        return FileKind::mpeg4;
    auto const* movie = dynamic_cast<VtRenderLib::QTExporterSettings const*>(&settings);
    if (!movie)
        return FileKind::unknown;
    if (!movie->postProcessDictionary())
        return FileKind::quickTime;
    switch (movie->postProcessDictionary()->integerValue("subType").value_or(0)) {
    case 0x4D6F6F56: // 'MooV'
        return FileKind::quickTime;
    case 0x6D706734: // 'mpg4'
        return FileKind::mpeg4;
    case 0x57415645: // 'WAVE'
        return FileKind::wave;
    case 0x41494646: // 'AIFF'
        return FileKind::aiff;
    default:
        return FileKind::unknown;
    }
}

char const* kindName(FileKind kind) {
    switch (kind) {
    case FileKind::quickTime:
        return "a QuickTime movie (.mov)";
    case FileKind::mpeg4:
        return "an MP4 file (.mp4)";
    case FileKind::wave:
        return "a WAVE sound file (.wav)";
    case FileKind::aiff:
        return "an AIFF sound file (.aiff)";
    default:
        return "another kind of file";
    }
}

// The extension a file the settings write is named with.
char const* extensionOf(FileKind kind) {
    switch (kind) {
    case FileKind::quickTime:
        return ".mov";
    case FileKind::mpeg4:
        return ".mp4";
    case FileKind::wave:
        return ".wav";
    case FileKind::aiff:
        return ".aiff";
    default:
        return "";
    }
}

// Why the movie's name does not say what the settings write (a QuickTime movie named .mp4, an MP4 file
// named .txt or with no extension): players and file managers go by the name. Empty when they agree,
// or when the settings write a kind this program cannot name. Ends with what to name it.
std::string outputKindFault(VtRenderLib::ExporterSettings const& settings, std::string const& path) {
    FileKind const named = kindOfName(path);
    FileKind const written = kindOfSettings(settings);
    if (written == FileKind::unknown || named == written)
        return {};
    std::filesystem::path renamed(path);
    renamed.replace_extension(extensionOf(written));
    std::string const extension = std::filesystem::path(path).extension().string();
    std::string const as = named != FileKind::unknown ? std::string("as ") + kindName(named)
                           : extension.empty()        ? std::string("without an extension")
                                                      : "with the extension " + extension;
    return "the settings write " + std::string(kindName(written)) + ", but " + path + " is named " + as +
           "; nothing was exported (name it " + renamed.string() + ")";
}

// Why a recorder's document has nothing to export: a recording that ended as it started lays out no
// clip, and leaves its screen movie empty or leaves none. Empty when the document lays out a clip.
std::string unrecordedFault(VtMediaLib::Project const& document, std::string const& documentPath) {
    auto const sources = document.sourceBin();
    if (sources && sources->begin() != sources->end())
        return {};
    std::filesystem::path const bundle = std::filesystem::path(documentPath).parent_path();
    std::filesystem::path const movie = bundle / VtMediaLib::LumrecStatsLoader::screenMovieFilename();
    std::error_code error;
    std::string state = "its project lays out no clip";
    if (!std::filesystem::exists(movie, error))
        state = "it holds no screen movie (" + movie.string() + ") and " + state;
    else if (std::filesystem::is_regular_file(movie, error) && std::filesystem::file_size(movie, error) == 0)
        state = "its screen movie " + movie.string() + " is empty and " + state;
    return "the recording " + bundle.string() + " holds nothing to export: " + state +
           ", as when the recorder stopped before it recorded a picture; nothing was exported (record it "
           "again)";
}

// The canvas the editor gives a recording it opens into a new project: the size its preferences give
// a new project, with the whole screen as what the recorder records, as when the editor has not yet
// shown its recorder window. The preferences are the user's stored ones over the editor's defaults (a
// half, 50 %, of the display's primary screen); none when they need a screen and there is no display.
std::optional<VtEditor::Size> editorCanvas() {
    using VtRenderLib::platform::ApplicationPreferences;
    std::optional<std::pair<int, int>> const screen = primaryScreenPixels();
    VtEditor::OpenedRecording::CanvasPreferences preferences;
    preferences.percentFlag = ApplicationPreferences::numberValue("CanvasPercentFlag").value_or(0.0);
    preferences.percent = ApplicationPreferences::numberValue("CanvasPercent").value_or(50.0);
    std::optional<double> const width = ApplicationPreferences::numberValue("CanvasWidth");
    std::optional<double> const height = ApplicationPreferences::numberValue("CanvasHeight");
    preferences.width = width ? *width : screen ? screen->first / 2.0 : 0.0;
    preferences.height = height ? *height : screen ? screen->second / 2.0 : 0.0;
    VtEditor::OpenedRecording::RecordedArea area;
    if (screen)
        area.frame = VtEditor::Size(screen->first, screen->second);
    VtEditor::Size const canvas = VtEditor::OpenedRecording::preferredCanvas(preferences, area);
    if (!(canvas.width() > 0 && canvas.height() > 0))
        return std::nullopt;
    return canvas;
}

// The recording of a recorder's document opened as the editor opens it: its bundle in a new project
// of the editor's canvas, or, with no display to size that canvas, of the recording's own size.
std::shared_ptr<VtMediaLib::Project> openAsTheEditorDoes(VtMediaLib::Project const& document,
                                                         std::string const& documentPath) {
    auto const timeline = document.timeline();
    VtEditor::Size const canvas = editorCanvas().value_or(
        VtEditor::Size(timeline->attributeWidth()->value(), timeline->attributeHeight()->value()));
    std::filesystem::path const bundle = std::filesystem::absolute(documentPath).parent_path();
    return VtEditor::OpenedRecording::create(bundle.string(), canvas);
}

// The option a refusal of the command line names, as "-o (--outputFile)" when it has a short name.
std::string optionNamed(std::string const& given, po::options_description const& accepted) {
    std::string name = given;
    while (!name.empty() && name.front() == '-')
        name.erase(0, 1);
    po::option_description const* const option = accepted.find_nothrow(name, false);
    if (!option)
        return given;
    // The display name is the short one ("-o") when the option has one, else the long one.
    std::string const whole = "--" + option->long_name();
    std::string const shortName =
        option->canonical_display_name(po::command_line_style::allow_dash_for_short);
    return shortName.size() == 2 ? shortName + " (" + whole + ")" : whole;
}

// Why the command line cannot be taken, in the words of its options, with what to do instead.
std::string commandLineFault(po::error const& refused, po::options_description const& accepted) {
    auto const refusal = [](std::string const& why, std::string const& instead) {
        return why + "; nothing was exported (" + instead + ")";
    };
    std::string const listed = "VtExporter --help lists the options";
    if (auto const* unknown = dynamic_cast<po::unknown_option const*>(&refused))
        return refusal(unknown->get_option_name() + " is not an option of VtExporter", listed);
    if (auto const* twice = dynamic_cast<po::multiple_occurrences const*>(&refused))
        return refusal(optionNamed(twice->get_option_name(), accepted) + " was given more than once",
                       "give it once");
    if (auto const* syntax = dynamic_cast<po::invalid_command_line_syntax const*>(&refused)) {
        std::string const option = optionNamed(syntax->get_option_name(), accepted);
        switch (syntax->kind()) {
        case po::invalid_command_line_syntax::missing_parameter:
            return refusal(option + " needs a value", "write its value after it; " + listed);
        case po::invalid_command_line_syntax::extra_parameter:
            return refusal(option + " takes no value", "give it alone");
        default:
            return refusal("the option " + option + " is not written as options are",
                           "write it as --name value or -n value");
        }
    }
    // The only values read as more than text are numbers.
    if (auto const* value = dynamic_cast<po::validation_error const*>(&refused))
        return refusal("the value given to " + optionNamed(value->get_option_name(), accepted) +
                           " is not a whole number",
                       "give a whole number");
    if (auto const* option = dynamic_cast<po::error_with_option_name const*>(&refused))
        return refusal("the option " + optionNamed(option->get_option_name(), accepted) +
                           " cannot be taken as given",
                       listed);
    return refusal("the command line cannot be read", listed);
}

// Why the movie cannot be written where -o puts it, ending with what to do instead; empty when its
// folder takes it as far as can be told before the export. The export itself still reports what the
// folder refuses then (a file system that takes no files, a full disk).
std::string outputPlaceFault(std::string const& path) {
    std::string const nothing = "; nothing was exported (";
    std::error_code error;
    std::filesystem::path const movie(path);
    if (std::filesystem::is_directory(movie, error))
        return "the movie's path " + path + " is a folder" + nothing +
               "give the movie a file name, such as " + (movie / "movie.mp4").string() + ")";
    std::filesystem::path const folder = movie.parent_path().empty() ? "." : movie.parent_path();
    if (!std::filesystem::exists(folder, error)) {
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            return "the folder " + folder.string() +
                   " for the movie cannot be looked at: " + error.message() + nothing +
                   "give -o a path in another folder)";
        return "the folder " + folder.string() + " for the movie does not exist" + nothing +
               "make the folder first, or give -o a path in a folder that exists)";
    }
    if (!std::filesystem::is_directory(folder, error))
        return folder.string() + " is a file, not a folder, so the movie cannot be written in it" + nothing +
               "give -o a path in a folder)";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the movie cannot be written into the folder " + folder.string() + ": " +
               std::strerror(errno) + nothing + "give -o a path in a folder you may write to)";
    return {};
}

// Why the movie's name cannot be taken as it is: a name that is only an extension (".mp4") makes a
// hidden file, and an existing file is replaced only when the command line says so. Ends with what to
// do instead; empty when the name is one to write.
std::string outputNameFault(std::string const& path, bool replacing) {
    std::filesystem::path const movie(path);
    std::string const name = movie.filename().string();
    if (name.size() > 1 && name.front() == '.' && name.find('.', 1) == std::string::npos &&
        kindOfName("movie" + name) != FileKind::unknown)
        return "the movie's name " + name + " is only an extension; nothing was exported (give it a name " +
               "before the extension, such as " + (movie.parent_path() / ("movie" + name)).string() + ")";
    std::error_code error;
    std::filesystem::file_status const status = std::filesystem::symlink_status(movie, error);
    if (!replacing && std::filesystem::exists(status))
        return "the movie " + path + " already exists; nothing was exported (give --replaceOutputFile " +
               "to replace it, or another -o)";
    return {};
}

// Why a progress identifier cannot name a shared-memory block: a block's name is one plain name of at
// most 255 bytes (a "/" may only lead it). Empty when it can.
std::string progressIdentifierFault(std::string const& identifier) {
    std::string const plain =
        !identifier.empty() && identifier.front() == '/' ? identifier.substr(1) : identifier;
    std::string why;
    if (plain.find('/') != std::string::npos)
        why = "it holds a \"/\" after its first character";
    else if (plain.empty() || plain == "." || plain == "..")
        why = "it names no block";
    else if (plain.size() > 255)
        why = "it is " + std::to_string(plain.size()) + " bytes long, and a name is at most 255";
    else if (plain.find('\0') != std::string::npos)
        why = "it holds a NUL byte";
    if (why.empty())
        return {};
    return "the progress identifier (-i) \"" + identifier + "\" cannot name a shared-memory block: " + why +
           "; nothing was exported (give a plain name, such as export1)";
}

// The smallest side of a canvas or a movie, as the editor's Adjust Canvas window takes it.
constexpr int kSmallestSide = 8;

// Why the movie cannot be made at the canvas's and the settings' sizes; empty when it can.
std::string sizeFault(VtRenderLib::ExporterSettings const& settings, VtMediaLib::Project const& project) {
    auto const side = [](double value) {
        return std::isfinite(value) ? std::to_string(static_cast<long long>(std::trunc(value)))
                                    : std::to_string(value);
    };
    auto const small = [](double value) { return !(value >= kSmallestSide); };
    std::string const least = std::to_string(kSmallestSide);
    if (auto const timeline = project.timeline()) {
        double const width = timeline->attributeWidth()->value();
        double const height = timeline->attributeHeight()->value();
        if (small(width) || small(height))
            return "the project's canvas is " + side(width) + " x " + side(height) + " pixels, and a movie " +
                   "needs at least " + least + " each way; nothing was exported (give the project a canvas " +
                   "of at least " + least + " x " + least + ")";
    }
    if (small(settings.width()) || small(settings.height()))
        return "the settings make a movie of " + std::to_string(settings.width()) + " x " +
               std::to_string(settings.height()) + " pixels, and a movie needs at least " + least +
               " each way; nothing was exported (give settings of a larger size)";
    return {};
}

// What the command line asks for: a run, the help, or nothing more (its message is printed).
enum class Parsed { run, help, refused };

Parsed parseArgs(int argc, char** argv, Arguments& args) {
    // An option whose name fills the first column has its text on the line below, so that the manual
    // page made from the help (which needs two spaces between them) tells the two apart. Each value is
    // named for what it is, not "arg".
    po::options_description options("Allowed options", 80, 47);
    // clang-format off
    options.add_options()
        ("help", "print this help and end")
        ("project,p", po::value<std::string>()->value_name("project"),
         "the project: a package (.vlproj), its project.xml, a recording bundle (.vlrec) or a project "
         "document (required)")
        ("combinedSettings,s", po::value<std::string>()->value_name("settings"),
         "the export settings file (see above); without it, the MP4 preset at the project's size")
        ("outputFile,o", po::value<std::string>()->value_name("movie"), "the movie to write (required)")
        ("component,c", po::value<std::vector<std::string>>()->value_name("plug-in"),
         "load a further codec plug-in (<name>.component) for the project's media; may be repeated")
        ("replaceOutputFile,y",
         "replace the movie when a file of its name exists; without it, such a file is refused and left as "
         "it is")
        ("allowOfflineMedia",
         "render missing or unreadable media as the editor shows it offline (nothing drawn, silence) "
         "instead of refusing the project")
        ("tempOutputFile,t", po::value<std::string>()->value_name("movie"),
         "where a QuickTime export that converts its movie afterwards writes the movie before the "
         "conversion (by default a private temporary file)")
        ("progressIdentifier,i", po::value<std::string>()->value_name("name"),
         "the name of a shared-memory block in which the progress is published, as the editor's export "
         "runner reads it");
    // For the editor's developers, left out of the help.
    po::options_description internal("Internal options");
    internal.add_options()
        ("debugAttachSleepSeconds", po::value<unsigned>(),
         "the number of seconds to sleep to allow debugger to attach")
        ("fragmentShaderFile", po::value<std::string>(), "")
        ("fragmentShaderEntry", po::value<std::string>(), "")
        ("fragmentShaderTexture", po::value<std::string>(), "")
        ("vertexShaderFile", po::value<std::string>(), "")
        ("vertexShaderEntry", po::value<std::string>(), "")
        ("vertexShaderModelviewproj", po::value<std::string>(), "");
    // clang-format on
    po::options_description accepted;
    accepted.add(options).add(internal);
    po::variables_map values;
    std::optional<po::parsed_options> read;
    try {
        read.emplace(po::command_line_parser(argc, argv).options(accepted).run());
    } catch (po::error const& refused) {
        std::cout << "error: " << commandLineFault(refused, accepted) << std::endl;
        return Parsed::refused;
    }
    po::parsed_options const& parsed = *read;
    // Every word of the command line belongs to an option: a word left over is a path given without its
    // option, or a value given twice.
    for (po::option const& option : parsed.options) {
        if (option.position_key < 0)
            continue;
        std::cout << "error: the argument \"" << (option.value.empty() ? std::string() : option.value.front())
                  << "\" belongs to no option; nothing was exported (see VtExporter --help)" << std::endl;
        return Parsed::refused;
    }
    try {
        po::store(parsed, values);
        po::notify(values);
    } catch (po::error const& refused) {
        std::cout << "error: " << commandLineFault(refused, accepted) << std::endl;
        return Parsed::refused;
    }

    if (values.count("help")) {
        std::cout << about() << "\n" << options << std::endl;
        return Parsed::help;
    }
    std::string missing;
    for (char const* name : {"project", "outputFile"}) {
        if (!values.count(name))
            missing += std::string(missing.empty() ? "" : ", ") + "--" + name;
    }
    if (!missing.empty()) {
        std::cout << options << std::endl;
        std::cout << "error: parsing command line arguments. Missing: " << missing << std::endl;
        return Parsed::refused;
    }
    args.outputPath = values["outputFile"].as<std::string>();
    if (args.outputPath.empty()) {
        std::cout << "error: the movie's path (-o) is empty; nothing was exported" << std::endl;
        return Parsed::refused;
    }
    if (std::string const why = outputPlaceFault(args.outputPath); !why.empty()) {
        std::cout << "error: " << why << std::endl;
        return Parsed::refused;
    }
    if (std::string const why = outputNameFault(args.outputPath, values.count("replaceOutputFile") != 0);
        !why.empty()) {
        std::cout << "error: " << why << std::endl;
        return Parsed::refused;
    }
    // The project's path is taken whole once, against the working folder, so that everything read
    // from it (the document's media, a recording's own files, the side files) is found as with the
    // absolute path, however the path was written.
    std::string const projectPath = projectDocumentPath(wholePath(values["project"].as<std::string>()));
    std::string const settingsPath = values.count("combinedSettings")
                                         ? values["combinedSettings"].as<std::string>()
                                         : (presetsFolder() / kPresets[0].file).string();
    auto text = [&](char const* name, std::string& into) {
        if (values.count(name))
            into = values[name].as<std::string>();
    };
    text("tempOutputFile", args.tempOutputPath);
    text("progressIdentifier", args.progressIdentifier);
    if (std::string const why = progressIdentifierFault(args.progressIdentifier);
        !args.progressIdentifier.empty() && !why.empty()) {
        std::cout << "error: " << why << std::endl;
        return Parsed::refused;
    }
    if (values.count("debugAttachSleepSeconds"))
        args.sleepSeconds = values["debugAttachSleepSeconds"].as<unsigned>();
    text("fragmentShaderFile", args.shaders.fragmentShaderFile);
    text("fragmentShaderEntry", args.shaders.fragmentShaderEntry);
    text("fragmentShaderTexture", args.shaders.fragmentShaderTexture);
    text("vertexShaderFile", args.shaders.vertexShaderFile);
    text("vertexShaderEntry", args.shaders.vertexShaderEntry);
    text("vertexShaderModelviewproj", args.shaders.vertexShaderModelviewproj);

    // Screen recordings decode with the codec plug-ins installed beside the program, as in the
    // editor, whichever codec they were recorded with.
    VtRenderLib::MovieCodecComponents::loadInstalledComponents();

    std::ifstream projectFile(projectPath, std::ios::binary);
    if (std::string const why = unreadable(projectPath); !why.empty() || !projectFile) {
        // A folder that stands for no document is neither a package nor a recording bundle.
        std::error_code error;
        std::string const reason = std::filesystem::is_directory(projectPath, error)
                                       ? projectPath + ": it is a folder that holds no project.xml"
                                       : (why.empty() ? projectPath : why);
        std::cout << "error: unable to open project path. " << reason << std::endl;
        std::exit(1);
    }
    std::string document((std::istreambuf_iterator<char>(projectFile)), std::istreambuf_iterator<char>());
    std::string::size_type begin = document.find("<Project");
    std::string::size_type end = document.find("</Project>");
    if (begin == std::string::npos) {
        std::cout << "error: the project document " << projectPath
                  << " holds no project: " << noProjectElement(document) << std::endl;
        return Parsed::refused;
    }
    // What stands before the project element (a declaration, a wrapper) is left out, its lines kept
    // as empty ones, so that the place of a refusal is its place in the file. A document cut short
    // is read to its end, and the reader says where it ends.
    std::string projectText(std::size_t(std::count(document.begin(), document.begin() + begin, '\n')), '\n');
    if (end != std::string::npos && end >= begin)
        projectText += document.substr(begin, end + std::string("</Project>").size() - begin);
    else
        projectText += document.substr(begin);

    // The MP4 pipeline loads the GL driver for its first drawn frame only (a timeline of cuts never
    // draws); the others draw every frame, and their first GL context takes longer than reading the
    // project: the driver loads meanwhile, and the exporter's own context then comes at once.
    args.settings = VtRenderLib::ExporterSettings::createFromFile(settingsPath);
    if (args.settings && !dynamic_cast<VtRenderLib::MCExporterSettings const*>(args.settings.get()))
        args.driverLoader = std::jthread([] {
            try {
                VtRenderLib::cgl::prepareDriver();
            } catch (std::exception const& e) {
                VtLog::warn("the GL driver could not be loaded ahead: ", e.what());
            }
        });
    CLParser parser(std::cout);
    parser.setPathPrefix(std::filesystem::path(projectPath).parent_path().string());
    // A recording's own movie or sound missing is one more file the project cannot have: refused as
    // the others are, or rendered offline when asked.
    recordingBundleLoader().setMissingFileHandler(&parser);
    struct HandlerGone {
        ~HandlerGone() { recordingBundleLoader().setMissingFileHandler(nullptr); }
    } const handlerGone;
    std::istringstream stream(projectText);
    try {
        args.project = parser.parseProject(stream);
    } catch (std::exception const& refused) {
        std::cout
            << "error: the project document " << projectPath
            << " cannot be read: " << VtMediaLib::Parser::refusalReason(refused)
            << "; nothing was exported (a document cut short or damaged: save the project again from the "
               "editor)"
            << std::endl;
        return Parsed::refused;
    }
    // A movie rendered without its media is not the movie the user asked for: the export stops,
    // naming each file, unless offline media were asked for.
    if (!parser.offlineMedia().empty() && !values.count("allowOfflineMedia")) {
        for (std::string const& file : parser.offlineMedia())
            std::cout << "error: media file not available: " << file << std::endl;
        std::cout
            << "error: the project's media are not all available; nothing was exported (--allowOfflineMedia "
               "renders them offline)"
            << std::endl;
        return Parsed::refused;
    }
    // The recorder's own document lays the recording out where the render graph does not look: the
    // recording is exported as the editor opens it, with its cursor and sound, in the same canvas.
    if (ZuMediaLib::RecordingBundleProject::isRecorderDocument(*args.project, projectPath)) {
        // Rendered offline, such a recording would still have no length and no size.
        if (std::string const why = unrecordedFault(*args.project, projectPath); !why.empty()) {
            std::cout << "error: " << why << std::endl;
            return Parsed::refused;
        }
        args.project = openAsTheEditorDoes(*args.project, projectPath);
    }
    if (!settleClipsWithoutPictures(*args.project, parser, values.count("allowOfflineMedia") != 0, std::cout))
        return Parsed::refused;

    if (!args.settings) {
        std::cout << "error: unable to read the export settings file. " << settingsFault(settingsPath)
                  << std::endl;
        return Parsed::refused;
    }
    sizeToProject(*args.settings, *args.project);
    if (std::string const why = sizeFault(*args.settings, *args.project); !why.empty()) {
        std::cout << "error: " << why << std::endl;
        return Parsed::refused;
    }
    if (std::string const why = outputKindFault(*args.settings, args.outputPath); !why.empty()) {
        std::cout << "error: " << why << std::endl;
        return Parsed::refused;
    }

    if (values.count("component")) {
        // A plug-in asked for and not there would leave the media it decodes undrawn: the export waits
        // for every one, and is refused once all have been tried.
        bool everyComponent = true;
        for (auto const& path : values["component"].as<std::vector<std::string>>()) {
            std::cout << "Registering component" << path << std::endl;
            if (int status = registerComponent(path)) {
                std::cout << "Error " << status << " registering component at " << path << std::endl;
                everyComponent = false;
            }
        }
        if (!everyComponent) {
            std::cout << "error: a codec plug-in given with -c could not be loaded; nothing was exported"
                      << std::endl;
            return Parsed::refused;
        }
    }
    return Parsed::run;
}

extern "C" void onTerminationSignal(int signal) {
    VtRenderLib::ExportTempFile::removeAllOnSignal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void installSignalHandlers() {
    // A file-size limit turns into a failed write, reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGTERM, onTerminationSignal);
    std::signal(SIGINT, onTerminationSignal);
    std::signal(SIGHUP, onTerminationSignal);
}

namespace {

int exportProject(int argc, char** argv) {
    try {
        setupVtMediaLib();
        Arguments args;
        Parsed parsed = Parsed::refused;
        {
            // Reading the project probes its media: a file that cannot be read is named, with why, in
            // the exporter's own sentences, which FFmpeg's lines about it would only repeat.
            VtRenderLib::platform::QuietFFmpegLog const quiet;
            parsed = parseArgs(argc, argv, args);
        }
        switch (parsed) {
        case Parsed::help:
            return 0;
        case Parsed::refused:
            return 1;
        case Parsed::run:
            break;
        }
        doSleep(args.sleepSeconds);
        std::unique_ptr<VtExporterProgressHandler> progress;
        if (!args.progressIdentifier.empty())
            progress = std::make_unique<VtExporterProgressHandler>(args.progressIdentifier, std::cout);
        std::unique_ptr<VtRenderLib::Exporter> exporter =
            args.settings->createExporter(args.project, progress.get());
        std::shared_ptr<VtRenderLib::ExporterSettings const> settings(std::move(args.settings));
        bool ok = exporter->doExportWithSettings(args.outputPath, args.tempOutputPath, settings);
        exporter.reset();
        return ok ? 0 : 1;
    } catch (std::exception const& e) {
        // What the command line and the project could be refused for is refused above with its reason;
        // what stops the export once it runs (a folder that takes no files) says itself why.
        std::cout << "error: the export stopped: " << e.what() << "; no movie was written" << std::endl;
    } catch (...) {
        std::cout << "error: the export stopped for a reason it could not name; no movie was written"
                  << std::endl;
    }
    return 1;
}

} // namespace

int runExporter(int argc, char** argv) {
    int const status = exportProject(argc, argv);
    // Every context has gone with the export: the GL driver goes too, and its threads with it, so that
    // the program exits with its main thread alone and nothing at exit (the leak checker of a sanitizer
    // build among it) has to stop a driver thread in the middle of its work.
    if (!VtRenderLib::cgl::endDriver())
        VtLog::warn("the GL driver is still in use as the exporter ends");
    return status;
}

} // namespace VtExporter
