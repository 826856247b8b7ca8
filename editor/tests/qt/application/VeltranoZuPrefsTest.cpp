// The application's defaults: every registered default, stored values over registered ones in the
// INI file the render library also reads, the derived values (canvas size, recordings folder, the
// date text of recording names, export settings, swatches), the migration of the earlier edition's
// file, and a damaged file that start-up reads past.
#include "editor/qt/application/VeltranoZuPrefs.h"

#include "editor/qt/application/CocoaPreferences.h"
#include "editor/qt/application/UserDefaults.h"
#include "qt/support/QtTestApplication.h"
#include "rendering/platform/ApplicationPreferences.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::SwatchColor;
using VtEditor::UserDefaults;
using VtEditor::VeltranoZuPrefs;

namespace {

// Fixed values in place of the machine's own, so that derived defaults can be checked: a 1920 x
// 1080 screen at the registered 50 percent gives the canvas 960 x 540. The two archives are plain
// texts because the tests only compare their bytes.
VeltranoZuPrefs::Environment testEnvironment() {
    VeltranoZuPrefs::Environment environment;
    environment.defaultSoundInputDevice = "pulse";
    environment.firstScreenSize = QSizeF(1920, 1080);
    environment.homePath = "/home/tester";
    environment.mainScreenRegionArchive = "main screen region";
    environment.emptyRegionKeeperArchive = "no regions";
    return environment;
}

// A file that cannot be opened gives empty bytes, so a missing file and an empty one look the same
// to the caller.
QByteArray fileBytes(QString const& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// QFile creates the file but not its folder, so the folder must exist beforehand. A failed ASSERT
// leaves only this helper; the calling test goes on.
void writeFile(QString const& path, QByteArray const& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class VeltranoZuPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_folder.isValid());
    }
    // The Veltrano subfolder is not created by SetUp, so a test that writes this file by hand has
    // to make it first.
    QString confPath() const { return m_folder.path() + "/Veltrano/Veltrano.conf"; }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(VeltranoZuPrefsTest, RegistersEveryDefaultWithItsTypeAndValue) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    QVariantList swatches;
    // The position in this list is the index that setColor takes: entry 1 is the yellow "1 1 0 1"
    // that the swatch test relies on. Grey archives hold two numbers, RGB ones four.
    for (char const* archive : {"color 1 1", "color 1 1 0 1", "color 0 1 1 1", "color 0 0 1 1", "color 0 1",
                                "color 1 0.5 0 1", "color 0 1 0 1", "color 1 0 0 1"})
        swatches.push_back(QByteArray(archive));
    struct Registered {
        char const* key;
        QVariant value;
    };
    // The C++ type of each literal counts as well as its value: 5.0f registers a float, 5.0 a
    // double, 1 an int and true a bool. Changing one for another makes the type check below fail.
    std::vector<Registered> const expected{
        {"ImageDuration", QVariant(5.0f)},
        {"RecordScreenFlag", true},
        {"ScreenRecordType", 0},
        {"LastRegion", QByteArray("main screen region")},
        {"RecentRegions", QByteArray("no regions")},
        {"RecordSysAudioFlag", false},
        {"RecordMicFlag", true},
        {"RecordMicDevice", QString("pulse")},
        {"RecordCamFlag", false},
        {"RecordCamDevice", QString("")},
        {"CanvasPercent", QVariant(50.0f)},
        {"CanvasWidth", 960.0},
        {"CanvasHeight", 540.0},
        {"CanvasPercentFlag", false},
        {"CanvasRegionWidth", 960.0},
        {"CanvasRegionHeight", 540.0},
        {"CanvasRegionFlag", false},
        {"TransitionDuration", 1.0},
        {"CalloutDuration", 5.0},
        {"CaptionDuration", 4.0},
        {"ActionDuration", 1.0},
        {"SelectionTypeAfterSplit", 2},
        {"EnableSnapping", true},
        {"DisplayThumbnail", true},
        {"DisplayWaveform", true},
        {"DisplayNames", true},
        {"RecordingsPath", QString("/home/tester/Videos/Veltrano")},
        {"RecordingsAgingFlag", 1.0},
        {"RecordingsAgingDays", 14.0},
        {"CountdownEnabled", 1},
        {"ShowMenuBarIcon", 1},
        {"AutoSaveFlag", 1},
        {"AutoSaveMinutes", 1.0},
        // A new user starts with a project window.
        {"OnStartupOpenIndex", 1},
        {"welcomeFlag", 1},
        {"HideGlobalEditWarningFlag", false},
        {"CustomRecordingPrefixFlag", 0},
        {"CustomRecordingPrefix", QString("")},
        {"RecordingFrameRate", 30},
        {"RecordingMaxKeyFrameRate", 300},
        {"RecordingMaxBytesBetweenKeyFrames", QVariant(static_cast<qlonglong>(2097152))},
        {"LastRecordingDate", QString("")},
        {"LastRecordingDateExtension", 0},
        {"UntitledWinSizePos", QString("")},
        {"UserExportSettings", QVariantMap()},
        {"ExportQualitySliderValue", 50},
        {"ColorSwatchesFlag", swatches},
        {"DoH264ColorCorrection", true},
    };
    auto const list = VeltranoZuPrefs::registrationList(defaults, testEnvironment());
    // An ASSERT, because the loop indexes list by the positions of expected and would read past
    // its end if it were shorter.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(list[i].first, expected[i].key) << "registered in the table's order";
        QVariant const registered = defaults.registeredDefaults().value(expected[i].key);
        // QVariant compares numbers across types, so a float 5 equals a double 5. Only the type id
        // tells them apart.
        EXPECT_EQ(registered.typeId(), expected[i].value.typeId());
        EXPECT_EQ(registered, expected[i].value);
        // With nothing stored, object() falls back to the registered value.
        EXPECT_EQ(defaults.object(expected[i].key), expected[i].value);
        EXPECT_FALSE(defaults.hasStoredValue(expected[i].key)) << "registered defaults stay in memory";
    }
    // Holds whether the file was never created or exists without the key, since fileBytes() gives
    // empty bytes for a missing file.
    EXPECT_FALSE(fileBytes(confPath()).contains("ImageDuration"));
}

TEST_F(VeltranoZuPrefsTest, WithoutSoundInputOrScreenTheDeviceIsEmptyAndTheCanvasSizesZero) {
    VeltranoZuPrefs::Environment environment = testEnvironment();
    environment.defaultSoundInputDevice.clear();
    environment.firstScreenSize.reset();
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, environment);
    // The microphone flag depends on the environment too: it is registered true with the device
    // "pulse", and false when there is no input device.
    EXPECT_FALSE(prefs.recordMicFlag());
    EXPECT_EQ(prefs.recordMicDevice(), "");
    // The keys are still registered, with a double zero. An unregistered key would give an invalid
    // QVariant, which does not equal 0.0.
    for (char const* key : {"CanvasWidth", "CanvasHeight", "CanvasRegionWidth", "CanvasRegionHeight"})
        EXPECT_EQ(defaults.object(key), QVariant(0.0)) << key;
}

TEST_F(VeltranoZuPrefsTest, StoredValuesWinReachTheFileAndTheRenderLibraryReadsThem) {
    QTemporaryDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    {
        // standardFilePath() follows XDG_CONFIG_HOME, so the variable has to be set before this
        // line. The inner scope ends the first start's objects before the second start reads the
        // file.
        UserDefaults defaults(UserDefaults::standardFilePath());
        VeltranoZuPrefs prefs(defaults, testEnvironment());
        EXPECT_TRUE(prefs.displayNames());
        prefs.setDisplayNames(false);
        prefs.setSnappingEnabled(true);
        // 70 differs from the registered 50, so reading it back after the new start can only come
        // from the file.
        prefs.setExportQualitySliderValue(70);
        EXPECT_FALSE(prefs.displayNames());
        EXPECT_EQ(prefs.exportQualitySliderValue(), 70);
        // The synchronised setter wrote through at once.
        EXPECT_FALSE(VtRenderLib::platform::ApplicationPreferences::boolValue("DisplayNames"));
        EXPECT_TRUE(VtRenderLib::platform::ApplicationPreferences::boolValue("EnableSnapping"));
        // An INI file written by QSettings keeps keys without a group under [General].
        EXPECT_TRUE(fileBytes(UserDefaults::standardFilePath()).contains("[General]"));
    }
    // A new start reads what was stored.
    UserDefaults defaults(UserDefaults::standardFilePath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    EXPECT_FALSE(prefs.displayNames());
    EXPECT_EQ(prefs.exportQualitySliderValue(), 70);
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(VeltranoZuPrefsTest, AStoredCanvasPercentBecomesTheRegisteredDefaultUntilTheNextStart) {
    UserDefaults defaults(confPath());
    {
        VeltranoZuPrefs prefs(defaults, testEnvironment());
        EXPECT_EQ(prefs.canvasPercent(), 50.0);
        defaults.setObject("CanvasPercent", 75.0);
    }
    // Construction registers the defaults again, and this time the stored 75 is taken as the
    // registered percentage. The value must therefore be stored before this line.
    VeltranoZuPrefs again(defaults, testEnvironment());
    // Only the stored value goes. The registered 75 lives in the memory of this UserDefaults and
    // now answers in its place.
    defaults.removeObject("CanvasPercent");
    defaults.synchronize();
    EXPECT_EQ(again.canvasPercent(), 75.0) << "removing the stored value does not bring 50 back";
    // A fresh UserDefaults has neither the stored value, which synchronize() took out of the file,
    // nor the 75 registered in memory, so the usual 50 is registered again.
    UserDefaults nextStart(confPath());
    VeltranoZuPrefs fresh(nextStart, testEnvironment());
    EXPECT_EQ(fresh.canvasPercent(), 50.0);
}

TEST_F(VeltranoZuPrefsTest, NumbersReadAsTheAccessorsConvertThem) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    // A key with neither a stored nor a registered value reads as zero.
    EXPECT_EQ(prefs.effectDuration(), 0.0) << "not registered";
    EXPECT_EQ(prefs.autoSaveIntervalInSeconds(), 60.0);
    // Minutes may be fractions: 0.5 times 60 gives 30 seconds, so the conversion must not pass
    // through an integer.
    defaults.setObject("AutoSaveMinutes", 0.5);
    EXPECT_EQ(prefs.autoSaveIntervalInSeconds(), 30.0);
    // The fraction is cut off, not rounded: 1.9 gives 1.
    defaults.setObject("OnStartupOpenIndex", 1.9);
    EXPECT_EQ(prefs.onStartupOpenIndex(), 1);
    // 3000000000 is above the largest signed 32-bit value, 2147483647, so it wraps: 3000000000 -
    // 4294967296 = -1294967296. The result is then widened to 64 bits, still negative.
    defaults.setObject("RecordingMaxBytesBetweenKeyFrames", static_cast<qlonglong>(3000000000LL));
    EXPECT_NE(prefs.recordingMaxBytesBetweenKeyFrames(), 3000000000LL) << "read as a 32-bit integer";
    EXPECT_EQ(prefs.recordingMaxBytesBetweenKeyFrames(),
              static_cast<long long>(static_cast<std::int32_t>(3000000000LL)));
    defaults.setObject("RecordingMaxBytesBetweenKeyFrames", static_cast<qlonglong>(-5));
    EXPECT_EQ(prefs.recordingMaxBytesBetweenKeyFrames(), -5) << "widened with its sign";
    // A bool reads as a number and a number as a bool.
    defaults.setObject("CanvasPercentFlag", true);
    EXPECT_EQ(prefs.canvasPercentFlag(), 1.0);
    defaults.setObject("EnableSnapping", 0);
    EXPECT_FALSE(prefs.snappingEnabled());
    // Writes the pending changes out; the second UserDefaults below reads the file, not this
    // object's memory.
    defaults.synchronize();
    // After a new start the INI file gives texts back; they read the same.
    UserDefaults reread(confPath());
    // The texts need the accessors' own conversion. "1.9" is not a valid text for a plain integer
    // parse, yet the index must be 1, and the word true must count as 1.0 where a plain number
    // parse would give 0.
    VeltranoZuPrefs again(reread, testEnvironment());
    EXPECT_EQ(again.autoSaveIntervalInSeconds(), 30.0);
    EXPECT_EQ(again.onStartupOpenIndex(), 1);
    EXPECT_EQ(again.canvasPercentFlag(), 1.0);
    EXPECT_FALSE(again.snappingEnabled());
}

TEST_F(VeltranoZuPrefsTest, OnlyAnAgingFlagOfExactlyOneSelectsTheTemporaryRecordingsFolder) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    // The registered flag is 1.0, so the temporary folder is the one a new user gets. The path
    // ends in a slash, ready for a file name to be appended.
    EXPECT_EQ(prefs.recordingsPathWithLastPathComponent(),
              "/home/tester/Videos/Veltrano/Temporary Recordings/");
    // 2.0 is not zero, yet the flag reads false: the comparison is with exactly 1, not a test for
    // non-zero.
    defaults.setObject("RecordingsAgingFlag", 2.0);
    EXPECT_FALSE(prefs.recordingsAgingFlag());
    EXPECT_EQ(prefs.recordingsPathWithLastPathComponent(), "/home/tester/Videos/Veltrano/Recordings/");
    // The tilde stands for the environment's home path, so "~/Clips" becomes "/home/tester/Clips".
    defaults.setObject("RecordingsPath", "~/Clips");
    defaults.setObject("RecordingsAgingFlag", 1.0);
    EXPECT_EQ(prefs.recordingsPathWithLastPathComponent(), "/home/tester/Clips/Temporary Recordings/");
}

TEST_F(VeltranoZuPrefsTest, RecordingDateTextsCountWithinASecondAndStartAgainOnTheNext) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    // A fixed time is passed in, so the repeated calls below fall within the same second however
    // long the test takes.
    QDateTime const morning(QDate(2026, 12, 29), QTime(10, 42, 5));
    EXPECT_EQ(prefs.getRecordingsUniqueDateString(morning), "2026-12-29 10-42-05")
        << "the date in ISO 8601, the time of day with no colon";
    // The first text of a second has no suffix and leaves the counter at 0. The next two calls
    // with the same time raise it to 1 and 2 and append it.
    EXPECT_EQ(prefs.lastRecordingDateExtension(), 0);
    EXPECT_EQ(prefs.getRecordingsUniqueDateString(morning), "2026-12-29 10-42-05 1");
    EXPECT_EQ(prefs.getRecordingsUniqueDateString(morning), "2026-12-29 10-42-05 2");
    // A different second resets the counter to 0, so the suffix disappears again.
    EXPECT_EQ(prefs.getRecordingsUniqueDateString(morning.addSecs(1)), "2026-12-29 10-42-06");
    EXPECT_EQ(prefs.lastRecordingDateExtension(), 0);
    struct Case {
        QDateTime time;
        char const* text;
    };
    // Each time differs from the one before, so no suffix can appear. The cases cover midnight,
    // the last second of a day, the padding of single digits (7:03:09 becomes 07-03-09) and the
    // 24-hour clock.
    for (Case const& c : {Case{QDateTime(QDate(2024, 6, 5), QTime(0, 0, 0)), "2024-06-05 00-00-00"},
                          Case{QDateTime(QDate(2024, 6, 5), QTime(23, 59, 59)), "2024-06-05 23-59-59"},
                          Case{QDateTime(QDate(2025, 1, 9), QTime(7, 3, 9)), "2025-01-09 07-03-09"},
                          Case{QDateTime(QDate(2024, 12, 25), QTime(14, 30, 0)), "2024-12-25 14-30-00"}}) {
        QString const text = prefs.getRecordingsUniqueDateString(c.time);
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(text.contains('/') || text.contains(':')) << text.toStdString();
    }
    // A counter at the largest 32-bit value gives no suffix.
    prefs.setLastRecordingDateExtension(2147483647);
    // The same second as the loop's last case, which matters: the stored date text matches, so the
    // call meets the repeated-second case with a counter that cannot grow by one within 32 bits. A
    // different time would merely have started again at 0.
    QDateTime const christmas(QDate(2024, 12, 25), QTime(14, 30, 0));
    EXPECT_EQ(prefs.getRecordingsUniqueDateString(christmas), "2024-12-25 14-30-00");
    EXPECT_EQ(prefs.lastRecordingsDateString(), "2024-12-25 14-30-00");
}

TEST_F(VeltranoZuPrefsTest, ASwatchIsWrittenOnlyWhenItsColourChanges) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    // Entry 1 is registered as "1 1 0 1", and rgb(1, 1, 0) equals it with full opacity, so no
    // change is seen.
    prefs.setColor(SwatchColor::rgb(1, 1, 0), 1);
    EXPECT_FALSE(defaults.hasStoredValue("ColorSwatchesFlag")) << "the same yellow writes nothing";
    prefs.setColor(SwatchColor{}, 1);
    EXPECT_FALSE(defaults.hasStoredValue("ColorSwatchesFlag"))
        << "a colour without components writes nothing";
    // White as grey has two components where the stored yellow has four, so the colours differ
    // before any single value is compared.
    prefs.setColor(SwatchColor::gray(1), 1);
    ASSERT_TRUE(defaults.hasStoredValue("ColorSwatchesFlag")) << "grey where RGB was: the counts differ";
    EXPECT_EQ(SwatchColor::unarchive(prefs.colorSwatches()[1].toByteArray()), SwatchColor::gray(1));
    // Index 7 is the last of the eight swatches. The three fractions are exact in binary, so
    // comparing them for equality after the trip through the file is sound.
    prefs.setColor(SwatchColor::rgb(0.25f, 0.5f, 0.75f), 7);
    // No synchronize() comes before this, so the reread also shows that setColor wrote to the file
    // by itself.
    UserDefaults reread(confPath());
    VeltranoZuPrefs again(reread, testEnvironment());
    // One changed swatch stores the whole list, all eight entries. The ASSERT also guards the
    // access to index 7 below.
    ASSERT_EQ(again.colorSwatches().size(), 8);
    EXPECT_EQ(SwatchColor::unarchive(again.colorSwatches()[7].toByteArray()),
              SwatchColor::rgb(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(SwatchColor::unarchive(again.colorSwatches()[1].toByteArray()), SwatchColor::gray(1));
}

TEST_F(VeltranoZuPrefsTest, RegionsAndExportSettingsKeepWhatIsStored) {
    VeltranoZuPrefs::Environment environment = testEnvironment();
    environment.mainScreenRegionArchive.clear();
    environment.emptyRegionKeeperArchive.clear();
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, environment);
    // An empty archive from the environment reads as no region at all, not as a region with empty
    // content.
    EXPECT_FALSE(prefs.lastRegion());
    EXPECT_FALSE(prefs.recentRegions());
    // A null archive is refused with an exception before anything is stored, as the check after it
    // shows.
    EXPECT_THROW(prefs.setRecentRegions(QByteArray()), std::logic_error);
    EXPECT_FALSE(defaults.hasStoredValue("RecentRegions"));
    prefs.setRecentRegions("two regions");
    EXPECT_EQ(prefs.recentRegions(), QByteArray("two regions"));

    // A sub type without stored settings gives an invalid QVariant, which a caller can tell from
    // an empty map.
    EXPECT_FALSE(prefs.exportSettingsForSubType(1836019574).isValid());
    QVariantMap settings{{"quality", 3}};
    prefs.setExportSettings(settings, 1836019574);
    // The settings are kept in one map with an entry for each sub type. Storing the second must
    // leave the first alone, hence the count of 2 after the reread.
    prefs.setExportSettings(QVariantMap{{"rate", 8000}}, 1463899717);
    defaults.synchronize();
    UserDefaults reread(confPath());
    VeltranoZuPrefs again(reread, environment);
    EXPECT_EQ(again.exportSettingsForSubType(1836019574).toMap(), settings);
    EXPECT_EQ(again.lastExportSettingsDict().size(), 2);
}

TEST_F(VeltranoZuPrefsTest, TheCanvasOfANewProjectFollowsTheRecorderRegionAndTheSizingChoice) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    // Without a source for the recorder region the width is zero, even though CanvasWidth is
    // registered as 960.
    EXPECT_EQ(prefs.canvasPrefsWidth(), 0.0) << "no recorder region yet";
    // With the leading number 0 and no flag set, the canvas is the region scaled by CanvasPercent:
    // 1600 x 900 at 50 percent gives 800 x 450.
    prefs.setRecorderRegionSource([] { return VeltranoZuPrefs::RecorderRegion{0, QSizeF(1600, 900)}; });
    EXPECT_EQ(prefs.canvasPrefsWidth(), 800.0);
    EXPECT_EQ(prefs.canvasPrefsHeight(), 450.0);
    // The flag switches from scaling the region to a fixed width: 960 comes from the registered
    // size, not from the region's 1600.
    defaults.setObject("CanvasPercentFlag", 1);
    EXPECT_EQ(prefs.canvasPrefsWidth(), 960.0);
    // With the leading number 1 the region's own size is used unscaled. CanvasPercentFlag is still
    // 1 here and has no effect on this case.
    prefs.setRecorderRegionSource([] { return VeltranoZuPrefs::RecorderRegion{1, QSizeF(640, 480)}; });
    EXPECT_EQ(prefs.canvasPrefsWidth(), 640.0);
    EXPECT_EQ(prefs.canvasPrefsHeight(), 480.0);
    // CanvasRegionFlag is the counterpart for this kind of region: the stored height of 300
    // replaces the region's 480.
    defaults.setObject("CanvasRegionFlag", 1);
    defaults.setObject("CanvasRegionHeight", 300.0);
    EXPECT_EQ(prefs.canvasPrefsHeight(), 300.0);
}

TEST_F(VeltranoZuPrefsTest, TheEarlierEditionsFileIsCopiedOnceAndNeverOverACurrentFile) {
    // Lies outside the Veltrano folder, so the current file does not exist when the first prefs
    // are built; that is the condition for the copy.
    QString const earlier = m_folder.path() + "/earlier.plist";
    writeFile(earlier, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<plist version=\"1.0\"><dict><key>CalloutDuration</key><real>7.5</real>"
                       "<key>CustomRecordingPrefix</key><string>Talk</string></dict></plist>\n");
    VeltranoZuPrefs::Environment environment = testEnvironment();
    environment.earlierEditionPreferencesPath = earlier;
    {
        UserDefaults defaults(confPath());
        VeltranoZuPrefs prefs(defaults, environment);
        EXPECT_EQ(prefs.calloutDuration(), 7.5);
        EXPECT_EQ(prefs.recordingPrefix(), "Talk");
        // Stores a value unlike the earlier file's 7.5 and makes sure the current file is on disk,
        // so the second start can show which of the two it used.
        defaults.setObject("CalloutDuration", 3.0);
        defaults.synchronize();
    }
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, environment);
    EXPECT_EQ(prefs.calloutDuration(), 3.0) << "the current file exists: the earlier one is not read";
}

TEST_F(VeltranoZuPrefsTest, ADamagedFileDoesNotStopStartUp) {
    QDir().mkpath(m_folder.path() + "/Veltrano");
    // Several kinds of damage in one file: a section header without its bracket, a word where a
    // number belongs, bytes that are not valid UTF-8, an empty section name and a key without a
    // value. A hex escape takes in all hex digits that follow it, so take care when adding text
    // after one.
    QByteArray damaged("[General\nAutoSaveMinutes=abc\nCalloutDuration=2.5\n\x01\x02\xff\xfe=\n[=]\n"
                       "ImageDuration\n");
    // Appended by itself because a QByteArray built from a string literal stops at the first zero
    // byte.
    damaged.append('\0');
    // The doubled backslashes put the escape sequences into the file as text, for the INI reader
    // to decode.
    damaged.append("=@Variant(\\0\\0\\0\\x7f)\n");
    writeFile(confPath(), damaged);
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    EXPECT_EQ(prefs.autoSaveIntervalInMinutes(), 1.0) << "an unreadable number gives the registered one";
    // The file has a line with this key but no value, and the registered 5 still answers.
    EXPECT_EQ(prefs.imageDuration(), 5.0);
    EXPECT_EQ(prefs.actionDuration(), 1.0);
    // Start-up is only half of it: a file that was read with damage must also still take new
    // values.
    prefs.setDisplayWaveform(false);
    EXPECT_FALSE(prefs.displayWaveform());
    UserDefaults reread(confPath());
    EXPECT_TRUE(reread.hasStoredValue("DisplayWaveform")) << "the change reached the file";
    EXPECT_FALSE(reread.boolValue("DisplayWaveform"));
}

TEST_F(VeltranoZuPrefsTest, ObserversHearChangesOfTheirKey) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    int changes = 0;
    defaults.addObserver("AutoSaveMinutes", [&] { ++changes; });
    // A change to a different key must stay silent for this observer, although both keys belong to
    // auto-saving.
    defaults.setObject("AutoSaveFlag", 0);
    EXPECT_EQ(changes, 0);
    defaults.setObject("AutoSaveMinutes", 5.0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(prefs.autoSaveIntervalInSeconds(), 300.0);
}

TEST_F(VeltranoZuPrefsTest, TheCorePreferencesReadTheDurationsAndTheSplitSelection) {
    UserDefaults defaults(confPath());
    VeltranoZuPrefs prefs(defaults, testEnvironment());
    // The adapter is built before the two values are set below, so the results show that it reads
    // through to the prefs on each call and keeps no copy.
    VtEditor::CocoaPreferences core(prefs);
    // This duration has no registered default, so without a stored value it would read 0.
    defaults.setObject("EffectDuration", 2.0);
    // Differs from the registered 2, so the result cannot be the default.
    defaults.setObject("SelectionTypeAfterSplit", 1);
    EXPECT_EQ(core.imageDuration(), 5.0);
    EXPECT_EQ(core.effectDuration(), 2.0);
    EXPECT_EQ(core.transitionDuration(), 1.0);
    EXPECT_EQ(core.calloutDuration(), 5.0);
    EXPECT_EQ(core.captionDuration(), 4.0);
    EXPECT_EQ(core.actionDuration(), 1.0);
    EXPECT_EQ(core.selectionTypeSelectedAfterSplit(), 1);
}

TEST_F(VeltranoZuPrefsTest, UnfinishedRecordingsKeepTheirKeysSpelling) {
    // The odd spelling is the key itself. Respelling it would leave a list stored under this key
    // unfound.
    EXPECT_EQ(VeltranoZuPrefs::unfinishedRecordingsKey, "UnifinishedRecordings");
}
