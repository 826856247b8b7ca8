// What the application shell's tests share: project windows shown on a private X server with a
// private sound server (their previews draw with OpenGL and open the sound output), the application's
// defaults in a folder of the test program's own, a movie clip laid on a project's track, and an
// answerer of the application's questions.
#pragma once

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/support/QtTestApplication.h"
#include "support/PulseServer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace AppShellTest {

// Starts the display and the sound server once, and points the application's defaults at a folder
// of this run before anything reads them.
inline void setUpEnvironment() {
    static bool const ready = [] {
        VtEditorCocoaTest::useProgramConfigFolder();
        if (!KryCaptureTest::XvfbServer::shared().running())
            return false;
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The menu items' table starts and stops playback at each of its rows.
        KryCaptureTest::PulseServer::shared().keepSinkLatencyLow();
        VtEditorCocoaTest::qtApplication();
        if (!VtEditor::EditorObjectFactory::instance())
            VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
        return true;
    }();
    (void)ready;
}

inline VtEditor::UserDefaults& defaults() {
    return VtEditor::VeltranoZuPrefs::sharedPrefs().defaults();
}

// Lays a clip of a movie of that many frames at 30 a second (written into the folder) on the
// project's first track at the time, with as long a stereo sound joined to its picture when asked;
// the load and the placing are an undo step each.
inline void addMovieClip(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                         std::filesystem::path const& folder, long long at = 0, int frames = 30,
                         bool sound = false) {
    static int made = 0;
    std::string const movie = (folder / ("clip" + std::to_string(++made) + ".mov")).string();
    VtMediaLibTest::VideoShape shape;
    shape.frames = frames;
    std::vector<VtMediaLibTest::AudioShape> sounds;
    if (sound)
        sounds.push_back({44100LL * frames / 30, 44100, 2, "aac"});
    VtMediaLibTest::writeMedia(movie, {shape}, sounds);
    auto const track = VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0);
    auto load = VtMediaLib::LoadSourceCmd::create(movie);
    project->execute(load);
    // A movie with sound is laid as the editor lays one, picture and sound joined in one clip.
    if (sound) {
        project->execute(VtEditor::AddUnifiedMediasFromSourceCmd::create(
            load->source(), at, VtEditor::Veltrano::unifiedMixer(project), 0, 30, VtEditor::Size(640, 480)));
        return;
    }
    project->execute(VtMediaLib::AddMediaCmd::create(
        track, VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)), at));
}

// Presses the keys of the chord in order through XTest and lets them go in the reverse order, as a
// hand does.
inline void press(KryCaptureTest::XTestClient& keys, std::vector<std::string> const& chord) {
    for (std::string const& key : chord)
        keys.keyDown(key);
    for (auto key = chord.rbegin(); key != chord.rend(); ++key)
        keys.keyUp(*key);
    keys.sync();
}

// A test with the application's defaults and support folder of its own: the recordings in its
// scratch folder, the services the test sets, and the delegate made by launch().
class DelegateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpEnvironment(); }

    void SetUp() override {
        VT_REQUIRE_XVFB();
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
        defaults().setObject("RecordingsPath", QString::fromStdString(m_scratch.file("recordings")));
        m_services.quitApplication = [this] { ++quits; };
        QObject::connect(&m_unansweredWatch, &QTimer::timeout, [this] { closeUnansweredAlert(); });
        m_unansweredWatch.start(250);
    }

    void TearDown() override {
        m_unansweredWatch.stop();
        m_delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ::unsetenv("XDG_DATA_HOME");
    }

    // Makes the delegate with the services and runs its start-up up to the first project.
    VtEditor::VeltranoZuAppDelegate& launch() {
        m_delegate = std::make_unique<VtEditor::VeltranoZuAppDelegate>(m_services);
        EXPECT_TRUE(m_delegate->applicationWillFinishLaunching());
        return *m_delegate;
    }

    // A new untitled project's window, shown and in front.
    VtEditor::EditorDocument* openDocument() {
        VtEditor::DocumentError error;
        VtEditor::EditorDocument* document =
            m_delegate->documentController()->openUntitledDocumentAndDisplay(true, &error);
        EXPECT_TRUE(document);
        if (!document)
            return nullptr;
        QApplication::setActiveWindow(document->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(document->window()));
        return document;
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    VtEditor::VeltranoZuAppDelegate::Services m_services;
    std::unique_ptr<VtEditor::VeltranoZuAppDelegate> m_delegate;
    int quits = 0;

private:
    // An alert that no answerer takes would wait for a click until CTest gives the whole program up
    // (the recorder's "no free space" on a full disk did): one still up after this long fails the test
    // with what it says, and is closed.
    static constexpr int kUnansweredMs = 10000;

    void closeUnansweredAlert() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != m_unanswered) {
            m_unanswered = box;
            m_unansweredSince.start();
            return;
        }
        if (!box || m_unansweredSince.elapsed() < kUnansweredMs)
            return;
        ADD_FAILURE() << "an alert nobody answered: \"" << box->text().toStdString() << "\" \""
                      << box->informativeText().toStdString() << "\"";
        m_unanswered = nullptr;
        box->close();
    }

    QTimer m_unansweredWatch;
    QPointer<QMessageBox> m_unanswered;
    QElapsedTimer m_unansweredSince;
};

// While it lives, answers each question of the application with the button of that title, and notes
// what the last question said, its object name and how many were asked.
class Answerer {
public:
    explicit Answerer(QString button) : m_button(std::move(button)) {
        QObject::connect(&m_watch, &QTimer::timeout, [this] { answer(); });
        m_watch.start(10);
    }

    void setButton(QString button) { m_button = std::move(button); }

    int asked = 0;
    std::string title;
    std::string message;
    std::string name;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++asked;
        title = box->text().toStdString();
        message = box->informativeText().toStdString();
        name = box->objectName().toStdString();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == m_button) {
                button->click();
                return;
            }
        // A question without that button is closed unanswered.
        box->close();
    }

    QString m_button;
    QTimer m_watch;
};

} // namespace AppShellTest
