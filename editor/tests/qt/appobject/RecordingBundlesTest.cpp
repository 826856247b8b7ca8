// The names and arguments of the recordings the application starts: the prefix, the ISO date and
// the time of day and a counter that skips names already taken, the list of unsettled recordings, the
// recorder's arguments in their order, and a rename that never replaces another bundle.
#include "editor/qt/application/RecordingBundles.h"

#include "AppObjectTestSupport.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using VtEditor::RecordingBundles;

namespace {

// This is the store that RecordingBundles itself reads and writes, so the names handed out in one
// test would affect the next if the keys were not removed.
VtEditor::UserDefaults& defaults() {
    return VtEditor::VeltranoZuPrefs::sharedPrefs().defaults();
}

// Every test starts with no last recording date, no custom prefix and no stored rates, and with a
// folder of its own. The list of unsettled recordings is not cleared; the test for it looks up its
// own path.
class RecordingBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppObjectTest::app();
        for (char const* key :
             {"LastRecordingDate", "LastRecordingDateExtension", "CustomRecordingPrefixFlag",
              "CustomRecordingPrefix", "debugAttachSleepSeconds", "RecordingFrameRate",
              "RecordingMaxKeyFrameRate", "RecordingMaxBytesBetweenKeyFrames"})
            defaults().removeObject(key);
        // The test framework makes a new fixture object for each test, so the counter has to be
        // static for the folders to be bundles1, bundles2 and so on.
        m_folder = QString::fromStdString(
            (AppObjectTest::runFolder() / ("bundles" + std::to_string(++s_made))).string());
        QDir().mkpath(m_folder);
    }

    // A bundle is a folder with a movie file inside. The content can be chosen so that a test can
    // tell later which bundle ended up under which name.
    void makeBundle(QString const& name, QByteArray const& content = "movie") {
        QDir().mkpath(m_folder + "/" + name);
        QFile file(m_folder + "/" + name + "/screen.mov");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString m_folder;
    static inline int s_made = 0;
};

// A fixed moment makes the names predictable: 10:42:05 on 5 June 2024 becomes "2024-06-05
// 10-42-05".
QDateTime const june5(QDate(2024, 6, 5), QTime(10, 42, 5));

} // namespace

TEST_F(RecordingBundlesTest, TheFirstRecordingOfASecondHasThePlainDateAndTimeAndTheNextOneACounter) {
    // No bundle is made between these calls, so the folder cannot explain the different answers.
    // Each call stores the date and counter it used, and the next call for the same second counts
    // on from there: no number, then 1, then 2.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "Rec 2024-06-05 10-42-05.vlrec");
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "Rec 2024-06-05 10-42-05 1.vlrec");
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "Rec 2024-06-05 10-42-05 2.vlrec");
    // A new second starts again.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5.addSecs(1)),
              "Rec 2024-06-05 10-42-06.vlrec");
    // The time of day is that of the first calls, so the date must be part of what is compared.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5.addDays(1)),
              "Rec 2024-06-06 10-42-05.vlrec");
}

TEST_F(RecordingBundlesTest, ANameAlreadyTakenIsCountedOn) {
    makeBundle("Rec 2024-06-05 10-42-05.vlrec");
    // Here nothing is stored yet, and it is the bundle on disk that pushes the name on to 1. That
    // number is then stored as if it had been counted.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "Rec 2024-06-05 10-42-05 1.vlrec");
    EXPECT_EQ(defaults().intValue("LastRecordingDateExtension"), 1);
    makeBundle("Rec 2024-06-05 10-42-05 1.vlrec");
    makeBundle("Rec 2024-06-05 10-42-05 2.vlrec");
    // The stored counter would give 2 next, but 1 and 2 both exist in the folder, so counting goes
    // on to 3.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "Rec 2024-06-05 10-42-05 3.vlrec");
}

TEST_F(RecordingBundlesTest, AnEmptyCustomPrefixStartsTheNameWithTheDate) {
    defaults().setObject("CustomRecordingPrefixFlag", 1);
    defaults().setObject("CustomRecordingPrefix", QString(""));
    // A custom prefix that is set but empty is not the same as none: "Rec" does not come back, and
    // no space is left in front of the date.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "2024-06-05 10-42-05.vlrec");
    defaults().setObject("CustomRecordingPrefix", QString("Demo"));
    // The counter follows the second and not the whole name, so a new prefix within the same
    // second still gets 1, although no "Demo" bundle exists.
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5), "Demo 2024-06-05 10-42-05 1.vlrec");
}

TEST_F(RecordingBundlesTest, ASlashInTheCustomPrefixStaysInTheNameAsADash) {
    defaults().setObject("CustomRecordingPrefixFlag", 1);
    // Both kinds of slash become dashes, so the prefix remains part of one file name and cannot
    // lead to another folder. The doubled backslash in the literal is a single one in the text.
    defaults().setObject("CustomRecordingPrefix", QString("../Talks/Q3\\draft"));
    EXPECT_EQ(RecordingBundles::uniqueBundleName(m_folder, june5),
              "..-Talks-Q3-draft 2024-06-05 10-42-05.vlrec");
}

TEST_F(RecordingBundlesTest, AnUnfinishedRecordingIsListedForItsProject) {
    QString const path = m_folder + "/Rec 2024-06-05 10-42-05.vlrec";
    RecordingBundles::addUnfinishedRecording(path);
    // The list is a dictionary keyed by the bundle's full path. Reading just this path leaves out
    // whatever other entries it holds.
    EXPECT_EQ(defaults().dictionaryValue("UnifinishedRecordings").value(path).toString(), "Project");
}

TEST_F(RecordingBundlesTest, TheArgumentListTakesTheWindowsThenTheBundleThenTheScreensSettings) {
    // The folder already ends in a slash, so the recovery path is expected with two of them; the
    // comparison is exact.
    QString const folder = m_folder + "/";
    QString const components = QString::fromStdString(VtBase::platform::resourcesDirectory().string());
    // No rates are stored, so 30, 300 and 2097152 are the values used by default. The bundle name
    // is one argument despite its spaces and needs no quotes.
    QStringList const expected = {"--screen",
                                  "-x100",
                                  "-f" + folder,
                                  "-b",
                                  "-nRec 2024-06-05 10-42-05.vlrec",
                                  "-q" + components + "/KRDR.component",
                                  "-q" + components + "/KRY2.component",
                                  "-F30",
                                  "--KRY2",
                                  "-K300",
                                  "-M2097152",
                                  "--recoveryDirectoryPath=" + folder + "/Rec 2024-06-05 10-42-05.vlrec"};
    EXPECT_EQ(RecordingBundles::recordingArguments({"--screen", "-x100"}, folder,
                                                   "Rec 2024-06-05 10-42-05.vlrec", true),
              expected);

    // Without the screen: no codecs or rates; the debugger's wait only when it is set and not 0.
    QStringList const sound = RecordingBundles::recordingArguments({}, folder, "a.vlrec", false);
    EXPECT_EQ(sound, (QStringList{"-f" + folder, "-b", "-na.vlrec",
                                  "--recoveryDirectoryPath=" + folder + "/a.vlrec"}));
    defaults().setObject("debugAttachSleepSeconds", 0);
    EXPECT_EQ(RecordingBundles::recordingArguments({}, folder, "a.vlrec", false), sound);
    defaults().setObject("debugAttachSleepSeconds", 5);
    // The wait is added at the very end, so the arguments before it keep their places.
    EXPECT_EQ(RecordingBundles::recordingArguments({}, folder, "a.vlrec", false).back(),
              "--debugAttachSleepSeconds=5");
}

TEST_F(RecordingBundlesTest, ARenameOntoATakenNameCountsInParenthesesAndReplacesNothing) {
    makeBundle("Rec 2024-06-05 10-42-05.vlrec", "new");
    makeBundle("Take.vlrec", "older take");
    makeBundle("Take(1).vlrec", "oldest take");
    std::optional<QString> const renamed =
        RecordingBundles::renameBundle(m_folder, "Rec 2024-06-05 10-42-05.vlrec", "Take.vlrec");
    ASSERT_TRUE(renamed);
    // "Take" and "Take(1)" are both taken, so the first free number is 2. It goes in front of the
    // extension and without a space, unlike the counter of a new recording.
    EXPECT_EQ(*renamed, "Take(2).vlrec");
    auto const content = [&](QString const& name) {
        QFile file(m_folder + "/" + name + "/screen.mov");
        // A missing file reads as empty, so a lost bundle shows up as a failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(content("Take(2).vlrec"), "new");
    EXPECT_EQ(content("Take.vlrec"), "older take");
    EXPECT_EQ(content("Take(1).vlrec"), "oldest take");
    // The old name is gone, so the bundle was moved and not copied.
    EXPECT_FALSE(QFileInfo::exists(m_folder + "/Rec 2024-06-05 10-42-05.vlrec"));

    // A bundle that is not there keeps nothing and says so.
    EXPECT_FALSE(RecordingBundles::renameBundle(m_folder, "Gone.vlrec", "Other.vlrec"));
}
