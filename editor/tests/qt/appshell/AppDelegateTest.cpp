// The application delegate: start-up in its order with the display checks and the first project,
// quitting (edited documents asked about, a recording given up, project windows waited for), the
// autosave timer following its settings, the recovery offers of autosaved projects and of an
// unfinished recording, the ageing of old recordings, and its services to the rest of the editor.
#include "AppShellTestSupport.h"
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/qt/application/CocoaUsageTracker.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/dialogs/WelcomeController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/project/AppPackage.h"
#include "editor/core/project/TrackAutoSavedDocuments.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "editor/qt/widgets/WindowNoticeBar.h"
#include "engine/playback/ThreadRendering.h"
#include "krystreamdata/CapturedFramesFile.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "support/RecordingBundle.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/time.h>

using VtEditor::EditorDocument;
using VtEditor::TrackAutoSavedDocuments;
using VtEditor::VeltranoZuAppDelegate;
using VtEditor::VeltranoZuMainEditorWindow;
namespace fs = std::filesystem;

namespace {

// The stop side of a preview that never stops rendering while the test runs.
class EndlessRenderer : public VtRenderLib::ThreadRendering {
public:
    ~EndlessRenderer() { letGo(); }
    // This stays true even after letGo(), so a window can learn that the rendering ended from
    // stopRendering() returning, not from asking here.
    bool isRendering() override { return true; }
    bool stopRendering() override {
        std::unique_lock lock(m_mutex);
        // The flag is the wait's condition, so a letGo() that comes before the wait is not lost
        // and a spurious wake-up does not end it. The flag is not set back, so later calls return
        // at once.
        m_released.wait(lock, [this] { return m_letGo; });
        return true;
    }
    void letGo() {
        std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_released.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_letGo = false;
};

// Reads in binary, so that documents can be compared byte for byte. A file that is not there reads
// as an empty string, which is why tests that care about existence ask fs::exists as well.
std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A project document with that many empty tracks (one unless told), as a package holds it.
std::string emptyProjectDocument(int tracks = 1) {
    auto project = ZuMediaLib::ZuProject::create(30, 1);
    project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    // The tracks go into the unified mixer, which the command above has to create first. The
    // number of tracks is what later tells one document from another: three tracks mean the edited
    // text was read, one the saved text.
    for (int track = 0; track < tracks; ++track)
        project->execute(std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1));
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    project->toXML(options, 0, std::string());
    return out.str();
}

// Sets a file's or folder's access and modification time to whole seconds; the fraction is cut
// off, so a caller that compares ages exactly has to cut its own clock in the same way. The ASSERT
// ends this helper on a failure, not the test that called it.
void setModified(fs::path const& path, std::chrono::system_clock::time_point when) {
    struct timeval times[2];
    long long const seconds =
        std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    times[0] = times[1] = timeval{seconds, 0};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// Each test fills in m_services before it launches, since the delegate is constructed from it. A
// service that has to change while the delegate is running is set through m_delegate->services()
// instead.
class AppDelegateTest : public AppShellTest::DelegateTest {
protected:
    void SetUp() override {
        DelegateTest::SetUp();
        // The graphics check passes by default, so the tests start without an OpenGL driver; the
        // two tests about the check replace this.
        m_services.graphicsAccelerated = [] { return true; };
    }

    void TearDown() override {
        DelegateTest::TearDown();
        // A start-up that showed the recorder's window leaves it for the next delegate otherwise.
        VtEditor::RecorderWindowController::releaseSharedWindow();
        // The defaults outlast a single test, so the keys set here are removed again. A left-over
        // entry, such as an unfinished recording, would bring up an offer in the next test's
        // start.
        for (char const* key : {"AutoSaveFlag", "AutoSaveMinutes", "UnifinishedRecordings",
                                "RecordingsAgingDays", "OnStartupOpenIndex", "welcomeFlag", "HasRun2_1"})
            AppShellTest::defaults().removeObject(key);
    }

    // The autosave list an earlier run left in the support folder.
    fs::path writeAutoSaveList(std::vector<std::string> const& paths) const {
        fs::path const support = VtEditor::AppPackage::pathForApplicationSupportArdenwickVeltranoFolder();
        fs::create_directories(support);
        fs::path const file = support / TrackAutoSavedDocuments::autoSavedFilesFileName;
        // The file is written by the class whose list the delegate holds, so the tests need no
        // knowledge of its format. It has to be written before launch(), as the recovery offer is
        // made during that call.
        TrackAutoSavedDocuments list(file.string());
        for (std::string const& path : paths)
            list.addAutoSavedPath(path);
        list.writePathsToFile();
        return file;
    }

    std::vector<std::string> listedAutoSaves() const {
        std::vector<std::string> paths;
        // Without a list the loop does not run and the result is empty, the same as for a list
        // with no entries. A test that must tell the two apart looks at the pointer itself.
        TrackAutoSavedDocuments* list = m_delegate->trackAutoSavedDocs();
        for (std::size_t i = 0; list && i < list->autoSavedPathCount(); ++i)
            paths.push_back(list->autoSavedPathAtIndex(i));
        return paths;
    }

    fs::path temporaryProjects() const {
        return VtEditor::AppPackage::pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder();
    }

    // A package in the temporary projects folder with the given documents ("" for none).
    fs::path package(std::string const& name, std::string const& saved, std::string const& autoSaved) const {
        fs::path const path = temporaryProjects() / (name + ".vlproj");
        fs::create_directories(path);
        // An empty text leaves the file out instead of writing an empty one, so a package without
        // an autosave, or without a saved document, can be made. project.xml is the saved document
        // and ~project.xml the autosaved one.
        if (!saved.empty())
            std::ofstream(path / "project.xml") << saved;
        if (!autoSaved.empty())
            std::ofstream(path / "~project.xml") << autoSaved;
        return path;
    }
};

// ----- start-up -----------------------------------------------------------------------------------------

TEST_F(AppDelegateTest, TheColourCheckWantsEightBitsASample) {
    // The rows fit a limit of 24 bits a pixel, three samples of 8 bits. 30 bits pass with 10 a
    // sample, while 21 bits give 7 a sample and fail, although that is already two million
    // colours.
    struct Case {
        int bitsPerPixel;
        bool passes;
    };
    for (Case const c :
         {Case{24, true}, Case{32, true}, Case{30, true}, Case{21, false}, Case{16, false}, Case{8, false}})
        EXPECT_EQ(VeltranoZuAppDelegate::hasMillionsOfColors(c.bitsPerPixel), c.passes) << c.bitsPerPixel;
}

TEST_F(AppDelegateTest, ADisplayWithoutOpenGLEndsTheStartWithItsAlert) {
    m_services.graphicsAccelerated = [] { return false; };
    // The delegate is made here and not by launch(), because launch() hands back the delegate and
    // this test needs the answer of the start-up step itself.
    m_delegate = std::make_unique<VeltranoZuAppDelegate>(m_services);
    AppShellTest::Answerer answer("OK");
    EXPECT_FALSE(m_delegate->applicationWillFinishLaunching());
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.title, "Quartz Extreme Required");
    EXPECT_EQ(answer.message,
              "Veltrano requires a graphics card that is compatible with Quartz Extreme. One or "
              "more of your graphics cards does not support Quartz Extreme.");
    // A refused start does two things: the step returns false and the application is asked once to
    // quit.
    EXPECT_EQ(quits, 1);
    // No later step ran: no document controller, no launch counted.
    EXPECT_EQ(m_delegate->documentController(), nullptr);
}

// Without a check of its own the delegate asks the render library, whose GL context draws the canvas:
// where Mesa's driver loads the start goes on without an alert, and where the driver's folder holds
// none it ends with the alert. Each in a process of its own, as the driver loads once a process.
TEST_F(AppDelegateTest, TheStartGoesOnWhereTheRendererMakesAContextAndEndsWithTheAlertWhereItCannot) {
    // In this style the child process runs the test program afresh up to its own EXPECT_EXIT,
    // instead of being forked from a process that may already have threads or a loaded driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool const withDriver : {true, false}) {
        SCOPED_TRACE(withDriver);
        // Nothing but the exit code comes back from the child, so both findings are folded into
        // it. With a driver the start must go on without the alert; without one wentOn must be
        // false and alerted true, which again gives 0. Any other combination exits with 1.
        EXPECT_EXIT(
            {
                if (!withDriver)
                    setenv("LIBGL_DRIVERS_PATH", "/nonexistent/veltrano-no-drivers", 1);
                m_services.graphicsAccelerated = nullptr;
                m_delegate = std::make_unique<VeltranoZuAppDelegate>(m_services);
                AppShellTest::Answerer answer("OK");
                bool const wentOn = m_delegate->applicationWillFinishLaunching();
                bool const alerted = answer.asked == 1 && answer.title == "Quartz Extreme Required";
                std::exit(wentOn == withDriver && alerted != withDriver ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(AppDelegateTest, AShallowDisplayIsToldAboutAndTheStartGoesOn) {
    m_services.screenDepth = [] { return 21; };
    // The answerer has to exist before launch(), which runs the display check and shows the alert.
    // A depth of 21 bits fails that check, but unlike missing OpenGL it concerns recording alone,
    // so the start goes on.
    AppShellTest::Answerer answer("Close");
    launch();
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.title, "Please set display to millions of colors.");
    EXPECT_EQ(answer.message, "You must set your color display to millions of colors or higher in the System "
                              "Preferences to record.");
    EXPECT_NE(m_delegate->documentController(), nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(AppDelegateTest, TheFirstStartIsMarkedOnceAndAMissingAnnotationLibraryAsksForTheWelcome) {
    VtEditor::UserDefaults& defaults = AppShellTest::defaults();
    defaults.removeObject("HasRun2_1");
    defaults.setObject("welcomeFlag", 0);
    launch();
    // The stored value is asked for separately from the value, since a registered default could
    // also read as true without the first start having been marked.
    EXPECT_TRUE(defaults.hasStoredValue("HasRun2_1"));
    EXPECT_TRUE(defaults.boolValue("HasRun2_1"));
    m_delegate->applicationDidFinishLaunching();
    // The flag was 0 before the start; the missing AnnotationsBin folder is what turned it to 1.
    EXPECT_EQ(defaults.intValue("welcomeFlag"), 1);
    m_delegate.reset();

    // With the library in its place the flag is left as it is.
    fs::create_directories(
        fs::path(VtEditor::AppPackage::pathForApplicationSupportArdenwickVeltranoFolder()) /
        "AnnotationsBin");
    // The first start left the flag at 1. It is set back to 0 so that the check below can see
    // whether the second start touches it.
    defaults.setObject("welcomeFlag", 0);
    launch().applicationDidFinishLaunching();
    EXPECT_EQ(defaults.intValue("welcomeFlag"), 0);
}

TEST_F(AppDelegateTest, TheStartUpChoiceOpensOneUntitledProjectUnlessDocumentsAreOpen) {
    // The documents column counts what is open after start-up. With choice 1 a document that is
    // already open takes the place of the untitled project, so both rows give one; choice 7 is out
    // of range and acts as 1 does.
    struct Case {
        int choice;
        bool documentOpenFirst;
        std::size_t documents;
    };
    // 0 shows the recorder's window instead, unless a document is open. A damaged value does not keep
    // the editor from starting.
    for (Case const c :
         {Case{1, false, 1}, Case{1, true, 1}, Case{0, false, 0}, Case{0, true, 1}, Case{7, false, 1}}) {
        // The choice is stored before the launch, so that the whole start-up sees the same value.
        AppShellTest::defaults().setObject("OnStartupOpenIndex", c.choice);
        int recorderShown = 0;
        m_services.showRecorderUI = [&] {
            ++recorderShown;
            return true;
        };
        launch();
        if (c.documentOpenFirst)
            openDocument();
        m_delegate->applicationDidFinishLaunching();
        EXPECT_EQ(m_delegate->documentController()->documents().size(), c.documents) << c.choice;
        EXPECT_EQ(recorderShown, c.choice == 0 && !c.documentOpenFirst ? 1 : 0) << c.choice;
        // A current window is demanded just where the delegate made the project itself, which is
        // in the rows with choice 1 or 7 and no document opened beforehand.
        EXPECT_TRUE(m_delegate->currentWindow() || c.documentOpenFirst || c.choice == 0) << c.choice;
        m_delegate.reset();
        // Objects given to deleteLater() are deleted by an event that normally waits for the event
        // loop. Sending it here clears this round's windows away, so that they do not reach into
        // the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AppDelegateTest, StartUpCountsTheLaunchAndTurnsCrashCatchingOnBeforeTheOffers) {
    std::vector<std::string> order;
    m_services.enableCrashCatching = [&] { order.push_back("crash catching"); };
    m_services.recoverRecordingAtPath = [&](std::string const&) {
        order.push_back("recording offer");
        return false;
    };
    // An entry is needed for an offer to be made at all. The hook above notes the order and
    // returns false, so nothing is imported and no media file has to exist.
    AppShellTest::defaults().setObject(
        "UnifinishedRecordings", QVariantMap{{QString::fromStdString(m_scratch.file("a.vlrec")), "Project"}});
    AppShellTest::Answerer answer("Recover");
    auto* usage = VtEditor::CocoaUsageTracker::instance();
    ASSERT_TRUE(usage);
    // The counter is missing until the first launch has been counted, which value_or turns into 0.
    auto const launched = [&] { return usage->permanentCounts().integerValue("launched").value_or(0); };
    // The tracker is a shared instance that other tests' launches count in too, so the test
    // compares the difference and not the number itself.
    long long const before = launched();
    launch();
    EXPECT_EQ(launched(), before + 1);
    // Crash catching has to be on first, so that a crash while a recording is being recovered is
    // caught as well.
    EXPECT_EQ(order, (std::vector<std::string>{"crash catching", "recording offer"}));
}

TEST_F(AppDelegateTest, ModifierKeysReachTheEditorsModifierMonitor) {
    launch();
    VtEditor::ModifierFlagMonitor* monitor = VtEditor::EditorObjectFactory::instance()->modifierFlagMonitor();
    ASSERT_TRUE(monitor);
    QWidget target;
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers held;
    };
    // In the last row the key is Control while both Control and Alt are held. The monitor must
    // show both, so it has to take its state from the event's modifiers and not from the key that
    // was pressed.
    for (Case const c : {Case{Qt::Key_Shift, Qt::ShiftModifier}, Case{Qt::Key_Alt, Qt::AltModifier},
                         Case{Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier}}) {
        QTest::keyPress(&target, c.key, c.held);
        EXPECT_EQ(monitor->modifierFlags(), VtEditor::CocoaWidgetView::convertModifierFlags(c.held)) << c.key;
    }
    // No release was sent for Shift or Alt, yet the state must be empty now: it is replaced from
    // each event, not counted up and down by presses.
    QTest::keyRelease(&target, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(monitor->modifierFlags(), VtEditor::CocoaWidgetView::convertModifierFlags(Qt::NoModifier));
}

// ----- quitting -------------------------------------------------------------------------------------------

TEST_F(AppDelegateTest, QuittingWithoutAProjectWindowGoesAtOnce) {
    launch();
    EXPECT_EQ(m_delegate->applicationShouldTerminate(), VeltranoZuAppDelegate::TerminateReply::Now);
    // applicationShouldTerminate() just gives the answer; terminate() acts on it. With the answer
    // Now the quit comes within the call, so no waiting is needed before the count is read.
    m_delegate->terminate();
    EXPECT_EQ(quits, 1);
}

TEST_F(AppDelegateTest, AnEditedProjectIsAskedAboutAndACancelledQuitKeepsItsWindow) {
    launch();
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    // Adding a clip is what makes the document edited. Without a change the quit would not ask,
    // and the rest of the test would check nothing.
    AppShellTest::addMovieClip(document->project(), m_scratch.path());
    QMainWindow* window = document->window();
    ASSERT_TRUE(window->isWindowModified());

    {
        // Each quit gets an answerer in a block of its own, so its count starts at 0 and its
        // button applies to that one question.
        AppShellTest::Answerer answer("Cancel");
        m_delegate->terminate();
        EXPECT_EQ(answer.asked, 1);
        EXPECT_EQ(answer.name, "SaveChangesAlert");
        EXPECT_EQ(answer.title, "Do you want to save the changes made to the document \"" +
                                    document->displayName() + "\"?");
    }
    // A quit that waits for windows is polled by a timer and would arrive after terminate() has
    // returned. Waiting before the check gives a wrongly started one time to show.
    QTest::qWait(600);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(m_delegate->documentController()->documents().size(), 1u);

    // "Save" whose save does not happen (its panel cancelled) keeps the project too.
    m_delegate->services().saveDocument = [](EditorDocument&) { return false; };
    {
        // The answer was to save, but the hook reports that no save took place. The quit has to be
        // given up then, as going on would lose the changes.
        AppShellTest::Answerer answer("Save");
        m_delegate->terminate();
        EXPECT_EQ(answer.asked, 1);
    }
    QTest::qWait(300);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(window->isVisible());

    // "Don't Save": the window closes and the application quits.
    QPointer<QMainWindow> closing = window;
    {
        AppShellTest::Answerer answer("Don't Save");
        m_delegate->terminate();
        EXPECT_EQ(answer.asked, 1);
    }
    // terminate() returns before the application quits: the window has to close first, and the
    // polling that follows needs the event loop, which qWaitFor runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 3000));
    // Closing may already have deleted the window. The QPointer is null in that case, so both a
    // deleted and a hidden window pass.
    EXPECT_TRUE(!closing || !closing->isVisible());
}

// A project window hidden while a recording runs (as on Wayland) still holds its changes: the quit
// asks about them as about a shown one.
TEST_F(AppDelegateTest, AHiddenEditedProjectIsAskedAboutToo) {
    launch();
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    AppShellTest::addMovieClip(document->project(), m_scratch.path());
    QMainWindow* window = document->window();
    ASSERT_TRUE(window->isWindowModified());
    // Hiding does not close the document. It stays in the controller's list, so the quit must find
    // edited projects by more than their visible windows.
    window->hide();
    AppShellTest::Answerer answer("Cancel");
    m_delegate->terminate();
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(m_delegate->documentController()->documents().size(), 1u);
}

TEST_F(AppDelegateTest, ASavedAnswerGoesThroughTheSaveAndAnUneditedProjectIsNotAsked) {
    int saves = 0;
    // Returning true tells the quit that the document was saved. The hook counts calls and writes
    // nothing, so no save panel comes up for the untitled project.
    m_services.saveDocument = [&](EditorDocument&) {
        ++saves;
        return true;
    };
    launch();
    EditorDocument* edited = openDocument();
    EditorDocument* untouched = openDocument();
    ASSERT_TRUE(edited && untouched);
    AppShellTest::addMovieClip(edited->project(), m_scratch.path());
    ASSERT_FALSE(untouched->window()->isWindowModified());
    AppShellTest::Answerer answer("Save");
    m_delegate->terminate();
    // Two projects are open and one is edited, so one question and one save are expected. A second
    // question would mean that the untouched project was asked about too.
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 3000));
}

TEST_F(AppDelegateTest, QuittingDuringARecordingAsksToGiveItUp) {
    int status = VeltranoZuAppDelegate::recordingStatus;
    int aborts = 0;
    // The service reads the variable at each call, so the loop below can change the recorder's
    // state after the launch.
    m_services.recorderStatus = [&] { return status; };
    m_services.abortRecording = [&] { ++aborts; };
    launch();
    struct Case {
        int status;
        char const* button;
        bool note;
        VeltranoZuAppDelegate::TerminateReply reply;
    };
    // The note is shown while recording, when the message itself is being captured, and left out
    // while paused. "Quit" answers Later and not Now, because the recorder has to end first;
    // "Cancel" drops the quit in either state.
    for (Case const c : {Case{VeltranoZuAppDelegate::recordingStatus, "Cancel", true,
                              VeltranoZuAppDelegate::TerminateReply::Cancel},
                         Case{VeltranoZuAppDelegate::pausedStatus, "Cancel", false,
                              VeltranoZuAppDelegate::TerminateReply::Cancel},
                         Case{VeltranoZuAppDelegate::pausedStatus, "Quit", false,
                              VeltranoZuAppDelegate::TerminateReply::Later}}) {
        status = c.status;
        AppShellTest::Answerer answer(c.button);
        EXPECT_EQ(m_delegate->applicationShouldTerminate(), c.reply) << c.button;
        std::string const expected =
            std::string("Do you want to quit and delete the current recording?") +
            (c.note ? "\n\nNote: If you cancel this message will appear in the recording." : "");
        EXPECT_EQ(answer.title, expected);
        EXPECT_EQ(answer.message, "");
    }
    // Of the three questions one was answered with "Quit", so the recording is given up once. The
    // application has not quit yet: it waits for the recorder's reply below.
    EXPECT_EQ(aborts, 1);
    EXPECT_TRUE(m_delegate->wasTerminating());
    EXPECT_EQ(quits, 0);
    // The recorder's end answers the waiting quit, without polling any window.
    m_delegate->replyToApplicationShouldTerminate(true);
    EXPECT_FALSE(m_delegate->wasTerminating());
    EXPECT_EQ(quits, 1);
    // The counter is still 0, so the quit came from the reply and not from polling windows.
    EXPECT_EQ(m_delegate->privateTerminateCounter(), 0);
}

TEST_F(AppDelegateTest, AProjectWindowThatNeverStopsRenderingIsWaitedForTwentyPolls) {
    launch();
    VeltranoZuMainEditorWindow window;
    EndlessRenderer renderer;
    // The window must not count as finished while this renderer blocks, which drives the quit into
    // its limit on polls.
    window.registerThreadStopping(&renderer);
    window.show();
    // Other windows, a subclass of the project window among them, are neither closed nor waited for.
    struct Recorder : VeltranoZuMainEditorWindow {};
    Recorder recorderWindow;
    recorderWindow.show();
    QMainWindow other;
    other.show();
    // The window was made directly and belongs to no document, yet it is listed, so the delegate
    // does not go by the controller's documents. The comparison is exact: neither the subclass nor
    // the plain window may appear.
    ASSERT_EQ(VeltranoZuAppDelegate::mainEditorWindows(), std::vector<VeltranoZuMainEditorWindow*>{&window});

    auto const started = std::chrono::steady_clock::now();
    EXPECT_EQ(m_delegate->applicationShouldTerminate(), VeltranoZuAppDelegate::TerminateReply::Later);
    // Twenty polls take about five seconds, so the limit of ten leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 10000));
    EXPECT_EQ(m_delegate->privateTerminateCounter(), 20);
    // This shows that the polls are spaced out in time. 4500 ms for 20 polls is 225 ms each on
    // average; polls made in one quick loop would reach 20 almost at once.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4500));
    EXPECT_TRUE(recorderWindow.isVisible());
    EXPECT_TRUE(other.isVisible());
    // After 20 polls a further request goes at once.
    EXPECT_EQ(m_delegate->applicationShouldTerminate(), VeltranoZuAppDelegate::TerminateReply::Now);
    // The stop thread ends once the preview lets go.
    renderer.letGo();
    // The thread still uses the renderer and the window, which are local to this test, so the test
    // may not return before the thread is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isRenderStillRendering(); }, 5000));
}

TEST_F(AppDelegateTest, APollNotScheduledByTheDelegateOnlyCounts) {
    launch();
    // No window is open, so a poll of the delegate's own would have nothing to wait for. With
    // false the call raises the counter and still must not quit.
    m_delegate->privateTerminateApplication(false);
    EXPECT_EQ(m_delegate->privateTerminateCounter(), 1);
    EXPECT_EQ(quits, 0);
}

// ----- autosave -------------------------------------------------------------------------------------------

TEST_F(AppDelegateTest, TheAutosaveTimerFollowsItsSettings) {
    VtEditor::UserDefaults& defaults = AppShellTest::defaults();
    defaults.setObject("AutoSaveFlag", 1);
    // Fractions of a minute count: 0.5 × 60 × 1000 gives the 30000 ms expected below, where
    // rounding to whole minutes would give 0 or 60000.
    defaults.setObject("AutoSaveMinutes", 0.5);
    launch();
    m_delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(m_delegate->autoSaveTimer());
    EXPECT_EQ(m_delegate->autoSaveTimer()->interval(), 30000);
    EXPECT_TRUE(m_delegate->autoSaveTimer()->isActive());
    EXPECT_FALSE(m_delegate->autoSaveTimer()->isSingleShot());

    // From here on the settings change while the delegate runs, and each change must act at once.
    // Off means that there is no timer at all, so the pointer has to be fetched again after every
    // change and not kept.
    defaults.setObject("AutoSaveFlag", 0);
    EXPECT_EQ(m_delegate->autoSaveTimer(), nullptr);
    defaults.setObject("AutoSaveFlag", 1);
    ASSERT_TRUE(m_delegate->autoSaveTimer());
    EXPECT_EQ(m_delegate->autoSaveTimer()->interval(), 30000);
    // The new interval, 2 × 60000 ms, applies without switching autosave off and on again.
    defaults.setObject("AutoSaveMinutes", 2);
    EXPECT_EQ(m_delegate->autoSaveTimer()->interval(), 120000);
    // A zero interval would make a Qt timer fire continuously. Zero minutes therefore means no
    // timer, although the flag is still on.
    defaults.setObject("AutoSaveMinutes", 0);
    EXPECT_EQ(m_delegate->autoSaveTimer(), nullptr);
}

TEST_F(AppDelegateTest, AutosaveOffAtStartDropsTheListAndAGoneDelegateIsNotTold) {
    AppShellTest::defaults().setObject("AutoSaveFlag", 0);
    launch();
    // The pointer is checked and not listedAutoSaves(), which would return an empty result for an
    // empty list as well.
    EXPECT_EQ(m_delegate->trackAutoSavedDocs(), nullptr);
    // The documents record their autosaves nowhere.
    EXPECT_EQ(TrackAutoSavedDocuments::shared(), nullptr);
    EXPECT_EQ(m_delegate->autoSaveTimer(), nullptr);
    m_delegate->applicationDidFinishLaunching();
    m_delegate.reset();
    // The defaults outlive the delegate: a change after it went reaches nobody.
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
}

TEST_F(AppDelegateTest, EveryProjectIsAutosavedFrontToBackAtEachTickInFrontOrNot) {
    std::vector<EditorDocument*> saved;
    // The hook replaces the real autosave, so the test sees which documents a tick visits and no
    // file is written.
    m_services.autoSaveDocument = [&](EditorDocument& document) { saved.push_back(&document); };
    launch();
    EditorDocument* first = openDocument();
    EditorDocument* second = openDocument();
    // Another program in front: the tick autosaves all the same.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    m_delegate->autoSaveDocuments();
    // The vectors are compared whole: each project once, in the order in which they were opened.
    EXPECT_EQ(saved, (std::vector<EditorDocument*>{first, second}));

    // A failure ends that pass and is not passed on.
    saved.clear();
    // The delegate is already running, so the hook is changed in its own services and not in
    // m_services.
    m_delegate->services().autoSaveDocument = [&](EditorDocument& document) {
        saved.push_back(&document);
        throw std::runtime_error("disk full");
    };
    EXPECT_NO_THROW(m_delegate->autoSaveDocuments());
    // The hook throws on the first project, so the second is not reached in this pass. The
    // exception has to stop inside the tick, because Qt's event loop does not carry exceptions out
    // of a timer's handler.
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(AppDelegateTest, TheTickWritesAnEditedProjectsAutosaveAndListsItsPackage) {
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    launch();
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    AppShellTest::addMovieClip(document->project(), m_scratch.path());
    std::string const package = document->getCurrentDocPath();
    // Even a project that was never saved has a package path, and the autosave needs that place to
    // write to.
    ASSERT_FALSE(package.empty());
    m_delegate->autoSaveDocuments();
    // Written on the autosave's own thread.
    document->finishAutosave();
    // The autosave lies inside the package under its own name, while the list holds the package's
    // path and not the file's.
    EXPECT_TRUE(fs::exists(fs::path(package) / "~project.xml"));
    EXPECT_EQ(listedAutoSaves(), std::vector<std::string>{package});
}

// ----- recovery offers ------------------------------------------------------------------------------------

// After a crash every listed package with autosaved changes comes back at the next start: a saved
// package at its own place, its changes read from its autosave while its saved document stays as it
// was until the user saves, and an untitled one as a recovered project. Each holds unsaved changes,
// as its window's title shows and as scripts are told.
TEST_F(AppDelegateTest, EveryListedProjectWithAnAutosaveIsOfferedAndComesBackWithItsChanges) {
    // The two texts differ in their number of tracks, one against three, so the count read from an
    // opened project shows which of its files it came from.
    std::string const saved = emptyProjectDocument(1);
    std::string const edited = emptyProjectDocument(3);
    std::vector<fs::path> packages;
    for (char const* name : {"First.vlproj", "Second.vlproj"}) {
        fs::path const place = m_scratch.path() / name;
        fs::create_directories(place);
        std::ofstream(place / "project.xml") << saved;
        std::ofstream(place / "~project.xml") << edited;
        packages.push_back(place);
    }
    fs::path const untitled = package("Untitled", "", edited);
    // The untitled package stands between the two saved ones, so handling one kind must not end
    // the pass over the list.
    writeAutoSaveList({packages[0].string(), untitled.string(), packages[1].string()});
    int autosaves = 0;
    // Replacing the autosave keeps the restored projects from rewriting ~project.xml. The files
    // compared below are therefore as the recovery itself left them.
    m_services.autoSaveDocument = [&](EditorDocument&) { ++autosaves; };
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    AppShellTest::Answerer answer("Open");
    launch();
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.name, "AutoSavedProjectsAlert");
    EXPECT_EQ(answer.title, "Auto-saved projects found");
    EXPECT_EQ(answer.message,
              "Veltrano recovered a project. Do you want to open or delete the autosaved project(s)?");
    std::vector<EditorDocument*> const documents = m_delegate->documentController()->documents();
    ASSERT_EQ(documents.size(), 3u);
    // Collected as a set, since the order in which the projects open is not part of what is
    // checked.
    std::set<std::string> places;
    for (EditorDocument* document : documents) {
        std::string const place = document->getCurrentDocPath();
        places.insert(place);
        EXPECT_EQ(VtEditor::Veltrano::unifiedMixer(document->project())->numTracks(), 3) << place;
        EXPECT_TRUE(document->isDocumentEdited()) << place;
        EXPECT_TRUE(document->window()->isWindowModified()) << place;
        // Just the package from the temporary projects folder counts as recovered. The other two
        // are ordinary saved projects with unsaved changes, although they came back through the
        // same offer.
        EXPECT_EQ(document->isRecoveredProject, place == untitled.string()) << place;
    }
    EXPECT_EQ(places, (std::set<std::string>{packages[0].string(), packages[1].string(), untitled.string()}));
    // A saved package keeps both files byte for byte: the changes are in the open document, and
    // project.xml waits for the user's own save. Temporary packages are treated differently, as a
    // later test shows.
    for (fs::path const& place : packages) {
        EXPECT_EQ(readFile(place / "project.xml"), saved) << place;
        EXPECT_EQ(readFile(place / "~project.xml"), edited) << place;
    }
    // Each of the three restored projects is autosaved once straight away.
    EXPECT_EQ(autosaves, 3);
    // After the offer nothing of the recovery may linger: it no longer counts as running, and the
    // controller shows its errors to the user again.
    EXPECT_FALSE(m_delegate->isAutoSaveRecoveryRunning());
    EXPECT_TRUE(m_delegate->documentController()->presentsErrors());
}

// A saved package whose autosave does not read back keeps it, and stays listed for a later start.
TEST_F(AppDelegateTest, ASavedPackagesAutosaveThatDoesNotReadBackIsKeptAndStaysListed) {
    fs::path const place = m_scratch.path() / "Kept.vlproj";
    fs::create_directories(place);
    std::ofstream(place / "project.xml") << emptyProjectDocument();
    std::ofstream(place / "~project.xml") << "<ZuProject><Project broken";
    writeAutoSaveList({place.string()});
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    AppShellTest::Answerer answer("Open");
    launch();
    // The offer, then the box that names the file kept.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(answer.name, "UnreadableAutoSavesAlert");
    EXPECT_NE(answer.message.find((place / "~project.xml").string()), std::string::npos) << answer.message;
    // The saved document alone would read, but it is not opened in the autosave's place, which
    // would hide that the later changes are missing.
    EXPECT_TRUE(m_delegate->documentController()->documents().empty());
    EXPECT_EQ(readFile(place / "~project.xml"), "<ZuProject><Project broken");
    EXPECT_EQ(listedAutoSaves(), std::vector<std::string>{place.string()});
}

// An autosave holding a value no document reads (an infinity written before the editor held values to
// what it saves, or by hand) is not opened, half read or changed: each such file, saved package or
// untitled one, stays as it is and listed, and one box names each file with the value that does not
// read, while the autosave that reads comes back.
TEST_F(AppDelegateTest, AutosavesThatHoldUnreadableValuesAreNamedWithTheValueAndKept) {
    std::string const good = emptyProjectDocument();
    std::string const unreadable = [&] {
        // The canvas's width, <Attribute id=".." value="0" name="width"/>, as an infinity.
        std::string document = emptyProjectDocument(2);
        // The search finds the text that follows the value and then goes back to the nearest
        // value=" before it. In value="0" name="width" the value starts 7 characters after that
        // point, and name - from is 1, so the single "0" becomes "inf".
        std::size_t const name = document.find("\" name=\"width\"");
        std::size_t const value = name == std::string::npos ? name : document.rfind("value=\"", name);
        // If the attribute is not found the result is empty, and the assertion below stops the
        // test and prints the document. Without this the test would go on with a document that
        // reads well.
        if (value == std::string::npos)
            return std::string();
        std::size_t const from = value + 7;
        return document.replace(from, name - from, "inf");
    }();
    ASSERT_FALSE(unreadable.empty()) << emptyProjectDocument(2);
    fs::path const place = m_scratch.path() / "Saved.vlproj";
    fs::create_directories(place);
    std::ofstream(place / "project.xml") << good;
    std::ofstream(place / "~project.xml") << unreadable;
    fs::path const untitled = package("Untitled", "", unreadable);
    fs::path const readable = package("Readable", "", good);
    writeAutoSaveList({place.string(), untitled.string(), readable.string()});
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    AppShellTest::Answerer answer("Open");
    launch();
    // One question is the offer and one is the box with the failures: two unreadable files share a
    // single box.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(answer.name, "UnreadableAutoSavesAlert");
    EXPECT_EQ(answer.title, "Some autosaved projects could not be opened");
    for (fs::path const& kept : {place, untitled}) {
        std::string const named = (kept / "~project.xml").string() + ": ";
        std::size_t const at = answer.message.find(named);
        ASSERT_NE(at, std::string::npos) << answer.message;
        // The search for the value starts behind this file's name, so the message has to give the
        // value after the file it belongs to.
        EXPECT_NE(answer.message.find("\"inf\"", at + named.size()), std::string::npos) << answer.message;
        EXPECT_EQ(readFile(kept / "~project.xml"), unreadable) << kept;
    }
    EXPECT_EQ(readFile(place / "project.xml"), good);
    // The untitled package began without a project.xml. An autosave that does not read must not be
    // turned into one.
    EXPECT_FALSE(fs::exists(untitled / "project.xml"));
    std::vector<EditorDocument*> const documents = m_delegate->documentController()->documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]->getCurrentDocPath(), readable.string());
    // The kept ones stay listed, beside the restored one, which autosaves now.
    EXPECT_EQ(listedAutoSaves(),
              (std::vector<std::string>{place.string(), untitled.string(), readable.string()}));
}

// A package is listed as its first autosave starts: one killed before that autosave was written holds
// nothing to offer.
TEST_F(AppDelegateTest, ListedTemporaryPackagesWithoutAnAutosaveAreNotOffered) {
    // The package holds a saved document, but no autosave. Being listed is not enough for an
    // offer: the autosave file has to be there.
    fs::path const unwritten = package("Unwritten", emptyProjectDocument(), "");
    writeAutoSaveList({unwritten.string()});
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    AppShellTest::Answerer answer("Open");
    launch();
    EXPECT_EQ(answer.asked, 0);
    // Two calls with the same number of tracks give the same text, so the file can be compared
    // with a freshly made document.
    EXPECT_EQ(readFile(unwritten / "project.xml"), emptyProjectDocument());
    EXPECT_FALSE(m_delegate->isAutoSaveRecoveryRunning());
}

TEST_F(AppDelegateTest, OpeningAutosavedProjectsRestoresEachThatPassesItsOwnTest) {
    std::string const good = emptyProjectDocument();
    // The three packages cover the cases of the temporary folder: an autosave that does not read
    // beside a good document, an autosave alone, and a good autosave beside an older document
    // whose text, "<old/>", must be replaced.
    fs::path const broken = package("Broken", good, "<ZuProject><Project broken");
    fs::path const onlyAutoSave = package("OnlyAutosave", "", good);
    fs::path const both = package("Both", "<old/>", good);
    fs::path const listFile = writeAutoSaveList({broken.string(), onlyAutoSave.string(), both.string()});
    int autosaves = 0;
    // With the autosave replaced the restored projects do not enter themselves in the list again,
    // so the list at the end holds just what the recovery kept.
    m_services.autoSaveDocument = [&](EditorDocument&) { ++autosaves; };
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    AppShellTest::Answerer answer("Open");
    launch();
    // The offer, then the box that names the one kept.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(answer.name, "UnreadableAutoSavesAlert");
    EXPECT_NE(answer.message.find((broken / "~project.xml").string()), std::string::npos) << answer.message;
    // The one that fails its test keeps both documents as they were.
    EXPECT_EQ(readFile(broken / "project.xml"), good);
    EXPECT_EQ(readFile(broken / "~project.xml"), "<ZuProject><Project broken");
    // The others are restored and opened as changed, recovered documents.
    for (fs::path const& restored : {onlyAutoSave, both}) {
        // In a temporary package the autosave takes the place of the saved document: project.xml
        // now has its text and ~project.xml is gone.
        EXPECT_FALSE(fs::exists(restored / "~project.xml")) << restored;
        EXPECT_EQ(readFile(restored / "project.xml"), good) << restored;
    }
    std::vector<EditorDocument*> const documents = m_delegate->documentController()->documents();
    ASSERT_EQ(documents.size(), 2u);
    for (EditorDocument* document : documents) {
        EXPECT_TRUE(document->isRecoveredProject);
        EXPECT_TRUE(document->window()->isWindowModified());
        EXPECT_TRUE(document->isDocumentEdited());
    }
    // The two that were restored are autosaved, and the broken one is not.
    EXPECT_EQ(autosaves, 2);
    // The one kept is offered again at a later start.
    EXPECT_EQ(listedAutoSaves(), std::vector<std::string>{broken.string()});
    // One entry is left, so the list's file has to stay for the next start to find it.
    EXPECT_TRUE(fs::exists(listFile));
}

TEST_F(AppDelegateTest, DeletingAutosavedProjectsRemovesTheirAutosavesAndTheListsFile) {
    std::string const good = emptyProjectDocument();
    // The package has both documents, so the checks can tell the removal of the autosave from the
    // removal of the whole package.
    fs::path const first = package("First", good, good);
    fs::path const listFile = writeAutoSaveList({first.string()});
    AppShellTest::defaults().setObject("AutoSaveFlag", 1);
    AppShellTest::Answerer answer("Delete");
    launch();
    EXPECT_EQ(answer.asked, 1);
    EXPECT_FALSE(fs::exists(listFile));
    EXPECT_FALSE(fs::exists(first / "~project.xml"));
    // "Delete" applies to the autosaved changes; the saved document beside them stays.
    EXPECT_TRUE(fs::exists(first / "project.xml"));
    EXPECT_TRUE(m_delegate->documentController()->documents().empty());
    EXPECT_TRUE(listedAutoSaves().empty());
}

TEST_F(AppDelegateTest, OneUnfinishedRecordingIsOfferedAStart) {
    VtEditor::UserDefaults& defaults = AppShellTest::defaults();
    std::string const first = m_scratch.file("a.vlrec");
    std::string const second = m_scratch.file("b.vlrec");
    fs::create_directories(first);
    fs::create_directories(second);
    // A QVariantMap is ordered by its keys, so a.vlrec comes before b.vlrec and is the one offered
    // first.
    defaults.setObject("UnifinishedRecordings", QVariantMap{{QString::fromStdString(first), "Project"},
                                                            {QString::fromStdString(second), "Project"}});
    std::vector<std::string> removedRecoveryFiles;
    m_services.removeRecoveryFilesForRecordingAtPath = [&](std::string const& path) {
        removedRecoveryFiles.push_back(path);
    };
    {
        AppShellTest::Answerer answer("Delete");
        launch();
        // Two recordings are listed, but a start asks about one of them.
        EXPECT_EQ(answer.asked, 1);
        EXPECT_EQ(answer.title, "Recording quit unexpectedly");
        EXPECT_EQ(answer.message, "Do you want to recover the recording?");
    }
    // The first is settled (its bundle stays); the second waits for the next start.
    EXPECT_EQ(defaults.dictionaryValue("UnifinishedRecordings").keys(),
              QStringList{QString::fromStdString(second)});
    // "Delete" hands the path to the service that removes the recovery files. The recording's
    // folder itself is not removed, as the next line checks.
    EXPECT_EQ(removedRecoveryFiles, std::vector<std::string>{first});
    EXPECT_TRUE(fs::exists(first));
    // The next launch makes a new delegate from m_services, so the hook set below applies to it.
    m_delegate.reset();

    // A recovery that fails keeps the entry for the next start.
    m_services.recoverRecordingAtPath = [](std::string const&) { return false; };
    {
        AppShellTest::Answerer answer("Recover");
        launch();
        EXPECT_EQ(answer.asked, 1);
    }
    EXPECT_EQ(defaults.dictionaryValue("UnifinishedRecordings").keys(),
              QStringList{QString::fromStdString(second)});
    m_delegate.reset();

    // One that succeeds is settled and imported into a new project; the default goes with the last entry.
    std::vector<std::string> recovered;
    m_services.recoverRecordingAtPath = [&](std::string const& path) {
        recovered.push_back(path);
        return true;
    };
    {
        AppShellTest::Answerer answer("Recover");
        launch();
        EXPECT_EQ(answer.asked, 1);
    }
    EXPECT_EQ(recovered, std::vector<std::string>{second});
    // With the last recording settled the key itself is removed, and not left behind as an empty
    // dictionary.
    EXPECT_FALSE(defaults.hasStoredValue("UnifinishedRecordings"));
    // The folder here is empty, so this checks that a project is opened for the recording and not
    // what is in it.
    EXPECT_EQ(m_delegate->documentController()->documents().size(), 1u);
}

TEST_F(AppDelegateTest, OldRecordingsAreAgedByTheirLastChangeAndUnfinishedOnesKept) {
    VtEditor::UserDefaults& defaults = AppShellTest::defaults();
    defaults.setObject("RecordingsAgingDays", 2);
    fs::path const folder = m_scratch.path() / "recordings" / "Temporary Recordings";
    auto const now = std::chrono::system_clock::now();
    // Two days as seconds, 172800, to match the two days set above. The ages below are built from
    // it, down to a single second.
    auto const limit = std::chrono::seconds(2 * 86400);
    struct Entry {
        char const* name;
        std::chrono::seconds age;
        bool kept;
    };
    // The limit itself is still kept and one second more is not, so the comparison is strict. The
    // last two are twenty days old and stay for other reasons: one is not a .vlrec, the other is
    // listed as unfinished.
    Entry const entries[] = {
        {"exactly.vlrec", limit, true},
        {"older.vlrec", limit + std::chrono::seconds(1), false},
        {"young.vlrec", std::chrono::seconds(60), true},
        {"other.mov", limit * 10, true},
        {"unfinished.vlrec", limit * 10, true},
    };
    for (Entry const& entry : entries) {
        // The folder is made first and its time set afterwards. Anything written into it later
        // would change that time again and spoil the age.
        fs::create_directories(folder / entry.name);
        setModified(folder / entry.name, now - entry.age);
    }
    defaults.setObject(
        "UnifinishedRecordings",
        QVariantMap{{QString::fromStdString((folder / "unfinished.vlrec").string()), "Project"}});
    // The delegate is made but not launched, so ageRecordings() runs here with the time that the
    // test gives it.
    m_delegate = std::make_unique<VeltranoZuAppDelegate>(m_services);
    // The time is cut to whole seconds, as setModified() cuts the folders' times. With a clock at
    // .7 of a second the entry "exactly" would be 172800.7 seconds old, over the limit, and would
    // be deleted.
    m_delegate->ageRecordings(std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch())));
    for (Entry const& entry : entries)
        EXPECT_EQ(fs::exists(folder / entry.name), entry.kept) << entry.name;
}

// ----- services -------------------------------------------------------------------------------------------

TEST_F(AppDelegateTest, TheCurrentDocumentIsMadeOnceAndRemembered) {
    launch();
    EditorDocument* made = m_delegate->launchCurrentDocument();
    ASSERT_TRUE(made);
    EXPECT_EQ(m_delegate->currentWindow(), made->window());
    EXPECT_EQ(m_delegate->launchCurrentDocument(), made);
    EXPECT_EQ(m_delegate->documentController()->documents().size(), 1u);
    // After the current window is forgotten the open project has to be found again. Making a
    // second one would raise the count below to 2.
    m_delegate->resetCurrentWindow();
    EXPECT_EQ(m_delegate->launchCurrentDocument(), made);
    EXPECT_EQ(m_delegate->documentController()->documents().size(), 1u);
}

// The windows minimised for a recording come back in the state they had: a maximised project window
// stays maximised instead of returning to its normal frame.
TEST_F(AppDelegateTest, MinimisedWindowsComeBackAsTheyWere) {
    launch();
    EditorDocument* const current = openDocument();
    EditorDocument* const other = openDocument();
    ASSERT_TRUE(current && other);
    // The other project is maximised before it is minimised, so there is a state to bring back.
    other->window()->setWindowState(Qt::WindowMaximized);
    m_delegate->minimizeWindows();
    ASSERT_TRUE(other->window()->isMinimized());
    // The current window is forgotten first, so the next call has to settle on a document again
    // and brings the minimised windows back as it does.
    m_delegate->resetCurrentWindow();
    m_delegate->launchCurrentDocument();
    EXPECT_FALSE(other->window()->isMinimized());
    // Minimised and maximised are separate flags of Qt's window state. Clearing the first alone
    // keeps the second, whereas showNormal() would clear both.
    EXPECT_TRUE(other->window()->isMaximized());
    EXPECT_FALSE(current->window()->isMinimized());
}

TEST_F(AppDelegateTest, SnappingIsStoredAndSetOnEveryProject) {
    launch();
    std::vector<EditorDocument*> const documents = {openDocument(), openDocument(), openDocument()};
    // Both values are set in turn, so at least one of them is a real change, whatever the setting
    // was before.
    for (bool const enabled : {false, true}) {
        m_delegate->setSnappingEnabled(enabled);
        EXPECT_EQ(m_delegate->snappingEnabled(), enabled);
        for (EditorDocument* document : documents)
            EXPECT_EQ(document->mainEditorWindow()->isSnappingEnabled(), enabled);
    }
}

TEST_F(AppDelegateTest, ActivationIsForwardedOncePerRegistration) {
    struct Listener : VtEditor::ApplicationActivationListener {
        void applicationDidBecomeActive() override { ++told; }
        int told = 0;
    };
    launch();
    Listener twice, once;
    // The same listener registers twice, with another between, and is kept twice. The first
    // activation therefore tells it two times and the other listener once.
    m_delegate->registerForApplicationDidBecomeActiveNotifications(&twice);
    m_delegate->registerForApplicationDidBecomeActiveNotifications(&once);
    m_delegate->registerForApplicationDidBecomeActiveNotifications(&twice);
    m_delegate->applicationDidBecomeActive();
    EXPECT_EQ(twice.told, 2);
    EXPECT_EQ(once.told, 1);
    // One call takes back one registration of the two. The next activation tells this listener
    // once more, which makes 3, and the other one again, which makes 2.
    m_delegate->unRegisterForApplicationDidBecomeActiveNotifications(&twice);
    m_delegate->applicationDidBecomeActive();
    EXPECT_EQ(twice.told, 3);
    EXPECT_EQ(once.told, 2);
}

TEST_F(AppDelegateTest, TheUpdateParametersListEveryCounterAndStartANewWeek) {
    // A tracker with a file of its own starts from zero and leaves the shared instance's counts
    // alone.
    VtEditor::CocoaUsageTracker usage(m_scratch.file("usage"));
    usage.increaseCountForKey("launched", 3);
    usage.increaseCountForKey("exports", 2);
    // With false the answer is empty, and the weekly counts are left for a later request, as the
    // next line checks.
    EXPECT_TRUE(VeltranoZuAppDelegate::feedParametersForUpdater(usage, false).empty());
    EXPECT_EQ(usage.weeklyCounts().integerValue("launched"), 3);

    auto const first = VeltranoZuAppDelegate::feedParametersForUpdater(usage, true);
    std::vector<std::pair<std::string, long long>> listed;
    for (auto const& parameter : first) {
        EXPECT_EQ(parameter.key, parameter.displayKey);
        EXPECT_EQ(parameter.value, parameter.displayValue);
        listed.emplace_back(parameter.key, parameter.value);
    }
    // Weekly counters come first under their own names, then the permanent ones with "Total"
    // added. They are equal here because all the counting took place in this first week.
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, long long>>{
                          {"launched", 3}, {"exports", 2}, {"launchedTotal", 3}, {"exportsTotal", 2}}));
    // The first answer emptied the weekly counts.
    auto const second = VeltranoZuAppDelegate::feedParametersForUpdater(usage, true);
    listed.clear();
    for (auto const& parameter : second)
        listed.emplace_back(parameter.key, parameter.value);
    // The weekly counters are left out altogether and not listed with 0, while the totals still
    // hold 3 and 2.
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, long long>>{{"launchedTotal", 3}, {"exportsTotal", 2}}));
}

} // namespace

TEST_F(AppDelegateTest, AFinishedRecordingLandsInANewProjectsBinAndTimelineAndTheWelcomeFollows) {
    AppShellTest::defaults().setObject("welcomeFlag", 1);
    launch();
    ASSERT_TRUE(m_delegate->documentController()->documents().empty());
    std::string const take = m_scratch.file("take.mov");
    VtMediaLibTest::VideoShape shape;
    shape.frames = 45;
    VtMediaLibTest::writeMedia(take, {shape}, {});
    // No project is open, so this call has to make one, put the clip in its bin and then place it
    // on the empty timeline.
    m_delegate->postRecordingAddClipToMediaBin(take);
    std::vector<EditorDocument*> const documents = m_delegate->documentController()->documents();
    ASSERT_EQ(documents.size(), 1u);
    auto const project = documents.front()->project();
    EXPECT_EQ(std::distance(project->sourceBin()->begin(), project->sourceBin()->end()), 1);
    EXPECT_GT(project->timeline()->endTime(), 0);
    EXPECT_EQ(m_delegate->currentWindow(), documents.front()->window());
    ASSERT_NE(VtEditor::WelcomeController::current(), nullptr);
    EXPECT_TRUE(VtEditor::WelcomeController::current()->isVisible());
    // Closed here, so that a welcome found after the second recording could not be this one.
    VtEditor::WelcomeController::current()->customCloseWindow();

    // A second recording goes to the same project's bin only: its timeline is no longer empty.
    AppShellTest::defaults().setObject("welcomeFlag", 0);
    // The end is noted before the second recording arrives. It must be the same afterwards
    // although the bin has grown to 2, which shows that the timeline was left alone.
    long long const end = project->timeline()->endTime();
    std::string const second = m_scratch.file("second.mov");
    VtMediaLibTest::writeMedia(second, {shape}, {});
    m_delegate->postRecordingAddClipToMediaBin(second);
    EXPECT_EQ(m_delegate->documentController()->documents().size(), 1u);
    EXPECT_EQ(std::distance(project->sourceBin()->begin(), project->sourceBin()->end()), 2);
    EXPECT_EQ(project->timeline()->endTime(), end);
    EXPECT_EQ(VtEditor::WelcomeController::current(), nullptr);
}

// The welcome greets the first recording only: the next ones land without it, the flag left as the
// welcome left it.
TEST_F(AppDelegateTest, TheWelcomeFollowsTheFirstRecordingOnlyNotEveryOne) {
    AppShellTest::defaults().setObject("welcomeFlag", 1);
    launch();
    VtMediaLibTest::VideoShape shape;
    shape.frames = 30;
    int welcomes = 0;
    // The flag is set once before the loop and not again, so the first recording has to use it up.
    // The welcomes then add up to 1 + 0 + 0.
    for (char const* name : {"first.mov", "second.mov", "third.mov"}) {
        std::string const take = m_scratch.file(name);
        VtMediaLibTest::writeMedia(take, {shape}, {});
        m_delegate->postRecordingAddClipToMediaBin(take);
        if (VtEditor::WelcomeController* welcome = VtEditor::WelcomeController::current()) {
            welcomes += welcome->isVisible() ? 1 : 0;
            // Without this the first welcome would still be the current one in the next rounds and
            // be counted again.
            welcome->customCloseWindow();
        }
    }
    EXPECT_EQ(welcomes, 1);
    EXPECT_EQ(AppShellTest::defaults().intValue("welcomeFlag"), 0);
}

// A recording opened by name lands as a finished one does, also when it is named with the separator a
// shell completes a folder with; one that is not there is refused, and nothing opens twice.
TEST_F(AppDelegateTest, ARecordingOpenedByNameLandsInTheProjectInFrontAndAMissingOneIsRefused) {
    AppShellTest::defaults().setObject("welcomeFlag", 1);
    launch();
    VtEditorTest::RecordingBundle const take("Take");
    VtEditor::VeltranoZuDocController& documents = *m_delegate->documentController();
    VtEditor::DocumentError error;
    // A path that ends in a separator has an empty last component, so the recording's name cannot
    // be read from it as it stands; the separator has to be dropped first.
    EditorDocument* const document = documents.openDocumentWithContentsOfURL(take.path + "/", true, &error);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(documents.documents().size(), 1u);
    auto const project = document->project();
    ASSERT_EQ(std::distance(project->sourceBin()->begin(), project->sourceBin()->end()), 1);
    // The bin knows the file by its resolved path, without the separator at the end and with
    // symbolic links followed, so the lookup needs the same form.
    EXPECT_TRUE(project->sourceBin()->isFileLoaded(fs::weakly_canonical(take.path).string()));
    EXPECT_GT(project->timeline()->endTime(), 0);
    // The welcome is for a user's first recording, not for one opened.
    EXPECT_EQ(VtEditor::WelcomeController::current(), nullptr);

    EXPECT_EQ(documents.openDocumentWithContentsOfURL(m_scratch.file("gone.vlrec"), true, &error), nullptr);
    EXPECT_EQ(error, VtEditor::DocumentError::osStatus(VtEditor::kProjectReadErrorCode));
    // The refused recording must leave no trace: no second project was opened for it, and the bin
    // below still holds the one clip.
    EXPECT_EQ(documents.documents().size(), 1u);
    EXPECT_EQ(std::distance(project->sourceBin()->begin(), project->sourceBin()->end()), 1);
}

// A recording whose capture missed frames says how many on the project's window when it joins the
// project, without a box to answer: the notice stays until dismissed, and a recording that missed
// none, or that holds no count, says nothing and takes the last notice away.
TEST_F(AppDelegateTest, ARecordingThatMissedFramesSaysHowManyOnTheWindowWithoutStopping) {
    // The welcome is switched off, so that no other window comes up beside the notice.
    AppShellTest::defaults().setObject("welcomeFlag", 0);
    launch();
    VtEditorTest::RecordingBundle const busy("Busy");
    // The first number is the total and the second those missed, which the notice turns round:
    // {1806, 125} reads "125 of 1806".
    ASSERT_TRUE(KryStreamData::writeCapturedFramesFile(busy.path + "/capturedframes.txt", {1806, 125}));
    // This answerer is there to count: it would answer a box if one came, and its count has to
    // stay 0 to the end of the test.
    AppShellTest::Answerer answer("Close");
    m_delegate->postRecordingAddClipToMediaBin(busy.path);
    EXPECT_EQ(answer.asked, 0);
    std::vector<EditorDocument*> const documents = m_delegate->documentController()->documents();
    ASSERT_EQ(documents.size(), 1u);
    QMainWindow* window = documents.front()->window();
    auto const project = documents.front()->project();
    EXPECT_EQ(std::distance(project->sourceBin()->begin(), project->sourceBin()->end()), 1);
    VtEditor::WindowNoticeBar* notice = VtEditor::WindowNoticeBar::shown(window);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text().toStdString(),
              "125 of 1806 frames were not captured: the machine was too busy.");
    EXPECT_EQ(notice->toolTip().toStdString(), "The frame before each one is shown in its place.");
    // It shows in the status bar, right of its timeline zoom controls, which stay uncovered, and its
    // line is shown whole.
    QWidget* content = window->centralWidget();
    // The picture is painted from the window's content as a whole, so it shows what lies on top,
    // which the widgets' geometry alone would not tell.
    QImage const shown = content->grab().toImage();
    QColor const noticeColour(255, 244, 196);
    // The point lies 3 pixels in from the notice's left edge and halfway down. It is multiplied by
    // the pixel ratio below, because a grabbed image is in device pixels: at a ratio of 2, x = 300
    // is found at 600.
    QPoint const inNotice = notice->geometry().topLeft() + QPoint(3, notice->height() / 2);
    EXPECT_EQ(shown.pixelColor(inNotice * shown.devicePixelRatio()), noticeColour);
    EXPECT_GE(notice->geometry().top(), content->height() - 32);
    EXPECT_GE(notice->geometry().left(), 262);
    // The row 16 pixels above the bottom runs through the middle of the 32 pixel strip checked
    // above. One pixel in four from 0 to 260 is looked at, and none may have the notice's colour.
    for (int x = 0; x < 262; x += 4)
        ASSERT_NE(shown.pixelColor(QPoint(x, content->height() - 16) * shown.devicePixelRatio()),
                  noticeColour)
            << x;
    auto const* line = notice->findChild<QLabel*>("windowNoticeText");
    ASSERT_NE(line, nullptr);
    // The label needs no more width than it has been given, so its text is not cut off.
    EXPECT_LE(line->sizeHint().width(), line->width());
    QTest::mouseClick(notice->dismissButton(), Qt::LeftButton);
    EXPECT_EQ(VtEditor::WindowNoticeBar::shown(window), nullptr);

    VtEditorTest::RecordingBundle const opened("Opened");
    ASSERT_TRUE(KryStreamData::writeCapturedFramesFile(opened.path + "/capturedframes.txt", {90, 3}));
    m_delegate->postRecordingAddClipToMediaBin(opened.path);
    // Dismissing the first notice does not silence later ones: the next recording with missed
    // frames brings up a new one with its own numbers.
    ASSERT_NE(VtEditor::WindowNoticeBar::shown(window), nullptr);
    EXPECT_EQ(VtEditor::WindowNoticeBar::shown(window)->text().toStdString(),
              "3 of 90 frames were not captured: the machine was too busy.");

    VtEditorTest::RecordingBundle const calm("Calm");
    ASSERT_TRUE(KryStreamData::writeCapturedFramesFile(calm.path + "/capturedframes.txt", {1806, 0}));
    m_delegate->postRecordingAddClipToMediaBin(calm.path);
    // The notice of "3 of 90" was still showing. A count of zero takes it away, as it would
    // otherwise seem to speak of the newest recording.
    EXPECT_EQ(VtEditor::WindowNoticeBar::shown(window), nullptr);
    VtEditorTest::RecordingBundle const older("Older");
    // This bundle has no capturedframes.txt. A missing count is treated as nothing to report and
    // not as an error.
    m_delegate->postRecordingAddClipToMediaBin(older.path);
    EXPECT_EQ(VtEditor::WindowNoticeBar::shown(window), nullptr);
    EXPECT_EQ(answer.asked, 0);
    // All four recordings joined the project, whatever their counts said.
    EXPECT_EQ(std::distance(project->sourceBin()->begin(), project->sourceBin()->end()), 4);
}

TEST_F(AppDelegateTest, ARecordingThatIsNotThereIsToldInASheet) {
    launch();
    AppShellTest::Answerer answer("Close");
    m_delegate->postRecordingAddClipToMediaBin(m_scratch.file("gone.vlrec"));
    // Here nothing could be added, so the user gets a box to answer, unlike the missed frames,
    // which are told in a notice.
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.name, "CannotProcessRecordingSheet");
    EXPECT_EQ(answer.title, "Veltrano cannot process the recording. Please try recording again.");
    EXPECT_EQ(answer.message, "");
}

TEST_F(AppDelegateTest, ACrashedRecordingThatCannotBeRebuiltKeepsItsBundleAndItsEntry) {
    std::string const bundle = m_scratch.file("crashed.vlrec");
    fs::create_directories(bundle);
    std::ofstream(fs::path(bundle) / "screen.mov") << "part of a movie";
    AppShellTest::defaults().setObject("UnifinishedRecordings",
                                       QVariantMap{{QString::fromStdString(bundle), "Project"}});
    // The hook fails both for the offer at start-up and for the crash that follows, so the entry
    // survives the first and is still there for the second.
    m_services.recoverRecordingAtPath = [](std::string const&) { return false; };
    int recorderShown = 0;
    m_services.showRecorderUI = [&] {
        ++recorderShown;
        return true;
    };
    {
        // Start-up offers it first; it is put off to the crash below.
        AppShellTest::Answerer later("Recover");
        launch();
    }
    // A new answerer for the crash: the name, title and message below are then those of this alert
    // and not of the start-up offer.
    AppShellTest::Answerer answer("Close");
    m_delegate->recoverCrashedRecording(bundle);
    EXPECT_EQ(answer.name, "RecordingNotRecoveredAlert");
    EXPECT_EQ(answer.title, "The recording could not be recovered");
    EXPECT_EQ(answer.message,
              "It is kept at " + bundle + " and will be offered again the next time Veltrano starts.");
    // The failed attempt leaves the bundle's contents where they are, and the entry below stays
    // listed. Both are needed for the alert's promise of another offer at the next start.
    EXPECT_TRUE(fs::exists(fs::path(bundle) / "screen.mov"));
    EXPECT_TRUE(AppShellTest::defaults()
                    .dictionaryValue("UnifinishedRecordings")
                    .contains(QString::fromStdString(bundle)));
    // The count covers the launch and the crash together, so the recorder's window is brought back
    // once, by the crash.
    EXPECT_EQ(recorderShown, 1);
}

TEST_F(AppDelegateTest, ACrashedRecordingThatIsRebuiltIsAddedAndSettled) {
    std::string const take = m_scratch.file("rebuilt.mov");
    VtMediaLibTest::VideoShape shape;
    shape.frames = 30;
    VtMediaLibTest::writeMedia(take, {shape}, {});
    m_services.recoverRecordingAtPath = [](std::string const&) { return true; };
    launch();
    // The entry is stored after the launch, so start-up makes no offer and the call below is the
    // first to deal with the recording.
    AppShellTest::defaults().setObject("UnifinishedRecordings",
                                       QVariantMap{{QString::fromStdString(take), "Project"}});
    AppShellTest::defaults().setObject("welcomeFlag", 0);
    m_delegate->recoverCrashedRecording(take);
    ASSERT_EQ(m_delegate->documentController()->documents().size(), 1u);
    // An end time above 0 shows that the clip reached the timeline and not just the bin.
    EXPECT_GT(m_delegate->documentController()->documents().front()->project()->timeline()->endTime(), 0);
    EXPECT_FALSE(AppShellTest::defaults().hasStoredValue("UnifinishedRecordings"));
}
