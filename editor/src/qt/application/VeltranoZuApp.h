// The editor's application object: a QApplication that sees every input event before the windows do.
// It tells the registered event monitors, hands the mouse to a drag that captures it, offers key
// presses to the delegate's key hook and notes whether a left press activated the application; an
// exception that escapes an event handler ends that event only: what its edit began in any project
// is taken back and one box tells the user (the last-resort alert is for what escapes elsewhere). It also
// keeps alerts above other windows on request, validates its own commands (bring all to front,
// quit, hide), chooses the recordings folder, shows the about box and the help, and answers the
// application-level scripting commands, which the session-bus interface calls. One per process;
// main thread only.
#pragma once

#include "editor/core/project/EditRollback.h"

#include <QApplication>
#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QMenu;
class QMessageBox;
class QWidget;

namespace VtEditor {

class AboutBoxController;
class EditorDocument;
class FocusReturnWatcher;
class MouseCapturer;
class RecordingProtocol;
class VeltranoZuMainEditorWindow;

// What the scripting commands set on the recorder window before a scripted recording.
class RecorderWindowScripting {
public:
    virtual ~RecorderWindowScripting() = default;
    // x = left, y = top of the region on the screen, in the recorder's coordinates.
    virtual void setRecordingRegion(QRect const& region) = 0;
    // The device menus; null when the window has none.
    virtual QMenu* videoDeviceMenu() const = 0;
    virtual QMenu* soundInputDeviceMenu() const = 0;
    virtual void setRecordSystemAudio(bool on) = 0;
    virtual void setRecordSoundInput(bool on) = 0;
    virtual void setRecordCamera(bool on) = 0;
    virtual void setRecordScreen(bool on) = 0;
    // What a recording started now records.
    virtual bool recordSystemAudio() const = 0;
    virtual bool recordSoundInput() const = 0;
    virtual bool recordCamera() const = 0;
    virtual bool recordScreen() const = 0;
};

class VeltranoZuApp : public QApplication {
public:
    // The platform's event types by number, as the event monitors' masks count them (bit n: type n).
    enum EventType {
        LeftMouseDown = 1,
        LeftMouseUp = 2,
        RightMouseDown = 3,
        RightMouseUp = 4,
        MouseMoved = 5,
        LeftMouseDragged = 6,
        RightMouseDragged = 7,
        MouseEntered = 8,
        MouseExited = 9,
        KeyDown = 10,
        KeyUp = 11,
        FlagsChanged = 12,
        ScrollWheel = 22,
        OtherMouseDown = 25,
        OtherMouseUp = 26,
        OtherMouseDragged = 27,
    };
    // The type of an input event as the monitors see it; 0 for any other event.
    static int eventTypeOf(QEvent const& event);

    VeltranoZuApp(int& argc, char** argv);
    ~VeltranoZuApp() override;

    // The process's application object; null when the application is another one.
    static VeltranoZuApp* mainApp();

    // ----- the objects it works with ------------------------------------------------------------------
    RecordingProtocol* recorder() const { return m_recorder; }
    void setRecorder(RecordingProtocol* recorder) { m_recorder = recorder; }
    void setRecorderWindow(RecorderWindowScripting* window) { m_recorderWindow = window; }
    // The delegate's key hook: true when it handled the key press.
    void setKeyDownHandler(std::function<bool(QKeyEvent*)> handler) { m_keyDown = std::move(handler); }
    // Told of each left press whether it is the click that brings the application to the front.
    void setJustBecameActiveHandler(std::function<void(bool)> handler) {
        m_justBecameActive = std::move(handler);
    }
    // The documents the scripting commands act on (the last is the one in front of the others).
    void setDocuments(std::function<std::vector<EditorDocument*>()> documents) {
        m_documents = std::move(documents);
    }
    // Shows the help of the application; the help window's.
    void setHelpViewer(std::function<void()> viewer) { m_helpViewer = std::move(viewer); }

    // ----- events ------------------------------------------------------------------------------------
    void setMouseEventCapturer(MouseCapturer* capturer) { m_mouseEventCapturer = capturer; }
    MouseCapturer* mouseEventCapturer() const { return m_mouseEventCapturer; }
    // The monitor is told of every event whose type's bit is set in the masks. Answers true.
    bool addMonitor(void const* monitor, std::function<void(QEvent*)> message, long eventMasks);
    // Removes the first registration of the monitor.
    void removeMonitor(void const* monitor);
    bool enableForceTopMostModalWindowHack() const { return m_enableForceTopMostModalWindowHack; }
    void setEnableForceTopMostModalWindowHack(bool enable) { m_enableForceTopMostModalWindowHack = enable; }
    // Runs the alert modally above every other window; answers its result.
    int runModalWithTopMostModalWindowHack(QMessageBox& alert);
    // After an exception escaped an event's handler: takes back what the event's edits began, logs it
    // and tells the user in a box that is not modal (one at a time).
    void recoverFromException(std::exception const& exception, EditRollback::Scope& edit);

    bool notify(QObject* receiver, QEvent* event) override;

    // ----- its own commands ------------------------------------------------------------------------------
    // "arrangeInFront:", "terminate:" and "hide:" have rules (a refused quit or hide beeps); every
    // other command is enabled.
    bool validateMenuItem(std::string const& action) const;
    // The window when it is exactly a project window and not minimised.
    static VeltranoZuMainEditorWindow* isNotMiniaturized(QWidget* window);
    void showHelp();
    void showZuAboutBox();
    AboutBoxController* aboutBoxController() const { return m_aboutBoxController.get(); }

    // ----- the recordings folder ---------------------------------------------------------------------
    void setRecordingsPath();
    // After a failure to make the folder: the panel starts in the videos folder and says why. Answers
    // whether the user chose one.
    bool setNewRecordingsPathOnError();
    bool selectNewRecordingsPathWithErrorFlag(bool error);
    // The folder the panel asks for; tests may answer in its place (empty: cancelled).
    std::function<QString(QString const& startFolder, bool error)> chooseRecordingsFolder;
    void toggleRecordingsTemporary();
    void revealRecordingsPath();
    // Makes the folder of the current setting with its parents; false (logged) when it cannot.
    static bool createRecordingsPathIfNecessary();

    // ----- scripting ---------------------------------------------------------------------------------
    struct StartRecordingArguments {
        // Four signed 16-bit numbers in the machine's order: top, left, bottom, right.
        std::optional<QByteArray> recordingRegion;
        std::optional<QString> audioDevice;
        std::optional<QString> videoDevice;
        std::optional<bool> systemAudio;
        std::optional<bool> microphone;
        std::optional<bool> camera;
        std::optional<bool> screen;
    };
    // The rectangle of a region given as top, left, bottom, right; none for data of another size.
    static std::optional<QRect> rectFromQuickDrawRect(QByteArray const& data);
    // Sets the recorder window's choices the arguments name and starts the recorder. False, with
    // nothing changed and nothing started, when the recording would record nothing: screen,
    // microphone, camera and system audio all off, as given or as the window has them.
    bool startRecording(StartRecordingArguments const& arguments);
    // Answers the recording bundle's file address. A stop while the recorder counts down gives the
    // recording up, as Escape does: nothing was recorded, no bundle is left, and the answer is empty.
    QString stopRecording();
    void pauseRecording();
    void resumeRecording();
    bool isRecording() const;
    // Imports the files into the project in front; false without one or when nothing was imported.
    bool addMedia(QStringList const& paths);
    // The timeline zoom of the project in front; 0 without one.
    double zoomValue() const;
    QStringList cameras() const;
    QStringList microphones() const;
    // Scripts ask this before they send commands: logs that the application is ready.
    bool ready() const;

private:
    struct Monitor {
        void const* monitor;
        std::function<void(QEvent*)> message;
        long eventMasks;
    };
    bool dispatchInput(QObject* receiver, QEvent* event);
    // Tells the delegate at a left press whether it brought the application to the front.
    void noteActivationAnswered(int type, QEvent* event);
    EditorDocument* lastDocument() const;

    RecordingProtocol* m_recorder = nullptr;
    RecorderWindowScripting* m_recorderWindow = nullptr;
    MouseCapturer* m_mouseEventCapturer = nullptr;
    std::unique_ptr<AboutBoxController> m_aboutBoxController;
    bool m_enableForceTopMostModalWindowHack = false;
    std::vector<Monitor> m_monitors;
    std::function<bool(QKeyEvent*)> m_keyDown;
    std::function<void(bool)> m_justBecameActive;
    std::unique_ptr<FocusReturnWatcher> m_focusReturnWatcher;
    // Set when the application is brought to the front, until the first press, key or move of the
    // pointer.
    bool m_activationUnanswered = false;
    QPoint m_pointerAtActivation;
    std::function<std::vector<EditorDocument*>()> m_documents;
    std::function<void()> m_helpViewer;
    QPointer<QMessageBox> m_failureAlert;
};

} // namespace VtEditor
