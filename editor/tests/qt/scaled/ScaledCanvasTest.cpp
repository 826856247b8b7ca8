// The canvas on a desktop scaled to 200 % (QT_SCALE_FACTOR 2), on a private X server with the real
// renderer on Mesa: the frame is drawn in the screen's pixels, not in points and then doubled. A
// project of colour bars written with FFmpeg and a text callout, 640 x 480, shown at a
// zoom of 50 % (320 x 240 points, 640 x 480 pixels), shows the pixels VtExporter writes for it at
// 640 x 480, and its text's edges are as fine as the export's; a selected clip's outline lies on the
// picture's edge, where the click in points took the clip, and its handles are drawn from the handle
// images at twice the size.
#include "ScaledApplication.h"
#include "actionlib/InternalZuProject.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "export/Exporter.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/vector/VectorNode.h"
#include "qt/preview/ExportedFrames.h"
#include "qt/preview/PreviewCanvasFixture.h"
#include "support/PulseServer.h"
#include "support/RealClipKinds.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace VtMediaLib;
using VtEditorScaledTest::scaledApplication;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr long long kTicks = 15;
// The window in points; the canvas at 50 % lies 20 points (40 pixels) inside it each way. A window
// a point wider and higher has its centre half a point (a pixel) further in, and the canvas with it.
struct CanvasWindow {
    int width;
    int height;
    int inset;
};
constexpr CanvasWindow kWindows[] = {{360, 280, 40}, {361, 281, 41}};
// The callout's inside around its text, in the frame's pixels (top row first).
QRect const kTextArea(200, 230, 240, 50);

// The movie's pictures (colour bars) on the first track and a text callout on the second.
void buildProject(VtTest::RealKindsProject& project, std::string const& movie) {
    auto const lock = std::weak_ptr<ThreadSafe const>(project.project);
    auto load = LoadSourceCmd::create(movie);
    project.execute(load);
    auto const clip = TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
    auto const pictures = project.track(VtTest::TrackFamily::Generic, 0);
    project.edit([&](CommandHandler& h) { h.addMedia(pictures, clip, 0); });
    // A rounded rectangle of text 200 x 80 about (60, 40), as the canvas's text callouts are drawn.
    refcount_ptr<VectorNode> const root(VectorNode::create(lock, "rounded-rectangle", nullptr));
    VectorNode* const shape = VectorNode::create(lock, "rounded-rectangle-object", root.get());
    for (auto const& [name, value] : {std::pair<char const*, double>{"fill-red", 0.2},
                                      {"fill-green", 0.6},
                                      {"fill-blue", 0.9},
                                      {"fill-opacity", 1.0},
                                      {"stroke-red", 1.0},
                                      {"stroke-green", 1.0},
                                      {"stroke-blue", 1.0},
                                      {"stroke-opacity", 1.0},
                                      {"stroke-width", 2.0}})
        shape->addValue<double>(lock, name, value);
    shape->addValue<std::string>(lock, "fill-style", "solid");
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", shape);
    for (auto const& [name, value] : {std::pair<char const*, double>{"center-x", 60.0},
                                      {"center-y", 40.0},
                                      {"radius-x", 125.0},
                                      {"radius-y", 50.0},
                                      {"textrect-ratio", 0.8}})
        ellipse->addValue<double>(lock, name, value);
    VectorNode* const text = VectorNode::create(lock, "rtf-textbox", ellipse);
    text->addValue<std::string>(lock, "text",
                                "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}\\f0\\fs36 Look here}");
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, kTicks), lock));
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
    auto const calloutTrack = project.track(VtTest::TrackFamily::Generic, 1);
    project.edit([&](CommandHandler& h) { h.addMedia(calloutTrack, callout, 0); });
}

// The share of the picture's 2 x 2 blocks of pixels (on the grid from its top left) that lie on an
// edge, where the block and the pixels around it differ by more than a few levels, whose four pixels
// are all the same: 1 for a picture of half the size with each pixel doubled, far less for one drawn
// in its own pixels.
double equalBlocksOnEdges(QImage const& picture) {
    QImage const image = picture.convertToFormat(QImage::Format_RGB32);
    auto const difference = [](QRgb a, QRgb b) {
        return std::max(
            {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    int edges = 0;
    int equal = 0;
    for (int y = 2; y + 3 < image.height(); y += 2)
        for (int x = 2; x + 3 < image.width(); x += 2) {
            QRgb const corner = image.pixel(x, y);
            int spread = 0;
            for (int j = -1; j <= 2; ++j)
                for (int i = -1; i <= 2; ++i)
                    spread = std::max(spread, difference(corner, image.pixel(x + i, y + j)));
            if (spread <= 32)
                continue;
            ++edges;
            equal += image.pixel(x + 1, y) == corner && image.pixel(x, y + 1) == corner &&
                     image.pixel(x + 1, y + 1) == corner;
        }
    return edges ? double(equal) / edges : 1.0;
}

class ScaledCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (scaledApplication())
            KryCaptureTest::PulseServer::shared();
    }
    void SetUp() override {
        if (!scaledApplication())
            GTEST_SKIP() << "no X server: " << KryCaptureTest::XvfbServer::shared().why();
    }
};

TEST_F(ScaledCanvasTest, TheCanvasDrawsTheExportsPixelsInTheScreensPixels) {
    QTemporaryDir folder;
    VtTest::RealKindsProject project;
    buildProject(project, VtEditorPreviewTest::barsMovie(kFrameWidth, kFrameHeight, 1));

    std::vector<unsigned char> frames;
    ASSERT_NO_FATAL_FAILURE(VtEditorPreviewTest::exportFrames(
        project.project, kFrameWidth, kFrameHeight, VT_EXPORTER_PATH, folder.path().toStdString(), frames));
    std::size_t const frameBytes = std::size_t(kFrameWidth) * kFrameHeight * 3;
    long long const tick = 5;
    ASSERT_GE(frames.size(), frameBytes * (tick + 1));
    QImage const exported = QImage(frames.data() + frameBytes * std::size_t(tick), kFrameWidth, kFrameHeight,
                                   kFrameWidth * 3, QImage::Format_RGB888)
                                .convertToFormat(QImage::Format_RGB32);

    auto zu = ZuMediaLib::InternalZuProject::create(project.project);
    for (CanvasWindow const& shownIn : kWindows) {
        SCOPED_TRACE(shownIn.width);
        int const kWindowWidth = shownIn.width;
        int const kWindowHeight = shownIn.height;
        int const kInset = shownIn.inset;
        auto playhead = std::make_shared<VtRenderLib::SharedPlayheadData>();
        auto tender = std::make_shared<VtEditorPreviewTest::WatchingTender>(playhead);
        auto* const window =
            new VtEditorPreviewTest::RegistryWindow(VtEditor::Rect(0, 0, kWindowWidth, kWindowHeight));
        VtEditorCocoaTest::showAndExpose(*window);
        auto* const canvas = dynamic_cast<VtEditor::CocoaPreviewWidget*>(
            VtEditor::CocoaWidgetFactory::instance().createPreviewWidget(
                VtEditor::Rect(0, 0, kWindowWidth, kWindowHeight), window));
        ASSERT_NE(nullptr, canvas);
        canvas->show();
        VtEditor::PreviewWidgetInfo info;
        info.project = zu;
        info.playheadData = playhead;
        info.playState = std::make_shared<VtRenderLib::SharedPlayState>();
        info.dirtyTender = tender;
        canvas->initialize(info);
        // The viewport, the zoom and so the canvas's readout stay in points.
        canvas->preview()->setViewport(VtMediaLib::Rect<int>(0, 0, kWindowWidth, kWindowHeight));
        canvas->preview()->setScale(0.5);
        VtEditor::CocoaOpenGLPreviewView* const view = canvas->previewView();
        long long const painted = view->paintedFrames();
        playhead->setPlayheadTime(tick);
        ASSERT_TRUE(VtEditorPreviewTest::waitFor(
            [&] { return view->paintedFrames() > painted && view->paintedFrameTime() == tick; }));
        EXPECT_EQ(view->framebufferSize(), QSize(2 * kWindowWidth, 2 * kWindowHeight));
        EXPECT_DOUBLE_EQ(canvas->preview()->scale(), 0.5);
        QImage const grabbed = view->grab().toImage();
        ASSERT_EQ(grabbed.size(), QSize(2 * kWindowWidth, 2 * kWindowHeight));
        QImage const shown =
            grabbed.copy(kInset, kInset, kFrameWidth, kFrameHeight).convertToFormat(QImage::Format_RGB32);
        if (char const* dump = std::getenv("VT_DUMP_CANVAS")) {
            shown.save(QString("%1-scaled-canvas.png").arg(dump));
            exported.save(QString("%1-scaled-export.png").arg(dump));
        }

        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                QRgb const a = shown.pixel(x, y);
                QRgb const b = exported.pixel(x, y);
                int const difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b))});
                if (difference > worst) {
                    worst = difference;
                    worstAt = QPoint(x, y);
                }
            }
        EXPECT_LE(worst, 2) << worst << " levels at " << worstAt.x() << ", " << worstAt.y();
        // The canvas's dark outline lies outside it on every side, on the pixels next to it.
        auto const outline = [](QRgb c) {
            return std::abs(qRed(c) - 74) <= 2 && std::abs(qGreen(c) - 74) <= 2 &&
                   std::abs(qBlue(c) - 74) <= 2;
        };
        for (int const y : {kInset + 10, kInset + kFrameHeight / 2, kInset + kFrameHeight - 10}) {
            EXPECT_TRUE(outline(grabbed.pixel(kInset - 1, y))) << "left of row " << y;
            EXPECT_TRUE(outline(grabbed.pixel(kInset + kFrameWidth, y))) << "right of row " << y;
        }
        for (int const x : {kInset + 10, kInset + kFrameWidth / 2, kInset + kFrameWidth - 10}) {
            EXPECT_TRUE(outline(grabbed.pixel(x, kInset - 1))) << "above column " << x;
            EXPECT_TRUE(outline(grabbed.pixel(x, kInset + kFrameHeight))) << "below column " << x;
        }

        double const exportedSharpness = equalBlocksOnEdges(exported.copy(kTextArea));
        double const shownSharpness = equalBlocksOnEdges(shown.copy(kTextArea));
        EXPECT_LT(exportedSharpness, 0.5);
        EXPECT_NEAR(shownSharpness, exportedSharpness, 0.05)
            << "the export's text scores " << exportedSharpness << ", the canvas's " << shownSharpness;

        VtEditor::Widget::deleteWidget(canvas);
        VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
}

// The fixture's project of colour bars, 320 x 240 at a zoom of 100 % in a canvas of 400 x 300 points
// (800 x 600 pixels): the picture lies 40 points (80 pixels) in from the left, 30 (60) from the top.
TEST_F(ScaledCanvasTest, AClickInPointsSelectsTheClipAndItsOutlineAndHandlesLieOnItsEdgeInPixels) {
    VtEditorPreviewTest::ControlledCanvas world(400, 300, VtEditorPreviewTest::kCanvasWidth,
                                                VtEditorPreviewTest::kCanvasHeight, 2);
    VtEditorPreviewTest::CanvasWindow& shown = *world.shown;
    ASSERT_TRUE(shown.showAt(10));
    EXPECT_DOUBLE_EQ(world.switches.previewScale->value, 1.0);
    auto* const overlay = reinterpret_cast<QWidget*>(shown.view()->overlay());
    VtEditorCocoaTest::move(overlay, QPoint(200, 150));
    VtEditorCocoaTest::press(overlay, QPoint(200, 150));
    VtEditorCocoaTest::release(overlay, QPoint(200, 150));
    ASSERT_EQ(world.selection->selectedMediaList(false).size(), 1u);
    // A frame drawn with the selection, then one more after it.
    for (int frame = 0; frame < 2; ++frame) {
        long long const painted = shown.view()->paintedFrames();
        shown.tender->setIsDirty();
        ASSERT_TRUE(VtEditorPreviewTest::waitFor([&] { return shown.view()->paintedFrames() > painted; }));
    }
    QImage const image = shown.view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(800, 600));
    if (char const* dump = std::getenv("VT_DUMP_CANVAS"))
        image.save(QString("%1-scaled-selection.png").arg(dump));
    auto const bright = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
    auto const dark = [](QRgb c) { return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70; };
    // The outline of the left side, a point (two pixels) wide on the picture's first column of points,
    // on a dark border of three points, between the corner's handle and the middle one's.
    for (int y : {160, 200, 240}) {
        SCOPED_TRACE(y);
        for (int x : {80, 81})
            EXPECT_TRUE(bright(image.pixel(x, y))) << x;
        for (int x : {78, 79, 82, 83})
            EXPECT_TRUE(dark(image.pixel(x, y))) << x;
        EXPECT_FALSE(dark(image.pixel(77, y)));
        EXPECT_FALSE(dark(image.pixel(84, y)));
    }
    // The top left corner's handle, 11 points across, from its drawing at twice the size: not the
    // drawing for one pixel a point doubled.
    // Around it, on the blocks' grid (from an even pixel).
    QRect const handle(80 - 14, 60 - 14, 28, 28);
    EXPECT_LT(equalBlocksOnEdges(image.copy(handle)), 0.7);
}

} // namespace
