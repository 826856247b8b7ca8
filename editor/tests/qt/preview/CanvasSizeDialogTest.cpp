// The canvas-size panel and the canvas handles, on a shown project window on a private X server with
// the real canvas controller over a real project: the canvas-resize mode opens the panel; sizes are
// held to 8 ... 2048; the lock keeps the ratio, the other side following once; the pop-up offers half
// of each screen and the presets and names a size it does not know "Custom (w x h)"; Fit to Visible
// takes the visible clips' extent; Cancel brings the document back exactly, Apply leaves one step.
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/preview/CanvasResizeWindowController.h"
#include "editor/qt/recorder/PresetLoader.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/graph/ProjectDimensions.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/project/InternalProject.h"
#include "support/DocumentText.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using VtEditor::CanvasResizeWindowController;
using VtEditor::PreviewController;
using VtEditor::SharedValue;
using VtEditorPreviewTest::waitFor;

namespace {

TEST(PresetLoaderTest, PresetsComeInTheOrderOfTheirKeys) {
    QTemporaryDir folder;
    std::string const path = folder.filePath("RecorderPresets.plist").toStdString();
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>b</key><dict><key>title</key><string>Web</string><key>width</key><real>640</real><key>height</key><real>480</real></dict>
<key>A</key><dict><key>title</key><string>(-</string></dict>
<key>c</key><dict><key>title</key><string>Tall</string><key>width</key><real>300</real></dict>
</dict></plist>)";
    VtEditor::PresetLoader const loader(path);
    ASSERT_EQ(3u, loader.sortedPresets().size());
    EXPECT_FALSE(loader.sortedPresets()[0].presetTitleWithDimensions().has_value());
    EXPECT_EQ("Web (640x480)", loader.sortedPresets()[1].presetTitleWithDimensions()->toStdString());
    EXPECT_EQ(QSizeF(300, 0), loader.sortedPresets()[2].presetSize());
    EXPECT_TRUE(
        VtEditor::PresetLoader(folder.filePath("missing.plist").toStdString()).sortedPresets().empty());
}

// A white pixel at the column or one beside it (the line lies on the pixels' boundary).
bool whiteNear(QImage const& image, int x, int y) {
    for (int column = x - 1; column <= x + 1; ++column) {
        QColor const c = image.pixelColor(column, y);
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
            return true;
    }
    return false;
}

class CanvasSizeDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorPreviewTest::startCanvasSuite(); }
    void SetUp() override {
        VT_REQUIRE_XVFB();
        world = std::make_unique<VtEditorPreviewTest::ControlledCanvas>(400, 300, movieSize().width(),
                                                                        movieSize().height(), 1);
        shown = world->shown.get();
        resizing = world->switches.canvasResizeMode;
        ASSERT_TRUE(shown->showAt(5));
        before = document();
        undosBefore = undos();
        resizing->value = true;
        resizing->notify();
        panel = shown->canvas->canvasSizeController();
        ASSERT_NE(nullptr, panel);
    }
    void TearDown() override { world.reset(); }

    virtual QSize movieSize() const { return QSize(320, 240); }
    std::string document() const {
        std::ostringstream out;
        shown->project->toXML(out);
        return VtTest::withoutObjectNumbers(out.str());
    }
    std::size_t undos() const { return shown->zu->commandHistory()->numUndoCommands(); }
    int canvasWidth() const { return int(VtRenderLib::ProjectDimensions::width(shown->project)); }
    int canvasHeight() const { return int(VtRenderLib::ProjectDimensions::height(shown->project)); }

    std::unique_ptr<VtEditorPreviewTest::ControlledCanvas> world;
    VtEditorPreviewTest::CanvasWindow* shown = nullptr;
    std::shared_ptr<SharedValue<bool>> resizing;
    CanvasResizeWindowController* panel = nullptr;
    std::string before;
    std::size_t undosBefore = 0;
};

TEST_F(CanvasSizeDialogTest, SizesAreHeldToTheirRange) {
    struct Case {
        char const* typed;
        int side;
    };
    for (Case const& row : {Case{"5000", 2048}, Case{"3", 8}, Case{"abc", 8}, Case{"1000", 1000}}) {
        panel->widthField()->setText(row.typed);
        panel->apply();
        EXPECT_EQ(row.side, canvasWidth()) << row.typed;
        resizing->value = true;
        resizing->notify();
    }
}

TEST_F(CanvasSizeDialogTest, TheLockSetsTheOtherSideOnce) {
    panel->setWidth("1280");
    panel->setHeight("720");
    panel->setPreserveAspectRatio(true);
    panel->setWidth("640");
    EXPECT_EQ(640, canvasWidth());
    EXPECT_EQ(360, canvasHeight());
    EXPECT_EQ("360", panel->heightField()->text().toStdString());
    // Choosing a preset switches the lock off.
    panel->changeCanvasSize(0);
    EXPECT_FALSE(panel->shouldPreserveAspectRatio());
}

TEST_F(CanvasSizeDialogTest, ThePopUpOffersHalfOfEachScreenOnce) {
    std::vector<CanvasResizeWindowController::Screen> const screens = {{"Left", QSize(1920, 1200)},
                                                                       {"Right", QSize(1440, 900)}};
    QComboBox* const popUp = panel->dimensionsPopUp();
    int const first = popUp->findText("Left - 50% (960x600)");
    panel->updateDimensionsPopUp(screens);
    int const left = popUp->findText("Left - 50% (960x600)");
    int const right = popUp->findText("Right - 50% (720x450)");
    ASSERT_GE(left, 1);
    EXPECT_EQ(left + 1, right);
    EXPECT_EQ(QSize(960, 600), popUp->itemData(left).toSize());
    EXPECT_EQ(QSize(720, 450), popUp->itemData(right).toSize());
    int const count = popUp->count();
    panel->updateDimensionsPopUp(screens);
    EXPECT_EQ(count, popUp->count());
    (void)first;
    // Choosing an entry sizes the canvas.
    panel->changeCanvasSize(right);
    EXPECT_EQ(720, canvasWidth());
    EXPECT_EQ(450, canvasHeight());
    EXPECT_EQ(right, popUp->currentIndex());
}

TEST_F(CanvasSizeDialogTest, ASizeWithoutAnEntryIsCustom) {
    panel->setWidth("1000");
    panel->setHeight("500");
    EXPECT_EQ(0, panel->dimensionsPopUp()->currentIndex());
    EXPECT_EQ("Custom (1000x500)", panel->dimensionsPopUp()->currentText().toStdString());
}

// A movie of 1000 x 600 centred on the canvas: its corners at +-500, +-300.
class FitToVisibleTest : public CanvasSizeDialogTest {
protected:
    QSize movieSize() const override { return QSize(1000, 600); }
};

TEST_F(FitToVisibleTest, FitToVisibleTakesTheClipsExtent) {
    panel->setWidth("100");
    panel->setHeight("100");
    panel->fitToVisible();
    EXPECT_EQ(1000, canvasWidth());
    EXPECT_EQ(600, canvasHeight());
    // With the lock on, the height is taken and the width follows from the ratio.
    panel->setWidth("200");
    panel->setHeight("100");
    panel->setPreserveAspectRatio(true);
    panel->updateAspectRatio(true);
    panel->fitToVisible();
    EXPECT_EQ(600, canvasHeight());
    EXPECT_EQ(1200, canvasWidth());
}

TEST_F(CanvasSizeDialogTest, CancelRestoresTheDocumentAndApplyLeavesOneStep) {
    panel->setWidth("1000");
    panel->setHeight("500");
    panel->setBackgroundColor(QColor(10, 20, 30));
    panel->fitToVisible();
    panel->cancel();
    EXPECT_FALSE(resizing->value);
    EXPECT_EQ(before, document());
    EXPECT_EQ(undosBefore, undos());

    resizing->value = true;
    resizing->notify();
    panel->setWidth("1000");
    panel->setHeight("500");
    panel->setBackgroundColor(QColor(10, 20, 30));
    panel->apply();
    EXPECT_EQ(undosBefore + 1, undos());
    EXPECT_EQ(1000, canvasWidth());
    shown->zu->undo();
    EXPECT_EQ(before, document());
}

TEST_F(CanvasSizeDialogTest, TheCanvasShowsItsOutlineAndHandles) {
    // The canvas 320 x 240 at scale 1: its right side at x 360, handles at its corners and middles.
    QImage image;
    bool const drawn = waitFor([&] {
        shown->tender->setIsDirty();
        image = shown->view()->grab().toImage();
        return whiteNear(image, 360, 299 - 90);
    });
    EXPECT_TRUE(drawn);
    if (char const* dump = std::getenv("VT_DUMP_CANVAS"))
        image.save(dump);
    panel->cancel();
    EXPECT_TRUE(waitFor([&] {
        shown->tender->setIsDirty();
        return !whiteNear(shown->view()->grab().toImage(), 360, 299 - 90);
    }));
}

} // namespace
