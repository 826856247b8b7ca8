// The loop-back device and the system's outputs on a private PulseAudio server: the default output,
// a second sink whose description names Soundflower, switching between them, volume and mute; the
// argument check against them.
#include "editor/qt/recorder/RecorderArgValidator.h"
#include "editor/qt/recorder/Soundflower.h"
#include "editor/qt/recorder/SystemAudioDeviceUtil.h"
#include "editor/qt/recorder/platform/PulseAudioDevices.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/PulseServer.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VtEditor;
using VtEditorCocoaTest::AlertAnswerer;
using VtEditorCocoaTest::qtApplication;

namespace {

using Device = SystemAudioDeviceUtil::Device;

Device deviceNamed(QString const& sinkName) {
    // 0 stands for no device. Real devices are the sink's index plus one, so the sink with index 0
    // is not mistaken for a missing one.
    Device found = 0;
    SystemAudioDeviceUtil::iterateOverOutputDevices([&](Device device) {
        // Answering false lets the iteration go on to the next output. The match is by the sink's
        // name, not by the description that Soundflower is recognised by.
        if (SystemAudioDeviceUtil::sinkName(device) != sinkName)
            return false;
        found = device;
        return true;
    });
    return found;
}

// A second output whose description names the loop-back device, removed at the end; the null sink
// is the default output again afterwards.
class SystemAudio : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_PULSE();
        qtApplication();
        m_loopBack = std::make_unique<VtEditorCocoaTest::LoopBackOutput>();
        ASSERT_TRUE(m_loopBack->loaded());
        // The default is set after the second output is loaded, so each test starts from the null
        // sink whatever loading it, or an earlier test's switch, did to the default. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(KryCaptureTest::PulseServer::shared().pactl({"set-default-sink", "nullsink"}));
    }
    // This runs even when SetUp() stopped early; resetting an empty pointer does nothing.
    void TearDown() override { m_loopBack.reset(); }

    std::unique_ptr<VtEditorCocoaTest::LoopBackOutput> m_loopBack;
};

TEST(SoundflowerVersion, ATextIsSplitAtPunctuationAndAPatchCountsOnlyFromThreeParts) {
    struct Case {
        char const* text;
        Soundflower::Version version;
    };
    for (Case const& c :
         {Case{"1.5", {1, 5, 0}}, Case{"1.5.1", {1, 5, 1}}, Case{"1.5.1.2", {1, 5, 0}},
          Case{"16.1", {16, 1, 0}}, Case{"2", {2, 0, 0}}, Case{"", {0, 0, 0}}, Case{"1-6-2", {1, 6, 2}}}) {
        Soundflower::Version const read = Soundflower::versionFromText(QString::fromLatin1(c.text));
        EXPECT_EQ(read, c.version) << c.text << " read as " << read.major << "." << read.minor << "."
                                   << read.patch;
    }
}

TEST(RecorderArgValidatorTable, SystemAudioWithADeviceNamingTheLoopBackDeviceIsRefused) {
    QString const duplicate =
        "Recording System Audio and Soundflower at the same time will result in duplicate tracks.";
    struct Case {
        QStringList arguments;
        bool refused;
    };
    // The refused cases give the device in each accepted spelling: joined to the short option, as
    // the next argument, and after an equals sign. The order of the arguments does not matter, and
    // a video device of that name is refused as well.
    for (Case const& c : {
             Case{{"--systemAudio", "-aSoundflower (2ch)"}, true},
             Case{{"--systemAudio", "-a", "Soundflower (2ch)"}, true},
             Case{{"--audioDeviceName=Soundflower (2ch)", "--systemAudio"}, true},
             Case{{"--systemAudio", "--videoDeviceName", "Soundflower cam"}, true},
             // A folder or bundle of that name is no device.
             Case{{"--systemAudio", "-aUSB Mic", "-f/home/me/Soundflower/", "-nSoundflower.vlrec"}, false},
             Case{{"--systemAudio", "--recoveryDirectoryPath=/tmp/Soundflower"}, false},
             // Without system audio the device may be anything.
             Case{{"-aSoundflower (2ch)"}, false},
         }) {
        // An empty optional lets the recording go; a value refuses it and carries the message.
        std::optional<QString> const result = RecorderArgValidator::validate(c.arguments);
        if (c.refused)
            EXPECT_EQ(result, std::optional<QString>(duplicate)) << c.arguments.join(' ').toStdString();
        else
            EXPECT_FALSE(result.has_value())
                << c.arguments.join(' ').toStdString() << ": " << result.value_or("").toStdString();
    }
}

TEST_F(SystemAudio, TheDefaultOutputIsTheNullSinkAndTheLoopBackDeviceIsFoundByItsDescription) {
    Device const nullSink = deviceNamed("nullsink");
    Device const loopBack = deviceNamed("loopback");
    // Both lookups must succeed first, since 0 is itself a valid argument below and would make the
    // later comparisons meaningless.
    ASSERT_NE(nullSink, 0u);
    ASSERT_NE(loopBack, 0u);
    EXPECT_EQ(SystemAudioDeviceUtil::getDefaultOutputDevice(), nullSink);
    EXPECT_EQ(SystemAudioDeviceUtil::deviceName(loopBack), "Soundflower");
    EXPECT_EQ(SystemAudioDeviceUtil::numOutputChannels(loopBack), 2u);
    // Asking about no device gives 0 channels and not an error.
    EXPECT_EQ(SystemAudioDeviceUtil::numOutputChannels(0), 0u);
    EXPECT_TRUE(Soundflower::isInstalled());
    EXPECT_TRUE(Soundflower::isLoaded());
    EXPECT_GT(Soundflower::getVersion().major, 0);
    EXPECT_FALSE(Soundflower::isInstalledOlderThan({1, 5, 1}));
    EXPECT_FALSE(Soundflower::isDefaultOutputDevice());

    // Switching changes the server's default output, and isDefaultOutputDevice() has to follow it
    // from false to true.
    SystemAudioDeviceUtil::switchOutputDevice(loopBack);
    EXPECT_EQ(SystemAudioDeviceUtil::getDefaultOutputDevice(), loopBack);
    EXPECT_TRUE(Soundflower::isDefaultOutputDevice());
}

TEST_F(SystemAudio, VolumeZeroMutesAndAnyOtherVolumeUnmutes) {
    Device const loopBack = deviceNamed("loopback");
    // Asks the server anew on each call, so every check sees the state after the latest change.
    // The index is raised by one to match the device number; if the sink has gone, a default-made
    // value is returned.
    auto sinkState = [&] {
        for (auto const& sink : platform::PulseAudioDevices::sinks())
            if (sink.index + 1 == loopBack)
                return sink;
        return platform::PulseSink{};
    };
    // Zero does two things, muting the sink and lowering its volume, so a later volume above zero
    // has to lift the mute as well.
    SystemAudioDeviceUtil::setDeviceVolume(loopBack, 0.0f);
    EXPECT_TRUE(sinkState().muted);
    // The server keeps volumes as whole steps, so the value read back is compared with a
    // tolerance.
    EXPECT_NEAR(sinkState().volume, 0.0f, 0.01f);
    SystemAudioDeviceUtil::setDeviceVolume(loopBack, 0.5f);
    EXPECT_FALSE(sinkState().muted);
    EXPECT_NEAR(sinkState().volume, 0.5f, 0.01f);
    SystemAudioDeviceUtil::setDeviceVolume(loopBack, 1.0f);
    EXPECT_NEAR(sinkState().volume, 1.0f, 0.01f);
}

TEST_F(SystemAudio, SystemAudioWhileTheLoopBackDeviceIsTheDefaultAsksAndSwitchingLetsTheRecordingGo) {
    SystemAudioDeviceUtil::switchOutputDevice(deviceNamed("loopback"));
    // The answerer has to exist before validate() is called, because the alert is shown and
    // answered inside that call.
    AlertAnswerer answerer("Switch Device and Continue");
    std::optional<QString> const result = RecorderArgValidator::validate({"--screen", "--systemAudio"});
    EXPECT_FALSE(result.has_value()) << result.value_or("").toStdString();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].message, "Problem Recording System Audio");
    EXPECT_EQ(
        answerer.seen()[0].informative,
        "We are unable to capture system audio when Soundflower is selected as the default output device.");
    EXPECT_EQ(answerer.seen()[0].buttons,
              (QStringList{"Switch Device and Continue", "Sound Settings...", "Cancel"}));
    // Validating is not a pure check: the chosen button has moved the default output to the null
    // sink before the call returned.
    EXPECT_EQ(SystemAudioDeviceUtil::getDefaultOutputDevice(), deviceNamed("nullsink"));
}

TEST_F(SystemAudio, CancellingTheDefaultOutputAlertStopsTheLaunchWithoutAnotherMessage) {
    SystemAudioDeviceUtil::switchOutputDevice(deviceNamed("loopback"));
    AlertAnswerer answerer("Cancel");
    // The optional holds a value, so the launch is refused, but the text is a null QString: there
    // is nothing further to tell the user. An empty optional would have let the recording start.
    EXPECT_EQ(RecorderArgValidator::validate({"--systemAudio"}), std::optional<QString>(QString()));
    EXPECT_EQ(answerer.seen().size(), 1u);
    // Cancelling leaves the loop-back device as the default, so the next call meets the same state
    // that raised the alert.
    EXPECT_EQ(SystemAudioDeviceUtil::getDefaultOutputDevice(), deviceNamed("loopback"));
    // Without system audio nothing is asked.
    EXPECT_FALSE(RecorderArgValidator::validate({"--screen"}).has_value());
    // The count is still the one from the first call, which shows that no second alert came up.
    EXPECT_EQ(answerer.seen().size(), 1u);
}

} // namespace
