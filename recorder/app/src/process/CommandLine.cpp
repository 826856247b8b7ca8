#include "process/CommandLine.h"

#include "process/ComponentRegistration.h"
#include "recorder/outputs/QTCompressedVideoHandler.h"
#include "settings/RecorderSettings.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <algorithm>
#include <boost/program_options/parsers.hpp>
#include <boost/program_options/value_semantic.hpp>
#include <boost/program_options/variables_map.hpp>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace VtRecorder {

namespace po = boost::program_options;

namespace {

constexpr std::uint32_t fourCharCode(char const (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

constexpr std::string_view kBundleExtension = ".vlrec";

// What the parser gives an entry before the options that refine it are applied.
constexpr std::int32_t kMicrophoneSampleRate = 44000;
constexpr std::int32_t kMicrophoneBitDepth = 32;
constexpr std::int32_t kMicrophoneChannels = 2;
constexpr std::int32_t kScreenFps = 30;
constexpr std::int32_t kScreenKeyFrameRate = 90;
constexpr std::int64_t kScreenMaxBytesBetweenKeyFrames = 1048576;

// Printed by "help" before the option list: how the program is called, what it makes, which options a
// recording needs and how a recording from the command line ends. The usage lines come first, as
// manual pages made from this text expect them.
constexpr char const* kUsage =
    "Usage: VtRecorder --screen [-x X] [-y Y] [-w W] [-h H] [OPTION]... -f NAME.vlrec\n"
    "  or:  VtRecorder [-a MIC] [--systemAudio] [-v CAMERA] [OPTION]... -f NAME.vlrec\n"
    "  or:  VtRecorder --help | --version\n";

constexpr char const* kIntroduction =
    "VtRecorder records the screen, a microphone, the sound the computer plays and\n"
    "a camera into a recording bundle: a folder ending in .vlrec, with the movies,\n"
    "the pointer's and clicks' data and a project, that the editor opens as a\n"
    "project. Folders of the -f path that are missing are made.\n"
    "\n"
    "A recording needs -f and at least one of --screen, -a, --systemAudio and -v.\n"
    "None of -x, -y, -w and -h is required: without them --screen records the whole\n"
    "screen; -x and -y default to 0, and without -w or -h the area reaches to the\n"
    "right or bottom edge of the screen. The area must lie inside one screen.\n";

// Where the names that -a and -v take are found: the microphones are PortAudio's ALSA devices, the
// cameras the video devices of the system.
constexpr char const* kDeviceNames =
    "Microphones: -a pulse (or -a default) records the desktop's sound input, the\n"
    "one chosen in its sound settings or with \"pactl set-default-source NAME\"\n"
    "among those \"pactl list short sources\" lists. A sound card's own input is\n"
    "named \"CARD: DEVICE (hw:C,D)\", with the names in brackets \"arecord -l\" shows.\n"
    "\n"
    "Cameras: -v takes a camera's device file, such as /dev/video0: \"ls /dev/video*\"\n"
    "shows them, and \"v4l2-ctl --list-devices\" (of v4l-utils) shows which camera\n"
    "each is.\n";

constexpr char const* kAbout =
    "Started by hand (with a -f path ending in .vlrec, or with -c 1 and -f FOLDER\n"
    "-n NAME) it records at once until it is stopped: Ctrl+C (SIGINT), SIGTERM or\n"
    "Super+Up ends the recording, finishes the movies and writes the bundle.\n"
    "Super+Left and Super+Right print \"pause\" and \"unpause\". Otherwise it waits\n"
    "for the commands the editor that started it sends through its command channel.\n";

// A Wayland desktop lets no program take keys for itself: there only the signals stop it.
constexpr char const* kAboutWayland =
    "Started by hand (with a -f path ending in .vlrec, or with -c 1 and -f FOLDER\n"
    "-n NAME) it records at once until it is stopped: Ctrl+C (SIGINT) or SIGTERM\n"
    "ends the recording, finishes the movies and writes the bundle (a Wayland\n"
    "desktop lets no program take keys of its own). Otherwise it waits for the\n"
    "commands the editor that started it sends through its command channel.\n";

// Without a desktop (as when the manual page is made, or on a console) the keys are named with the
// desktop they work on.
constexpr char const* kAboutAnyDesktop =
    "Started by hand (with a -f path ending in .vlrec, or with -c 1 and -f FOLDER\n"
    "-n NAME) it records at once until it is stopped: Ctrl+C (SIGINT) or SIGTERM\n"
    "ends the recording, finishes the movies and writes the bundle. On an X11\n"
    "desktop Super+Up ends it too, and Super+Left and Super+Right print \"pause\"\n"
    "and \"unpause\"; a Wayland desktop lets no program take keys of its own.\n"
    "Otherwise it waits for the commands the editor that started it sends through\n"
    "its command channel.\n";

// The desktop the recorder runs on, whose keys the help offers.
enum class Desktop { X11, Wayland, None };

Desktop currentDesktop() {
    if (VtBase::platform::waylandSession())
        return Desktop::Wayland;
    char const* const display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0' ? Desktop::X11 : Desktop::None;
}

constexpr char const* kExitStatus =
    "Exit status: 0 when the recording was written, 30 when it was aborted, 31 on\n"
    "an error or a command line it refuses (the reason is printed on standard\n"
    "output).\n";

// A value the parser refused is stored empty: it counts as absent.
bool present(po::variables_map const& values, char const* name) {
    auto const found = values.find(name);
    return found != values.end() && !found->second.empty();
}

// Whether the name is that of a bundle folder: something before ".vlrec".
bool namesABundle(std::string const& name) {
    return name.size() > kBundleExtension.size() &&
           name.compare(name.size() - kBundleExtension.size(), kBundleExtension.size(), kBundleExtension) ==
               0;
}

// The path made absolute and normal.
std::filesystem::path absolutePath(std::filesystem::path const& path) {
    std::error_code error;
    std::filesystem::path const made = std::filesystem::absolute(path, error);
    return error ? path.lexically_normal() : made.lexically_normal();
}

// The bundle a -f value names itself (a path ending in .vlrec), or empty for any other value. It is
// made absolute: the bundle's project is written with the folder that holds the bundle.
std::filesystem::path namedBundle(std::string value) {
    std::replace(value.begin(), value.end(), '\\', '/');
    while (value.size() > 1 && value.back() == '/')
        value.pop_back();
    std::filesystem::path const path(value);
    if (!namesABundle(path.filename().string()))
        return {};
    return absolutePath(path);
}

// The -n name without the separators a folder's name may be typed with at its end.
std::string trimmedName(std::string name) {
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    return name;
}

// Whether the -n value is a name in the -f folder: with a separator (the folder form reads a backslash
// as one) it would put the bundle into another folder than -f's, and "." and ".." name folders.
bool isPlainName(std::string const& name) {
    std::string const trimmed = trimmedName(name);
    return trimmed.find_first_of("/\\") == std::string::npos && trimmed != "." && trimmed != "..";
}

// The bundle folder's name -n gives: the name, with ".vlrec" added when it does not end so.
std::string bundleName(std::string name) {
    name = trimmedName(std::move(name));
    if (!namesABundle(name))
        name += kBundleExtension;
    return name;
}

template <typename T> void assignIfPresent(po::variables_map const& values, char const* name, auto setter) {
    if (present(values, name))
        setter(values[name].as<T>());
}

} // namespace

po::options_description CommandLine::options() {
    // An option too long for the option column has its description on the next line: every description
    // stands two spaces or more apart from its option, as manual pages made from this text need.
    po::options_description description("Allowed options", po::options_description::m_default_line_length,
                                        42);
    // clang-format off
    description.add_options()
        ("help", "print this help and end")
        ("file,f", po::value<std::string>()->value_name("PATH"),
         "where the recording goes: a bundle path ending in .vlrec, made whole as the "
         "editor makes it (its movies, the pointer's data and its project), or the "
         "folder that holds the bundle named by -n; missing folders are made")
        ("screen", "record the screen: the area -x -y -w -h give, the whole screen without them")
        ("window", "with --screen on a Wayland desktop: record one window, chosen in the desktop's own "
                   "chooser, whole; -x, -y, -w and -h are not used")
        ("x,x", po::value<int>()->value_name("N"), "left edge of the recorded area in pixels (default 0)")
        ("y,y", po::value<int>()->value_name("N"), "top edge of the recorded area in pixels (default 0)")
        ("width,w", po::value<int>()->value_name("N"),
         "width of the recorded area (default: to the screen's right edge)")
        ("height,h", po::value<int>()->value_name("N"),
         "height of the recorded area (default: to the screen's bottom edge)")
        ("fps,F", po::value<int>()->value_name("N"), "pictures per second of the screen movie (default 30)")
        ("keyFrameRate,K", po::value<int>()->value_name("N"),
         "a whole picture at least every this many pictures (default 90)")
        ("maxBytesBetweenKeyFrames,M", po::value<std::int64_t>()->value_name("BYTES"),
         "at most this many bytes of changes between two whole pictures (default 1048576)")
        ("audioDeviceName,a", po::value<std::string>()->value_name("NAME"),
         "record the microphone of this name, such as pulse (see Microphones above)")
        ("audioSampleRate,s", po::value<int>()->value_name("HZ"),
         "the microphone's sample rate in Hz (default 44000)")
        ("audioBitDepth,d", po::value<int>()->value_name("BITS"),
         "the microphone's bits per sample (default 32)")
        ("audioNumberOfChannels,u", po::value<int>()->value_name("N"),
         "the microphone's number of channels (default 2)")
        ("videoDeviceName,v", po::value<std::string>()->value_name("DEVICE"),
         "record the camera of this device file, such as /dev/video0 (see Cameras above)")
        ("qtComponent,q", po::value<std::vector<std::string>>()->value_name("FILE"),
         "load this codec plug-in (a .component file) for the screen movie; may be repeated")
        ("commandline,c", po::value<int>()->value_name("MODE"),
         currentDesktop() == Desktop::Wayland
             ? "1: record at once, until Ctrl+C or SIGTERM; 0: wait for the editor's commands. "
               "Without -c: 1 for a -f path ending in .vlrec, else 0"
         : currentDesktop() == Desktop::X11
             ? "1: record at once, until Ctrl+C, SIGTERM or Super+Up; 0: wait for the editor's "
               "commands. Without -c: 1 for a -f path ending in .vlrec, else 0"
             : "1: record at once, until Ctrl+C or SIGTERM (or Super+Up on an X11 desktop); 0: wait for "
               "the editor's commands. Without -c: 1 for a -f path ending in .vlrec, else 0")
        ("project,b", "write the bundle's project at the end, so that the editor opens it (always so "
                      "when recording at once)")
        ("name,n", po::value<std::string>()->value_name("NAME"),
         "the bundle's name in the -f folder: NAME.vlrec (.vlrec is added when NAME lacks it)")
        ("systemAudio", "record the sound the computer plays as well")
        ("recoveryDirectoryPath", po::value<std::string>()->value_name("FOLDER"),
         "folder for the pointer, click and window data and what rebuilds a recording "
         "cut short: the bundle itself when recording at once; without either that data "
         "is not kept")
        ("cameraWidth,W", po::value<int>()->value_name("N"), "width of the camera's pictures")
        ("debugAttachSleepSeconds", po::value<unsigned>()->value_name("SECONDS"),
         "for developers: wait this many seconds before starting, so that a debugger can attach");
    // clang-format on
    return description;
}

po::options_description CommandLine::editorOptions() {
    po::options_description description("Options of the editor's calls");
    // clang-format off
    description.add_options()
        ("KRY2", "store the screen movie in the editor's own screen codec")
        ("bundleToLumrec", "the editor's name of -b")
        ("lumrecFileName", po::value<std::string>(), "the editor's name of -n");
    // clang-format on
    return description;
}

CommandLine::Outcome CommandLine::parse(int argc, char const* const* argv,
                                        RecorderLib::RecorderSettings& settings, int& commandLineMode,
                                        std::ostream& out) {
    auto refuse = [&out](std::string const& why) {
        out << "VtRecorder: " << why << ". Nothing was recorded; see VtRecorder --help." << std::endl;
        return Outcome::refused;
    };
    po::options_description const description = options();
    po::options_description all;
    all.add(description).add(editorOptions());
    po::variables_map values;
    try {
        po::parsed_options const parsed = po::command_line_parser(argc, argv).options(all).run();
        // No word stands on its own: a value that lost its option (a name with spaces not in quotes)
        // would otherwise be dropped, and the recording made without it.
        for (po::option const& option : parsed.options) {
            if (option.position_key < 0)
                continue;
            std::string const word =
                option.original_tokens.empty() ? std::string() : option.original_tokens[0];
            return refuse("\"" + word +
                          "\" is no option: each value follows its option (such as -f NAME.vlrec), and a "
                          "value with spaces is given in quotes");
        }
        po::store(parsed, values);
        po::notify(values);
    } catch (std::exception const& error) {
        // A value that is no number or an option misspelt: what was meant cannot be told, and recording
        // something else instead would pass for success.
        return refuse(error.what());
    }
    // Values no recording can have; 0 for the area's size is its default (to the screen's edge). A movie
    // stores its picture size in 16 bits: a larger area cannot be kept. A screen movie's picture lasts
    // at least one unit of its time scale: at more pictures per second the movie refuses them.
    struct Range {
        char const* option;
        char const* refines;
        char const* what;
        std::int64_t lowest;
        std::int64_t highest;
        // Why a value above the highest cannot be recorded.
        char const* tooHigh = "";
    };
    constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLargestMovieSide = 65535;
    constexpr char const* kLargestSide = "a movie is at most 65535 pixels wide and high";
    constexpr std::int64_t kHighestFps = KryCapture::QTCompressedVideoHandler::kHighestFrameRate;
    static std::string const highestFps =
        "a screen movie holds at most " + std::to_string(kHighestFps) + " pictures per second";
    Range const kRanges[] = {
        {"width", "screen", "the width (-w)", 0, kLargestMovieSide, kLargestSide},
        {"height", "screen", "the height (-h)", 0, kLargestMovieSide, kLargestSide},
        {"fps", "screen", "the pictures per second (-F)", 1, kHighestFps, highestFps.c_str()},
        {"keyFrameRate", "screen", "the key frame rate (-K)", 1, kNoLimit},
        {"maxBytesBetweenKeyFrames", "screen", "the bytes between key frames (-M)", 1, kNoLimit},
        {"audioSampleRate", "audioDeviceName", "the sample rate (-s)", 1, kNoLimit},
        {"audioBitDepth", "audioDeviceName", "the bits per sample (-d)", 1, kNoLimit},
        {"audioNumberOfChannels", "audioDeviceName", "the number of channels (-u)", 1, kNoLimit},
        {"cameraWidth", "videoDeviceName", "the camera width (-W)", 1, kNoLimit},
    };
    for (Range const& range : kRanges) {
        if (!present(values, range.option) || !present(values, range.refines))
            continue;
        po::variable_value const& value = values[range.option];
        std::int64_t const given =
            value.value().type() == typeid(std::int64_t) ? value.as<std::int64_t>() : value.as<int>();
        if (given < range.lowest)
            return refuse(std::string(range.what) + " cannot be " + std::to_string(given) + ": it must be " +
                          (range.lowest == 0 ? "0 or more" : "above 0"));
        if (given > range.highest)
            return refuse(std::string(range.what) + " cannot be " + std::to_string(given) + ": " +
                          range.tooHigh);
    }

    if (present(values, "help")) {
        out << kUsage << "\n"
            << kIntroduction << "\n"
            << (currentDesktop() == Desktop::Wayland ? kAboutWayland
                : currentDesktop() == Desktop::X11   ? kAbout
                                                     : kAboutAnyDesktop)
            << "\n"
            << kDeviceNames << "\n"
            << kExitStatus << "\n"
            << description << "\n";
        return Outcome::end;
    }
    if (present(values, "commandline")) {
        commandLineMode = values["commandline"].as<int>();
        if (commandLineMode != 0 && commandLineMode != 1)
            return refuse("-c cannot be " + std::to_string(commandLineMode) +
                          ": it is 1 (record at once) or 0 (wait for the editor's commands)");
    }

    // The editor's long names of -b and -n are taken as well.
    char const* const nameOption = present(values, "name") ? "name" : "lumrecFileName";
    bool const named = present(values, nameOption);
    for (char const* option : {"file", nameOption}) {
        if (present(values, option) && values[option].as<std::string>().empty())
            return refuse(option == nameOption
                              ? "-n is given no name: give the bundle's name, such as -n NAME"
                              : "-f is given no path: give the recording's path, such as -f "
                                "NAME.vlrec");
    }
    if (named && !isPlainName(values[nameOption].as<std::string>()))
        return refuse(
            "-n " + values[nameOption].as<std::string>() +
            " is a path, not a name: give the bundle's name alone (such as -n NAME), and the folder "
            "that holds it with -f");
    // A -f path that names a bundle is the bundle itself: -n cannot name another one inside it.
    if (named && present(values, "file") && !namedBundle(values["file"].as<std::string>()).empty())
        return refuse("-f " + values["file"].as<std::string>() + " names a recording bundle and -n " +
                      values[nameOption].as<std::string>() +
                      " names another: give the bundle's path alone (-f NAME.vlrec), or its folder with -n "
                      "NAME");
    if (present(values, "file"))
        settings.setOutputFolder(values["file"].as<std::string>());
    if (named)
        settings.setLumrecFileName(bundleName(values[nameOption].as<std::string>()));
    settings.setBundleToLumrec(present(values, "project") || present(values, "bundleToLumrec"));
    // A -f path naming the bundle itself, without -n: the bundle is that folder, made whole as the
    // editor's recordings are, with its project at the end and its side data inside it. The editor
    // names the folder and the bundle apart, so this is a call by hand: it records at once, without
    // waiting for (or taking) an editor's commands, unless -c says otherwise.
    std::filesystem::path bundle;
    if (present(values, "file") && !named) {
        bundle = namedBundle(values["file"].as<std::string>());
        if (!bundle.empty() && !present(values, "commandline"))
            commandLineMode = 1;
    } else if (present(values, "file") && named && commandLineMode != 0) {
        // By hand the folder and -n name the same whole bundle.
        bundle = absolutePath(std::filesystem::path(settings.outputFolder().str()) /
                              std::filesystem::path(settings.lumrecFileName().str()).parent_path());
    }
    bool const wholeBundle = !bundle.empty();
    if (wholeBundle) {
        settings.setOutputFolder(bundle.parent_path().string());
        settings.setLumrecFileName(bundle.filename().string());
        settings.setBundleToLumrec(true);
        if (!present(values, "recoveryDirectoryPath"))
            settings.setRecoveryDirectoryPath(bundle.string());
    }
    if (commandLineMode != 0) {
        // By hand the bundle is named by -f itself or by -n: a plain folder would receive loose movies.
        if (!present(values, "file"))
            return refuse("-f is missing: give the path of the recording, such as -f NAME.vlrec");
        if (!wholeBundle)
            return refuse("-f " + values["file"].as<std::string>() +
                          " names no recording bundle: give a path ending in .vlrec, or the folder with -n "
                          "NAME.vlrec");
        if (!present(values, "screen") && !present(values, "audioDeviceName") &&
            !present(values, "systemAudio") && !present(values, "videoDeviceName"))
            return refuse("nothing to record was given: give --screen, -a MICROPHONE, --systemAudio or -v "
                          "CAMERA");
    }

    if (present(values, "audioDeviceName")) {
        RecorderLib::AudioSettings microphone("no device", 0, 0.0, kMicrophoneSampleRate, kMicrophoneBitDepth,
                                              kMicrophoneChannels, 0, std::vector<std::uint8_t>(3, 0));
        microphone.setName(values["audioDeviceName"].as<std::string>());
        settings.addAudioSettings(microphone);
        // The refinements go to the first entry, the one just added.
        RecorderLib::AudioSettings& first = *settings.audioSettingsList().front();
        assignIfPresent<int>(values, "audioSampleRate", [&](int rate) { first.setSampleRate(rate); });
        assignIfPresent<int>(values, "audioBitDepth", [&](int depth) { first.setBitDepth(depth); });
        assignIfPresent<int>(values, "audioNumberOfChannels",
                             [&](int count) { first.setChannelCount(count); });
    }
    if (present(values, "systemAudio")) {
        RecorderLib::AudioSettings systemAudio;
        systemAudio.setName("systemAudio");
        settings.addAudioSettings(systemAudio);
    }
    if (present(values, "videoDeviceName")) {
        RecorderLib::CameraSettings camera(values["videoDeviceName"].as<std::string>(), 0, 0);
        camera.setWidth(-1);
        assignIfPresent<int>(values, "cameraWidth", [&](int width) { camera.setWidth(width); });
        settings.addCameraSettings(camera);
    }

    if (present(values, "qtComponent")) {
        for (std::string const& path : values["qtComponent"].as<std::vector<std::string>>()) {
            VtScreenCodec::ComponentResult const result = registerComponent(path);
            // A file that is there but no codec plug-in was meant as one: recording without it would
            // pass for what was asked. One that is not there is passed over, as the editor's calls
            // name the plug-ins an installation may lack.
            if (result == VtScreenCodec::resNotFound)
                return refuse("-q " + path +
                              " is no codec plug-in (a .component file the recorder can load)");
            if (result != VtScreenCodec::noErr)
                out << "failed to register QuickTime component at " << path << "\n";
        }
    }

    if (present(values, "screen")) {
        // A whole bundle is recorded as the editor records: the KRY2 movie keeps the pointer's pictures
        // beside it, which the editor's cursor effects draw.
        std::uint32_t const codec =
            present(values, "KRY2") || wholeBundle ? fourCharCode("kry2") : fourCharCode("krdr");
        auto const maxBytes = static_cast<std::uint64_t>(kScreenMaxBytesBetweenKeyFrames);
        settings.setScreenSettings(RecorderLib::ScreenSettings(
            0, 0, 0, 0, kScreenFps, codec, -1, kScreenKeyFrameRate, static_cast<std::uint32_t>(maxBytes),
            static_cast<std::int32_t>(maxBytes >> 32), 0, false, false, false, false, false, true));
        RecorderLib::ScreenSettings& screen = *settings.screenSettings();
        screen.setWindow(present(values, "window"));
        assignIfPresent<int>(values, "x", [&](int x) { screen.setX(x); });
        assignIfPresent<int>(values, "y", [&](int y) { screen.setY(y); });
        assignIfPresent<int>(values, "width", [&](int width) { screen.setWidth(width); });
        assignIfPresent<int>(values, "height", [&](int height) { screen.setHeight(height); });
        assignIfPresent<int>(values, "fps", [&](int fps) { screen.setFps(fps); });
        assignIfPresent<int>(values, "keyFrameRate", [&](int rate) { screen.setKeyFrameRate(rate); });
        assignIfPresent<std::int64_t>(values, "maxBytesBetweenKeyFrames",
                                      [&](std::int64_t bytes) { screen.setMaxBytesBetweenKeyFrames(bytes); });
    }

    if (present(values, "recoveryDirectoryPath"))
        settings.setRecoveryDirectoryPath(values["recoveryDirectoryPath"].as<std::string>());
    if (present(values, "debugAttachSleepSeconds"))
        settings.setDebugAttachSleepSeconds(values["debugAttachSleepSeconds"].as<unsigned>());
    return Outcome::record;
}

} // namespace VtRecorder
