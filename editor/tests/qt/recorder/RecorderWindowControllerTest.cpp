// The recorder window on real widgets: its choices and the Record button, the argument list, the
// region menu with the desktop highlight as pixels of the covering windows, the saved choices; and
// one recording started from the window (full screen, microphone, system audio) through the real
// recorder, with a host doing what the application shell does: the command line, the countdown
// ("Waiting...", then 3, 2, 1), the launch, the start when the countdown ends, then the stop.
#include "editor/qt/recorder/RecorderWindowController.h"

#include "ProcessTestSupport.h"
#include "editor/qt/application/ScriptedRecorderWindow.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/recorder/CountdownWindow.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "editor/qt/recorder/RecorderArgValidator.h"
#include "editor/qt/recorder/RecorderBackgroundView.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace VtEditor;
using VtEditorCocoaTest::AlertAnswerer;
using VtEditorCocoaTest::qtApplication;
using VtEditorCocoaTest::StatusLog;
namespace fs = std::filesystem;

namespace {

// The recorder window keeps the user's last choices in the application's settings: this program's are
// in a folder of its own from the start, not in the user's.
bool const kProgramSettings = (VtEditorCocoaTest::useProgramConfigFolder(), true);

// Clicks the box where a user does: on its indicator (a box wider than its text takes no click at its
// centre).
void clickCheckBox(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    QPoint const indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
}

void freshDefaults(std::string const& name) {
    fs::path const config = KryCaptureTest::freshTestFolder("editor-recorder-window-" + name);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    UserDefaults& defaults = UserDefaults::standard();
    for (char const* key :
         {"ScreenRecordType", "RecordScreenFlag", "LastRegion", "RecentRegions", "RecordCamDevice",
          "RecordCamFlag", "RecordMicDevice", "RecordMicFlag", "RecordSysAudioFlag"})
        defaults.removeObject(key);
}

TEST(RecorderWindowController, TheScreenArgumentsMeasureTheTopEdgeDownFromTheFirstDisplayInDevicePixels) {
    struct Case {
        QRectF frame;
        QRect firstDisplay;
        double devicePixelRatio;
        QStringList arguments;
    };
    // A scaled desktop's frames are in points; the recorder reads device pixels.
    std::vector<Case> const cases = {
        {{100, 200, 800, 600}, {0, 0, 1440, 1050}, 1.0, {"--screen", "-x100", "-y250", "-w800", "-h600"}},
        {{0, 0, 1440, 900}, {0, 0, 1440, 900}, 1.0, {"--screen", "-x0", "-y0", "-w1440", "-h900"}},
        {{0, 0, 1280, 720}, {0, 0, 1280, 720}, 2.0, {"--screen", "-x0", "-y0", "-w2560", "-h1440"}},
        {{850, 95, 200, 150}, {0, 0, 1280, 720}, 2.0, {"--screen", "-x1700", "-y950", "-w400", "-h300"}},
        {{0, 0, 1536, 864}, {0, 0, 1536, 864}, 1.25, {"--screen", "-x0", "-y0", "-w1920", "-h1080"}},
        {{100, 120, 400, 300}, {0, 0, 1280, 720}, 1.5, {"--screen", "-x150", "-y450", "-w600", "-h450"}},
    };
    for (Case const& c : cases) {
        Zonecommon::ScreenList const screens = Zonecommon::ScreenList::fromRootGeometries(
            {{c.firstDisplay, c.firstDisplay, QStringLiteral("first"), false, nullptr, c.devicePixelRatio}});
        EXPECT_EQ(RecorderWindowController::screenArguments(c.frame, screens), c.arguments)
            << c.devicePixelRatio << " " << c.frame.x() << "," << c.frame.y();
    }
}

TEST(RecorderWindowController,
     NothingChosenDisablesRecordAndACameraBeforeItsFirstFrameIsSixHundredFortyWide) {
    ::setenv("VT_TEST_CAMERAS", "Test Camera=testsrc2=size=640x480:rate=30", 1);
    qtApplication();
    freshDefaults("choices");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.setRecordSoundInput(false);
    window.setRecordScreen(false);
    EXPECT_FALSE(window.recordButton()->isEnabled());
    EXPECT_EQ(window.recordButton()->toolTip(),
              "The Record button is disabled because there is nothing to record");
    EXPECT_EQ(window.zonepickerLabel()->text(), "Screen Off");
    // No camera selected: it stays off.
    window.setRecordCamera(true);
    EXPECT_FALSE(window.recordCamera());
    EXPECT_EQ(window.cameraSelectorLabel()->text(), "Camera Off");
    window.setCameraID("Test Camera");
    window.setRecordCamera(true);
    EXPECT_TRUE(window.recordCamera());
    EXPECT_EQ(window.cameraSelectorLabel()->text(), "Camera On");
    EXPECT_TRUE(window.recordButton()->isEnabled());
    // A fresh session has seen no frame: 4 by 3.
    AVManager fresh;
    int w = 0, h = 0;
    fresh.aspectRatio(&w, &h);
    ASSERT_EQ(w * 480 / h, 640);
    QStringList const arguments = window.recordingArgs();
    EXPECT_TRUE(arguments.contains("-vTest Camera"));
    EXPECT_TRUE(arguments.contains("-W640"));
    window.setRecordCamera(false);
    EXPECT_FALSE(window.recordButton()->isEnabled());
    window.setRecordScreen(true);
    EXPECT_TRUE(window.recordButton()->isEnabled());
    EXPECT_EQ(window.zonepickerLabel()->text(), "Full Screen");
    RecorderWindowController::releaseSharedWindow();
    ::unsetenv("VT_TEST_CAMERAS");
}

// On a Wayland desktop no program can take the recording keys: the window says so under Record, and
// what stands in for them (stock GNOME has no tray), in the panel's light text; on an X desktop it
// has no such line.
TEST(RecorderWindowController, OnWaylandTheWindowSaysTheRecordingKeysCannotBeTakenAndWhatStandsIn) {
    qtApplication();
    freshDefaults("recording-keys");
    // The session's variables as the process had them, put back at the end.
    std::vector<std::pair<char const*, std::optional<std::string>>> saved;
    for (char const* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        char const* const value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    for (bool const wayland : {true, false}) {
        if (wayland)
            ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
        else
            ::unsetenv("WAYLAND_DISPLAY");
        RecorderWindowController::releaseSharedWindow();
        RecorderWindowController& window = RecorderWindowController::sharedWindow();
        window.show();
        QApplication::processEvents();
        QLabel const* note = window.recordingKeysNote();
        ASSERT_NE(note, nullptr);
        ASSERT_EQ(note->isVisible(), wayland);
        if (wayland) {
            EXPECT_EQ(note->text(),
                      "Wayland does not let a program take the keys Ctrl+Shift+2 and Ctrl+Alt+2, nor "
                      "keep its windows out of a recording of the screen. Start and stop recording "
                      "with the Start Recording and Stop Recording actions in the menu of Veltrano's "
                      "icon, to which the desktop's keyboard settings can bind keys; while one window "
                      "is recorded, a Stop window shows too.");
            EXPECT_GT(note->geometry().top(), window.recordButton()->geometry().bottom());
            EXPECT_LE(note->mapTo(&window, QPoint(note->width(), note->height())).y(), window.height());
            EXPECT_EQ(note->palette().color(QPalette::WindowText),
                      window.zonepickerLabel()->palette().color(QPalette::WindowText));
        }
        RecorderWindowController::releaseSharedWindow();
    }
    for (auto const& [name, value] : saved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

TEST(RecorderWindowController, TheWindowStandsOnThePatternedPanelWithItsTwoLinesAtTheEdge) {
    qtApplication();
    freshDefaults("background");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.resize(320, 420);
    QImage const grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grabbed.size(), QSize(320, 420));
    int const midX = grabbed.width() / 2;
    int const midY = grabbed.height() / 2;
    for (QPoint const at : {QPoint(midX, 1), QPoint(1, midY), QPoint(grabbed.width() - 1, midY)})
        EXPECT_EQ(QColor(grabbed.pixel(at)), RecorderBackgroundView::outerLineColor())
            << at.x() << "," << at.y();
    for (QPoint const at : {QPoint(midX, 2), QPoint(2, midY), QPoint(grabbed.width() - 2, midY)})
        EXPECT_EQ(QColor(grabbed.pixel(at)), RecorderBackgroundView::innerLineColor())
            << at.x() << "," << at.y();
    // Between the margin and the first control the tile shows, repeated from the window's corner.
    QImage const tile = namedImage("BackgroundTile").convertToFormat(QImage::Format_RGB32);
    for (int x = 40; x < 48; ++x)
        EXPECT_EQ(grabbed.pixel(x, 5), tile.pixel(x % tile.width(), 5 % tile.height())) << x;
    // The controls stand on the panel.
    EXPECT_TRUE(window.recordButton()->isVisibleTo(&window));
    EXPECT_NE(dynamic_cast<RecorderBackgroundView*>(window.recordButton()->parentWidget()), nullptr);
    RecorderWindowController::releaseSharedWindow();
}

TEST(RecorderWindowController,
     TheMicrophoneMenuNeverOffersTheLoopBackDeviceAndWithoutAFormatOnlyItsNameIsPassed) {
    VT_REQUIRE_PULSE();
    qtApplication();
    freshDefaults("microphone");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    for (int i = 0; i < window.soundInputMenu()->count(); ++i)
        EXPECT_FALSE(window.soundInputMenu()->itemText(i).contains("Soundflower"));
    window.setSoundInputDevice("pulse");
    ASSERT_EQ(window.soundInputDevice(), "pulse");
    window.setRecordScreen(false);
    window.setRecordSoundInput(true);
    // Before the session has heard a buffer there is no format.
    QStringList const early = window.recordingArgs();
    if (window.avManager()->audioASBD().sampleRate == 0)
        EXPECT_EQ(early, QStringList{"-apulse"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.avManager()->audioASBD().sampleRate > 0; }, 10000));
    QStringList const later = window.recordingArgs();
    EXPECT_EQ(later.value(0), "-apulse");
    EXPECT_TRUE(later.value(1).startsWith("-s")) << later.join(' ').toStdString();
    EXPECT_EQ(later.value(2), "-d32");
    // The meter follows the sine source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.soundInputLevel()->level() > 1.0; }, 5000));
    RecorderWindowController::releaseSharedWindow();
}

TEST(RecorderWindowController,
     TheRegionMenuOffersDisplaysCustomPresetsAndRecentRegionsAndAPresetIsSavedAsRecent) {
    qtApplication();
    freshDefaults("menu");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    window.rememberRegion(RegionDescriptor::withFrame(screens, QRectF(10, 10, 200, 100)));
    window.zonepickerWillDisplayTogglePopUp();
    QStringList titles;
    QAction* web = nullptr;
    for (QAction* item : window.zonepicker()->menu()->actions()) {
        titles << item->text();
        if (item->text() == "Web (640x480)")
            web = item;
    }
    EXPECT_TRUE(titles.contains("Custom Region"));
    EXPECT_TRUE(titles.contains("200 x 100"));
    ASSERT_TRUE(web) << titles.join(" | ").toStdString();
    web->trigger();
    EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::PresetRegion);
    EXPECT_EQ(window.regionDescription().frame().size(), QSizeF(640, 480));
    EXPECT_EQ(window.zonepickerLabel()->text(), "Preset Region");
    window.writePreferences();
    EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::RecentRegion);
    EXPECT_EQ(UserDefaults::standard().intValue("ScreenRecordType"), 2);
    RecorderWindowController::releaseSharedWindow();
}

// While the region menu is open every display is dimmed by half and the highlighted item's region is
// outlined 4 pixels wide in green; closing the menu removes the covers.
// On a Wayland desktop the region menu offers a window that the desktop's own chooser gives: chosen,
// the recorder is asked for a window rather than an area, and the choice is kept for the next start.
// Elsewhere the menu has no such item, and a kept window choice reads as the full screen.
TEST(RecorderWindowController, OnWaylandTheRegionMenuOffersAWindowThatTheRecorderAsksTheDesktopFor) {
    qtApplication();
    freshDefaults("desktop-window");
    std::vector<std::pair<char const*, std::optional<std::string>>> saved;
    for (char const* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        char const* const value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    auto windowItem = [](RecorderWindowController& window) -> QAction* {
        window.zonepickerWillDisplayTogglePopUp();
        for (QAction* item : window.zonepicker()->menu()->actions())
            if (item->text() == "Choose a Window")
                return item;
        return nullptr;
    };
    ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    {
        RecorderWindowController::releaseSharedWindow();
        RecorderWindowController& window = RecorderWindowController::sharedWindow();
        QAction* item = windowItem(window);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::DesktopWindow);
        EXPECT_EQ(window.zonepickerLabel()->text(), "Window");
        EXPECT_EQ(window.recordingArgs(), (QStringList{"--screen", "--window"}));
        EXPECT_TRUE(window.recordsWithoutArea());
        window.writePreferences();
        RecorderWindowController::releaseSharedWindow();
    }
    {
        RecorderWindowController& window = RecorderWindowController::sharedWindow();
        window.readPreferences();
        EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::DesktopWindow);
        QAction* item = windowItem(window);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked());
        RecorderWindowController::releaseSharedWindow();
    }
    ::unsetenv("WAYLAND_DISPLAY");
    {
        RecorderWindowController& window = RecorderWindowController::sharedWindow();
        window.readPreferences();
        EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::FullScreen);
        EXPECT_EQ(windowItem(window), nullptr);
        QStringList const arguments = window.recordingArgs();
        EXPECT_EQ(arguments.value(0), "--screen");
        EXPECT_FALSE(arguments.contains("--window"));
        EXPECT_TRUE(arguments.value(1).startsWith("-x")) << arguments.join(' ').toStdString();
        RecorderWindowController::releaseSharedWindow();
    }
    for (auto const& [name, value] : saved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

TEST(RecorderWindowController, TheOpenRegionMenuDimsTheDisplayAndOutlinesTheHighlightedRegion) {
    qtApplication();
    freshDefaults("highlight");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.zonepickerWillDisplayTogglePopUp();
    DesktopRegionController& highlight = window.desktopRegionController();
    highlight.showDesktopRegion();
    ASSERT_EQ(highlight.desktopWindows().size(), std::size_t(QGuiApplication::screens().size()));
    QAction* web = nullptr;
    for (QAction* item : window.zonepicker()->menu()->actions())
        if (item->text() == "Web (640x480)")
            web = item;
    ASSERT_TRUE(web);
    highlight.selectRegion(window.regionOfItem(web));
    DesktopRegionScreenWindow* cover = highlight.desktopWindows().front().get();
    QRect const outline = cover->outlineRect().toAlignedRect();
    // The preset sits at the display's top left.
    EXPECT_EQ(outline, QRect(0, 0, 640, 480));
    QImage const picture = cover->grab().toImage();
    EXPECT_EQ(picture.pixelColor(outline.x() + 1, outline.y() + 200), QColor(0, 255, 0));
    EXPECT_EQ(picture.pixelColor(outline.x() + 3, outline.y() + 200), QColor(0, 255, 0));
    EXPECT_NE(picture.pixelColor(outline.x() + 5, outline.y() + 200), QColor(0, 255, 0));
    // Outside: the display's picture at half its brightness (black where nothing could be read).
    QColor const outside = picture.pixelColor(outline.right() + 20, outline.bottom() + 20);
    EXPECT_LE(outside.red(), 128);
    EXPECT_LE(outside.green(), 128);
    // An item without a region hides the outline.
    highlight.selectRegion(std::nullopt);
    EXPECT_TRUE(cover->outlineRect().isEmpty());
    highlight.hideDesktopRegion();
    EXPECT_FALSE(cover->isVisible());
    RecorderWindowController::releaseSharedWindow();
}

// The screen toggle shows what will be recorded: a picture of the display in the well of its on or
// off look, or the picture of a region still to be drawn.
TEST(RecorderWindowController, TheScreenToggleShowsTheDisplayOrTheRegionPictureInItsWell) {
    VT_REQUIRE_XVFB();
    qtApplication();
    freshDefaults("toggle");
    KryCaptureTest::XTestClient desktop;
    ASSERT_TRUE(desktop.connected());
    unsigned long const cover = desktop.createWindow(0, 0, 1920, 1080);
    desktop.fillRect(cover, 0, 0, 1920, 1080, {200, 30, 40});
    desktop.sync();
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.zonepicker()->setFixedSize(140, 90);
    window.setTypeOfScreenRecording(RecorderWindowController::FullScreen);
    window.buildButtonImage();
    // The toggle's button part is 120 by 90: one pixel a point. The well lies 14 from the left and
    // 13 up from the bottom, as large as the region picture.
    QSize const well = namedImage("Region").size();
    QPoint const centre(14 + well.width() / 2, 90 - 13 - well.height() / 2);
    auto const pixelAt = [&](QPoint at) { return QColor(window.zonepicker()->grab().toImage().pixel(at)); };
    QColor const shown = pixelAt(centre);
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    ASSERT_FALSE(screens.screens().empty());
    // (Before the recording below: its private /dev/shm keeps the screen's pictures from this program.)
    ASSERT_FALSE(ScreenRegionDescriptors::grabImageOfDesktop(screens).isNull())
        << "no picture of the desktop of " << screens.screens().size() << " displays";
    EXPECT_NEAR(shown.red(), 200, 3);
    EXPECT_NEAR(shown.green(), 30, 3);
    EXPECT_NEAR(shown.blue(), 40, 3);
    EXPECT_EQ(pixelAt(QPoint(5, 5)), QColor(namedImage("ScreenModeLeftOn").pixel(5, 5)));
    // Off: the same picture in the off look.
    window.setRecordScreen(false);
    EXPECT_EQ(pixelAt(centre), shown);
    EXPECT_EQ(pixelAt(QPoint(5, 5)), QColor(namedImage("ScreenModeLeftOff").pixel(5, 5)));
    window.setRecordScreen(true);
    // A custom region: the region picture itself.
    window.setTypeOfScreenRecording(RecorderWindowController::CustomRegion);
    window.buildButtonImage();
    for (QPoint const at : {QPoint(3, 3), QPoint(well.width() / 2, well.height() / 2), QPoint(16, 12)})
        EXPECT_EQ(pixelAt(QPoint(14, 90 - 13 - well.height()) + at), QColor(namedImage("Region").pixel(at)))
            << at.x() << "," << at.y();
    desktop.destroyWindow(cover);
    RecorderWindowController::releaseSharedWindow();
}

// The camera preview: choosing the test camera shows it in the small window that hangs below the
// recorder window (lifted so that it stays on its display); turning the camera off fades it out and
// the session lets the view go.
TEST(RecorderWindowController, TheCameraPreviewShowsTheCameraBelowTheWindowAndGoesWithTheCamera) {
    ::setenv("VT_TEST_CAMERAS", "Test Camera=testsrc2=size=640x480:rate=30", 1);
    qtApplication();
    freshDefaults("preview");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 3000));
    EXPECT_EQ(window.cameraPreviewWindow(), nullptr);
    // The session already runs, as it does for the microphone's level: the camera chosen now must
    // still deliver.
    if (!window.avManager()->isSessionRunning())
        window.avManager()->startSession();
    window.cameraSelectorWillDisplayTogglePopUp();
    window.setCameraID("Test Camera");
    window.setRecordCamera(true);
    QWidget* preview = window.cameraPreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(window.previewIsShowing());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preview->isVisible() && preview->windowOpacity() == 1.0; }, 5000));
    QRect const frame = window.frameGeometry();
    EXPECT_EQ(preview->x(), frame.x() + window.cameraSelector()->width());
    EXPECT_EQ(preview->y(), frame.y() + frame.height() - 21);
    QRect const display = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(preview->frameGeometry().bottom(), display.bottom());
    // The camera's pictures reach the view: testsrc2 is no black picture.
    CaptureView* view = window.avManager()->captureView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->window(), preview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->frame().isNull(); }, 10000));
    QImage const shown = preview->grab().toImage();
    QColor const middle(shown.pixel(shown.width() / 2, shown.height() / 2));
    EXPECT_GT(middle.red() + middle.green() + middle.blue(), 60);
    window.setRecordCamera(false);
    EXPECT_FALSE(window.previewIsShowing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->isVisible(); }, 5000));
    EXPECT_EQ(window.avManager()->captureView(), nullptr);
    RecorderWindowController::releaseSharedWindow();
    ::unsetenv("VT_TEST_CAMERAS");
}

// What the application shell does for a recording started from the window.
class RecordingShell : public RecorderApplication, public VtMediaLib::Observer {
public:
    RecordingShell(fs::path recordings) : m_recordings(std::move(recordings)) {
        RecorderApplication::setRecorder(this);
        RecorderProcess::instance()->attach(this);
    }
    ~RecordingShell() override {
        RecorderProcess::instance()->detach(this);
        RecorderApplication::setRecorder(nullptr);
    }
    void startRecording() override {
        QString const folder = QString::fromStdString(m_recordings.string());
        QStringList arguments = RecorderWindowController::sharedWindow().recordingArgs();
        arguments << "-f" + folder << "-b"
                  << "-n" + bundle;
        if (arguments.contains("--screen"))
            arguments << "-F15"
                      << "--KRY2";
        arguments << "--recoveryDirectoryPath=" + folder + "/" + bundle;
        launched = arguments;
        if (RecorderArgValidator::validate(arguments))
            return;
        runCountDown();
        RecorderProcess::instance()->launch(arguments);
    }
    void runCountDown() override {
        RecorderWindowController& window = RecorderWindowController::sharedWindow();
        countdown = std::make_unique<CountdownWindow>(
            this,
            CountdownChoices{window.recordScreen(), window.regionDescription().frame(),
                             window.recordSoundInput(), window.recordCamera(), window.recordSystemAudio()});
        countdown->showWindow();
        waitingShown = countdown->countView()->text();
    }
    void countdownEnded() override {
        if (countdown->countdownSuccessful())
            RecorderProcess::instance()->start();
    }
    void observerUpdate() override {
        if (RecorderProcess::instance()->status() == RecorderProcess::Prepared && countdown)
            countdown->startCountdown();
    }
    void minimizeWindows() override { ++minimized; }
    void abortRecording() override {}
    void startOverRecording() override {}
    void toggleRecording() override {}
    void shouldStopRecording() override {}

    QString const bundle = "Recording 2.vlrec";
    QStringList launched;
    QString waitingShown;
    std::unique_ptr<CountdownWindow> countdown;
    int minimized = 0;

private:
    fs::path m_recordings;
};

TEST(RecorderWindowController, AScriptChoosesTheMicrophoneByItsTitleAndNamesTheRegionToRecord) {
    VT_REQUIRE_PULSE();
    VT_REQUIRE_XVFB();
    qtApplication();
    freshDefaults("scripted");
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    ScriptedRecorderWindow scripted;

    if (window.recordSoundInput())
        clickCheckBox(window.recordSoundInputBox());
    ASSERT_FALSE(window.recordSoundInput());
    int const pulse = window.soundInputMenu()->findData(QStringLiteral("pulse"));
    ASSERT_GE(pulse, 0) << "the test's sound server offers no microphone";
    QString const title = window.soundInputMenu()->itemText(pulse);
    QMenu* const microphones = scripted.soundInputDeviceMenu();
    ASSERT_NE(microphones, nullptr);
    QStringList titles;
    for (QAction* item : microphones->actions())
        titles.push_back(item->text());
    std::vector<QString> listed;
    for (int i = 0; i < window.soundInputMenu()->count(); ++i)
        listed.push_back(window.soundInputMenu()->itemText(i));
    EXPECT_EQ(std::vector<QString>(titles.begin(), titles.end()), listed)
        << "the script sees the microphones the window lists";
    QAction* chosen = nullptr;
    for (QAction* item : microphones->actions())
        if (item->text() == title)
            chosen = item;
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    EXPECT_TRUE(window.recordSoundInput()) << "choosing a microphone turns its recording on";
    EXPECT_TRUE(window.recordSoundInputBox()->isChecked());
    EXPECT_EQ(window.soundInputDevice(), QStringLiteral("pulse"));
    EXPECT_EQ(window.soundInputMenu()->currentText(), title);

    int const kind = window.typeOfScreenRecording();
    scripted.setRecordingRegion(QRect(20, 10, 200, 100));
    EXPECT_EQ(window.regionDescription().frame(), QRectF(20, 10, 200, 100));
    EXPECT_EQ(window.typeOfScreenRecording(), kind) << "the region kind stays as the user chose it";
    EXPECT_EQ(scripted.videoDeviceMenu(), window.cameraSelector()->menu());
    RecorderWindowController::releaseSharedWindow();
}

TEST(RecorderWindowController, AFullScreenRecordingWithMicrophoneAndSystemAudioStartsFromTheWindow) {
    VT_REQUIRE_PULSE();
    VT_REQUIRE_XVFB();
    VtRecorderTest::privateCommandChannel();
    qtApplication();
    freshDefaults("recording");
    // The application's own defaults, as the shell registers them at start: the screen is recorded.
    VeltranoZuPrefs::sharedPrefsRelease();
    VeltranoZuPrefs::sharedPrefs();
    fs::path const recordings = KryCaptureTest::freshTestFolder("editor-recorder-window-road") / "Recordings";
    fs::create_directories(recordings);
    RecorderProcess::cleanup();
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 3000));
    window.setSoundInputDevice("pulse");
    // The microphone is on by default where there is one; the user turns it on otherwise.
    if (!window.recordSoundInput())
        clickCheckBox(window.recordSoundInputBox());
    ASSERT_TRUE(window.recordSoundInput());
    ASSERT_TRUE(window.recordScreen());
    {
        AlertAnswerer answerer("OK");
        clickCheckBox(window.systemAudioButton());
        ASSERT_TRUE(window.recordSystemAudio())
            << "the system-audio check failed: "
            << (answerer.seen().empty() ? std::string("no alert") : answerer.seen()[0].message.toStdString());
    }
    RecordingShell shell(recordings);
    StatusLog log;
    std::vector<QString> counted;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shell.countdown && shell.countdown->isVisible()) {
            QString const now = shell.countdown->countView()->text();
            if (counted.empty() || counted.back() != now)
                counted.push_back(now);
        }
    });
    watch.start(20);
    QTest::mouseClick(window.recordButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shell.minimized, 1);
    EXPECT_EQ(shell.waitingShown, "Waiting...");
    ASSERT_TRUE(shell.launched.contains("--systemAudio")) << shell.launched.join(' ').toStdString();
    ASSERT_TRUE(shell.launched.contains("-apulse"));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Recording, 30000)) << ::testing::PrintToString(log.statuses);
    EXPECT_EQ(log.statuses, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(counted, (std::vector<QString>{"Waiting...", "3", "2", "1", " "}));
    QTest::qWait(2000);
    RecorderProcess::instance()->stop();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished, 60000)) << ::testing::PrintToString(log.statuses);
    fs::path const bundle = recordings / shell.bundle.toStdString();
    for (char const* file : {"screen.mov", "audiotrack0.mov", "camera.mov", "project.xml"})
        EXPECT_TRUE(fs::exists(bundle / file)) << file;
    shell.countdown.reset();
    RecorderWindowController::releaseSharedWindow();
    VeltranoZuPrefs::sharedPrefsRelease();
    RecorderProcess::cleanup();
}

} // namespace
