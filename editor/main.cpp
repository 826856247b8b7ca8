// The editor program: installs the last-resort handler and the Qt half's editor-object factory, then
// starts the application with the projects named on the command line (a new untitled project when
// there are none). With --screenshot <file.png> it waits until the project window shows its content
// (its canvas the frame at the playhead, however long that frame takes to render), saves a picture
// of the window there, prints the file's path and
// ends: what scripts/run uses on a machine without a display of its own. --start-recording and
// --stop-recording are the desktop entry's actions, the dock menu's two recording commands; with an
// editor running they are handed to it as the projects are. --help and --version answer before the
// application object is made, so that they work without a display too.
#include "actionlib/ZuProject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/project/ProjectPackagePath.h"
#include "editor/core/project/ProjectReadAhead.h"
#include "editor/core/waveforms/WaveformReaderCollection.h"
#include "editor/qt/application/CocoaTerminateHandler.h"
#include "editor/qt/application/OpenTrace.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuSingleInstance.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Timeline.h"
#include "moviewriter/platform/FFmpegLog.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "waveform/MultiChannelCache.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    std::vector<std::string> projects;
    std::string screenshot;
    // The desktop action to run once the editor has started, or empty.
    std::string action;
    bool help = false;
    std::string error;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string const argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--screenshot") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                options.error = "--screenshot needs the path of a PNG file";
                return options;
            }
            options.screenshot = argv[++i];
        } else if (argument == "--start-recording" || argument == "--stop-recording") {
            options.action = argument.substr(2);
        } else if (argument.rfind("-", 0) == 0 && argument.rfind("-psn", 0) != 0) {
            // Qt's own options (-platform, -style ...) were taken out by QApplication already.
            options.error = "unknown option " + argument;
            return options;
        } else {
            options.projects.push_back(argument);
        }
    }
    return options;
}

char const* const usage =
    "usage: Veltrano [--help] [--version] [--screenshot <file.png>] [project.vlproj ...]\n"
    "       Veltrano --start-recording | --stop-recording";

void printHelp() {
    std::cout << "Veltrano: the video editor. Opens the projects given (packages ending in .vlproj),\n"
                 "or a new untitled project. --screenshot saves a picture of the project window once\n"
                 "it shows its content, prints the picture's path and ends. --version prints the\n"
                 "program's version. --start-recording starts a recording with the recorder's last\n"
                 "settings (an editor that already runs shows its recorder window first when it is not\n"
                 "shown), --stop-recording stops the one running; both reach the editor that already\n"
                 "runs when there is one. A recording (a folder ending in .vlrec) opens in the project\n"
                 "in front, or in a new one.\n";
    std::filesystem::path const resources = VtBase::platform::resourcesDirectory();
    if (!resources.empty())
        std::cout << "\nThe sample project installed with the program is one to try it on, as in\n  Veltrano "
                  << (resources / "sample" / "sample.vlproj").string() << "\n";
    std::cout << usage << std::endl;
}

bool isDesktopAction(std::string const& name) {
    return name == "start-recording" || name == "stop-recording";
}

// The desktop entry's actions, the dock menu's two commands. Starting is the record item as it reads
// before a recording: it leaves a recording that runs, pauses or counts down alone, since the
// desktop's menu, unlike the dock's, cannot rename the item to the pause it would be then. An editor
// that the action itself starts records at once: the user asked for a recording, not for a window.
void runDesktopAction(VtEditor::VeltranoZuAppDelegate& delegate, std::string const& name, bool atStart) {
    if (name == "start-recording") {
        if (atStart)
            delegate.recordWithLastChoices();
        else if (!delegate.isRecording() && !delegate.isPaused() && !delegate.isPausing() &&
                 !delegate.isCountingDown())
            delegate.toggleRecording();
    } else if (name == "stop-recording") {
        delegate.shouldStopRecording();
    }
}

// Waits until the first project window is on the screen with its content painted, then saves it.
class WindowScreenshot {
public:
    WindowScreenshot(VtEditor::VeltranoZuDocController& documents, std::string path)
        : m_documents(documents), m_path(std::move(path)), m_started(std::chrono::steady_clock::now()) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(100);
    }

    int status() const { return m_status; }

private:
    void poll() {
        std::vector<VtEditor::EditorDocument*> const documents = m_documents.documents();
        QMainWindow* window = documents.empty() ? nullptr : documents.front()->window();
        auto const waited = std::chrono::steady_clock::now() - m_started;
        if (waited > std::chrono::seconds(60)) {
            std::cerr
                << "Veltrano: the project window did not show its content within a minute; no screenshot"
                << std::endl;
            finish(1);
            return;
        }
        if (!window || !window->isVisible() || !window->windowHandle() ||
            !window->windowHandle()->isExposed()) {
            m_exposedPolls = 0;
            return;
        }
        // The canvas's frame is rendered on the preview's own thread, which on a busy machine takes far
        // longer than the rest of the window: the picture waits until the canvas has painted the frame
        // at the playhead over its whole size.
        if (!canvasShowsPlayhead(*documents.front())) {
            m_exposedPolls = 0;
            return;
        }
        // The rest of the window has been painted once it has been exposed for a few turns of the
        // event loop.
        if (++m_exposedPolls < 10)
            return;
        // A Wayland client cannot read the screen: there the window draws itself into the picture, its
        // canvas's GL frame included.
        QScreen* screen = window->screen();
        QPixmap picture = screen ? screen->grabWindow(window->winId()) : QPixmap();
        if (picture.isNull())
            picture = window->grab();
        if (picture.isNull() || !picture.save(QString::fromStdString(m_path), "PNG")) {
            std::cerr << "Veltrano: could not save the screenshot to " << m_path << std::endl;
            finish(1);
            return;
        }
        std::cout << m_path << std::endl;
        finish(0);
    }

    // Whether every canvas of the document's window has painted the frame at the playhead, and one
    // that covers it (a frame painted before the window's last resize may not).
    static bool canvasShowsPlayhead(VtEditor::EditorDocument const& document) {
        auto const playhead = static_cast<long long>(document.playheadTime());
        int canvases = 0;
        for (QWidget* widget : document.window()->findChildren<QWidget*>()) {
            auto const* canvas = dynamic_cast<VtEditor::CocoaOpenGLPreviewView const*>(widget);
            if (!canvas || !canvas->isVisible())
                continue;
            ++canvases;
            if (canvas->paintedFrames() == 0 || canvas->paintedFrameTime() != playhead ||
                !canvas->paintedFrameCoversView())
                return false;
        }
        return canvases > 0;
    }

    void finish(int status) {
        m_poll.stop();
        m_status = status;
        QApplication::exit(status);
    }

    VtEditor::VeltranoZuDocController& m_documents;
    std::string m_path;
    std::chrono::steady_clock::time_point m_started;
    QTimer m_poll;
    int m_exposedPolls = 0;
    int m_status = 0;
};

// With the open trace on: marks the event loop's first turn, the first exposure of a project window,
// the end of that window's first paint, the first frame its canvas paints and, once the main thread
// has taken under 2 % of its time for kSettleMs, "settled" with the counts of what holds the memory
// then.
class OpenTraceWatcher : public QObject {
public:
    static constexpr int kSettleMs = 300;
    static constexpr int kSettleLookMs = 50;

    OpenTraceWatcher(QApplication& application, VtEditor::VeltranoZuDocController const& documents)
        : m_application(application), m_documents(documents) {
        m_application.installEventFilter(this);
        QTimer::singleShot(0, [] { VtEditor::OpenTrace::mark("loop"); });
        QObject::connect(&m_settle, &QTimer::timeout, [this] {
            auto const now = std::chrono::steady_clock::now();
            double const ranMs = threadCpuMs();
            m_looks.emplace_back(now, ranMs);
            while (m_looks.size() > 1 && now - m_looks[1].first >= std::chrono::milliseconds(kSettleMs))
                m_looks.erase(m_looks.begin());
            auto const& [since, ranThenMs] = m_looks.front();
            if (now - since < std::chrono::milliseconds(kSettleMs) || ranMs - ranThenMs > 0.02 * kSettleMs)
                return;
            m_settle.stop();
            VtEditor::OpenTrace::mark("settled", holders());
        });
    }
    ~OpenTraceWatcher() override { m_application.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Expose:
            if (!m_exposed && object->isWindowType() && isProjectWindow(object->objectName())) {
                m_exposed = true;
                VtEditor::OpenTrace::mark("exposed");
            }
            break;
        case QEvent::UpdateRequest:
            // The whole window paints in this event: the mark goes once it has been handled.
            if (m_exposed && !m_painted && object->isWidgetType() && isProjectWindow(object->objectName())) {
                m_painted = true;
                QTimer::singleShot(0, [] { VtEditor::OpenTrace::mark("painted"); });
            }
            break;
        case QEvent::Paint:
            if (!m_canvasPainted)
                if (auto const* canvas = dynamic_cast<VtEditor::CocoaOpenGLPreviewView const*>(object))
                    QTimer::singleShot(0, this, [this, canvas = QPointer<QObject const>(canvas)] {
                        auto const* painted =
                            dynamic_cast<VtEditor::CocoaOpenGLPreviewView const*>(canvas.data());
                        if (!m_canvasPainted && painted && painted->paintedFrames() > 0) {
                            m_canvasPainted = true;
                            VtEditor::OpenTrace::mark("canvas");
                            armSettle();
                        }
                    });
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window widget and the platform window beneath it ("...Window").
    static bool isProjectWindow(QString const& name) { return name.startsWith("EditorDocumentWindow"); }

    void armSettle() {
        m_looks.clear();
        m_looks.emplace_back(std::chrono::steady_clock::now(), threadCpuMs());
        m_settle.start(kSettleLookMs);
    }

    // The processor time the main thread has taken.
    static double threadCpuMs() {
        timespec ran{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ran);
        return double(ran.tv_sec) * 1e3 + double(ran.tv_nsec) / 1e6;
    }

    // The clips of the open projects, the commands their histories keep, the widgets, the clip views
    // and the thumbnails they hold, and the waveform caches with the samples they cover.
    std::string holders() const {
        std::size_t clips = 0;
        std::size_t undo = 0;
        for (VtEditor::EditorDocument const* document : m_documents.documents())
            if (auto const project = document->project()) {
                clips += project->timeline()->allMedias()->size();
                undo += project->commandHistory()->numUndoCommands();
            }
        QWidgetList const widgets = QApplication::allWidgets();
        std::size_t clipViews = 0;
        std::size_t thumbnails = 0;
        long long thumbnailBytes = 0;
        for (QWidget const* widget : widgets)
            if (auto const* view = dynamic_cast<VtEditor::CocoaMediaView const*>(widget)) {
                ++clipViews;
                if (!view->thumbnail().isNull()) {
                    ++thumbnails;
                    thumbnailBytes += view->thumbnail().sizeInBytes();
                }
            }
        long long waveformSamples = 0;
        auto const& caches = VtEditor::WaveformReaderCollection::instance().caches();
        for (auto const& cache : caches)
            if (cache.cache)
                waveformSamples += cache.cache->numSamplesPerChannel() * cache.cache->numChannels();
        return "clips=" + std::to_string(clips) + " undo=" + std::to_string(undo) +
               " widgets=" + std::to_string(widgets.size()) + " clip_views=" + std::to_string(clipViews) +
               " thumbnails=" + std::to_string(thumbnails) +
               " thumbnail_kb=" + std::to_string(thumbnailBytes / 1024) +
               " waveform_caches=" + std::to_string(caches.size()) +
               " waveform_samples=" + std::to_string(waveformSamples);
    }

    QApplication& m_application;
    VtEditor::VeltranoZuDocController const& m_documents;
    QTimer m_settle;
    // The times of the last looks with the main thread's processor time then, the oldest at least
    // kSettleMs back.
    std::vector<std::pair<std::chrono::steady_clock::time_point, double>> m_looks;
    bool m_exposed = false;
    bool m_painted = false;
    bool m_canvasPainted = false;
};

} // namespace

int main(int argc, char** argv) {
    VtEditor::OpenTrace::mark("main");
    // Before any thread starts: glibc gives each thread that allocates its own heap, up to eight per
    // core, and keeps what was freed in each for its thread. The decoders, the render thread and the
    // pool's poster reads then held a few hundred MiB freed but never given back: a stack of a hundred
    // movies peaked 150 MiB higher on four cores, and more with more cores. A few heaps serve the
    // editor's threads as fast. The user's own tuning of this stays theirs.
    if (char const* tunables = std::getenv("GLIBC_TUNABLES");
        !tunables || !std::strstr(tunables, "arena_max"))
        mallopt(M_ARENA_MAX, 4);
    VtEditor::CocoaTerminateHandler::install();
    // FFmpeg's notes on the movies the editor opens are diagnostics: they go to the log channel.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());

    // Without a display Qt's application object ends the program with its own platform message; the
    // help and the version need no screen, and a start that needs one says so in the user's words.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "Veltrano " << VT_APP_VERSION << std::endl;
            return 0;
        }
    }
    if (!VtBase::platform::graphicalDisplayAvailable(argc, argv)) {
        std::cerr << VtBase::platform::noGraphicalDisplayText("Veltrano") << std::endl;
        return 1;
    }

    // The names come first: every QSettings made from here on keeps its values in the program's own file.
    VtEditor::UserDefaults::adoptStandardFile();
    VtEditor::VeltranoZuApp application(argc, argv);
    VtEditor::OpenTrace::mark("qt");
    // The windows' class (WM_CLASS "Veltrano") and the desktop entry's name tie the windows to the
    // entry in docks and task bars.
    QGuiApplication::setDesktopFileName("org.veltrano.Veltrano");
    Options options = parse(argc, argv);
    if (options.help) {
        printHelp();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "Veltrano: " << options.error << "\n" << usage << std::endl;
        return 2;
    }

    // Every spelling of a package's path names the package by its whole path, here and in what the
    // running editor is handed.
    for (std::string& project : options.projects)
        project = VtEditor::ProjectPackagePath::normalised(project);

    // One editor a session: a later start hands its projects to the first. A picture run is its own.
    VtEditor::VeltranoZuSingleInstance instance;
    if (options.screenshot.empty()) {
        switch (instance.claim(options.projects, options.action)) {
        case VtEditor::VeltranoZuSingleInstance::Outcome::First:
            break;
        case VtEditor::VeltranoZuSingleInstance::Outcome::HandedOver:
            return 0;
        case VtEditor::VeltranoZuSingleInstance::Outcome::Refused: {
            // The running editor opened nothing and showed nothing: this start tells the user why.
            std::cerr << "Veltrano: " << instance.refusal() << std::endl;
            QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(instance.refusal()));
            box.setObjectName("DocumentRefusedAlert");
            box.setTextFormat(Qt::PlainText);
            box.exec();
            return 1;
        }
        case VtEditor::VeltranoZuSingleInstance::Outcome::AlreadyRunning: {
            std::string const text = VtEditor::VeltranoZuSingleInstance::alreadyRunningText();
            std::cerr << "Veltrano: " << text << std::endl;
            QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(text));
            box.setObjectName("AlreadyRunningAlert");
            box.setTextFormat(Qt::PlainText);
            box.exec();
            return 255;
        }
        }
    }

    // The first project named is read on a thread of its own while the delegate is made, and let go
    // once opening is done; the canvas's GL driver loads meanwhile, its start-up waits for it. The
    // read, with the media loaders it needs, starts first: loading the driver holds the dynamic
    // loader's lock for tens of milliseconds, which a thread's start and a plug-in's load wait for.
    std::optional<VtEditor::ProjectReadAhead> readAhead;
    if (!options.projects.empty()) {
        VtEditor::VeltranoZuAppDelegate::installMediaLoaders();
        readAhead.emplace(options.projects.front());
    }
    VtEditor::VeltranoZuAppDelegate::startLoadingGraphicsDriver();
    auto delegate = std::make_unique<VtEditor::VeltranoZuAppDelegate>();
    // However the event loop ends (Quit, the last window closed), the delegate cleans up once.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, delegate.get(),
                     [&delegate] { delegate->applicationWillTerminate(); });
    if (!delegate->applicationWillFinishLaunching())
        return 0;
    VtEditor::OpenTrace::mark("launched");
    // A picture taken for someone who is not looking at the screen cannot wait for an answer to an alert.
    if (!options.screenshot.empty())
        delegate->documentController()->setPresentError(false);
    std::vector<std::string> const failed = delegate->openFiles(options.projects);
    readAhead.reset();
    if (!options.screenshot.empty() && !failed.empty()) {
        std::cerr << "Veltrano: could not open the project " << failed.front() << std::endl;
        return 1;
    }
    delegate->setRecordsAtStart(options.action == "start-recording");
    // The bus says so in the environment of a program it activates; programs this one starts are not
    // started by the bus.
    delegate->setStartedByTheBus(qEnvironmentVariableIsSet("DBUS_STARTER_BUS_TYPE"));
    qunsetenv("DBUS_STARTER_BUS_TYPE");
    qunsetenv("DBUS_STARTER_ADDRESS");
    VtEditor::OpenTrace::mark("opened");
    delegate->applicationDidFinishLaunching();
    VtEditor::OpenTrace::mark("finished");
    if (!options.action.empty())
        runDesktopAction(*delegate, options.action, true);
    if (options.screenshot.empty())
        instance.serveOpenRequests(
            [&delegate](std::vector<std::string> const& paths) -> std::vector<std::string> {
                // A request may still come in while the program ends.
                if (!delegate)
                    return {};
                // The caller hears what did not open: a script as its call's error, a later start
                // in its own alert.
                if (!paths.empty())
                    return delegate->openFilesQuietly(paths);
                // A start without a project shows the one the user works on, over whatever program is
                // in front.
                if (VtEditor::EditorDocument* document = delegate->launchCurrentDocument())
                    if (QMainWindow* window = document->window()) {
                        window->show();
                        window->raise();
                        window->activateWindow();
                    }
                return {};
            },
            [&delegate](std::string const& action) {
                if (!isDesktopAction(action))
                    return false;
                QTimer::singleShot(0, [&delegate, action] {
                    if (delegate)
                        runDesktopAction(*delegate, action, false);
                });
                return true;
            });

    std::unique_ptr<WindowScreenshot> screenshot;
    if (!options.screenshot.empty())
        screenshot = std::make_unique<WindowScreenshot>(*delegate->documentController(), options.screenshot);
    std::unique_ptr<OpenTraceWatcher> traceWatcher;
    if (VtEditor::OpenTrace::enabled())
        traceWatcher = std::make_unique<OpenTraceWatcher>(application, *delegate->documentController());
    int const status = QApplication::exec();
    int const result = screenshot ? screenshot->status() : status;
    // The documents and their windows go while the application still runs its posted work: widgets
    // hand some of their leftovers to the event loop, and those must be freed before the application
    // itself goes (freeing them inside its teardown deadlocks on its posted-event lock).
    screenshot.reset();
    traceWatcher.reset();
    delegate.reset();
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
