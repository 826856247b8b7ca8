// The recorder's smaller pieces on real widgets: the preset sizes read from a property list, the
// colour themes as the pixels of a grabbed button, and the recording-region outline's bars (where they
// lie, what they show, and their pulse).
#include "editor/qt/recorder/DuringRecordingController.h"
#include "editor/qt/recorder/PresetLoader.h"
#include "editor/qt/recorder/RecorderThemes.h"
#include "fixtures/BinaryPlists.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/TestFolder.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::qtApplication;
namespace fs = std::filesystem;

namespace {

fs::path presetFile(std::string const& body) {
    fs::path const folder = KryCaptureTest::freshTestFolder("editor-recorder-presets");
    fs::path const file = folder / "RecorderPresets.plist";
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
                        << "</dict></plist>\n";
    return file;
}

TEST(PresetLoader, PresetsAreSortedByTheirKeysWithoutRegardToCase) {
    PresetLoader const loader(presetFile(
        "<key>c</key><dict><key>title</key><string>C</string><key>width</key><integer>3</integer>"
        "<key>height</key><integer>3</integer></dict>"
        "<key>A</key><dict><key>title</key><string>Web</string><key>width</key><integer>640</integer>"
        "<key>height</key><real>480</real></dict>"
        "<key>b</key><dict><key>title</key><string>(-</string></dict>"
        "<key>d</key><dict><key>title</key><string>Tall</string><key>height</key><integer>300</integer></"
        "dict>"));
    std::vector<Preset> const sorted = loader.sortedPresets();
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].key, "A");
    EXPECT_EQ(sorted[1].key, "b");
    EXPECT_EQ(sorted[2].key, "c");
    EXPECT_EQ(sorted[0].presetTitleWithDimensions(), std::optional<QString>("Web (640x480)"));
    EXPECT_EQ(sorted[0].presetSize(), QSizeF(640, 480));
    EXPECT_TRUE(sorted[1].isSeparator());
    EXPECT_FALSE(sorted[1].presetTitleWithDimensions());
    EXPECT_EQ(sorted[3].presetSize(), QSizeF(0, 300));
}

TEST(PresetLoader, AMissingFileGivesNoPresetsAndTheApplicationsOwnFileHasWeb) {
    EXPECT_TRUE(PresetLoader(fs::path("/nonexistent/RecorderPresets.plist")).sortedPresets().empty());
    std::vector<Preset> const shipped = PresetLoader().sortedPresets();
    ASSERT_FALSE(shipped.empty());
    EXPECT_TRUE(std::any_of(shipped.begin(), shipped.end(), [](Preset const& preset) {
        return preset.presetTitleWithDimensions() == std::optional<QString>("Web (640x480)");
    }));
}

// Damaged presets files, as fuzzed ones had them: a binary list whose key holds U+0000, on which
// libplist aborts the program that walks the dictionary, gives no presets, as a file that does not
// read; a title holding it, which libplist's copying getter aborts on, is read.
TEST(PresetLoader, ABinaryListWhoseKeyHoldsNulGivesNoPresets) {
    fs::path const file =
        KryCaptureTest::freshTestFolder("editor-recorder-presets") / "RecorderPresets.plist";
    // {"W\0b": {}}
    std::ofstream(file, std::ios::binary) << VtMediaLibTest::binaryPlistOfOneEntry(
        VtMediaLibTest::asciiStringObject(std::string("W\0b", 3)), std::string(1, '\xd0'));
    EXPECT_TRUE(PresetLoader(file).sortedPresets().empty());
    // A fuzzed list whose damaged offset table places such a key in the header.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey();
    EXPECT_TRUE(PresetLoader(file).sortedPresets().empty());
    // An XML list can carry the character in a title too: the preset is read, its title up to there.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key><dict>"
        << "<key>title</key><string>" << std::string("W\0eb", 4) << "</string></dict></dict></plist>\n";
    std::vector<Preset> const presets = PresetLoader(file).sortedPresets();
    ASSERT_EQ(presets.size(), 1u);
    ASSERT_TRUE(presets[0].title);
    EXPECT_TRUE(presets[0].title->startsWith(QStringLiteral("W")));
}

bool near(QColor a, QColor b, int tolerance = 4) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(RecorderThemes, EachThemesGradientStrokeAndTextAreDrawnAsItsColours) {
    qtApplication();
    ThemeManager& manager = ThemeManager::defaultManager();
    manager.setTheme(std::make_unique<SoundInputTheme>(), "soundInputTheme");
    manager.setTheme(std::make_unique<PauseTheme>(), "pauseTheme");
    manager.setTheme(std::make_unique<BlueTheme>(), "blueTheme");
    struct Case {
        char const* key;
        QColor top, upperMiddle, lowerMiddle, bottom, stroke;
    };
    for (Case const& c : {Case{"soundInputTheme", QColor(101, 101, 101), QColor(84, 84, 84),
                               QColor(73, 73, 73), QColor(60, 60, 60), QColor(85, 85, 85)},
                          Case{"pauseTheme", QColor(101, 101, 101), QColor(84, 84, 84), QColor(73, 73, 73),
                               QColor(60, 60, 60), QColor(85, 85, 85)},
                          Case{"blueTheme", QColor(80, 124, 253), QColor(45, 78, 226), QColor(29, 62, 237),
                               QColor(5, 30, 200), QColor(36, 83, 231)}}) {
        SCOPED_TRACE(c.key);
        GradientTheme const* theme = manager.themeForKey(c.key);
        ASSERT_TRUE(theme);
        QPushButton button;
        theme->apply(&button);
        button.resize(120, 100);
        QImage const picture = button.grab().toImage();
        // The gradient runs down the button; its two halves meet without a blend.
        EXPECT_TRUE(near(picture.pixelColor(60, 2), c.top)) << picture.pixelColor(60, 2).name().toStdString();
        EXPECT_TRUE(near(picture.pixelColor(60, 48), c.upperMiddle))
            << picture.pixelColor(60, 48).name().toStdString();
        EXPECT_TRUE(near(picture.pixelColor(60, 51), c.lowerMiddle))
            << picture.pixelColor(60, 51).name().toStdString();
        EXPECT_TRUE(near(picture.pixelColor(60, 97), c.bottom))
            << picture.pixelColor(60, 97).name().toStdString();
        EXPECT_EQ(picture.pixelColor(0, 50), c.stroke);
    }
    // The sound input theme's text is light grey: a bold mark in the button is drawn in it.
    QPushButton label(QString::fromUtf8("\u2588\u2588\u2588"));
    manager.themeForKey("soundInputTheme")->apply(&label);
    label.resize(120, 40);
    QImage const picture = label.grab().toImage();
    EXPECT_EQ(picture.pixelColor(60, 20), QColor(204, 204, 204));
    EXPECT_FALSE(manager.themeForKey("unknown"));
}

TEST(DuringRecordingController, TheBarsLieJustOutsideTheRegionAndPulseOnlyWhileRecording) {
    qtApplication();
    QRectF const region(100, 200, 300, 150);
    std::array<QRectF, 4> const frames = DuringRecordingController::barFrames(region);
    EXPECT_EQ(frames[0], QRectF(95, 195, 5, 160));
    EXPECT_EQ(frames[1], QRectF(400, 195, 5, 160));
    EXPECT_EQ(frames[2], QRectF(99, 195, 302, 5));
    EXPECT_EQ(frames[3], QRectF(99, 350, 302, 5));
    for (QRectF const& bar : frames)
        EXPECT_FALSE(bar.intersects(region));

    DuringRecordingController outline(region);
    outline.showWindow();
    // The bars fade in.
    std::array<QWidget*, 4> const shownBars = outline.windows();
    for (QWidget* bar : shownBars)
        EXPECT_LT(bar->windowOpacity(), 1.0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(shownBars.begin(), shownBars.end(),
                               [](QWidget* bar) { return bar->windowOpacity() == 1.0; });
        },
        3000))
        << "the bars did not fade in to full opacity";
    int const height = QGuiApplication::primaryScreen()->geometry().height();
    // Top-down on the screen: the left bar from the region's top edge less 5 to its bottom edge plus 5.
    std::array<QWidget*, 4> const bars = outline.windows();
    EXPECT_EQ(bars[0]->geometry(), QRect(95, height - 355, 5, 160));
    EXPECT_EQ(bars[1]->geometry(), QRect(400, height - 355, 5, 160));
    EXPECT_EQ(bars[2]->geometry(), QRect(99, height - 200, 302, 5));
    EXPECT_EQ(bars[3]->geometry(), QRect(99, height - 355, 302, 5));
    for (QWidget* bar : bars) {
        EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QImage const picture = bar->grab().toImage();
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(110, 171, 255));
        EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(110, 171, 255));
    }
    outline.doAnimation(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outline.currentColor().green() > 200; }, 3000));
    EXPECT_NE(bars[3]->grab().toImage().pixelColor(2, 2), QColor(110, 171, 255));
    outline.doAnimation(false);
    EXPECT_EQ(outline.currentColor(), QColor(110, 171, 255));
    QTest::qWait(100);
    EXPECT_EQ(bars[3]->grab().toImage().pixelColor(2, 2), QColor(110, 171, 255));
    outline.closeWindow();
    EXPECT_FALSE(bars[0]->isVisible());
}

} // namespace
