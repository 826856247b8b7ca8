/*
 * Runs the recorder window, from the user's choices to the start of a recording. The controls
 * themselves hold most choices (screen, camera, microphone, system audio); readPreferences
 * restores them, writePreferences saves them and recordingArgs turns them into the recorder's
 * arguments. Setters end by bringing the Record button and the screen label up to date. recordNow
 * hides the window and goes on to userWillRecord, either at once or after a region selection that
 * reports back through selectionFinished or selectionCancelled. The level meter and the camera
 * preview share one AVManager session, which showWindow starts and hideWindow stops.
 */
#include "editor/qt/recorder/RecorderWindowController.h"

#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "editor/qt/recorder/RecorderBackgroundView.h"
#include "editor/qt/recorder/RecorderThemes.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "editor/qt/recorder/Soundflower.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/LevelIndicatorCell.h"
#include "recorder/platform/CameraDevice.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtbase/platform/PortAudioSession.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"
#include "zonecommon/windows/WindowLevelHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <initializer_list>
#include <portaudio.h>

namespace VtEditor {

namespace {

// Released by the application shell at termination; never destroyed by the exit handlers, which run
// after the application object (and what windows need of it) is gone.
RecorderWindowController*& sharedInstance() {
    // Handed out by reference, so that sharedWindow can fill the pointer and releaseSharedWindow
    // can clear it through this one function.
    static RecorderWindowController* instance = nullptr;
    return instance;
}

// Tests as false until setSelectionStarter has been called; startSelection then treats the
// selection as cancelled.
RecorderWindowController::SelectionStarter& selectionStarter() {
    static RecorderWindowController::SelectionStarter starter;
    return starter;
}

QString windowText(char const* key) {
    return recorderText(key, "RecorderWindow");
}

struct KindLook {
    char const* label;
    char const* tooltip;
};

// Gives the label and the Record button's tooltip of a kind of screen recording, both still to be
// translated by windowText. Kinds run from 0 to 4, and the throw for others doubles as the range
// check of setTypeOfScreenRecording.
KindLook lookOfKind(int kind) {
    switch (kind) {
    case 0:
        return {"Full Screen", "Click to record"};
    case 1:
        return {"Custom Region", "Click to select a recording region"};
    case 2:
        return {"Recent Region", "Click to record"};
    case 3:
        return {"Preset Region", "Click to view and edit preset region"};
    case 4:
        return {"Window", "Click to choose a window and record it"};
    default:
        throw RecorderInconsistency("Invalid regionType");
    }
}

// The microphones: PortAudio's input devices, by name, never the loop-back device.
struct SoundInput {
    QString uniqueID;
    QString name;
};

// Opens PortAudio for the length of the call and closes it again, so a successful initialisation
// is matched by one Pa_Terminate. When it cannot be opened the list is empty and defaultName stays
// as the caller set it. The names are copied into QStrings before Pa_Terminate, as PortAudio's
// device records are not to be relied on after it.
std::vector<SoundInput> soundInputs(QString* defaultName) {
    std::vector<SoundInput> inputs;
    if (VtBase::platform::initialisePortAudio() != paNoError)
        return inputs;
    // A failure comes back as a negative error code; raised to 0 it makes the loop run over
    // nothing.
    int const count = std::max(Pa_GetDeviceCount(), 0);
    for (int i = 0; i < count; ++i) {
        PaDeviceInfo const* info = Pa_GetDeviceInfo(i);
        if (!info || info->maxInputChannels <= 0)
            continue;
        QString const name = QString::fromUtf8(info->name);
        // The name serves as the id too, since PortAudio's device indexes can differ from one run
        // to the next and the id is saved in the preferences. Two devices of the same name
        // therefore share an id, and a lookup by it finds the first.
        if (!Soundflower::isLoopBackName(name))
            inputs.push_back({name, name});
    }
    if (defaultName) {
        // Negative when there is no default input. The name may also be that of the loop-back
        // device, which the list leaves out, so callers must expect not to find it there.
        PaDeviceIndex const chosen = Pa_GetDefaultInputDevice();
        PaDeviceInfo const* info = chosen >= 0 ? Pa_GetDeviceInfo(chosen) : nullptr;
        *defaultName = info ? QString::fromUtf8(info->name) : QString();
    }
    Pa_Terminate();
    return inputs;
}

QPixmap baseButtonImage(bool on) {
    QPixmap image(120, 90);
    image.fill(on ? QColor(60, 110, 200) : QColor(90, 90, 90));
    return image;
}

} // namespace

// ----- SoundLevelView

SoundLevelView::SoundLevelView(QWidget* parent)
    : QWidget(parent), m_cell(std::make_unique<LevelIndicatorCell>()) {
    // The scale the meter is drawn on; meteringTimer feeds it twice the audio peak, so a peak of
    // 10 fills it.
    m_cell->setMinValue(0.0);
    m_cell->setMaxValue(20.0);
    setFixedHeight(16);
}

void SoundLevelView::setLevel(double value) {
    // The meter is asked twenty times a second; a level that stays (silence) draws nothing.
    if (value == m_cell->doubleValue())
        return;
    m_cell->setDoubleValue(value);
    update();
}

double SoundLevelView::level() const {
    return m_cell->doubleValue();
}

void SoundLevelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_cell->drawWithFrame(painter, QRectF(rect()));
}

// ----- RecorderWindowController

void RecorderWindowController::setSelectionStarter(SelectionStarter starter) {
    selectionStarter() = std::move(starter);
}

// Makes the window on first use and centres it on the primary screen. On a 1920 by 1080 screen at
// the origin, whose centre is (959, 539), a window of 400 by 300 with its centre at (199, 149)
// goes to (760, 390).
RecorderWindowController& RecorderWindowController::sharedWindow() {
    RecorderWindowController*& instance = sharedInstance();
    if (!instance) {
        instance = new RecorderWindowController();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            instance->move(screen->geometry().center() - instance->rect().center());
    }
    return *instance;
}

bool RecorderWindowController::hasSharedWindow() {
    return sharedInstance() != nullptr;
}

// Can be called when no window was made, as deleting null does nothing. A later sharedWindow call
// would make a new window.
void RecorderWindowController::releaseSharedWindow() {
    delete sharedInstance();
    sharedInstance() = nullptr;
}

RecorderWindowController::RecorderWindowController()
    : QWidget(nullptr, Qt::Window), m_regionDescription(Zonecommon::ScreenList::current()) {
    setWindowTitle(windowText("Recorder"));
    // Has to come before initializeControls, which looks this theme up and uses it without testing
    // for null.
    ThemeManager::defaultManager().setTheme(std::make_unique<SoundInputTheme>(),
                                            QStringLiteral("soundInputTheme"));
    initializeControls();
    followDisplayChanges();
    // The keys a project window's File menu gives New Project and Open Project reach them from here too.
    auto const shortcut = [this](QKeySequence::StandardKey key, void (RecorderApplication::*command)()) {
        // The application object is looked up when the key is pressed, not when the shortcut is
        // made, so the window can exist without one. The shortcuts work only while this window is
        // the active one, which is the default context of a QShortcut.
        connect(new QShortcut(key, this), &QShortcut::activated, this, [command] {
            if (RecorderApplication* application = RecorderApplication::recorder())
                (application->*command)();
        });
    };
    shortcut(QKeySequence::New, &RecorderApplication::newProjectFromRecorder);
    shortcut(QKeySequence::Open, &RecorderApplication::openProjectFromRecorder);
}

// The screen toggle's picture shows the desktop as it is: it is made again whenever a display comes,
// goes or changes its size, and whenever the window becomes active.
void RecorderWindowController::followDisplayChanges() {
    auto const follow = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { buildButtonImage(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    // A display that comes later needs its own geometryChanged connection. The connection of one
    // that goes ends with its QScreen, so removal has nothing to disconnect.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        buildButtonImage();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { buildButtonImage(); });
}

// ActivationChange arrives both when the window becomes active and when it stops being so; the
// isActiveWindow test leaves only the first to cause a new picture of the desktop.
void RecorderWindowController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        buildButtonImage();
}

// Takes the capture view away from the manager while both still exist; the view is a child of the
// preview window and dies with it. Without a preview window enableCameraPreview has never run, so
// there is no view to take away.
RecorderWindowController::~RecorderWindowController() {
    m_timer.stop();
    if (m_cameraPreviewWindow)
        m_avManager->removeCaptureView();
}

// Builds the controls, connects them and puts them into the state they have until readPreferences
// runs: the full screen is recorded, camera and system audio are off.
void RecorderWindowController::initializeControls() {
    // The patterned panel fills the window; the controls stand on it.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_background = new RecorderBackgroundView(this);
    frame->addWidget(m_background);
    auto* layout = new QGridLayout(m_background);
    m_zonepicker = new TogglePopup(QRect(0, 0, 140, 90), this);
    m_zonepicker->setMinimumSize(140, 90);
    m_zonepicker->setDelegate(this);
    m_zonepicker->setToolTip(windowText("Select a screen or region to record"));
    m_zonepickerLabel = new QLabel(this);
    m_cameraSelector = new TogglePopup(QRect(0, 0, 140, 90), this);
    m_cameraSelector->setMinimumSize(140, 90);
    m_cameraSelector->setDelegate(this);
    m_cameraSelector->setButtonOnImage(baseButtonImage(true));
    m_cameraSelector->setButtonOffImage(baseButtonImage(false));
    m_cameraSelector->setToolTip(windowText("Select a camera"));
    m_cameraSelectorLabel = new QLabel(windowText("Camera Off"), this);
    m_recordSoundInput = new QCheckBox(windowText("Microphone"), this);
    m_soundInputMenu = new QComboBox(this);
    m_soundInputLevel = new SoundLevelView(this);
    m_systemAudioButton = new QCheckBox(windowText("System Audio"), this);
    m_recordButton = new QPushButton(windowText("Record"), this);
    m_recordingKeysNote = new QLabel(
        windowText("Wayland does not let a program take the keys Ctrl+Shift+2 and Ctrl+Alt+2, nor keep its "
                   "windows out of a recording of the screen. Start and stop recording with the Start "
                   "Recording and Stop Recording actions in the menu of Veltrano's icon, to which the "
                   "desktop's keyboard settings can bind keys; while one window is recorded, a Stop "
                   "window shows too."),
        this);
    m_recordingKeysNote->setObjectName("recordingKeysNote");
    m_recordingKeysNote->setWordWrap(true);
    m_recordingKeysNote->setTextFormat(Qt::PlainText);
    m_recordingKeysNote->setVisible(VtBase::platform::waylandSession());
    GradientTheme const* theme =
        ThemeManager::defaultManager().themeForKey(QStringLiteral("soundInputTheme"));
    theme->apply(m_soundInputMenu);
    // The labels stand on the dark panel: they take the theme's light text, not the desktop's dark one.
    for (QWidget* label :
         std::initializer_list<QWidget*>{m_zonepickerLabel, m_cameraSelectorLabel, m_recordSoundInput,
                                         m_systemAudioButton, m_recordingKeysNote}) {
        QPalette palette = label->palette();
        // Widget styles differ in which of these roles they use for a label's or a check box's
        // text, so all three get the light colour.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, theme->textColor());
        label->setPalette(palette);
    }
    layout->addWidget(m_zonepicker, 0, 0);
    layout->addWidget(m_cameraSelector, 0, 1);
    layout->addWidget(m_zonepickerLabel, 1, 0);
    layout->addWidget(m_cameraSelectorLabel, 1, 1);
    layout->addWidget(m_recordSoundInput, 2, 0);
    layout->addWidget(m_soundInputMenu, 2, 1);
    layout->addWidget(m_soundInputLevel, 3, 0, 1, 2);
    layout->addWidget(m_systemAudioButton, 4, 0, 1, 2);
    layout->addWidget(m_recordButton, 5, 0, 1, 2);
    layout->addWidget(m_recordingKeysNote, 6, 0, 1, 2);

    // Listens to clicked and not to toggled: clicked comes from the user alone, so the setChecked
    // calls within the setters do not call the setters again.
    connect(m_recordSoundInput, &QCheckBox::clicked, this, [this](bool on) { setRecordSoundInput(on); });
    connect(m_systemAudioButton, &QCheckBox::clicked, this, [this](bool on) { setRecordSystemAudio(on); });
    connect(m_recordButton, &QPushButton::clicked, this, [this] { recordNow(); });
    // activated also comes from the user alone. populateSoundInputMenu and setSoundInputDevice can
    // change the index without switching the microphone on, while picking a device by hand, even
    // the one already shown, does switch it on.
    connect(m_soundInputMenu, &QComboBox::activated, this, [this] { setRecordSoundInput(true); });
    QMenu* regionMenu = m_zonepicker->menu();
    connect(regionMenu, &QMenu::aboutToShow, this, [this] { m_desktopRegionController.showDesktopRegion(); });
    // An item without an area, such as Custom Region, passes an empty optional on to the desktop
    // display.
    connect(regionMenu, &QMenu::hovered, this,
            [this](QAction* item) { m_desktopRegionController.selectRegion(regionOfItem(item)); });
    connect(regionMenu, &QMenu::aboutToHide, this, [this] { m_desktopRegionController.hideDesktopRegion(); });

    // Has to exist before setRecordSoundInput can be called, which uses it whether the microphone
    // goes on or off.
    m_avManager = std::make_unique<AVManager>();
    // The meter's timer runs only while the microphone is recorded (setRecordSoundInput, showWindow).
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, [this] { meteringTimer(); });
    m_zonepicker->setButtonState(1);
    // Set ahead of setRecordScreen below: its update of the label looks the kind up and throws for
    // one it does not know.
    m_typeOfScreenRecording = FullScreen;
    m_cameraSelector->setButtonState(0);
    m_systemAudioButton->setChecked(false);
    populateSoundInputMenu();
    setRecordScreen(true);
}

// An item carries an index into m_menuRegions instead of the area itself. With one display outside
// Wayland, index 0 is the display, 1 is Custom Region, whose entry is empty, and 2 is the first
// preset that fits. Labels without data and indexes out of range give none, as an empty entry
// does. An index means something only until the menu is next rebuilt.
std::optional<RegionDescriptor> RecorderWindowController::regionOfItem(QAction* item) const {
    if (!item || !item->data().isValid())
        return std::nullopt;
    bool ok = false;
    int const index = item->data().toInt(&ok);
    if (!ok || index < 0 || std::size_t(index) >= m_menuRegions.size())
        return std::nullopt;
    return m_menuRegions[std::size_t(index)];
}

// ----- choices

bool RecorderWindowController::recordScreen() const {
    return m_zonepicker->buttonState() == 1;
}

void RecorderWindowController::setRecordScreen(bool on) {
    m_zonepicker->setButtonState(on ? 1 : 0);
    m_zonepicker->setToolTip(windowText(on ? "Screen recording enabled" : "Screen recording disabled"));
    adjustUserInterfaceToRecordingState();
}

bool RecorderWindowController::recordCamera() const {
    return m_cameraSelector->buttonState() == 1;
}

void RecorderWindowController::setRecordCamera(bool on) {
    // Asking for the camera counts only when one is ticked in its menu; otherwise everything below
    // goes the way of switching off, and the toggle falls back to 0.
    bool const recorded = on && !cameraID().isEmpty();
    m_cameraSelector->setButtonState(recorded ? 1 : 0);
    m_cameraSelector->setToolTip(
        windowText(recorded ? "Camera recording enabled" : "Camera recording disabled"));
    m_cameraSelectorLabel->setText(windowText(recorded ? "Camera On" : "Camera Off"));
    if (recorded)
        m_avManager->setVideoDeviceId(cameraID());
    adjustUserInterfaceToRecordingState();
    // When a preview is showing and the camera goes off, the manager keeps its video device until
    // the preview has faded out; enableCameraPreview(false) clears it then.
    displayCameraPreview(recorded);
}

bool RecorderWindowController::recordSoundInput() const {
    return m_recordSoundInput->isChecked();
}

// Switching on without a device does the same as switching off, so a ticked box goes with a device
// id. The box, the meter's timer and the manager's audio device are changed together here.
void RecorderWindowController::setRecordSoundInput(bool on) {
    if (on && !soundInputDevice().isEmpty()) {
        m_recordSoundInput->setChecked(true);
        m_recordSoundInput->setToolTip(windowText("Microphone enabled"));
        m_timer.start();
        m_avManager->setAudioDeviceAndSourceId(soundInputDevice(), 0);
        // The camera preview uses the same session, so it may be running already. For the same
        // reason the other branch clears the audio device but does not stop the session.
        if (!m_avManager->isSessionRunning())
            m_avManager->startSession();
    } else {
        m_recordSoundInput->setChecked(false);
        m_recordSoundInput->setToolTip(windowText("Microphone disabled"));
        m_timer.stop();
        m_avManager->setAudioDeviceAndSourceId({}, 0);
        // The timer has stopped, so nothing else would bring the meter down from the last level it
        // showed.
        m_soundInputLevel->setLevel(0.0);
    }
    adjustUserInterfaceToRecordingState();
}

bool RecorderWindowController::recordSystemAudio() const {
    return m_systemAudioButton->isChecked();
}

// Switching on runs systemAudioCheck, which may put alerts in front of the user and can say no;
// the box is then unticked again. This holds for a saved choice too, as readPreferences comes
// through here.
void RecorderWindowController::setRecordSystemAudio(bool on) {
    m_systemAudioButton->setChecked(on);
    if (on) {
        if (systemAudioCheck())
            m_systemAudioButton->setToolTip(windowText("System audio enabled"));
        else
            m_systemAudioButton->setChecked(false);
    } else {
        m_systemAudioButton->setToolTip(windowText("System audio disabled"));
    }
    adjustUserInterfaceToRecordingState();
}

QString RecorderWindowController::soundInputDevice() const {
    return m_soundInputMenu->currentData().toString();
}

// An id missing from the list may belong to a device plugged in since it was filled, so the list
// is made again once before the second lookup. If the id is still missing, the selection that
// populateSoundInputMenu settled on stays.
void RecorderWindowController::setSoundInputDevice(QString const& id) {
    int index = m_soundInputMenu->findData(id);
    if (index < 0) {
        populateSoundInputMenu();
        index = m_soundInputMenu->findData(id);
    }
    if (index >= 0)
        m_soundInputMenu->setCurrentIndex(index);
}

// The tick in the camera menu is the only record of the chosen camera. An empty result means none
// is ticked, and setRecordCamera then refuses to switch the camera on. The blank entry at the top
// has no data and is passed over.
QString RecorderWindowController::cameraID() const {
    for (QAction* item : m_cameraSelector->menu()->actions())
        if (item->isChecked() && item->data().isValid())
            return item->data().toString();
    return {};
}

void RecorderWindowController::setCameraID(QString const& id) {
    // Ticks the first item with this id, unticks all others and tells whether there was one. The
    // blank entry's data also reads as an empty string, so without the isEmpty test an empty id
    // would match it.
    auto select = [&] {
        bool found = false;
        for (QAction* item : m_cameraSelector->menu()->actions()) {
            bool const chosen = !found && item->data().toString() == id && !id.isEmpty();
            item->setChecked(chosen);
            found = found || chosen;
        }
        return found;
    };
    // On a miss the menu is filled with the cameras present now and searched again. Filling it may
    // tick the first camera by default; if the id is still unknown, the second search takes that
    // tick away too, and cameraID ends up empty.
    if (!select()) {
        cameraSelectorWillDisplayTogglePopUp();
        select();
    }
}

void RecorderWindowController::setTypeOfScreenRecording(int kind) {
    // Called for its throw alone, so that an unknown kind is refused before it is stored.
    lookOfKind(kind);
    m_typeOfScreenRecording = kind;
    adjustUserInterfaceToRecordingState();
}

void RecorderWindowController::setRegionDescription(RegionDescriptor region) {
    m_regionDescription = std::move(region);
}

void RecorderWindowController::setRecordingRegion(QRectF frame) {
    m_regionDescription = RegionDescriptor::withFrame(Zonecommon::ScreenList::current(), frame);
}

void RecorderWindowController::rememberRegion(RegionDescriptor const& region) {
    m_recentRegions.rememberRegion(region);
}

// Copies the combo box's list into a menu that can be shown elsewhere. The menu object is made
// once and kept, so a caller may hold on to it, while its items are made anew on each call.
QMenu* RecorderWindowController::soundInputDeviceMenu() {
    populateSoundInputMenu();
    if (!m_soundInputDeviceMenu)
        m_soundInputDeviceMenu = new QMenu(this);
    m_soundInputDeviceMenu->clear();
    for (int i = 0; i < m_soundInputMenu->count(); ++i) {
        QVariant const id = m_soundInputMenu->itemData(i);
        // The stand-in entry of an empty list names no device.
        if (!id.isValid())
            continue;
        QAction* item = m_soundInputDeviceMenu->addAction(m_soundInputMenu->itemText(i));
        item->setCheckable(true);
        item->setChecked(i == m_soundInputMenu->currentIndex());
        item->setData(id);
        // The items form no exclusive group, so the ticks are moved by hand. The choice goes into
        // the combo box first, because setRecordSoundInput reads the device from there.
        connect(item, &QAction::triggered, this, [this, item] {
            for (QAction* other : m_soundInputDeviceMenu->actions())
                other->setChecked(other == item);
            setSoundInputDevice(item->data().toString());
            setRecordSoundInput(true);
        });
    }
    return m_soundInputDeviceMenu;
}

QMenu* RecorderWindowController::videoDeviceMenu() {
    // The cameras there are now, as opening the camera menu lists them.
    cameraSelectorWillDisplayTogglePopUp();
    return m_cameraSelector->menu();
}

// Works out the Record button and the screen label from the four choices, so it has to run after a
// change to one of them. With the microphone alone, the button is enabled with "Click to record"
// and the label reads "Screen Off". With the screen on and the kind Window, the tooltip becomes
// "Click to choose a window and record it".
void RecorderWindowController::adjustUserInterfaceToRecordingState() {
    bool const anything = recordScreen() || recordCamera() || recordSoundInput() || recordSystemAudio();
    m_recordButton->setEnabled(anything);
    m_recordButton->setToolTip(windowText(
        anything ? "Click to record" : "The Record button is disabled because there is nothing to record"));
    if (!recordScreen()) {
        m_zonepickerLabel->setText(windowText("Screen Off"));
        return;
    }
    KindLook const look = lookOfKind(m_typeOfScreenRecording);
    m_zonepickerLabel->setText(windowText(look.label));
    if (anything)
        m_recordButton->setToolTip(windowText(look.tooltip));
}

// ----- preferences

void RecorderWindowController::readPreferences() {
    // Set before anything else: setRecordCamera below leads to displayCameraPreview, which does
    // nothing while this is false.
    m_prefsHaveBeenRead = true;
    UserDefaults& defaults = UserDefaults::standard();
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    int kind = defaults.intValue(QStringLiteral("ScreenRecordType"));
    // A window can be chosen only on Wayland. Elsewhere the highest kind taken is 3, a preset
    // region, so a saved 4 falls back to 0, the full screen.
    if (kind < FullScreen || kind > (VtBase::platform::waylandSession() ? DesktopWindow : PresetRegion))
        kind = FullScreen;
    QByteArray const region = defaults.dataValue(QStringLiteral("LastRegion"));
    std::optional<RegionDescriptor> const stored =
        region.isEmpty() ? std::nullopt : RegionDescriptor::unarchive(region);
    // A saved area that no longer fits the displays is not taken over, and the kinds that need one
    // fall back to the full screen. The Window kind stays, since recordingArgs passes no area for
    // it.
    if (stored && stored->isValid(screens))
        m_regionDescription = *stored;
    else if (kind != DesktopWindow)
        kind = FullScreen;
    QByteArray const recent = defaults.dataValue(QStringLiteral("RecentRegions"));
    if (!recent.isEmpty()) {
        try {
            m_recentRegions = RegionKeeper::unarchive(recent);
        } catch (RecorderInconsistency const&) {
            // A damaged list costs the recent regions only; the remaining choices are still read.
            m_recentRegions = RegionKeeper::emptyRegionKeeper();
        }
    }
    if ((kind == FullScreen || kind == DesktopWindow) && !stored)
        m_regionDescription = RegionDescriptor(screens);
    m_typeOfScreenRecording = kind;
    setRecordScreen(defaults.boolValue(QStringLiteral("RecordScreenFlag")));
    // Comes after the kind, the area and the recent list are in place, because the menu takes its
    // ticks and its Recent section from them.
    zonepickerWillDisplayTogglePopUp();
    // Here and for the microphone the device goes before the flag: setRecordCamera and
    // setRecordSoundInput take "on" for "off" while no device is chosen.
    setCameraID(defaults.stringValue(QStringLiteral("RecordCamDevice")));
    setRecordCamera(defaults.boolValue(QStringLiteral("RecordCamFlag")));
    setSoundInputDevice(defaults.stringValue(QStringLiteral("RecordMicDevice")));
    setRecordSoundInput(defaults.boolValue(QStringLiteral("RecordMicFlag")));
    setRecordSystemAudio(defaults.boolValue(QStringLiteral("RecordSysAudioFlag")));
    adjustUserInterfaceToRecordingState();
}

// A preset region is saved as a recent one (3 becomes 2), and the window itself changes over too.
// The area stays the same, so a recording about to start is not affected, but the next press of
// Record uses that area directly instead of opening it for adjustment.
void RecorderWindowController::writePreferences() {
    if (m_typeOfScreenRecording == PresetRegion)
        setTypeOfScreenRecording(RecentRegion);
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(QStringLiteral("ScreenRecordType"), m_typeOfScreenRecording);
    defaults.setObject(QStringLiteral("RecordScreenFlag"), recordScreen());
    defaults.setObject(QStringLiteral("LastRegion"), m_regionDescription.archive());
    defaults.setObject(QStringLiteral("RecentRegions"), m_recentRegions.archive());
    defaults.setObject(QStringLiteral("RecordCamFlag"), recordCamera());
    defaults.setObject(QStringLiteral("RecordCamDevice"), cameraID());
    defaults.setObject(QStringLiteral("RecordMicDevice"), soundInputDevice());
    defaults.setObject(QStringLiteral("RecordMicFlag"), recordSoundInput());
    defaults.setObject(QStringLiteral("RecordSysAudioFlag"), recordSystemAudio());
    defaults.synchronize();
}

// ----- showing

void RecorderWindowController::showWindow() {
    // The preferences are read late, on the first showing or the first recording, whichever comes
    // first; what follows acts on the restored choices.
    if (!m_prefsHaveBeenRead)
        readPreferences();
    // A selection may follow: from now on the X server keeps the pictures of covered windows. Turned on
    // here, while the user looks at this window, their programs have redrawn what the editor's windows
    // covered by the time the screen is frozen; turned on at the selection's start, those pictures
    // would still hold the editor's pixels.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        Zonecommon::WindowLevelHelpers::keepWindowPicturesAvailable();
    buildButtonImage();
    // hideWindow took the audio device away and stopped the session but left the boxes ticked, so
    // the devices are given back here, before the session starts.
    if (recordSoundInput()) {
        m_avManager->setAudioDeviceAndSourceId(soundInputDevice(), 0);
        m_timer.start();
    }
    if (recordCamera())
        m_avManager->setVideoDeviceId(cameraID());
    if (recordSoundInput() || recordCamera())
        m_avManager->startSession();
    m_showPending = true;
    // The window appears half a second later unless hideWindow has run meanwhile, which shows in
    // the counter. If this call notes m_hides as 3 and a hide makes it 4, the timer finds 3
    // against 4 and leaves the window hidden. A plain flag could not tell this showing from a
    // later one. m_showPending tells recordNow that a window is on its way.
    QTimer::singleShot(500, this, [this, hides = m_hides] {
        if (hides != m_hides)
            return;
        m_showPending = false;
        show();
        raise();
        if (recordCamera())
            displayCameraPreview(true);
    });
}

// Lets go of the devices but keeps the ticks, so recordingArgs can still read the choices and
// showWindow can take the devices up again. It also calls off a showing that is still waiting for
// its timer.
void RecorderWindowController::hideWindow() {
    ++m_hides;
    m_showPending = false;
    m_timer.stop();
    if (recordSoundInput())
        m_avManager->setAudioDeviceAndSourceId({}, 0);
    if (recordCamera())
        displayCameraPreview(false);
    if (recordCamera() || recordSoundInput())
        m_avManager->stopSession();
    hide();
}

void RecorderWindowController::closeEvent(QCloseEvent* event) {
    writePreferences();
    hideWindow();
    QWidget::closeEvent(event);
    // Told while the window still counts as shown: a project window the application opens now keeps
    // the program from ending with its last window.
    if (RecorderApplication* application = RecorderApplication::recorder())
        application->recorderWindowClosedByUser();
}

void RecorderWindowController::meteringTimer() {
    // populateSoundInputMenu can untick the box while the timer runs, hence the test. The peak is
    // doubled for the meter's scale of 0 to 20: a peak of 5 stands at 10, the middle.
    if (recordSoundInput())
        m_soundInputLevel->setLevel(2.0 * double(m_avManager->audioPeak()));
}

// ----- recording

void RecorderWindowController::showTutorials() {
    UserAssistanceManager::showHelpWithTag(UserAssistanceManager::recorderTag());
}

void RecorderWindowController::recordNow() {
    static constexpr char const* kKinds[] = {"the full screen", "a custom region", "a recent region",
                                             "a preset region", "a window"};
    VtLog::debug("recorder: Record pressed, to record ",
                 m_typeOfScreenRecording >= 0 && m_typeOfScreenRecording <= DesktopWindow
                     ? kKinds[m_typeOfScreenRecording]
                     : "an unknown kind of screen");
    // A recording started before the window was ever shown takes the choices the user made last.
    if (!m_prefsHaveBeenRead)
        readPreferences();
    // A window that is due to appear counts as well; otherwise it would come up in the middle of
    // the selection or the recording.
    if (isVisible() || m_showPending)
        hideWindow();
    RecorderApplication* application = RecorderApplication::recorder();
    // Holding Alt while starting leaves the application's windows as they are. The keyboard is
    // asked directly because a recording need not start from an event of this window, and the
    // modifiers noted with the last event could be out of date.
    if (recordScreen() && !(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) && application)
        application->minimizeWindows();
    if (!recordScreen() && !recordCamera() && !recordSoundInput() && !recordSystemAudio()) {
        QApplication::beep();
        return;
    }
    // Camera or sound alone needs no area, so the selection is passed over.
    if (!recordScreen()) {
        userWillRecord();
        return;
    }
    // A custom region is selected from scratch and a preset one is opened for adjustment; both
    // come back through selectionFinished. The other kinds have nothing to ask here and go
    // straight on.
    switch (m_typeOfScreenRecording) {
    case CustomRegion:
        startSelection(std::nullopt);
        return;
    case PresetRegion:
        showSelectionRegion(m_regionDescription.frame());
        return;
    case FullScreen:
    case RecentRegion:
    case DesktopWindow:
        userWillRecord();
        return;
    default:
        throw RecorderInconsistency(
            "[RecorderWidnowController recordNow] - [self typeOfScreenRecording] returned unknown value");
    }
}

// The selected frame becomes the current area and joins the recent ones before userWillRecord
// saves both. The kind is not changed here, so after a custom region the next press of Record
// selects anew.
void RecorderWindowController::selectionFinished(QRectF frame) {
    m_selecting = false;
    m_regionDescription = RegionDescriptor::withFrame(Zonecommon::ScreenList::current(), frame);
    rememberRegion(m_regionDescription);
    userWillRecord();
}

void RecorderWindowController::showSelectionRegion(QRectF frame) {
    startSelection(frame);
}

void RecorderWindowController::startSelection(std::optional<QRectF> modify) {
    // Set before the starter is called, so that an outcome arriving during the call can still
    // clear it.
    m_selecting = true;
    if (selectionStarter())
        selectionStarter()(this, modify);
    else
        selectionCancelled();
}

// recordNow hid the window before the selection began, so it is brought back, and the application
// is told in the same way as when the user closes the window.
void RecorderWindowController::selectionCancelled() {
    m_selecting = false;
    showWindow();
    if (RecorderApplication* application = RecorderApplication::recorder())
        application->recorderWindowClosedByUser();
}

// The common last step of the ways to record: it saves the choices, then has the application
// start.
void RecorderWindowController::userWillRecord() {
    writePreferences();
    // Checked again although the box was checked when ticked, since the sound devices may have
    // changed in between. A failure unticks the box and ends the attempt; recording does not go on
    // without the system audio.
    if (recordSystemAudio() && !systemAudioCheck()) {
        m_systemAudioButton->setChecked(false);
        return;
    }
    if (RecorderApplication* application = RecorderApplication::recorder())
        application->startRecording();
}

// The frame is in Cocoa coordinates and the recorder is given device pixels. A converted rectangle
// at (100, 200) of 640 by 480 gives --screen -x100 -y200 -w640 -h480.
QStringList RecorderWindowController::screenArguments(QRectF frame, Zonecommon::ScreenList const& screens) {
    QRect const device = screens.devicePixelsFromCocoaRect(frame);
    return {QStringLiteral("--screen"), QString::asprintf("-x%d", device.x()),
            QString::asprintf("-y%d", device.y()), QString::asprintf("-w%d", device.width()),
            QString::asprintf("-h%d", device.height())};
}

// Puts the choices into the recorder's arguments. A window recording passes --window in place of
// an area; an area is converted with the displays as they are at this moment.
QStringList RecorderWindowController::recordingArgs() const {
    QStringList arguments;
    if (recordScreen() && m_typeOfScreenRecording == DesktopWindow)
        arguments << QStringLiteral("--screen") << QStringLiteral("--window");
    else if (recordScreen())
        arguments << screenArguments(m_regionDescription.frame(), Zonecommon::ScreenList::current());
    if (recordSoundInput()) {
        // Letter and name make up one list entry, so a device name with spaces stays a single
        // argument and needs no quotes.
        arguments << QStringLiteral("-a") + soundInputDevice();
        AVManager::AudioStreamBasicDescription const format = m_avManager->audioASBD();
        // The format is passed on as a whole or not at all. A stream of 44100 samples a second, 16
        // bits and 2 channels gives -s44100 -d16 -u2.
        if (format.sampleRate > 0 && format.bitsPerChannel != 0 && format.channelsPerFrame != 0)
            arguments << QString::asprintf("-s%2.0f", format.sampleRate)
                      << QString::asprintf("-d%d", int(format.bitsPerChannel))
                      << QString::asprintf("-u%d", int(format.channelsPerFrame));
    }
    if (recordCamera()) {
        // The width that goes with a height of 480. The starting values of 4 to 3 give 640, and 16
        // to 9 gives 7680 / 9 = 853. Multiplying before dividing matters with integers: 4 / 3 *
        // 480 would come to 480. A height of 0 cannot be divided by and falls back to 640.
        int width = 4, height = 3;
        m_avManager->aspectRatio(&width, &height);
        arguments << QStringLiteral("-v") + cameraID()
                  << QString::asprintf("-W%d", height != 0 ? width * 480 / height : 640);
    }
    if (recordSystemAudio())
        arguments << QStringLiteral("--systemAudio");
    return arguments;
}

// Says yes in one case only: Soundflower is loaded, is at least version 1.5.1, is not the default
// output, and the checking tool succeeds. The other ways out show the user an alert first, so
// callers need no message of their own.
bool RecorderWindowController::systemAudioCheck() {
    Soundflower::Version const required{1, 5, 1};
    auto outOfDate = [] {
        int const answer = RecorderAlert::run(
            {recorderText("Problem Recording System Audio", "SoundflowerAlert"),
             recorderText(
                 "Your Soundflower is out of date. Soundflower version 1.5.1 or higher is required for "
                 "system audio recording. A restart is required after updating.",
                 "OldSoundflowerAlert"),
             recorderText("Update", "OldSoundflowerAlert"),
             recorderText("Visit Website", "OldSoundflowerAlert"),
             recorderText("Cancel", "OldSoundflowerAlert")});
        // Answer 1 runs the installer and 0 opens the website; any other answer does nothing. The
        // caller returns false in each case, so the user has to ask for system audio again after
        // updating.
        if (answer == 1)
            Soundflower::runInstaller();
        else if (answer == 0)
            Soundflower::visitWebsite();
    };
    if (Soundflower::isLoaded()) {
        if (Soundflower::isInstalledOlderThan(required)) {
            outOfDate();
            return false;
        }
        if (Soundflower::isDefaultOutputDevice()) {
            // The user may have changed the output device while the alert was up, so the question
            // is put again before giving up.
            Soundflower::runSoundflowerDefaultOutputDeviceAlert();
            if (Soundflower::isDefaultOutputDevice())
                return false;
        }
        QString const tool =
            QString::fromStdString((VtBase::platform::resourcesDirectory() / "CrashAudioCheck").string());
        // Blocks until the tool has ended. A tool that cannot be started or that crashes gives a
        // negative result, so it counts as a failure just as a nonzero exit code does.
        if (QProcess::execute(tool, {}) == 0)
            return true;
        RecorderAlert::run(
            {recorderText("Unable to record system audio properly.", "SoundflowerAlert"),
             recorderText("Veltrano is unable to record system audio properly, please check System "
                          "Preferences to make sure mono output isn't selected.",
                          "NoSoundflowerAlert"),
             recorderText("OK", "NoSoundflowerAlert")});
        return false;
    }
    // From here on the device is not loaded. It may be missing, too old, or installed and waiting
    // for a restart, and the cases are told apart in that order because the last message is right
    // only when the first two are ruled out.
    if (!Soundflower::isInstalled()) {
        int const answer =
            RecorderAlert::run({recorderText("Plug-in Required to Record System Audio", "SoundflowerAlert"),
                                recorderText("The Soundflower device is required for system audio recording.",
                                             "NoSoundflowerAlert"),
                                recorderText("Install", "NoSoundflowerAlert"),
                                recorderText("Visit Website", "NoSoundflowerAlert"),
                                recorderText("Cancel", "NoSoundflowerAlert")});
        if (answer == 1)
            Soundflower::runInstaller();
        else if (answer == 0)
            Soundflower::visitWebsite();
        return false;
    }
    if (Soundflower::isInstalledOlderThan(required)) {
        outOfDate();
        return false;
    }
    RecorderAlert::run(
        {recorderText("Soundflower not loaded", "SoundflowerAlert"),
         recorderText("The Soundflower device is installed but is not loaded.  Rebooting will reload "
                      "all devices.",
                      "NoSoundflowerAlert"),
         recorderText("OK", "NoSoundflowerAlert")});
    return false;
}

// ----- menus

Zonecommon::ScreenInfo const*
RecorderWindowController::windowScreen(Zonecommon::ScreenList const& screens) const {
    // The window's centre decides when it lies across two displays. It is converted to Cocoa
    // coordinates first, in which the list looks up points; a centre outside all displays gives
    // the primary one.
    QPointF const centre = screens.cocoaFromRootPoint(QPointF(frameGeometry().center()));
    Zonecommon::ScreenInfo const* screen = screens.screenContainingPoint(centre);
    return screen ? screen : screens.primary();
}

// The index is taken before the area is added, so the first item gets 0 and finds its area at
// position 0. An item without an area still takes up an entry, which keeps the later indexes
// right.
QAction* RecorderWindowController::addRegionItem(QString const& title,
                                                 std::optional<RegionDescriptor> region) {
    QAction* item = m_zonepicker->addItemWithTitle(title);
    item->setCheckable(true);
    item->setData(int(m_menuRegions.size()));
    m_menuRegions.push_back(std::move(region));
    return item;
}

// Fills the region menu anew, so that it shows the displays, presets and recent regions there are
// now and ticks the current choice. Menu and m_menuRegions are cleared together, because the items
// hold indexes into that list.
void RecorderWindowController::zonepickerWillDisplayTogglePopUp() {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QMenu* menu = m_zonepicker->menu();
    menu->clear();
    m_menuRegions.clear();
    m_zonepicker->addSeparatorLabel(windowText("Full Screen"));
    Zonecommon::ScreenInfo const* current = m_regionDescription.screen(screens);
    for (Zonecommon::ScreenInfo const& screen : screens.screens()) {
        QString const title = screen.name.isEmpty() ? windowText("Display") : screen.name;
        QAction* item = addRegionItem(title, RegionDescriptor(screens, screen));
        // The display is recognised by its frame. The tick also needs the kind to be the full
        // screen, since a region lies on some display too.
        item->setChecked(m_typeOfScreenRecording == FullScreen && current && current->frame == screen.frame);
        connect(item, &QAction::triggered, this, [this, item] { regionItemChosen(item, FullScreen); });
    }
    if (VtBase::platform::waylandSession()) {
        menu->addSeparator();
        m_zonepicker->addSeparatorLabel(windowText("Window"));
        QAction* window = addRegionItem(windowText("Choose a Window"), std::nullopt);
        window->setChecked(m_typeOfScreenRecording == DesktopWindow);
        connect(window, &QAction::triggered, this,
                [this, window] { regionItemChosen(window, DesktopWindow); });
    }
    menu->addSeparator();
    m_zonepicker->addSeparatorLabel(windowText("Region"));
    QAction* custom = addRegionItem(windowText("Custom Region"), std::nullopt);
    custom->setChecked(m_typeOfScreenRecording == CustomRegion);
    connect(custom, &QAction::triggered, this, [this, custom] { regionItemChosen(custom, CustomRegion); });
    menu->addSeparator();
    // Presets are a size without a place, so they are laid on the display that holds this window.
    Zonecommon::ScreenInfo const* display = windowScreen(screens);
    for (Preset const& preset : m_presetLoader.sortedPresets()) {
        if (preset.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        RegionDescriptor const region =
            RegionDescriptor::withPresetSize(screens, preset.presetSize(), display);
        // A preset that does not fit the displays is left out altogether, whereas a recent region
        // in that state stays listed below but disabled.
        if (!region.isValid(screens))
            continue;
        QAction* item = addRegionItem(*preset.presetTitleWithDimensions(), region);
        item->setChecked(m_typeOfScreenRecording == PresetRegion &&
                         region.refersToSameRegionAs(m_regionDescription));
        connect(item, &QAction::triggered, this, [this, item] { regionItemChosen(item, PresetRegion); });
    }
    if (!m_recentRegions.regionDescriptors().empty()) {
        menu->addSeparator();
        m_zonepicker->addSeparatorLabel(windowText("Recent"));
        for (RegionDescriptor const& region : m_recentRegions.regionDescriptors()) {
            QAction* item = addRegionItem(region.menuItemTitle(screens), region);
            item->setEnabled(region.isValid(screens));
            item->setChecked(m_typeOfScreenRecording == RecentRegion &&
                             region.refersToSameRegionAs(m_regionDescription));
            connect(item, &QAction::triggered, this, [this, item] { regionItemChosen(item, RecentRegion); });
        }
    }
}

void RecorderWindowController::regionItemChosen(QAction* item, int kind) {
    VtLog::debug("recorder: the region menu chose \"", item->text().toStdString(), "\"");
    std::optional<RegionDescriptor> const region = regionOfItem(item);
    // Only Custom Region and the window item may come without an area. The check stands before the
    // first change, so a failed choice leaves the settings as they were.
    if (kind != CustomRegion && kind != DesktopWindow && !region)
        throw RecorderInconsistency("RepresentedObject is NOT of class RegionDescriptor");
    // Choosing what to record also switches screen recording on, even if the toggle was off.
    setRecordScreen(true);
    setTypeOfScreenRecording(kind);
    if (region)
        m_regionDescription = *region;
    // The window's place is the desktop's secret: what follows the area takes the display it is on.
    if (kind == DesktopWindow) {
        Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
        if (Zonecommon::ScreenInfo const* display = windowScreen(screens))
            m_regionDescription = RegionDescriptor(screens, *display);
    }
    buildButtonImage();
}

// Lists the cameras present now and carries the chosen one over. Its id has to be noted before the
// menu is cleared, as the tick that records it goes with the items.
void RecorderWindowController::cameraSelectorWillDisplayTogglePopUp() {
    QString const noted = cameraID();
    QMenu* menu = m_cameraSelector->menu();
    menu->clear();
    // Takes position 0, so the first camera is found at items[1] below.
    m_cameraSelector->addItemWithTitle(QStringLiteral(" "));
    std::vector<KryCapture::platform::CameraDescription> const cameras =
        KryCapture::platform::CameraDevice::devices();
    for (KryCapture::platform::CameraDescription const& camera : cameras) {
        QAction* item = m_cameraSelector->addItemWithTitle(QString::fromStdString(camera.localizedName));
        item->setCheckable(true);
        item->setData(QString::fromStdString(camera.uniqueID));
        connect(item, &QAction::triggered, this, [this, item] {
            for (QAction* other : m_cameraSelector->menu()->actions())
                other->setChecked(other == item);
            m_avManager->setVideoDeviceId(item->data().toString());
            setRecordCamera(true);
        });
    }
    if (cameras.empty()) {
        QAction* none = m_cameraSelector->addItemWithTitle(windowText("No camera"));
        none->setEnabled(false);
        return;
    }
    QList<QAction*> const items = menu->actions();
    QAction* chosen = nullptr;
    for (QAction* item : items)
        if (!noted.isEmpty() && item->data().toString() == noted)
            chosen = item;
    // The chosen camera has gone. The first one is ticked in its place, but recording is switched
    // off so that another camera is not used unasked: with B chosen and only A and C present, A
    // gets the tick and the label says "Camera Off".
    if (!chosen && !noted.isEmpty()) {
        chosen = items.size() > 1 ? items[1] : nullptr;
        m_cameraSelector->setButtonState(0);
        m_cameraSelectorLabel->setText(windowText("Camera Off"));
    }
    // Nothing was chosen before, so the first camera is offered as the choice and the on or off
    // state is left alone.
    if (!chosen && noted.isEmpty())
        chosen = items.size() > 1 ? items[1] : nullptr;
    if (chosen)
        chosen->setChecked(true);
}

// Lists the microphones present now and keeps the chosen one where it still exists. It is noted
// before the list is cleared, because the combo box is the only place that holds it.
void RecorderWindowController::populateSoundInputMenu() {
    QString const noted = m_soundInputMenu->currentData().toString();
    QString defaultName;
    std::vector<SoundInput> const inputs = soundInputs(&defaultName);
    m_soundInputMenu->clear();
    for (SoundInput const& input : inputs)
        m_soundInputMenu->addItem(input.name, input.uniqueID);
    if (m_soundInputMenu->count() == 0) {
        m_recordSoundInput->setEnabled(false);
        // Has no data, so soundInputDevice returns an empty id and setRecordSoundInput cannot
        // switch the microphone on.
        m_soundInputMenu->addItem(windowText("No Device"));
        return;
    }
    m_recordSoundInput->setEnabled(true);
    // With nothing chosen before, the first entry is taken. When the chosen device has gone,
    // findData gives -1: the microphone is unticked and the default input selected, or the first
    // entry if the default is not in the list.
    int index = noted.isEmpty() ? 0 : m_soundInputMenu->findData(noted);
    if (index < 0) {
        m_recordSoundInput->setChecked(false);
        index = std::max(m_soundInputMenu->findText(defaultName), 0);
    }
    m_soundInputMenu->setCurrentIndex(index);
}

void RecorderWindowController::deviceListChanged() {
    zonepickerWillDisplayTogglePopUp();
    cameraSelectorWillDisplayTogglePopUp();
    populateSoundInputMenu();
}

// The toggle's new state goes through the same setters as other changes, and setRecordCamera may
// put the toggle back to off when no camera is ticked.
void RecorderWindowController::togglePopUpStateChanged(TogglePopup* sender, int buttonState) {
    if (sender == m_zonepicker)
        setRecordScreen(buttonState == 1);
    else if (sender == m_cameraSelector)
        setRecordCamera(buttonState == 1);
}

void RecorderWindowController::willDisplayTogglePopUp(TogglePopup* sender) {
    if (sender == m_zonepicker)
        zonepickerWillDisplayTogglePopUp();
    else if (sender == m_cameraSelector)
        cameraSelectorWillDisplayTogglePopUp();
}

// ----- the screen toggle's pictures

void RecorderWindowController::buildButtonImage() {
    // Makes the toggle's picture from a fresh image of the desktop, for the kind and the area
    // chosen now. If the area's display is no longer there, the one holding this window stands in.
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QImage const desktop = ScreenRegionDescriptors::grabImageOfDesktop(screens);
    Zonecommon::ScreenInfo const* display = m_regionDescription.screen(screens);
    if (!display)
        display = windowScreen(screens);
    // At 0.07 a display of 1920 by 1080 comes to about 134 by 76; the result is then stretched to
    // the size of the toggle's well.
    constexpr double kThumbnailScale = 0.07;
    QImage thumbnail;
    switch (m_typeOfScreenRecording) {
    case RecentRegion:
    case PresetRegion:
        thumbnail = m_regionDescription.thumbnailImageFromDesktopImage(screens, desktop, kThumbnailScale);
        break;
    case CustomRegion:
    case DesktopWindow:
        // These kinds have no area to show before recording starts, so the stock picture is used.
        thumbnail = namedImage("Region");
        break;
    case FullScreen:
        if (display && !desktop.isNull())
            thumbnail = ScreenRegionDescriptors::screenImageFromDesktopImage(screens, *display, desktop,
                                                                             kThumbnailScale);
        break;
    default:
        throw RecorderInconsistency(
            "[RecorderWidnowController recordNow] - [self typeOfScreenRecording] returned unknown value");
    }
    buildButtonImagesUsingThumbnail(thumbnail);
}

// Lays the picture into the toggle's on and off images. The "Region" image is needed even when it
// is not shown, because its size is the size of the well.
void RecorderWindowController::buildButtonImagesUsingThumbnail(QImage const& thumbnail) {
    QImage const& region = namedImage("Region");
    QImage const& on = namedImage("ScreenModeLeftOn");
    QImage const& off = namedImage("ScreenModeLeftOff");
    if (on.isNull())
        throw RecorderInconsistency("m_screenRecordingOnImage is missing");
    if (off.isNull())
        throw RecorderInconsistency("m_screenRecordingOffImage is missing");
    if (region.isNull())
        throw RecorderInconsistency("m_zonepickingImage is missing");
    // Without a picture of the desktop the toggle keeps its empty well.
    QImage const scaled =
        thumbnail.isNull() ? QImage()
                           : thumbnail.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Paints on a converted copy, so the named base image stays as it was. Source mode replaces
    // the pixels of the well, transparency included, instead of blending with them. The picture is
    // placed from the bottom: on a base 120 high, one 70 high starts at 120 - 13 - 70 = 37. The
    // painter ends with its block, before the image becomes a pixmap.
    auto const composed = [&](QImage const& base) {
        QImage image = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!scaled.isNull()) {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // 14 points from the left and 13 up from the bottom.
            painter.drawImage(QPoint(14, image.height() - 13 - scaled.height()), scaled);
        }
        return QPixmap::fromImage(image);
    };
    m_zonepicker->setButtonOnImage(composed(on));
    m_zonepicker->setButtonOffImage(composed(off));
}

// ----- the camera preview

void RecorderWindowController::enableCameraPreview(bool on) {
    // The window and its box are made on first use and kept. Only the view inside the box comes
    // and goes, so off has a box to empty even if on was never called.
    if (!m_cameraPreviewWindow) {
        m_cameraPreviewWindow = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                                       Qt::WindowDoesNotAcceptFocus);
        m_cameraPreviewWindow->setObjectName("CameraPreviewWindow");
        m_cameraPreviewWindow->setAttribute(Qt::WA_ShowWithoutActivating);
        m_cameraPreviewWindow->resize(240, 180);
        // Starts out transparent, because the fade begins at whatever opacity the window has.
        m_cameraPreviewWindow->setWindowOpacity(0.0);
        auto* layout = new QGridLayout(m_cameraPreviewWindow.get());
        // The preview box's content lies 10 points inside it.
        layout->setContentsMargins(10, 10, 10, 10);
        m_cameraPreviewBox = new QWidget(m_cameraPreviewWindow.get());
        new QGridLayout(m_cameraPreviewBox);
        m_cameraPreviewBox->layout()->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_cameraPreviewBox);
    }
    if (on) {
        auto* view = new CaptureView(m_cameraPreviewBox);
        m_cameraPreviewBox->layout()->addWidget(view);
        m_avManager->addCaptureView(view);
        m_avManager->setVideoDeviceId(cameraID());
        if (!m_avManager->isSessionRunning())
            m_avManager->startSession();
        return;
    }
    // The manager lets go of the view before the loop below deletes it.
    m_avManager->removeCaptureView();
    m_avManager->setVideoDeviceId({});
    // Direct children only: deleting a view also deletes what is inside it, and a deeper search
    // would list those widgets as well and delete them twice.
    for (QWidget* view : m_cameraPreviewBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete view;
}

void RecorderWindowController::repositionCameraPreview() {
    if (!m_cameraPreviewWindow)
        return;
    QRect const window = frameGeometry();
    // Begins one camera toggle's width in from the left and 21 points above the window's lower
    // edge. For a window at (100, 50) that is 400 high, with a toggle 140 wide, that is (240,
    // 429).
    m_cameraPreviewWindow->move(window.x() + m_cameraSelector->width(), window.y() + window.height() - 21);
}

void RecorderWindowController::displayCameraPreview(bool show) {
    // A repeated request is dropped, as a second "show" would put a second view into the box.
    // Before the preferences are read there is no choice of camera to act on.
    if (!m_prefsHaveBeenRead || show == m_previewIsShowing)
        return;
    m_previewIsShowing = show;
    if (show) {
        // Goes first, since it makes the window that the next two calls move and fade.
        enableCameraPreview(true);
        repositionCameraPreview();
        animatePreviewWindow(true, 0.5);
    } else {
        animatePreviewWindow(false, 0.25);
    }
}

void RecorderWindowController::animatePreviewWindow(bool show, double seconds) {
    QWidget* preview = m_cameraPreviewWindow.get();
    if (!preview)
        return;
    if (show) {
        // A preview that would reach below its display lifts the recorder window with it.
        QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // How far the preview would stick out at the bottom. With its lower edge at 1100 and the
        // display's at 1079 this is 21, so the recorder window moves up by 21 and the preview is
        // placed again from there. Zero or less means it fits.
        int const below = screen ? preview->frameGeometry().bottom() - screen->geometry().bottom() : 0;
        if (below > 0) {
            move(x(), y() - below);
            repositionCameraPreview();
        }
        preview->show();
        preview->raise();
        // Raised after the preview, so the strip where the two overlap lies behind the recorder
        // window.
        raise();
    }
    // Belongs to the preview, so it cannot outlive the window it fades; otherwise it deletes
    // itself when it stops.
    auto* fade = new QPropertyAnimation(preview, "windowOpacity", preview);
    fade->setDuration(int(seconds * 1000.0));
    // Starts from the present opacity, so that turning around in the middle of a fade goes on from
    // there without a jump.
    fade->setStartValue(preview->windowOpacity());
    fade->setEndValue(show ? 1.0 : 0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this, show] {
        // A later show may have come while this fade ran.
        if (show || m_previewIsShowing)
            return;
        m_cameraPreviewWindow->hide();
        // The view is taken down only now, after the fade, so the camera's picture stays in the
        // window while it disappears.
        enableCameraPreview(false);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace VtEditor
