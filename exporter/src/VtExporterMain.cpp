#include "VtExporterMain.h"

#include "CLParser.h"
#include "VtExporterProgressHandler.h"
#include "actionlib/LumrecStatsLoader.h"
#include "actionlib/RecordingBundleProject.h"
#include "export/ExportTempFile.h"
#include "export/Exporter.h"
#include "export/ExporterSettings.h"
#include "export/MCExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/parser/Parser.h"
#include "medialib/project/InternalProject.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "rendering/gl/CGL.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <boost/program_options.hpp>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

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

void setupVtMediaLib() {
    static VtMediaLib::LumrecStatsLoader lumrecLoader;
    // A recording's cursor, clicks and changed regions are read from its side files on first use.
    static ScreenMetaDataLoader_NS::MacScreenMetaDataLoader sideFileLoader;
    static bool done = false;
    if (!done) {
        VtMediaLib::MediaFileStats::addStatsLoader(&lumrecLoader);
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

// What the program is for, printed above the option list by "help".
constexpr char const* kAbout =
    "VtExporter: exports a Veltrano project to one movie, as the editor's export runner does.\n"
    "The project document (-p) and the combined settings file (-s) go in; the movie is written to\n"
    "the output file (-o) only once it is complete. Exit status 0 when the movie was written, else 1.\n";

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
    if (!root->dictionaryValue("commonSettings"))
        return path + ": no \"commonSettings\" dictionary";
    return path + ": its \"commonSettings\" name no exporter this program has (\"QT\" or \"MC\")";
}

// What the command line asks for: a run, the help, or nothing more (its message is printed).
enum class Parsed { run, help, refused };

Parsed parseArgs(int argc, char** argv, Arguments& args) {
    po::options_description options("Allowed options");
    // clang-format off
    options.add_options()
        ("help", "produce help message")
        ("outputFile,o", po::value<std::string>(), "output file or directory")
        ("tempOutputFile,t", po::value<std::string>(), "path for the temporary intermediate file")
        ("project,p", po::value<std::string>(), "project xml")
        ("combinedSettings,s", po::value<std::string>(), "Veltrano production settings plist")
        ("component,c", po::value<std::vector<std::string>>(), "Register component")
        ("progressIdentifier,i", po::value<std::string>(),
         "Unique identifier for where the progress gets written out to")
        ("debugAttachSleepSeconds", po::value<unsigned>(),
         "the number of seconds to sleep to allow debugger to attach")
        ("fragmentShaderFile", po::value<std::string>(), "")
        ("fragmentShaderEntry", po::value<std::string>(), "")
        ("fragmentShaderTexture", po::value<std::string>(), "")
        ("vertexShaderFile", po::value<std::string>(), "")
        ("vertexShaderEntry", po::value<std::string>(), "")
        ("vertexShaderModelviewproj", po::value<std::string>(), "")
        ("allowOfflineMedia",
         "render missing or unreadable media as the editor shows it offline (nothing drawn, silence) "
         "instead of refusing the project");
    // clang-format on
    po::variables_map values;
    po::store(po::parse_command_line(argc, argv, options), values);
    po::notify(values);

    if (values.count("help")) {
        std::cout << kAbout << "\n" << options << std::endl;
        return Parsed::help;
    }
    std::string missing;
    for (char const* name : {"project", "combinedSettings", "outputFile"}) {
        if (!values.count(name))
            missing += std::string(missing.empty() ? "" : ", ") + "--" + name;
    }
    if (!missing.empty()) {
        std::cout << options << std::endl;
        std::cout << "error: parsing command line arguments. Missing: " << missing << std::endl;
        return Parsed::refused;
    }
    args.outputPath = values["outputFile"].as<std::string>();
    std::string projectPath = values["project"].as<std::string>();
    std::string settingsPath = values["combinedSettings"].as<std::string>();
    auto text = [&](char const* name, std::string& into) {
        if (values.count(name))
            into = values[name].as<std::string>();
    };
    text("tempOutputFile", args.tempOutputPath);
    text("progressIdentifier", args.progressIdentifier);
    if (values.count("debugAttachSleepSeconds"))
        args.sleepSeconds = values["debugAttachSleepSeconds"].as<unsigned>();
    text("fragmentShaderFile", args.shaders.fragmentShaderFile);
    text("fragmentShaderEntry", args.shaders.fragmentShaderEntry);
    text("fragmentShaderTexture", args.shaders.fragmentShaderTexture);
    text("vertexShaderFile", args.shaders.vertexShaderFile);
    text("vertexShaderEntry", args.shaders.vertexShaderEntry);
    text("vertexShaderModelviewproj", args.shaders.vertexShaderModelviewproj);

    std::ifstream projectFile(projectPath, std::ios::binary);
    if (std::string const why = unreadable(projectPath); !why.empty() || !projectFile) {
        std::cout << "error: unable to open project path. " << (why.empty() ? projectPath : why) << std::endl;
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
    std::istringstream stream(projectText);
    try {
        args.project = parser.parseProject(stream);
    } catch (std::exception const& refused) {
        throw std::runtime_error("\"" + projectPath + "\": " + VtMediaLib::Parser::refusalReason(refused));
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
    // The recorder's own document lays the recording out where the render graph does not look:
    // the recording is exported as the editor holds it, with its cursor and sound.
    if (ZuMediaLib::RecordingBundleProject::isRecorderDocument(*args.project, projectPath))
        args.project = ZuMediaLib::RecordingBundleProject::fromRecorderDocument(*args.project, projectPath);

    if (!args.settings) {
        std::cout << "error: unable to read the combined settings file. " << settingsFault(settingsPath)
                  << std::endl;
        return Parsed::refused;
    }

    if (values.count("component")) {
        for (auto const& path : values["component"].as<std::vector<std::string>>()) {
            std::cout << "Registering component" << path << std::endl;
            if (int status = registerComponent(path))
                std::cout << "Error " << status << " registering component at " << path << std::endl;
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

int runExporter(int argc, char** argv) {
    try {
        setupVtMediaLib();
        Arguments args;
        switch (parseArgs(argc, argv, args)) {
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
        std::printf("VtExporter: std::exception.what() = %s\n", e.what());
        std::fflush(stdout);
    } catch (...) {
        std::cout << "VtExporter: caught unknown exception" << std::endl;
    }
    return 1;
}

} // namespace VtExporter
