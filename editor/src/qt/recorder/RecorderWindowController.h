// The recorder window: what the next recording captures (the screen as a whole display, a custom
// region drawn at record time, a recent region or a preset size; a camera; a microphone; the system's
// audio output), the Record action, and the recorder's screen, device and audio arguments built from
// those choices. The controls are the single source of truth for the choices, which are saved in the
// application defaults. One shared instance; the application shell shows it, asks it for the
// arguments at each launch and reads its choices. The region selection is started through the
// selection starter the application shell installs (RecorderRegionSelection). Main thread only.
#pragma once

#include "editor/qt/recorder/AVManager.h"
#include "editor/qt/recorder/DesktopRegionController.h"
#include "editor/qt/recorder/PresetLoader.h"
#include "editor/qt/recorder/RegionDescriptor.h"
#include "editor/qt/widgets/TogglePopup.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace VtEditor {

// The callbacks of a region selection: the chosen rectangle (bottom-up global coordinates) or none.
class RegionSelectionListener {
public:
    virtual ~RegionSelectionListener() = default;
    virtual void selectionFinished(QRectF frame) = 0;
    virtual void selectionCancelled() = 0;
};

// The level meter of the microphone.
class SoundLevelView : public QWidget {
public:
    explicit SoundLevelView(QWidget* parent = nullptr);
    void setLevel(double value);
    double level() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<class LevelIndicatorCell> m_cell;
};

class RecorderWindowController : public QWidget, public TogglePopUpDelegate, public RegionSelectionListener {
public:
    // Region kinds. A desktop window is offered on a Wayland desktop alone, where no program sees the
    // others' windows: the desktop's own chooser gives one as the recording starts, recorded whole.
    enum RegionKind {
        FullScreen = 0,
        CustomRegion = 1,
        RecentRegion = 2,
        PresetRegion = 3,
        DesktopWindow = 4
    };

    // Starts a selection with the listener (modifying the rectangle when one is given).
    using SelectionStarter =
        std::function<void(RegionSelectionListener* listener, std::optional<QRectF> modify)>;
    static void setSelectionStarter(SelectionStarter starter);

    static RecorderWindowController& sharedWindow();
    // Whether the shared window has been made (and not released since).
    static bool hasSharedWindow();
    static void releaseSharedWindow();
    ~RecorderWindowController() override;

    void showWindow();
    void hideWindow();
    bool recorderUIShown() const { return isVisible(); }
    // Shown, or about to show.
    bool recorderUIShownOrPending() const { return isVisible() || m_showPending; }
    // A region is being drawn for the next recording.
    bool isSelectingRegion() const { return m_selecting; }
    void recordNow();
    // The help on recording, through the application's user assistance.
    void showTutorials();
    // A region selection that starts with the rectangle shown for modification (also a start-over's
    // way back to the region it recorded).
    void showSelectionRegion(QRectF frame);
    QStringList recordingArgs() const;
    // The screen's arguments for a region (bottom-up global coordinates) on these screens: the top edge
    // is measured down from the first display's top, and every edge is in the device pixels the
    // recorder reads, which a scaled desktop has more of than points.
    static QStringList screenArguments(QRectF frame, Zonecommon::ScreenList const& screens);

    bool recordScreen() const;
    void setRecordScreen(bool on);
    bool recordCamera() const;
    void setRecordCamera(bool on);
    bool recordSoundInput() const;
    void setRecordSoundInput(bool on);
    bool recordSystemAudio() const;
    void setRecordSystemAudio(bool on);
    QString soundInputDevice() const;
    void setSoundInputDevice(QString const& id);
    QString cameraID() const;
    void setCameraID(QString const& id);
    int typeOfScreenRecording() const { return m_typeOfScreenRecording; }
    // Whether the screen is recorded without an area the editor knows: a whole display or a desktop
    // window.
    bool recordsWithoutArea() const {
        return m_typeOfScreenRecording == FullScreen || m_typeOfScreenRecording == DesktopWindow;
    }
    void setTypeOfScreenRecording(int kind);
    RegionDescriptor const& regionDescription() const { return m_regionDescription; }
    void setRegionDescription(RegionDescriptor region);
    void setRecordingRegion(QRectF frame);
    RegionKeeper const& recentRegions() const { return m_recentRegions; }
    void rememberRegion(RegionDescriptor const& region);
    // The device menus a script picks a device from by item title: the microphones of the microphone
    // list and the cameras of the camera menu as the window lists them now. Triggering an item chooses
    // that device and turns its recording on, as choosing it in the window does.
    QMenu* soundInputDeviceMenu();
    QMenu* videoDeviceMenu();
    PresetLoader const& presetRegions() const { return m_presetLoader; }

    void readPreferences();
    void writePreferences();
    // Whether system audio can be recorded; tells the user why not.
    bool systemAudioCheck();

    // Menus.
    void zonepickerWillDisplayTogglePopUp();
    void cameraSelectorWillDisplayTogglePopUp();
    void populateSoundInputMenu();
    void deviceListChanged();
    // The screen toggle's pictures of what will be recorded: the display's or the region's thumbnail
    // of the desktop, or the picture of a region still to be drawn.
    void buildButtonImage();
    void buildButtonImagesUsingThumbnail(QImage const& thumbnail);

    // The small camera preview window below the recorder window: shown (faded in over 0.5 s) while the
    // camera is chosen, hidden (over 0.25 s) otherwise; the session shows the camera in it while it is.
    void displayCameraPreview(bool show);
    void enableCameraPreview(bool on);
    // Its top-left corner at the camera toggle's right edge, 21 points above the recorder window's
    // bottom edge.
    void repositionCameraPreview();
    // Fades the preview in or out; a preview that would reach below its display lifts the recorder
    // window by as much.
    void animatePreviewWindow(bool show, double seconds);
    QWidget* cameraPreviewWindow() const { return m_cameraPreviewWindow.get(); }
    bool previewIsShowing() const { return m_previewIsShowing; }

    // Toggle pop-up delegate and selection listener.
    void togglePopUpStateChanged(TogglePopup* sender, int buttonState) override;
    void willDisplayTogglePopUp(TogglePopup* sender) override;
    void selectionFinished(QRectF frame) override;
    void selectionCancelled() override;

    // The controls, as the tests and the scripting interface reach them.
    TogglePopup* zonepicker() const { return m_zonepicker; }
    TogglePopup* cameraSelector() const { return m_cameraSelector; }
    QLabel* zonepickerLabel() const { return m_zonepickerLabel; }
    QLabel* cameraSelectorLabel() const { return m_cameraSelectorLabel; }
    // The line under Record that says how to start and stop where the desktop keeps the recording keys
    // from every program (Wayland); hidden elsewhere.
    QLabel* recordingKeysNote() const { return m_recordingKeysNote; }
    QCheckBox* recordSoundInputBox() const { return m_recordSoundInput; }
    QComboBox* soundInputMenu() const { return m_soundInputMenu; }
    QCheckBox* systemAudioButton() const { return m_systemAudioButton; }
    QPushButton* recordButton() const { return m_recordButton; }
    SoundLevelView* soundInputLevel() const { return m_soundInputLevel; }
    AVManager* avManager() const { return m_avManager.get(); }
    DesktopRegionController& desktopRegionController() { return m_desktopRegionController; }
    // The region of each item of the region menu (none for items without one).
    std::optional<RegionDescriptor> regionOfItem(QAction* item) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    RecorderWindowController();
    void initializeControls();
    void followDisplayChanges();
    void startSelection(std::optional<QRectF> modify);
    void adjustUserInterfaceToRecordingState();
    void userWillRecord();
    void meteringTimer();
    void regionItemChosen(QAction* item, int kind);
    QAction* addRegionItem(QString const& title, std::optional<RegionDescriptor> region);
    Zonecommon::ScreenInfo const* windowScreen(Zonecommon::ScreenList const& screens) const;

    bool m_prefsHaveBeenRead = false;
    // A show waits half a second; a hide in between wins over it.
    bool m_showPending = false;
    unsigned m_hides = 0;
    QTimer m_timer;
    std::unique_ptr<AVManager> m_avManager;
    TogglePopup* m_cameraSelector = nullptr;
    QLabel* m_cameraSelectorLabel = nullptr;
    int m_typeOfScreenRecording = FullScreen;
    RegionDescriptor m_regionDescription;
    RegionKeeper m_recentRegions;
    PresetLoader m_presetLoader;
    class RecorderBackgroundView* m_background = nullptr;
    TogglePopup* m_zonepicker = nullptr;
    QLabel* m_zonepickerLabel = nullptr;
    QLabel* m_recordingKeysNote = nullptr;
    DesktopRegionController m_desktopRegionController;
    QCheckBox* m_recordSoundInput = nullptr;
    QComboBox* m_soundInputMenu = nullptr;
    // The microphone list's entries as menu items, for scripts; made when first asked for.
    QMenu* m_soundInputDeviceMenu = nullptr;
    SoundLevelView* m_soundInputLevel = nullptr;
    QCheckBox* m_systemAudioButton = nullptr;
    QPushButton* m_recordButton = nullptr;
    bool m_selecting = false;
    // The regions of the region menu's items, which carry their index.
    std::vector<std::optional<RegionDescriptor>> m_menuRegions;
    std::unique_ptr<QWidget> m_cameraPreviewWindow;
    QWidget* m_cameraPreviewBox = nullptr;
    bool m_previewIsShowing = false;
};

} // namespace VtEditor
