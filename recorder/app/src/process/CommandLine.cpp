#include "process/CommandLine.h"

#include "process/ComponentRegistration.h"
#include "settings/RecorderSettings.h"

#include <boost/program_options/parsers.hpp>
#include <boost/program_options/value_semantic.hpp>
#include <boost/program_options/variables_map.hpp>
#include <exception>
#include <string>
#include <vector>

namespace VtRecorder {

namespace po = boost::program_options;

namespace {

constexpr std::uint32_t fourCharCode(char const (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

// What the parser gives an entry before the options that refine it are applied.
constexpr std::int32_t kMicrophoneSampleRate = 44000;
constexpr std::int32_t kMicrophoneBitDepth = 32;
constexpr std::int32_t kMicrophoneChannels = 2;
constexpr std::int32_t kScreenFps = 30;
constexpr std::int32_t kScreenKeyFrameRate = 90;
constexpr std::int64_t kScreenMaxBytesBetweenKeyFrames = 1048576;

// Printed by "help" after the option list: what the program is for and how a recording from the
// command line ends.
constexpr char const* kAbout =
    "VtRecorder records the screen, microphone, system audio and camera into a recording bundle.\n"
    "The editor starts it and sends its commands through its command channel (commandline 0).\n"
    "With -c 1 it records at once and runs until it is stopped: Super+Up, Ctrl+C (SIGINT) or\n"
    "SIGTERM ends the recording, finishes the movie and writes the bundle (exit status 0).\n"
    "Super+Left and Super+Right print \"pause\" and \"unpause\".\n";

// A value the parser refused is stored empty: it counts as absent.
bool present(po::variables_map const& values, char const* name) {
    auto const found = values.find(name);
    return found != values.end() && !found->second.empty();
}

template <typename T> void assignIfPresent(po::variables_map const& values, char const* name, auto setter) {
    if (present(values, name))
        setter(values[name].as<T>());
}

} // namespace

po::options_description CommandLine::options() {
    po::options_description description("Allowed options");
    // clang-format off
    description.add_options()
        ("help", "produce help message")
        ("file,f", po::value<std::string>(), "output file for screen capture")
        ("screen", "pass this to record the screen")
        ("KRY2", "use new codec")
        ("x,x", po::value<int>(), "capture x")
        ("y,y", po::value<int>(), "capture y")
        ("width,w", po::value<int>(), "capture width")
        ("height,h", po::value<int>(), "capture height")
        ("fps,F", po::value<int>(), "capture fps")
        ("keyFrameRate,K", po::value<int>(), "value for the key frame rate")
        ("maxBytesBetweenKeyFrames,M", po::value<std::int64_t>(),
         "maximum number of bytes that can exist between key frames")
        ("audioDeviceName,a", po::value<std::string>(), "Audio device name ID to be recorded")
        ("audioSampleRate,s", po::value<int>(), "Audio device sample rate to be recorded")
        ("audioBitDepth,d", po::value<int>(), "Audio device bit depth to be recorded")
        ("audioNumberOfChannels,u", po::value<int>(), "Audio device number of channels to be recorded")
        ("videoDeviceName,v", po::value<std::string>(), "Video device name ID to be recorded")
        ("qtComponent,q", po::value<std::vector<std::string>>(), "Register QuickTime Component")
        ("commandline,c", po::value<int>()->default_value(0), "enables recording on command line")
        ("bundleToLumrec,b", "record to Lumrec")
        ("lumrecFileName,n", po::value<std::string>(), "Name for the lumrec file that is to be created")
        ("systemAudio", "record the system audio as well")
        ("recoveryDirectoryPath", po::value<std::string>(), "directory where crash recovery files are written")
        ("cameraWidth,W", po::value<int>(), "camera width")
        ("debugAttachSleepSeconds", po::value<unsigned>(),
         "the number of seconds to sleep to allow debugger to attach");
    // clang-format on
    return description;
}

bool CommandLine::parse(int argc, char const* const* argv, RecorderLib::RecorderSettings& settings,
                        int& commandLineMode, std::ostream& out) {
    po::options_description const description = options();
    po::variables_map values;
    try {
        po::store(po::parse_command_line(argc, argv, description), values);
        po::notify(values);
    } catch (std::exception const& error) {
        out << "exception.what() = " << error.what() << "\n";
    }

    if (present(values, "help")) {
        out << description << "\n" << kAbout;
        return false;
    }
    if (present(values, "commandline"))
        commandLineMode = values["commandline"].as<int>();

    if (present(values, "file"))
        settings.setOutputFolder(values["file"].as<std::string>());
    if (present(values, "lumrecFileName"))
        settings.setLumrecFileName(values["lumrecFileName"].as<std::string>());
    settings.setBundleToLumrec(present(values, "bundleToLumrec"));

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
            if (registerComponent(path) != VtScreenCodec::noErr)
                out << "failed to register QuickTime component at " << path << "\n";
        }
    }

    if (present(values, "screen")) {
        std::uint32_t const codec = present(values, "KRY2") ? fourCharCode("kry2") : fourCharCode("krdr");
        auto const maxBytes = static_cast<std::uint64_t>(kScreenMaxBytesBetweenKeyFrames);
        settings.setScreenSettings(RecorderLib::ScreenSettings(
            0, 0, 0, 0, kScreenFps, codec, -1, kScreenKeyFrameRate, static_cast<std::uint32_t>(maxBytes),
            static_cast<std::int32_t>(maxBytes >> 32), 0, false, false, false, false, false, true));
        RecorderLib::ScreenSettings& screen = *settings.screenSettings();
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
    return true;
}

} // namespace VtRecorder
