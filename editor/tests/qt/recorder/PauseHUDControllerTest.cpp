// The pause panel on real widgets with QTest input: the name field and its forbidden characters, the
// buttons that need a name, the confirmations; and a paused recording of the real recorder completed
// from the panel under a new name, with a host doing what the application shell does.
#include "editor/qt/recorder/PauseHUDController.h"

#include "ProcessTestSupport.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XvfbServer.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::AlertAnswerer;
using VtEditorCocoaTest::qtApplication;
using VtEditorCocoaTest::StatusLog;
namespace fs = std::filesystem;

namespace {

// The application shell's recording operations, as far as the panel reaches them.
class ShellHost : public RecorderApplication, public VtMediaLib::Observer {
public:
    explicit ShellHost(PauseHUDController* panel) : m_panel(panel) {
        RecorderApplication::setRecorder(this);
        RecorderProcess::instance()->attach(this);
    }
    ~ShellHost() override {
        RecorderProcess::instance()->detach(this);
        RecorderApplication::setRecorder(nullptr);
    }
    void startRecording() override {}
    void runCountDown() override {}
    void countdownEnded() override {}
    void minimizeWindows() override {}
    void abortRecording() override {
        calls.push_back("abort");
        RecorderProcess::instance()->abort();
    }
    void startOverRecording() override {
        calls.push_back("start over");
        RecorderProcess::instance()->abort();
    }
    void toggleRecording() override {
        calls.push_back("toggle");
        if (RecorderProcess::instance()->status() == RecorderProcess::Paused)
            RecorderProcess::instance()->unpause();
    }
    void shouldStopRecording() override {
        calls.push_back("stop");
        int const status = RecorderProcess::instance()->status();
        if (status == RecorderProcess::Recording || status == RecorderProcess::Paused ||
            status == RecorderProcess::Quitting)
            RecorderProcess::instance()->stop();
    }
    // The shell shows the panel while the recorder is paused and closes it when it records or ends.
    void observerUpdate() override {
        int const status = RecorderProcess::instance()->status();
        if (status == RecorderProcess::Paused)
            m_panel->makeActive();
        else if (status != RecorderProcess::Pausing)
            m_panel->hide();
    }
    std::vector<std::string> calls;

private:
    PauseHUDController* m_panel;
};

TEST(PauseHUDController, TheNameRefusesSlashesAndResumeAndCompleteNeedIt) {
    qtApplication();
    PauseHUDController panel;
    ShellHost host(&panel);
    panel.setLumrecName("Recording 12-19-26.vlrec");
    EXPECT_EQ(panel.nameField()->text(), "Recording 12-19-26");
    EXPECT_EQ(panel.lumrecName(), "Recording 12-19-26.vlrec");
    panel.show();
    panel.nameField()->selectAll();
    QTest::keyClicks(panel.nameField(), "a/b\\c:d");
    EXPECT_EQ(panel.nameField()->text(), "abcd");
    panel.nameField()->selectAll();
    QTest::keyClicks(panel.nameField(), "Take.vlrec");
    EXPECT_EQ(panel.lumrecName(), "Take.vlrec");
    // Without a name: both buttons disabled, and Return only beeps.
    panel.nameField()->clear();
    EXPECT_FALSE(panel.completeButton()->isEnabled());
    EXPECT_FALSE(panel.resumeButton()->isEnabled());
    QTest::keyClick(panel.nameField(), Qt::Key_Return);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(panel.isVisible());
    QTest::keyClicks(panel.nameField(), "x");
    EXPECT_TRUE(panel.completeButton()->isEnabled());
}

TEST(PauseHUDController, CancellingAConfirmationLeavesThePanelAsItWas) {
    qtApplication();
    PauseHUDController panel;
    ShellHost host(&panel);
    panel.setLumrecName("Take");
    panel.show();
    {
        AlertAnswerer answerer("Cancel");
        QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);
        QTest::mouseClick(panel.startOverButton(), Qt::LeftButton);
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_EQ(answerer.seen()[0].message, "Do you want to delete the current recording?");
        EXPECT_EQ(answerer.seen()[0].buttons, (QStringList{"Cancel", "Delete"}));
        EXPECT_EQ(answerer.seen()[1].message, "Do you want to start over and delete the current recording?");
    }
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(host.calls.empty());
    AlertAnswerer answerer("Delete");
    QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(host.calls, std::vector<std::string>{"abort"});
}

// A 320 x 240 recording into a fresh Recordings folder through a new recorder process of the editor,
// the pause panel shown by the shell while it is paused: launched, not yet started.
struct PanelRecording {
    explicit PanelRecording(char const* folderName) : recordings(freshRecordings(folderName)), host(&panel) {
        panel.setLumrecName(bundle);
        QString const folder = QString::fromStdString(recordings.string());
        recorder->launch({"--screen", "-x100", "-y100", "-w320", "-h240", "-f" + folder, "-b", "-n" + bundle,
                          "-F15", "--KRY2", "--recoveryDirectoryPath=" + folder + "/" + bundle});
    }
    fs::path movie() const { return recordings / bundle.toStdString() / "screen.mov"; }

    // Made first: the process before it goes, so that the panel's shell and the log watch the new one.
    fs::path const recordings;
    QString const bundle = "Recording 1.vlrec";
    PauseHUDController panel;
    ShellHost host;
    StatusLog log;
    RecorderProcess* const recorder = RecorderProcess::instance();

private:
    static fs::path freshRecordings(char const* folderName) {
        fs::path const folder = KryCaptureTest::freshTestFolder(folderName) / "Recordings";
        fs::create_directories(folder);
        RecorderProcess::cleanup();
        return folder;
    }
};

TEST(PauseHUDController, APausedRecordingIsCompletedFromThePanelUnderTheNameTyped) {
    VT_REQUIRE_PULSE();
    VT_REQUIRE_XVFB();
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    PanelRecording run("editor-recorder-pause-panel");
    fs::path const& recordings = run.recordings;
    QString const& bundle = run.bundle;
    PauseHUDController& panel = run.panel;
    ShellHost& host = run.host;
    StatusLog& log = run.log;
    RecorderProcess* const recorder = run.recorder;
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    // Paused once the first picture is in the movie (on a loaded machine that takes more than a
    // second): a recording paused before it has any picture has nothing to complete.
    fs::path const movie = run.movie();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::error_code error;
            return fs::file_size(movie, error) > 0 && !error;
        },
        30000));
    recorder->pause();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused));
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.nameField()->selectedText(), "Recording 1");
    QTest::keyClicks(panel.nameField(), "Take one");
    QTest::mouseClick(panel.completeButton(), Qt::LeftButton);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(std::vector<int>(log.statuses.end() - 2, log.statuses.end()), (std::vector<int>{5, 8}));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(host.calls, std::vector<std::string>{"stop"});
    // The shell renames the bundle to the panel's name.
    EXPECT_EQ(panel.lumrecName(), "Take one.vlrec");
    fs::rename(recordings / bundle.toStdString(), recordings / panel.lumrecName().toStdString());
    EXPECT_TRUE(fs::exists(recordings / "Take one.vlrec" / "screen.mov"));
    RecorderProcess::cleanup();
}

// Paused the moment it runs, before the recorder has put any picture into the movie, and completed
// from the panel: the recording ends as finished, with no error, and its movie reads back with its
// pictures (two at least: one alone reads as a still image, not a recording).
TEST(PauseHUDController, ARecordingPausedTheMomentItRunsIsCompletedWithItsPictures) {
    VT_REQUIRE_PULSE();
    VT_REQUIRE_XVFB();
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    PanelRecording run("editor-recorder-pause-at-once");
    fs::path const& recordings = run.recordings;
    QString const& bundle = run.bundle;
    PauseHUDController& panel = run.panel;
    StatusLog& log = run.log;
    RecorderProcess* const recorder = run.recorder;
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording));
    recorder->pause();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused)) << ::testing::PrintToString(log.statuses);
    ASSERT_TRUE(panel.isVisible());
    QTest::mouseClick(panel.completeButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !log.statuses.empty() && (log.statuses.back() == RecorderProcess::Finished ||
                                             log.statuses.back() == RecorderProcess::Error);
        },
        60000))
        << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(std::vector<int>(log.statuses.end() - 2, log.statuses.end()), (std::vector<int>{5, 8}))
        << ::testing::PrintToString(log.statuses);
    EXPECT_FALSE(RecorderProcess::errorDictionary());
    fs::path const movie = run.movie();
    std::string packets;
    EXPECT_EQ(KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0",
                                          "-count_packets", "-show_entries", "stream=nb_read_packets", "-of",
                                          "csv=p=0", movie.string()},
                                         {}, &packets),
              0);
    EXPECT_GE(std::atoi(packets.c_str()), 2) << "the movie holds " << packets;
    EXPECT_TRUE(fs::exists(recordings / bundle.toStdString() / "project.xml"));
    RecorderProcess::cleanup();
}

} // namespace
