#include "process/CommandLine.h"
#include "process/ComponentRegistration.h"
#include "settings/RecorderSettings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VtRecorder;
using RecorderLib::RecorderSettings;

namespace {

constexpr std::uint32_t kKrdr = 0x6b726472;
constexpr std::uint32_t kKry2 = 0x6b727932;

struct Parsed {
    RecorderSettings settings;
    int mode = 0;
    CommandLine::Outcome outcome = CommandLine::Outcome::refused;
    std::string out;
};

Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "VtRecorder");
    std::vector<char const*> argv;
    for (std::string const& argument : arguments)
        argv.push_back(argument.c_str());
    Parsed parsed;
    std::ostringstream out;
    parsed.outcome =
        CommandLine::parse(static_cast<int>(argv.size()), argv.data(), parsed.settings, parsed.mode, out);
    parsed.out = out.str();
    return parsed;
}

} // namespace

TEST(ProcessCommandLine, TheEditorsArgumentListFillsEverySetting) {
    // In the order the editor builds it: region and audio, folder, bundle, components and limits, recovery.
    Parsed const parsed = parse({"--screen",
                                 "-x",
                                 "10",
                                 "-y20",
                                 "-w",
                                 "640",
                                 "-h",
                                 "480",
                                 "--systemAudio",
                                 "-f/home/user/Videos/Veltrano",
                                 "-b",
                                 "-nRec 1.vlrec",
                                 "-q" VT_KELOCODEC_PATH,
                                 "-q/missing/KRDR.component",
                                 "-F15",
                                 "--KRY2",
                                 "-K120",
                                 "-M2097152",
                                 "--recoveryDirectoryPath=/home/user/Videos/Veltrano/Rec 1.vlrec",
                                 "--debugAttachSleepSeconds=3"});
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::record);
    EXPECT_EQ(parsed.mode, 0);
    EXPECT_EQ(parsed.out, "failed to register QuickTime component at /missing/KRDR.component\n");
    EXPECT_NE(componentRegistry().lookupDecoder(kKry2), nullptr);

    RecorderSettings const& settings = parsed.settings;
    EXPECT_EQ(settings.outputFolder().str(), "/home/user/Videos/Veltrano/");
    EXPECT_EQ(settings.lumrecFileName().str(), "Rec 1.vlrec/");
    EXPECT_EQ(settings.recoveryDirectoryPath().str(), "/home/user/Videos/Veltrano/Rec 1.vlrec/");
    EXPECT_TRUE(settings.bundleToLumrec());
    EXPECT_EQ(settings.debugAttachSleepSeconds(), 3u);
    ASSERT_NE(settings.screenSettings(), nullptr);
    RecorderLib::ScreenSettings const& screen = *settings.screenSettings();
    EXPECT_EQ(screen, RecorderLib::ScreenSettings(10, 20, 640, 480, 15, kKry2, -1, 120, 2097152, 0, 0, false,
                                                  false, false, false, false, true));
    ASSERT_EQ(settings.audioSettingsCount(), 1u);
    EXPECT_EQ(settings.audioSettingsList()[0]->name().str(), "systemAudio");
    EXPECT_EQ(settings.cameraSettingsCount(), 0u);
}

TEST(ProcessCommandLine, OptionsWithoutTheOneTheyRefineAreIgnored) {
    Parsed const parsed = parse({"-x5", "-y6", "-w7", "-h8", "-F9", "-K10", "-M11", "-s48000", "-d16", "-u1",
                                 "-W320", "--KRY2", "--window"});
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::record);
    EXPECT_EQ(parsed.out, "");
    EXPECT_EQ(parsed.settings.screenSettings(), nullptr);
    EXPECT_EQ(parsed.settings.audioSettingsCount(), 0u);
    EXPECT_EQ(parsed.settings.cameraSettingsCount(), 0u);
}

TEST(ProcessCommandLine, ScreenAloneGivesKrdrAndTheDefaultLimits) {
    Parsed const parsed = parse({"--screen"});
    ASSERT_NE(parsed.settings.screenSettings(), nullptr);
    EXPECT_EQ(*parsed.settings.screenSettings(),
              RecorderLib::ScreenSettings(0, 0, 0, 0, 30, kKrdr, -1, 90, 1048576, 0, 0, false, false, false,
                                          false, false, true));
    EXPECT_EQ(parsed.settings.screenSettings()->maxBytesBetweenKeyFrames(), 1048576);
    // The area, not a window the desktop's chooser gives, unless asked.
    EXPECT_FALSE(parsed.settings.screenSettings()->window());
    RecorderLib::ScreenSettings const window = *parse({"--screen", "--window"}).settings.screenSettings();
    EXPECT_TRUE(window.window());
    EXPECT_NE(window, *parsed.settings.screenSettings());
    // A whole bundle by hand is recorded in the editor's codec, with the pointer's pictures beside it.
    EXPECT_EQ(parse({"--screen", "-f", "/home/me/Take.vlrec"}).settings.screenSettings()->codecType(), kKry2);
    EXPECT_EQ(parse({"--screen", "-f", "/home/me", "-nTake.vlrec"}).settings.screenSettings()->codecType(),
              kKrdr);
    EXPECT_EQ(parse({"--screen", "-c1", "-f/home/me", "-nTake"}).settings.screenSettings()->codecType(),
              kKry2);
    // A limit above 4 GiB keeps its high half.
    EXPECT_EQ(parse({"--screen", "-M", "5000000000"}).settings.screenSettings()->maxBytesBetweenKeyFrames(),
              5000000000LL);
}

TEST(ProcessCommandLine, MicrophoneEntryTakesItsDefaultsOrItsRefinementsAndPrecedesSystemAudio) {
    Parsed const alone = parse({"-a", "USB Mic"});
    ASSERT_EQ(alone.settings.audioSettingsCount(), 1u);
    EXPECT_EQ(*alone.settings.audioSettingsList()[0],
              RecorderLib::AudioSettings("USB Mic", 0, 0.0, 44000, 32, 2, 0, {0, 0, 0}));

    Parsed const refined = parse({"--systemAudio", "-aUSB Mic", "-s48000", "-d16", "-u1"});
    ASSERT_EQ(refined.settings.audioSettingsCount(), 2u);
    EXPECT_EQ(*refined.settings.audioSettingsList()[0],
              RecorderLib::AudioSettings("USB Mic", 0, 0.0, 48000, 16, 1, 0, {0, 0, 0}));
    EXPECT_EQ(refined.settings.audioSettingsList()[1]->name().str(), "systemAudio");
}

TEST(ProcessCommandLine, CameraWidthIsMinusOneUnlessGiven) {
    Parsed const plain = parse({"-v", "Integrated Camera"});
    ASSERT_EQ(plain.settings.cameraSettingsCount(), 1u);
    EXPECT_EQ(plain.settings.cameraSettingsList()[0]->name().str(), "Integrated Camera");
    EXPECT_EQ(plain.settings.cameraSettingsList()[0]->width(), -1);
    EXPECT_EQ(parse({"-vcam", "-W", "1280"}).settings.cameraSettingsList()[0]->width(), 1280);
}

TEST(ProcessCommandLine, FoldersAreStoredInFolderForm) {
    struct Row {
        std::vector<std::string> arguments;
        std::string outputFolder, bundleName, recovery;
    };
    Row const rows[] = {
        {{"-fC:\\Users\\me\\Rec", "-nRec 2.vlrec\\", "--recoveryDirectoryPath=/tmp/x"},
         "C:/Users/me/Rec/",
         "Rec 2.vlrec/",
         "/tmp/x/"},
        {{"--file=/already/", "--lumrecFileName=B.vlrec/"}, "/already/", "B.vlrec/", ""},
        {{"--file=", "-n", ""}, "", "", ""},
    };
    for (Row const& row : rows) {
        Parsed const parsed = parse(row.arguments);
        EXPECT_EQ(parsed.settings.outputFolder().str(), row.outputFolder) << row.arguments[0];
        EXPECT_EQ(parsed.settings.lumrecFileName().str(), row.bundleName) << row.arguments[0];
        EXPECT_EQ(parsed.settings.recoveryDirectoryPath().str(), row.recovery) << row.arguments[0];
    }
}

TEST(ProcessCommandLine, HelpPrintsTheListingAndEndsWithoutApplyingAnything) {
    Parsed const parsed = parse({"-f/rec", "--screen", "--help"});
    EXPECT_EQ(parsed.outcome, CommandLine::Outcome::end);
    // The usage lines first, then what the program does, then the listing.
    EXPECT_EQ(
        parsed.out.rfind("Usage: VtRecorder --screen [-x X] [-y Y] [-w W] [-h H] [OPTION]... -f NAME.vlrec\n"
                         "  or:  VtRecorder ",
                         0),
        0u)
        << parsed.out;
    std::size_t const about = parsed.out.find("\n\nVtRecorder records the screen");
    std::size_t const listing = parsed.out.find("\n\nAllowed options:\n");
    ASSERT_NE(about, std::string::npos) << parsed.out;
    ASSERT_NE(listing, std::string::npos) << parsed.out;
    EXPECT_LT(about, listing);
    for (char const* line : {"--help", "-f [ --file ] PATH", "-M [ --maxBytesBetweenKeyFrames ] BYTES",
                             "-q [ --qtComponent ] FILE", "-c [ --commandline ] MODE ", "-b [ --project ] ",
                             "-n [ --name ] NAME ", "--systemAudio", "--recoveryDirectoryPath FOLDER",
                             "--debugAttachSleepSeconds SECONDS"})
        EXPECT_NE(parsed.out.find(line, listing), std::string::npos) << line;
    // No line is wider than a terminal, and the longest option has its description on the next line
    // rather than one space after it, where manual pages made from the text would run them together.
    std::istringstream text(parsed.out);
    for (std::string line; std::getline(text, line);)
        EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(parsed.out.find("  -M [ --maxBytesBetweenKeyFrames ] BYTES\n"), std::string::npos)
        << parsed.out;
    // Which of the area's options a recording needs, and how a recording from the command line ends.
    for (char const* text :
         {"None of -x, -y, -w and -h is required: without them --screen records the whole\nscreen",
          "The area must lie inside one screen.", "Folders of the -f path that are missing are made.",
          "Super+Up", "Ctrl+C (SIGINT)", "SIGTERM", "Exit status: 0"})
        EXPECT_NE(parsed.out.find(text, about), std::string::npos) << text;
    // Where the names -a and -v take are found: the commands of the desktop that list them.
    std::size_t const names = parsed.out.find("\n\nMicrophones: -a pulse");
    ASSERT_NE(names, std::string::npos) << parsed.out;
    EXPECT_LT(names, listing);
    for (char const* text :
         {"pactl list short sources", "pactl set-default-source", "arecord -l", "\n\nCameras: -v takes",
          "/dev/video0", "ls /dev/video*", "v4l2-ctl --list-devices"})
        EXPECT_NE(parsed.out.find(text, names), std::string::npos) << text;
    // In a user's words: no codec internals, nor the other platform's names, nor the editor's own names
    // of its options (which it still may use), nor a default that the text below it contradicts.
    for (char const* internal :
         {"use new codec", "QuickTime", "record to Lumrec", "lumrec", "Lumrec", "KRY2", "KRDR",
          "ID to be recorded", "(=0)", "crash", "hand-off", "combined settings"})
        EXPECT_EQ(parsed.out.find(internal), std::string::npos) << internal;
    EXPECT_EQ(parsed.settings.outputFolder().str(), "");
    EXPECT_EQ(parsed.settings.screenSettings(), nullptr);
}

// The help offers the keys only where they work: on an X11 desktop Super+Up and Super+Left/Right, on a
// Wayland desktop none (no program takes keys there), and without a desktop, as the manual page is
// made, each key with the desktop it works on.
TEST(ProcessCommandLine, TheHelpOffersTheKeysOfTheDesktopItRunsOn) {
    std::vector<std::pair<char const*, std::optional<std::string>>> saved;
    for (char const* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        char const* const value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    struct Row {
        char const* variable;
        char const* value;
        std::vector<char const*> offered;
        std::vector<char const*> notOffered;
    };
    Row const rows[] = {
        {"DISPLAY",
         ":5",
         {"SIGTERM or Super+Up ends the recording", "Super+Left and Super+Right"},
         {"On an X11 desktop", "lets no program take keys"}},
        {"WAYLAND_DISPLAY", "wayland-0", {"Ctrl+C (SIGINT) or SIGTERM ends"}, {"Super"}},
        {"XDG_SESSION_TYPE", "wayland", {"Ctrl+C (SIGINT) or SIGTERM ends"}, {"Super"}},
        {nullptr,
         nullptr,
         {"On an X11 desktop Super+Up ends it too", "a Wayland desktop lets no program take keys",
          "(or Super+Up on an X11 desktop)"},
         {"SIGTERM or Super+Up ends"}},
    };
    for (Row const& row : rows) {
        if (row.variable != nullptr)
            ::setenv(row.variable, row.value, 1);
        // The help's lines are wrapped and indented: its words are compared with every run of white
        // space as one space.
        std::string help;
        for (char const c : parse({"--help"}).out)
            if (!std::isspace(static_cast<unsigned char>(c)))
                help += c;
            else if (!help.empty() && help.back() != ' ')
                help += ' ';
        for (char const* text : row.offered)
            EXPECT_NE(help.find(text), std::string::npos)
                << (row.variable ? row.variable : "no desktop") << ": " << text << "\n"
                << help;
        for (char const* text : row.notOffered)
            EXPECT_EQ(help.find(text), std::string::npos)
                << (row.variable ? row.variable : "no desktop") << ": " << text << "\n"
                << help;
        if (row.variable != nullptr)
            ::unsetenv(row.variable);
    }
    for (auto const& [name, value] : saved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

TEST(ProcessCommandLine, ARefusedCommandLinePrintsTheReasonAndRecordsNothing) {
    struct Row {
        std::vector<std::string> arguments;
        std::string why;
    };
    // A file that is there and is no codec plug-in.
    std::filesystem::path const notAPlugIn =
        std::filesystem::temp_directory_path() / ("vt-" + std::to_string(::getpid()) + "-notes.component");
    std::ofstream(notAPlugIn) << "not a codec";
    Row const rows[] = {
        {{"-f/rec", "--screen", "--bogus"}, "unrecognised option '--bogus'"},
        {{"--screen", "-F", "fast"}, "the argument ('fast') for option '--fps' is invalid"},
        {{"--screen", "-f"}, "the required argument for option '--file' is missing"},
        {{"--screen", "-w", "-5"}, "the width (-w) cannot be -5: it must be 0 or more"},
        {{"--screen", "-h-1"}, "the height (-h) cannot be -1: it must be 0 or more"},
        {{"--screen", "-F0"}, "the pictures per second (-F) cannot be 0: it must be above 0"},
        // A screen movie counts time in 1/30000 s and each picture lasts at least one of those: beyond
        // 30000 pictures per second a picture would last none, and the movie would refuse it.
        {{"--screen", "-F", "30001", "-f", "/home/me/Take.vlrec"},
         "the pictures per second (-F) cannot be 30001: a screen movie holds at most 30000 pictures per "
         "second"},
        {{"--screen", "-F100000"},
         "the pictures per second (-F) cannot be 100000: a screen movie holds at most 30000 pictures per "
         "second"},
        {{"--screen", "-F", "2147483647", "-f/home/me/Videos", "-nTake.vlrec"},
         "the pictures per second (-F) cannot be 2147483647: a screen movie holds at most 30000 pictures "
         "per second"},
        {{"--screen", "-M", "-1"}, "the bytes between key frames (-M) cannot be -1: it must be above 0"},
        {{"-a", "mic", "-u", "0"}, "the number of channels (-u) cannot be 0: it must be above 0"},
        {{"--screen", "-c", "1", "-f", "/home/me/Videos"},
         "-f /home/me/Videos names no recording bundle: give a path ending in .vlrec, or the folder with -n "
         "NAME.vlrec"},
        // A movie holds no larger picture: the size would wrap at 65536.
        {{"--screen", "-w", "65536", "-f", "/home/me/Take.vlrec"},
         "the width (-w) cannot be 65536: a movie is at most 65535 pixels wide and high"},
        {{"--screen", "-w99999"},
         "the width (-w) cannot be 99999: a movie is at most 65535 pixels wide and high"},
        {{"--screen", "-h", "70000"},
         "the height (-h) cannot be 70000: a movie is at most 65535 pixels wide and high"},
        // A word of its own is a value that lost its option, by hand and in the editor's call alike.
        {{"--screen", "-f", "/home/me/x.vlrec", "extra"},
         "\"extra\" is no option: each value follows its option (such as -f NAME.vlrec), and a value with "
         "spaces is given in quotes"},
        {{"--screen", "-a", "USB", "Mic", "-f/home/me/Videos", "-nTake.vlrec"},
         "\"Mic\" is no option: each value follows its option (such as -f NAME.vlrec), and a value with "
         "spaces is given in quotes"},
        {{"--screen", "-f", ""}, "-f is given no path: give the recording's path, such as -f NAME.vlrec"},
        {{"--screen", "-f/home/me", "-n", ""},
         "-n is given no name: give the bundle's name, such as -n NAME"},
        {{"--screen", "-c", "1"}, "-f is missing: give the path of the recording, such as -f NAME.vlrec"},
        {{"--screen", "-c", "2", "-f", "/home/me/Take.vlrec"},
         "-c cannot be 2: it is 1 (record at once) or 0 (wait for the editor's commands)"},
        {{"--screen", "-c-1", "-f", "/home/me/Take.vlrec"},
         "-c cannot be -1: it is 1 (record at once) or 0 (wait for the editor's commands)"},
        {{"--screen", "-f", "/home/me/Take.vlrec", "-q", notAPlugIn.string()},
         "-q " + notAPlugIn.string() + " is no codec plug-in (a .component file the recorder can load)"},
        {{"-f", "/home/me/x.vlrec"},
         "nothing to record was given: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA"},
        {{"-c1", "-f/home/me", "-nx"},
         "nothing to record was given: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA"},
        // A bundle's path names the bundle whole: -n cannot name another inside it, by hand or not.
        {{"-f/home/me/Talk.vlrec", "-nOther.vlrec"},
         "-f /home/me/Talk.vlrec names a recording bundle and -n Other.vlrec names another: give the "
         "bundle's path alone (-f NAME.vlrec), or its folder with -n NAME"},
        // -n names the bundle in the -f folder: a separator or a folder's name would lead elsewhere, in
        // the editor's long name of -n too.
        {{"--screen", "-c", "1", "-f/home/me", "-n", "../up"},
         "-n ../up is a path, not a name: give the bundle's name alone (such as -n NAME), and the folder "
         "that "
         "holds it with -f"},
        {{"-f/home/me", "--lumrecFileName=a/b.vlrec"},
         "-n a/b.vlrec is a path, not a name: give the bundle's name alone (such as -n NAME), and the folder "
         "that holds it with -f"},
        {{"-f/home/me", "-nRec\\2.vlrec"},
         "-n Rec\\2.vlrec is a path, not a name: give the bundle's name alone (such as -n NAME), and the "
         "folder that holds it with -f"},
        {{"-f/home/me", "-n", "."},
         "-n . is a path, not a name: give the bundle's name alone (such as -n NAME), and the folder that "
         "holds it with -f"},
    };
    for (Row const& row : rows) {
        Parsed const parsed = parse(row.arguments);
        EXPECT_EQ(parsed.outcome, CommandLine::Outcome::refused) << row.why;
        EXPECT_EQ(parsed.out, "VtRecorder: " + row.why + ". Nothing was recorded; see VtRecorder --help.\n");
    }
    std::filesystem::remove(notAPlugIn);
    // Values that only refine an option not given are not looked at, and 0 is the area's default size.
    EXPECT_EQ(parse({"-w", "-5", "-u0"}).outcome, CommandLine::Outcome::record);
    EXPECT_EQ(parse({"--screen", "-w0", "-h0"}).outcome, CommandLine::Outcome::record);
    EXPECT_EQ(parse({"--screen", "-w65535", "-h65535"}).outcome, CommandLine::Outcome::record);
    EXPECT_EQ(parse({"--screen", "-F30000"}).outcome, CommandLine::Outcome::record);
    // The editor's call names the bundle with -n.
    EXPECT_EQ(parse({"--screen", "-c", "1", "-f", "/home/me/Videos", "-nTake.vlrec"}).outcome,
              CommandLine::Outcome::record);
}

TEST(ProcessCommandLine, CommandlineOptionChoosesTheMode) {
    EXPECT_EQ(parse({}).mode, 0);
    EXPECT_EQ(parse({"-c", "1"}).mode, 1);
    EXPECT_EQ(parse({"--commandline=0"}).mode, 0);
}

// A -f path ending in .vlrec without -n is the bundle itself, written whole as the editor's are: its
// project at the end and its side data in it. The editor names folder and bundle apart, so the form
// is a call by hand and records at once unless -c says otherwise. Any other -f keeps its plain meaning
// (one with -n is refused above).
TEST(ProcessCommandLine, AFilePathEndingInVlrecIsAWholeBundleRecordedAtOnce) {
    std::string const here = std::filesystem::current_path().string();
    struct Row {
        std::vector<std::string> arguments;
        std::string outputFolder, bundleName, recovery;
        bool project;
        int mode;
    };
    Row const rows[] = {
        {{"--screen", "-f", "/home/me/Videos/Talk.vlrec"},
         "/home/me/Videos/",
         "Talk.vlrec/",
         "/home/me/Videos/Talk.vlrec/",
         true,
         1},
        {{"-f/home/me/Talk.vlrec/", "--systemAudio"},
         "/home/me/",
         "Talk.vlrec/",
         "/home/me/Talk.vlrec/",
         true,
         1},
        {{"-fTalk.vlrec", "-amic"}, here + "/", "Talk.vlrec/", here + "/Talk.vlrec/", true, 1},
        {{"-f", "/home/me/./x/../Talk.vlrec", "--recoveryDirectoryPath=/tmp/r", "-c", "0"},
         "/home/me/",
         "Talk.vlrec/",
         "/tmp/r/",
         true,
         0},
        // -n names NAME.vlrec; by hand the folder and the name are the whole bundle, as one -f path is.
        {{"-f/home/me/Videos", "-nTalk"}, "/home/me/Videos/", "Talk.vlrec/", "", false, 0},
        {{"-f/home/me/Videos", "--lumrecFileName=Talk", "--bundleToLumrec"},
         "/home/me/Videos/",
         "Talk.vlrec/",
         "",
         true,
         0},
        {{"--screen", "-c", "1", "-f", "/home/me/Videos", "-n", "Talk"},
         "/home/me/Videos/",
         "Talk.vlrec/",
         "/home/me/Videos/Talk.vlrec/",
         true,
         1},
        {{"--screen", "-c1", "-fVideos/", "--name=Talk.vlrec/"},
         here + "/Videos/",
         "Talk.vlrec/",
         here + "/Videos/Talk.vlrec/",
         true,
         1},
        {{"-f/home/me/Videos"}, "/home/me/Videos/", "", "", false, 0},
        {{"-f/home/me/.vlrec"}, "/home/me/.vlrec/", "", "", false, 0},
    };
    for (Row const& row : rows) {
        Parsed const parsed = parse(row.arguments);
        SCOPED_TRACE(row.arguments[0] + (row.arguments.size() > 1 ? " " + row.arguments[1] : ""));
        EXPECT_EQ(parsed.out, "");
        EXPECT_EQ(parsed.settings.outputFolder().str(), row.outputFolder);
        EXPECT_EQ(parsed.settings.lumrecFileName().str(), row.bundleName);
        EXPECT_EQ(parsed.settings.recoveryDirectoryPath().str(), row.recovery);
        EXPECT_EQ(parsed.settings.bundleToLumrec(), row.project);
        EXPECT_EQ(parsed.mode, row.mode);
    }
}
