// The advanced export and its MP4 options dialog, and audio for captioning: the formats listed from
// the installed movie export components and the MP4 pipeline, the choice of the last one used, sound
// formats only with sound, the dialog's sizes, fitting and frame rates, and real productions through
// VtExporter to a QuickTime movie, a WAVE file and the captioning movie, read back with FFmpeg.
#include "FFmpegReadback.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/AdvancedExporter.h"
#include "editor/qt/exporter/AudioForCaptioningExporter.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/MainConceptAdvancedExporterMethod.h"
#include "editor/qt/exporter/MainConceptWindowController.h"
#include "qt/exporter/ExportFlowSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

// Builds the three nested groups that loadSettings and setSettingsDict take. The defaults leave
// the custom size at 0 x 0, the scale method at 1, the shape not preserved and the frame rate at
// 0, the automatic rate, so a test names only the values it is about.
QVariantMap storedSettings(int width, int height, bool current, int customWidth = 0, int customHeight = 0,
                           int scaleMethod = 1, bool preserve = false, int frameRate = 0) {
    return QVariantMap{
        {"MCExporterSettings",
         QVariantMap{{"quality", 60}, {"frameRate", frameRate}, {"keyFrameRate", 24}, {"encodeAudio", true}}},
        {"CommonSettings", QVariantMap{{"width", width}, {"height", height}, {"scaleMethod", scaleMethod}}},
        {"UISettings", QVariantMap{{"currentImageSizeSelected", current},
                                   {"preserveAspectRatioChecked", preserve},
                                   {"customWidth", customWidth},
                                   {"customHeight", customHeight}}}};
}

// A missing group or key gives an invalid QVariant, and that reads as 0 through toInt().
QVariant value(QVariantMap const& settings, char const* group, char const* key) {
    return settings.value(group).toMap().value(key);
}

// The flow fixture is a base because its constructor brings up the Qt application, without which
// no dialog can be made. It also lends its window as the parent for configureWithDialog.
class MP4OptionsTest : public ::testing::Test, public ExportFlowFixture {};

TEST_F(MP4OptionsTest, StoredSizesSelectTheirEntriesOrCustom) {
    MainConceptWindowController dialog("MainconceptAdvancedSettings", QSizeF(1440, 900));
    // The stored size alone picks the entry: 1280 x 720 is one of the listed sizes, so its title
    // is selected instead of "Custom".
    dialog.loadSettings(storedSettings(1280, 720, false));
    EXPECT_EQ(dialog.imageSizeString().toStdString(), "1280 x 720 HD");
    // No entry has this size. The custom fields must then be filled from the common width and
    // height, since customWidth and customHeight are stored as 0 here.
    dialog.loadSettings(storedSettings(1000, 500, false));
    EXPECT_EQ(dialog.imageSizeString().toStdString(), "Custom");
    EXPECT_EQ(dialog.customWidth(), 1000);
    EXPECT_EQ(dialog.customHeight(), 500);
    EXPECT_EQ(dialog.dimensions(), QSizeF(1000, 500));
    // With the current size selected, the stored 0 x 0 is passed over and the project's own 1440 x
    // 900 from the constructor is the result.
    dialog.loadSettings(storedSettings(0, 0, true));
    EXPECT_EQ(dialog.imageSizeString().toStdString(), "Current");
    EXPECT_EQ(dialog.dimensions(), QSizeF(1440, 900));
    // The size is read out of the entry's title. A title without numbers gives no size, which is
    // how "Custom" is told from the fixed entries.
    EXPECT_EQ(MainConceptWindowController::sizeFromString("640 x 480 VGA"), QSize(640, 480));
    EXPECT_FALSE(MainConceptWindowController::sizeFromString("Custom"));
}

TEST_F(MP4OptionsTest, FittingWithinASizeKeepsTheProjectsShape) {
    // The project, scaleMethodStored and preserve go in; size and scaleMethod are what settings()
    // must write for a chosen size of 640 x 480.
    struct Case {
        QSizeF project;
        int scaleMethodStored;
        bool preserve;
        QSizeF size;
        int scaleMethod;
    } const cases[] = {
        {QSizeF(1024, 768), 0, true, QSizeF(640, 480), 0}, // fit within size
        {QSizeF(1280, 800), 0, true, QSizeF(640, 400), 0},
        {QSizeF(1280, 800), 1, true, QSizeF(640, 480), 1}, // letterbox
        {QSizeF(1280, 800), 1, false, QSizeF(640, 480), 0},
        {QSizeF(1280, 800), 2, true, QSizeF(640, 480), 2}, // crop
    };
    // Only method 0 with the shape preserved changes the size: 1280 x 800 is limited by the width,
    // 640 / 1280 = 0.5, and 800 * 0.5 gives 400. A 1024 x 768 project has the shape of 640 x 480
    // already and fills it. Methods 1 and 2 keep the full 640 x 480. Without preserving, a stored
    // 1 comes back as 0.
    for (Case const& c : cases) {
        MainConceptWindowController dialog("MainconceptAdvancedSettings", c.project);
        dialog.loadSettings(storedSettings(640, 480, false, 0, 0, c.scaleMethodStored, c.preserve));
        QVariantMap const written = dialog.settings();
        EXPECT_EQ(QSizeF(value(written, "CommonSettings", "width").toInt(),
                         value(written, "CommonSettings", "height").toInt()),
                  c.size)
            << c.project.width() << " " << c.scaleMethodStored;
        EXPECT_EQ(value(written, "CommonSettings", "scaleMethod").toInt(), c.scaleMethod);
        // The stored settings hold no bitRate entry, so this value cannot have been carried over
        // from them.
        EXPECT_EQ(value(written, "MCExporterSettings", "bitRate").toInt(), 1000)
            << "a constant of the dialog";
    }
}

TEST_F(MP4OptionsTest, FrameRatesReadAndWriteAutomaticAsZero) {
    MainConceptWindowController dialog("MainconceptAdvancedSettings", QSizeF(640, 480));
    dialog.loadSettings(storedSettings(0, 0, true, 0, 0, 1, false, 15));
    EXPECT_EQ(dialog.frameRateString().toStdString(), "15");
    // Entry 0 is the automatic rate. It replaces the loaded 15, so the 0 written below comes from
    // the pop-up and not from the stored map.
    dialog.frameRatePopUp()->setCurrentIndex(0);
    EXPECT_EQ(value(dialog.settings(), "MCExporterSettings", "frameRate").toInt(), 0);
    EXPECT_EQ(dialog.frameRateString().toStdString(), "Automatic");
}

TEST_F(MP4OptionsTest, ATypedNumberIsCommittedByOKAndCancelStoresNothing) {
    MainConceptAdvancedExporterMethod method;
    method.setProjectDimensions(QSizeF(640, 480));
    method.setSettingsDict(storedSettings(1000, 500, false));
    // The preference starts at 50, the stored quality is 60 and the slider is moved to 70, so the
    // checks can tell which of the three was kept.
    VeltranoZuPrefs::sharedPrefs().setExportQualitySliderValue(50);
    // Must be called before configureWithDialog, which returns only after the dialog is answered:
    // the zero timer fires inside the dialog's own event loop. The flag is captured by value
    // because answer has returned by then.
    auto answer = [&](bool ok) {
        QTimer::singleShot(0, [ok] {
            // The method makes its dialog itself, so the test has to find it among the
            // application's windows. The visibility check passes over one that is already closed
            // but still exists.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<MainConceptWindowController*>(widget);
                    dialog && dialog->isVisible()) {
                    QLineEdit* width = dialog->customWidthField();
                    width->setFocus();
                    // Selecting everything makes the typed digits replace the 1000 in the field;
                    // otherwise they would be added to it.
                    width->selectAll();
                    QTest::keyClicks(width, "1200");
                    dialog->qualitySlider()->setValue(70);
                    QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "okButton" : "cancelButton"),
                                      Qt::LeftButton);
                }
        });
    };
    // Cancel comes first, while the options and the preference still have their starting values.
    // Both runs use the same method object, so the second one begins from what Cancel left.
    answer(false);
    method.configureWithDialog(&window);
    EXPECT_EQ(value(method.settingsDict(), "CommonSettings", "width").toInt(), 1000)
        << "Cancel keeps the options";
    EXPECT_EQ(VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue(), 50);
    answer(true);
    method.configureWithDialog(&window);
    EXPECT_EQ(value(method.settingsDict(), "CommonSettings", "width").toInt(), 1200)
        << "the typed width without leaving the field";
    EXPECT_EQ(value(method.settingsDict(), "MCExporterSettings", "quality").toInt(), 70);
    EXPECT_EQ(VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue(), 70)
        << "shared with the preset export";
}

// Each test holds its exporter in a shared pointer for the whole flow: begin, then choose, then
// produce or a rejected panel.
class AdvancedExportTest : public ::testing::Test, public ExportFlowFixture {
protected:
    // The last format is kept in preferences shared by the whole process. Without this, a format
    // produced by one test would be preselected in the next instead of MP4.
    void SetUp() override {
        VeltranoZuPrefs::sharedPrefs().defaults().removeObject("LastAdvancedExportExtension");
    }

    // Callers use accessoryController() at once, without running the event loop, so beginExport
    // must have built it before it returns.
    std::shared_ptr<AdvancedExporter> begin() {
        auto exporter = std::make_shared<AdvancedExporter>(zu, &producer, &window);
        exporter->beginExport(progress, endFunction());
        return exporter;
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void choose(AdvancedAccessoryViewController& controller, QString const& title) {
        QComboBox* popUp = controller.componentsPopUp();
        int const index = popUp->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popUp->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand for the exporter to follow the choice.
        emit popUp->activated(index);
    }
    // Produces through the panel and answers the output's path.
    void produce(std::shared_ptr<AdvancedExporter> const& exporter, std::string const& name) {
        // The order is that of a user: the name is confirmed, the outcome sheet appears, and
        // closing the sheet ends the flow.
        confirmSavePanel(scratch.file(name));
        ASSERT_TRUE(exportSucceeds()) << name;
        clickButton(*visibleAlert(ExportEndedController::successSheetName), "Close");
        // This relies on end being empty when the export began. A count left from an earlier
        // export would satisfy the wait at once.
        ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
        EXPECT_TRUE(end.succeeded);
    }
};

TEST_F(AdvancedExportTest, TheFirstAdvancedExportListsTheFormatsAndChoosesMP4) {
    buildProject();
    auto exporter = begin();
    AdvancedAccessoryViewController* controller = exporter->accessoryController();
    ASSERT_NE(controller, nullptr);
    QStringList titles;
    for (int i = 0; i < controller->componentsPopUp()->count(); ++i)
        titles << controller->componentsPopUp()->itemText(i);
    // Joining the titles lets one check cover their number, order and wording.
    EXPECT_EQ(
        titles.join("|").toStdString(),
        "Export to QuickTime Movie|Export to Quicktime MPEG-4|Export to Wave|Export to AIFF|Export to MP4");
    // MP4 is the last entry, so this is a deliberate choice and not the pop-up's default of the
    // first one.
    EXPECT_EQ(controller->componentsPopUp()->currentText().toStdString(), "Export to MP4");
    EXPECT_EQ(exporter->savePanel()->requiredFileType().toStdString(), "mp4");
    choose(*controller, "Export to Wave");
    EXPECT_EQ(exporter->savePanel()->requiredFileType().toStdString(), "wav");
    // Rejecting the panel is the user's Cancel. The end function must still be called, with false,
    // or the caller would wait forever.
    exporter->savePanel()->reject();
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    // Only the colon in the file's own name becomes a dash; the one in the folder a:b stays, since
    // changing it would point to another folder.
    EXPECT_EQ(
        AdvancedAccessoryViewController::validatedFullPathWithPath("/tmp/a:b/Talk: one.mov").toStdString(),
        "/tmp/a:b/Talk- one.mov");
}

TEST_F(AdvancedExportTest, WithoutSoundTheSoundFormatsAreOffAndALastSoundFormatGivesMP4) {
    buildProjectWithoutSound();
    // The stored format is one that this project cannot use, so the exporter has to pass over it
    // and fall back to MP4.
    VeltranoZuPrefs::sharedPrefs().setLastAdvancedExportExtension(fourCharID("WAVE"));
    auto exporter = begin();
    AdvancedAccessoryViewController* controller = exporter->accessoryController();
    // The enabled state of a single entry is held by the item model; QComboBox has no call of its
    // own for it.
    auto* model = qobject_cast<QStandardItemModel*>(controller->componentsPopUp()->model());
    ASSERT_NE(model, nullptr);
    for (int row = 0; row < model->rowCount(); ++row) {
        bool const sound =
            model->item(row)->text().contains("Wave") || model->item(row)->text().contains("AIFF");
        // Checks both directions: the sound formats are off and every other entry stays on.
        EXPECT_EQ(model->item(row)->isEnabled(), !sound) << model->item(row)->text().toStdString();
    }
    EXPECT_EQ(controller->componentsPopUp()->currentText().toStdString(), "Export to MP4");
    // The flow is brought to its end before the test returns, because the end function points into
    // this fixture.
    exporter->savePanel()->reject();
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
}

TEST_F(AdvancedExportTest, AQuickTimeMovieAndAWaveFileAreProducedAndTheLastFormatIsKept) {
    buildProject();
    {
        // The block drops the test's hold on the first exporter before the second export begins.
        auto exporter = begin();
        choose(*exporter->accessoryController(), "Export to QuickTime Movie");
        produce(exporter, "Talk:one");
    }
    // "Talk:one" was typed: the colon became a dash and the chosen format supplied the extension.
    MovieFacts const movie = readMovie(scratch.file("Talk-one.mov"));
    EXPECT_EQ(movie.video, "h264");
    EXPECT_EQ(movie.audio, "aac");
    // The fixture's movie has 45 frames at 30 a second, so none may be lost or added.
    EXPECT_EQ(movie.videoFrames, 45);
    // A peak above 0.1 shows that the sound itself arrived, not just a silent track.
    EXPECT_GT(movie.soundPeak, 0.1);
    EXPECT_EQ(AdvancedAccessoryViewController::lastExportMethodID(), fourCharID("MooV"));

    // Clears the first export's call, so that produce waits for the second one.
    end = {};
    {
        auto exporter = begin();
        // The preselected entry comes from the format stored by the first export; without it the
        // pop-up would show MP4.
        EXPECT_EQ(exporter->accessoryController()->componentsPopUp()->currentText().toStdString(),
                  "Export to QuickTime Movie");
        choose(*exporter->accessoryController(), "Export to Wave");
        produce(exporter, "Talk");
    }
    MovieFacts const wave = readMovie(scratch.file("Talk.wav"));
    EXPECT_EQ(wave.video, "");
    EXPECT_EQ(wave.audio, "pcm_s16le");
    EXPECT_GT(wave.soundPeak, 0.1);
    // 45 frames at 30 a second last 1.5 seconds; the tolerance allows for small differences at the
    // ends.
    EXPECT_NEAR(wave.seconds, 1.5, 0.05);
}

TEST_F(AdvancedExportTest, AudioForCaptioningIsAMonoAacMovieWithoutPictures) {
    buildProject();
    auto exporter = std::make_shared<AudioForCaptioningExporter>(zu, &producer, &window);
    exporter->beginExport(progress, endFunction());
    // The panel may not exist yet when beginExport returns, so the pointer is tested before its
    // visibility.
    ASSERT_TRUE(waitFor([&] { return exporter->savePanel() && exporter->savePanel()->isVisible(); }));
    EXPECT_EQ(exporter->savePanel()->requiredFileType().toStdString(), "mov");
    confirmSavePanel(scratch.file("For:captions"));
    ASSERT_TRUE(exportSucceeds());
    clickButton(*visibleAlert(ExportEndedController::successSheetName), "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_TRUE(end.succeeded);
    std::string const path = scratch.file("For-captions.mov");
    VtMovieReadback::MovieFile file(path);
    // bestStream gives a negative index when the file has no stream of that kind.
    EXPECT_LT(file.bestStream(AVMEDIA_TYPE_VIDEO), 0) << "no pictures";
    int const audio = file.bestStream(AVMEDIA_TYPE_AUDIO);
    ASSERT_GE(audio, 0);
    // The reference points into the open file's data and holds only as long as file does.
    AVCodecParameters const& sound = *file.stream(audio).codecpar;
    EXPECT_EQ(sound.codec_id, AV_CODEC_ID_AAC);
    EXPECT_EQ(sound.ch_layout.nb_channels, 1);
    EXPECT_EQ(sound.sample_rate, 44100);
    // An AAC encoder only comes near its nominal rate, so anything from 56000 to 72000 is
    // accepted.
    EXPECT_NEAR(double(sound.bit_rate), 64000, 8000);
    EXPECT_GT(readMovie(path).soundPeak, 0.1);
}

TEST_F(AdvancedExportTest, AudioForCaptioningWithoutItsSettingsFailsAndLeavesNothing) {
    buildProject();
    ::setenv("VELTRANO_RESOURCES", scratch.path().c_str(), 1);
    // VELTRANO_RESOURCES names the scratch folder from before the exporter is made until the
    // failure sheet is up, so a search there finds no settings at any step.
    auto exporter = std::make_shared<AudioForCaptioningExporter>(zu, &producer, &window);
    exporter->beginExport(progress, endFunction());
    confirmSavePanel(scratch.file("Missing"));
    // The result is kept and asserted only after the variable is unset. An ASSERT here would leave
    // the test early and pass the changed environment on to the tests after it.
    bool const failed =
        waitFor([] { return visibleAlert(ExportEndedController::failureSheetName) != nullptr; });
    ::unsetenv("VELTRANO_RESOURCES");
    ASSERT_TRUE(failed);
    clickButton(*visibleAlert(ExportEndedController::failureSheetName), "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(fs::exists(scratch.file("Missing.mov")));
    // No child process may outlive the failed export.
    EXPECT_TRUE(runningExporters().empty());
}

} // namespace
