#include "process/CommandLine.h"
#include "process/ComponentRegistration.h"
#include "settings/RecorderSettings.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace VtRecorder;
using RecorderLib::RecorderSettings;

namespace {

constexpr std::uint32_t kKrdr = 0x6b726472;
constexpr std::uint32_t kKry2 = 0x6b727932;

struct Parsed {
    RecorderSettings settings;
    int mode = 0;
    bool goOn = false;
    std::string out;
};

Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "VtRecorder");
    std::vector<char const*> argv;
    for (std::string const& argument : arguments)
        argv.push_back(argument.c_str());
    Parsed parsed;
    std::ostringstream out;
    parsed.goOn =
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
    ASSERT_TRUE(parsed.goOn);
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
    Parsed const parsed = parse(
        {"-x5", "-y6", "-w7", "-h8", "-F9", "-K10", "-M11", "-s48000", "-d16", "-u1", "-W320", "--KRY2"});
    ASSERT_TRUE(parsed.goOn);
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
        {{"-fC:\\Users\\me\\Rec", "-nRec\\2.vlrec", "--recoveryDirectoryPath=/tmp/x"},
         "C:/Users/me/Rec/",
         "Rec/2.vlrec/",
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
    EXPECT_FALSE(parsed.goOn);
    EXPECT_EQ(parsed.out.rfind("Allowed options:\n", 0), 0u) << parsed.out;
    for (char const* line : {"--help", "-f [ --file ] arg", "--KRY2", "-M [ --maxBytesBetweenKeyFrames ] arg",
                             "-q [ --qtComponent ] arg", "-c [ --commandline ] arg (=0)", "--systemAudio",
                             "--recoveryDirectoryPath arg", "--debugAttachSleepSeconds arg",
                             "enables recording on command line"})
        EXPECT_NE(parsed.out.find(line), std::string::npos) << line;
    // After the listing and its blank line: what the program does and how a recording ends.
    std::size_t const about = parsed.out.find("\n\nVtRecorder records the screen");
    ASSERT_NE(about, std::string::npos) << parsed.out;
    for (char const* stop : {"Super+Up", "Ctrl+C (SIGINT)", "SIGTERM"})
        EXPECT_NE(parsed.out.find(stop, about), std::string::npos) << stop;
    EXPECT_EQ(parsed.settings.outputFolder().str(), "");
    EXPECT_EQ(parsed.settings.screenSettings(), nullptr);
}

TEST(ProcessCommandLine, ARefusedCommandLinePrintsTheReasonAndAppliesNothing) {
    struct Row {
        std::vector<std::string> arguments;
        std::string printed;
        // A value that is no number fails after the options before it were stored; a command line
        // that cannot be read stores nothing.
        bool screenStored;
    };
    Row const rows[] = {
        {{"-f/rec", "--screen", "--bogus"}, "exception.what() = unrecognised option '--bogus'\n", false},
        {{"--screen", "-F", "fast"},
         "exception.what() = the argument ('fast') for option '--fps' is invalid\n",
         true},
        {{"--screen", "-f"},
         "exception.what() = the required argument for option '--file' is missing\n",
         false},
    };
    for (Row const& row : rows) {
        Parsed const parsed = parse(row.arguments);
        EXPECT_TRUE(parsed.goOn);
        EXPECT_EQ(parsed.out, row.printed);
        EXPECT_EQ(parsed.settings.outputFolder().str(), "");
        ASSERT_EQ(parsed.settings.screenSettings() != nullptr, row.screenStored) << row.printed;
        if (row.screenStored)
            EXPECT_EQ(parsed.settings.screenSettings()->fps(), 30);
        EXPECT_EQ(parsed.mode, 0);
    }
}

TEST(ProcessCommandLine, CommandlineOptionChoosesTheMode) {
    EXPECT_EQ(parse({}).mode, 0);
    EXPECT_EQ(parse({"-c", "1"}).mode, 1);
    EXPECT_EQ(parse({"--commandline=0"}).mode, 0);
}
