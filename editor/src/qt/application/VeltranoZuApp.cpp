/*
 * Puts the editor's own handling in front of Qt's event delivery and carries out application-level
 * commands. Each event enters through notify, which sends window-level input to dispatchInput:
 * monitors first, then the activation note, the mouse capturer and the key hook. A true answer
 * from dispatchInput keeps the event from its window. An exception from a handler is caught in
 * notify, which has the edit rolled back. The recorder, recorder window, documents and help viewer
 * are supplied through setters and may be absent, so the commands test for them before use. The
 * recordings folder is kept in the user defaults and read back from the preferences whenever it is
 * needed.
 */
#include "editor/qt/application/VeltranoZuApp.h"

#include "editor/core/application/UsageTracker.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/application/FocusReturnWatcher.h"
#include "editor/qt/application/MouseCapturer.h"
#include "editor/qt/application/RecordingProtocol.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/AboutBoxController.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/util/RedirectUtil.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <cstring>
#include <typeinfo>

namespace VtEditor {

namespace {

// eventTypeOf reports both press and release of these keys as FlagsChanged, so a monitor that asks
// only for KeyDown is not told when Shift goes down.
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// Decides what notify hands to dispatchInput. Tablet, touch and ShortcutOverride events are let in
// although eventTypeOf gives them no number: no monitor hears of them, but a capturer still keeps
// them from the window.
bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ShortcutOverride:
    case QEvent::Enter:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

// A null menu gives an empty list, so callers can pass on a missing recorder window or a missing
// menu without a check of their own.
QStringList titlesOf(QMenu const* menu) {
    QStringList titles;
    if (!menu)
        return titles;
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            titles.append(item->text());
    return titles;
}

// Chooses every item of the menu with that title, as a click on it does.
void chooseItemsTitled(QMenu* menu, QString const& title) {
    if (!menu)
        return;
    // The comparison is exact and uses the same text() that titlesOf returns, so a title taken
    // from cameras() or microphones() matches its item. A title that matches nothing triggers
    // nothing and leaves the menu's choice as it was.
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && item->text() == title)
            item->trigger();
}

} // namespace

int VeltranoZuApp::eventTypeOf(QEvent const& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this type instead of a press. Counting it as
    // a press keeps downs and ups paired for monitors and capturers.
    case QEvent::MouseButtonDblClick: {
        Qt::MouseButton const button = static_cast<QMouseEvent const&>(event).button();
        return button == Qt::LeftButton    ? LeftMouseDown
               : button == Qt::RightButton ? RightMouseDown
                                           : OtherMouseDown;
    }
    case QEvent::MouseButtonRelease: {
        Qt::MouseButton const button = static_cast<QMouseEvent const&>(event).button();
        return button == Qt::LeftButton    ? LeftMouseUp
               : button == Qt::RightButton ? RightMouseUp
                                           : OtherMouseUp;
    }
    case QEvent::MouseMove: {
        // A move is caused by no button, so the buttons held down decide, left before right: left
        // and right together give LeftMouseDragged, the middle one alone OtherMouseDragged, none
        // MouseMoved.
        Qt::MouseButtons const buttons = static_cast<QMouseEvent const&>(event).buttons();
        if (buttons & Qt::LeftButton)
            return LeftMouseDragged;
        if (buttons & Qt::RightButton)
            return RightMouseDragged;
        return buttons ? OtherMouseDragged : MouseMoved;
    }
    case QEvent::KeyPress:
        return isModifierKey(static_cast<QKeyEvent const&>(event).key()) ? FlagsChanged : KeyDown;
    case QEvent::KeyRelease:
        return isModifierKey(static_cast<QKeyEvent const&>(event).key()) ? FlagsChanged : KeyUp;
    case QEvent::Wheel:
        return ScrollWheel;
    case QEvent::Enter:
        return MouseEntered;
    case QEvent::Leave:
        return MouseExited;
    default:
        return 0;
    }
}

VeltranoZuApp::VeltranoZuApp(int& argc, char** argv) : QApplication(argc, argv) {
    // Every alert lets go of a drag's hold on the mouse before it runs.
    setMouseCapturerClearer([] {
        // The application is looked up when an alert runs, so the callback holds no pointer to
        // this object.
        if (VeltranoZuApp* app = mainApp())
            app->setMouseEventCapturer(nullptr);
    });
    // A window manager that focuses on a press gives the window the focus before the press itself:
    // the press that comes next, with the pointer where it was then and no key between, is the one
    // that brought the application to the front. A press that gives no window the focus (without a
    // window manager) brings nothing to the front and acts as any other.
    m_focusReturnWatcher = std::make_unique<FocusReturnWatcher>([this] {
        // The flag and the position belong together: noteActivationAnswered compares later moves
        // with this point to tell whether the pointer has left it.
        m_activationUnanswered = true;
        m_pointerAtActivation = QCursor::pos();
    });
}

VeltranoZuApp::~VeltranoZuApp() {
    // Replaces the callback set in the constructor with an empty one before the application object
    // goes.
    setMouseCapturerClearer({});
}

VeltranoZuApp* VeltranoZuApp::mainApp() {
    // The cast gives null both when there is no application yet and when it is of another class.
    return dynamic_cast<VeltranoZuApp*>(QCoreApplication::instance());
}

// Registrations are not checked for duplicates: a monitor added twice is told twice and needs two
// calls of removeMonitor. Monitors are told in the order they were added.
bool VeltranoZuApp::addMonitor(void const* monitor, std::function<void(QEvent*)> message, long eventMasks) {
    m_monitors.push_back({monitor, std::move(message), eventMasks});
    return true;
}

// The pointer serves only as a key and is never dereferenced; one that is not registered changes
// nothing.
void VeltranoZuApp::removeMonitor(void const* monitor) {
    auto const found = std::find_if(m_monitors.begin(), m_monitors.end(),
                                    [monitor](Monitor const& entry) { return entry.monitor == monitor; });
    if (found != m_monitors.end())
        m_monitors.erase(found);
}

int VeltranoZuApp::runModalWithTopMostModalWindowHack(QMessageBox& alert) {
    // Must be set before exec: the alert's own event loop delivers through notify, and it is there
    // that the flag puts the active modal window on top.
    setEnableForceTopMostModalWindowHack(true);
    int const result = alert.exec();
    setEnableForceTopMostModalWindowHack(false);
    return result;
}

void VeltranoZuApp::recoverFromException(std::exception const& exception, EditRollback::Scope& edit) {
    // What the model refused ends the event, not the editor: the edit it began is taken back and the
    // user is told. Only a crash, a signal, ends the process.
    int const projects = edit.rollBack();
    // Logged before the test for an open box, so a failure that shows no second box still reaches
    // the log.
    VtLog::error("uncaught exception in an event handler, ", projects,
                 projects == 1 ? " project taken back: " : " projects taken back: ", typeid(exception).name(),
                 ": ", exception.what());
    // One box at a time: a handler that fails on every event (a paint) must not pile them up. Not
    // modal: no event loop runs inside the handler that failed.
    if (m_failureAlert)
        return;
    auto* alert = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Veltrano"),
        QString::fromStdString(Localizer::localizeString("Veltrano was unable to complete your operation.",
                                                         "An operation on the timeline failed")));
    alert->setObjectName(QStringLiteral("EditFailedAlert"));
    alert->setInformativeText(QString::fromStdString(
        Localizer::localizeString("The project is as it was before.", "") + " (" + exception.what() + ")"));
    alert->addButton(QString::fromStdString(Localizer::localizeString("Close", "")), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::NonModal);
    // The box deletes itself when closed, and the QPointer then turns null, which lets the next
    // failure show a new box.
    m_failureAlert = alert;
    alert->show();
}

// Handlers that send events re-enter this method. Each level has its own scope and its own catch,
// so an exception ends at the innermost delivery and the outer handlers go on. The scope is
// declared outside the try because the catch still needs it for the roll-back.
bool VeltranoZuApp::notify(QObject* receiver, QEvent* event) {
    EditRollback::Scope edit;
    try {
        // An input event reaches the application through its window first; that is where it is seen.
        if (receiver && receiver->isWindowType() && isInputEvent(event->type()))
            if (dispatchInput(receiver, event))
                return true;
        bool const handled = QApplication::notify(receiver, event);
        if (m_enableForceTopMostModalWindowHack)
            if (QWidget* modal = activeModalWidget();
                modal && !(modal->windowFlags() & Qt::WindowStaysOnTopHint)) {
                modal->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                // Changing a window flag hides a widget that is already shown, so it has to be
                // shown again. The test of the flag above makes this happen once for a window, not
                // after every event.
                modal->show();
            }
        return handled;
    } catch (std::exception const& exception) {
        recoverFromException(exception, edit);
        return false;
    }
}

// Presses and keys answer the activation, and so does a real move; releases, the wheel, modifier
// changes and enter or leave events do not touch it.
void VeltranoZuApp::noteActivationAnswered(int type, QEvent* event) {
    switch (type) {
    case LeftMouseDown:
        if (m_justBecameActive)
            m_justBecameActive(m_activationUnanswered);
        // Cleared only after the handler has been told, so the first left press reports true and
        // the next one false.
        m_activationUnanswered = false;
        break;
    case RightMouseDown:
    case OtherMouseDown:
    case KeyDown:
        m_activationUnanswered = false;
        break;
    case MouseMoved:
    case LeftMouseDragged:
    case RightMouseDragged:
    case OtherMouseDragged:
        // A move event alone is not enough, the position must differ. With the activation at (400,
        // 300), a move reported at (400, 300) keeps the flag and one at (401, 300) clears it.
        if (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() != m_pointerAtActivation)
            m_activationUnanswered = false;
        break;
    default:
        break;
    }
}

// True means the event is used up and notify must not deliver it; false lets it go on to its
// window.
bool VeltranoZuApp::dispatchInput(QObject* receiver, QEvent* event) {
    (void)receiver;
    int const type = eventTypeOf(*event);
    // Keeps the shift below within the width of a long and leaves out type 0, which has no bit. A
    // mask for LeftMouseDown (1) and KeyDown (10) is 2 + 1024 = 1026.
    if (type > 0 && type < long(8 * sizeof(long))) {
        // A monitor may remove itself while it is told.
        std::vector<Monitor> const monitors = m_monitors;
        for (Monitor const& entry : monitors)
            if (entry.eventMasks & (1L << type))
                entry.message(event);
    }
    // Comes before the capturer's early returns, so a press that a drag takes still answers the
    // activation.
    noteActivationAnswered(type, event);
    if (m_mouseEventCapturer) {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        // While a capturer is set, anything that is not a mouse event becomes 0 here and falls to
        // the default, which swallows it. Key presses are among these, so the key hook below is
        // not asked during a drag.
        switch (mouse ? type : 0) {
        case LeftMouseDragged:
            m_mouseEventCapturer->mouseDragged(mouse);
            return true;
        case LeftMouseDown:
            m_mouseEventCapturer->mouseDown(mouse);
            return true;
        case LeftMouseUp:
        case RightMouseUp:
            m_mouseEventCapturer->mouseUp(mouse);
            // A left or right release is the one case that goes on to the window after the
            // capturer has had it. The capturer member is not read again here, so mouseUp may
            // clear it.
            break;
        default:
            return true;
        }
    }
    // Tests Qt's event type, not KeyDown, so the hook is offered modifier keys as well.
    if (event->type() == QEvent::KeyPress && m_keyDown && m_keyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return false;
}

// Validation has a side effect: a refused quit or hide beeps at once. Call it when the command is
// about to be used, not merely to look up its state.
bool VeltranoZuApp::validateMenuItem(std::string const& action) const {
    if (action == "arrangeInFront:") {
        // One project window that is not minimised is enough to enable the command.
        for (QWidget* window : topLevelWidgets())
            if (isNotMiniaturized(window))
                return true;
        return false;
    }
    if (action == "terminate:" && m_recorder && m_recorder->isCountingDown()) {
        beep();
        return false;
    }
    if (action == "hide:" && m_recorder && m_recorder->isSelectingARegion()) {
        beep();
        return false;
    }
    return true;
}

VeltranoZuMainEditorWindow* VeltranoZuApp::isNotMiniaturized(QWidget* window) {
    // The null test must come first, since typeid of a dereferenced null pointer throws. The types
    // must be equal, so a subclass of the project window does not count, and the static_cast below
    // is exact.
    if (!window || typeid(*window) != typeid(VeltranoZuMainEditorWindow) || window->isMinimized())
        return nullptr;
    return static_cast<VeltranoZuMainEditorWindow*>(window);
}

void VeltranoZuApp::showHelp() {
    // The use is counted even when no viewer has been set.
    if (UsageTracker* usage = UsageTracker::instance())
        usage->increaseCountForKey(UsageTracker::Help, 1);
    if (m_helpViewer)
        m_helpViewer();
}

void VeltranoZuApp::showZuAboutBox() {
    // Made on first use and kept; later calls fill, place and show the same box again.
    if (!m_aboutBoxController)
        m_aboutBoxController = std::make_unique<AboutBoxController>();
    // Centred in the screen area that panels and docks leave free. With the centre at (960, 540),
    // a box of 400 by 300 goes to (760, 390).
    if (QScreen* screen = primaryScreen())
        m_aboutBoxController->move(
            screen->availableGeometry().center() -
            QPoint(m_aboutBoxController->width() / 2, m_aboutBoxController->height() / 2));
    m_aboutBoxController->setupCreditsTextView();
    m_aboutBoxController->show();
    // The box may already be open behind other windows, where show alone would not bring it
    // forward.
    m_aboutBoxController->raise();
    m_aboutBoxController->activateWindow();
}

// ----- the recordings folder -------------------------------------------------------------------------

void VeltranoZuApp::setRecordingsPath() {
    selectNewRecordingsPathWithErrorFlag(false);
}

bool VeltranoZuApp::setNewRecordingsPathOnError() {
    return selectNewRecordingsPathWithErrorFlag(true);
}

bool VeltranoZuApp::selectNewRecordingsPathWithErrorFlag(bool error) {
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    QString start = prefs.recordingsPathAsStoredInPrefs();
    // Only the user's own home is expanded: "~/Videos" becomes the home path followed by
    // "/Videos", while "~other/Videos" stays as it is.
    if (start == "~" || start.startsWith("~/"))
        start = QDir::homePath() + start.mid(1);
    // The stored folder has just failed, so the panel does not start there.
    if (error)
        start = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QString chosen;
    if (chooseRecordingsFolder) {
        chosen = chooseRecordingsFolder(start, error);
    } else {
        QFileDialog panel(activeWindow(), localizedText("Select", "Preferences"), start);
        panel.setObjectName("RecordingsFolderPanel");
        panel.setFileMode(QFileDialog::Directory);
        panel.setOption(QFileDialog::ShowDirsOnly, true);
        // The message is added to the panel's grid layout, which appears only in Qt's own dialog;
        // a native one would not show it.
        panel.setOption(QFileDialog::DontUseNativeDialog, true);
        panel.setLabelText(QFileDialog::Accept, localizedText("Select", "Preferences"));
        // The message, and after a failure the reason, above the folders.
        if (auto* grid = qobject_cast<QGridLayout*>(panel.layout())) {
            auto* message = new QLabel(
                error ? localizedText("The recordings folder could not be made. Select a directory for "
                                      "recordings",
                                      "Preferences")
                      : localizedText("Select a directory for recordings", "Preferences"),
                &panel);
            message->setObjectName(error ? "errorSelectNewRecordingPathAccessory"
                                         : "recordingsFolderMessage");
            grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
        }
        if (panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty())
            chosen = panel.selectedFiles().front();
    }
    // A cancelled panel ends here, before anything is stored, so the old setting stays.
    if (chosen.isEmpty())
        return false;
    // A recordings sub-folder itself stands for the folder it lies in.
    QDir folder(QDir::cleanPath(chosen));
    // The name gets a slash on each side so that it can be compared with the path components from
    // the preferences. On a match cdUp drops that last part, and the parent is what gets stored.
    QString const last = "/" + folder.dirName() + "/";
    if (last == VeltranoZuPrefs::recordingsVeltranoTempLastPathComponent() ||
        last == VeltranoZuPrefs::recordingsVeltranoLastPathComponent())
        folder.cdUp();
    UserDefaults& defaults = prefs.defaults();
    // Must come before createRecordingsPathIfNecessary, which takes no argument and reads the
    // folder from the preferences.
    defaults.setObject("RecordingsPath", folder.absolutePath());
    defaults.synchronize();
    createRecordingsPathIfNecessary();
    // True says that a folder was chosen and stored. A failure to make it is only logged.
    return true;
}

bool VeltranoZuApp::createRecordingsPathIfNecessary() {
    QString const folder = VeltranoZuPrefs::sharedPrefs().recordingsPathWithLastPathComponent();
    // mkpath makes missing parents too, so a setting several levels deep works in one call.
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return true;
    VtLog::error("verifyRecordingsPathAvail - Failure to create - ", folder.toStdString());
    return false;
}

void VeltranoZuApp::toggleRecordingsTemporary() {
    // With a recorder set, the recorder makes the folder; the application's own version stands in
    // for it otherwise.
    if (m_recorder)
        m_recorder->createRecordingsPathIfNecessary();
    else
        createRecordingsPathIfNecessary();
}

void VeltranoZuApp::revealRecordingsPath() {
    if (!createRecordingsPathIfNecessary())
        return;
    launchURL(QUrl::fromLocalFile(VeltranoZuPrefs::sharedPrefs().recordingsPathWithLastPathComponent()));
}

// ----- scripting -------------------------------------------------------------------------------------

std::optional<QRect> VeltranoZuApp::rectFromQuickDrawRect(QByteArray const& data) {
    // Exactly 8 bytes are accepted, which also makes the copy below stay within the data.
    if (data.size() != 4 * int(sizeof(std::int16_t)))
        return std::nullopt;
    std::int16_t sides[4];
    // Copied instead of read through a cast pointer, because the bytes need not be aligned for
    // 16-bit numbers.
    std::memcpy(sides, data.constData(), sizeof(sides));
    std::int16_t const top = sides[0], left = sides[1], bottom = sides[2], right = sides[3];
    // The input names two corners with the vertical value first, whereas QRect takes x, y, width
    // and height. Top 100, left 200, bottom 400, right 800 gives x 200, y 100, width 600, height
    // 300.
    return QRect(left, top, right - left, bottom - top);
}

bool VeltranoZuApp::startRecording(StartRecordingArguments const& arguments) {
    // A given argument wins, even when it is false; otherwise the window's present setting counts,
    // and without a window the source is off.
    auto const chosen = [this](std::optional<bool> const& given,
                               bool (RecorderWindowScripting::*current)() const) {
        return given ? *given : m_recorderWindow && (m_recorderWindow->*current)();
    };
    // Runs before any setter, so a refused call leaves the window untouched. With screen given as
    // false and the rest left out, the recording still goes ahead if the window has the microphone
    // on.
    if (!chosen(arguments.screen, &RecorderWindowScripting::recordScreen) &&
        !chosen(arguments.microphone, &RecorderWindowScripting::recordSoundInput) &&
        !chosen(arguments.camera, &RecorderWindowScripting::recordCamera) &&
        !chosen(arguments.systemAudio, &RecorderWindowScripting::recordSystemAudio))
        return false;
    if (m_recorderWindow) {
        // A region whose data has the wrong size is ignored, and the window keeps the region it
        // had.
        if (arguments.recordingRegion)
            if (std::optional<QRect> const region = rectFromQuickDrawRect(*arguments.recordingRegion))
                m_recorderWindow->setRecordingRegion(*region);
        if (arguments.audioDevice)
            chooseItemsTitled(m_recorderWindow->soundInputDeviceMenu(), *arguments.audioDevice);
        if (arguments.videoDevice)
            chooseItemsTitled(m_recorderWindow->videoDeviceMenu(), *arguments.videoDevice);
        // The switches are set after the devices are chosen, so the given value has the last word
        // should choosing a device item also change its switch.
        if (arguments.systemAudio)
            m_recorderWindow->setRecordSystemAudio(*arguments.systemAudio);
        if (arguments.microphone)
            m_recorderWindow->setRecordSoundInput(*arguments.microphone);
        if (arguments.camera)
            m_recorderWindow->setRecordCamera(*arguments.camera);
        if (arguments.screen)
            m_recorderWindow->setRecordScreen(*arguments.screen);
    }
    if (m_recorder)
        m_recorder->startRecording();
    return true;
}

QString VeltranoZuApp::stopRecording() {
    if (!m_recorder)
        return QString();
    if (m_recorder->isCountingDown()) {
        m_recorder->abortCountdown();
        m_recorder->abortRecording();
        return QString();
    }
    m_recorder->stopRecording();
    return QUrl::fromLocalFile(QString::fromStdString(m_recorder->lumrecPath())).toString();
}

void VeltranoZuApp::pauseRecording() {
    if (m_recorder)
        m_recorder->pauseRecording();
}

void VeltranoZuApp::resumeRecording() {
    if (m_recorder)
        m_recorder->unpauseRecording();
}

bool VeltranoZuApp::isRecording() const {
    return m_recorder && m_recorder->isRecording();
}

EditorDocument* VeltranoZuApp::lastDocument() const {
    // The list is asked for anew at each call and the pointer is not kept, so documents opened or
    // closed between two commands are taken into account. No provider and an empty list both give
    // null.
    std::vector<EditorDocument*> const documents =
        m_documents ? m_documents() : std::vector<EditorDocument*>();
    return documents.empty() ? nullptr : documents.back();
}

bool VeltranoZuApp::addMedia(QStringList const& paths) {
    EditorDocument* document = lastDocument();
    MainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    // A document that has no main editor window is treated like no document at all.
    if (!root)
        return false;
    std::vector<std::string> files;
    for (QString const& path : paths)
        files.push_back(path.toStdString());
    int imported = 0;
    // The import runs first and the count is tested afterwards, so an import that reports success
    // but brought in no file still answers false.
    return root->importSources(files, imported) && imported > 0;
}

double VeltranoZuApp::zoomValue() const {
    EditorDocument* document = lastDocument();
    MainEditorWindow* root = document ? document->mainEditorWindow() : nullptr;
    // Holding the shared pointer keeps the view data alive while the zoom is read. A missing
    // document, window or view data each lead to 0.
    std::shared_ptr<EditorViewData> const view = root ? root->editorViewData() : nullptr;
    return view ? view->zoomValue() : 0.0;
}

QStringList VeltranoZuApp::cameras() const {
    return titlesOf(m_recorderWindow ? m_recorderWindow->videoDeviceMenu() : nullptr);
}

QStringList VeltranoZuApp::microphones() const {
    return titlesOf(m_recorderWindow ? m_recorderWindow->soundInputDeviceMenu() : nullptr);
}

bool VeltranoZuApp::ready() const {
    VtLog::info("scripting - ready!!");
    return true;
}

} // namespace VtEditor
