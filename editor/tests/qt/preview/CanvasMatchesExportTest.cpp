// The live canvas shows what an export of the same frame shows: a project of a movie written with
// FFmpeg under a colour effect, a still and a callout with text, shown at scale 1 with nothing
// selected in a project window on a private X server, and produced by VtExporter to a lossless
// QuickTime movie ('rle '); at three times the canvas's pixels equal the movie's within 2 levels
// per channel.
#include "ExportedFrames.h"
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "export/Exporter.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/vector/VectorNode.h"
#include "support/PulseServer.h"
#include "support/RealClipKinds.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace VtMediaLib;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
// The length of the project in ticks. The ticks compared further down have to stay below it.
constexpr long long kTicks = 45;

// The movie's pictures (colour bars) under a colorize effect on the first track, a still on the
// second and a speech bubble with text on the third, all over the whole project.
void buildProject(VtTest::RealKindsProject& project, std::string const& movie) {
    auto const lock = std::weak_ptr<ThreadSafe const>(project.project);
    auto const source = [&] {
        auto load = LoadSourceCmd::create(movie);
        project.execute(load);
        return load->source();
    }();
    // The timeline gets a copy of the source's media, not the object that the source itself holds.
    auto const clip = TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
    auto const pictures = project.track(VtTest::TrackFamily::Generic, 0);
    project.edit([&](CommandHandler& h) { h.addMedia(pictures, clip, 0); });
    auto const tint = std::make_shared<GenericEffect>(EffectDef::colorizeEffectName, lock);
    for (auto const& [name, value] :
         {std::pair<std::string, double>{EffectDef::colorize_amountParameterName, 0.6},
          {EffectDef::colorize_colorParameterRedComponent, 1.0},
          {EffectDef::colorize_colorParameterGreenComponent, 0.5},
          {EffectDef::colorize_colorParameterBlueComponent, 0.0}}) {
        // The cast gives null both for an unknown parameter and for one that holds no double; the
        // name in the message tells which entry failed.
        auto const parameter = std::dynamic_pointer_cast<Parameter<double>>(tint->parameterWithName(name));
        ASSERT_NE(parameter, nullptr) << name;
        // Sets the value at the key frame the parameter already has, instead of adding a second
        // one that would animate the tint.
        parameter->changeKeyFrame(parameter->firstKeyFrameTime(), value);
    }
    ASSERT_TRUE(
        project.execute(AddEffectCmd::create(std::dynamic_pointer_cast<Effectable const>(clip), tint)));
    // Generic tracks 0, 1 and 2 hold the movie, the still and the callout, so the comparison also
    // covers how the layers are blended.
    project.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Image, 1, 0, kTicks);
    refcount_ptr<VectorNode> const bubble(VectorNode::create(lock, "speech-bubble-object", ""));
    for (auto const& [name, value] : {std::pair<char const*, double>{"fill-red", 0.2},
                                      {"fill-green", 0.6},
                                      {"fill-blue", 0.9},
                                      {"fill-opacity", 0.8},
                                      {"stroke-red", 1.0},
                                      {"stroke-green", 1.0},
                                      {"stroke-blue", 1.0},
                                      {"stroke-opacity", 1.0},
                                      {"stroke-width", 2.0},
                                      {"point-x", -80.0},
                                      {"point-y", -90.0}})
        bubble->addValue<double>(lock, name, value);
    // RTF gives font sizes in half-points, so \fs36 is 18 points. The font is named so that the
    // text does not hang on a default.
    bubble->addValue<std::string>(lock, "text",
                                  "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}\\f0\\fs36 Look here}");
    // The ellipse is created with the bubble as its parent and used through a plain pointer, while
    // `bubble` holds the reference that keeps the drawing alive.
    VectorNode* ellipse = VectorNode::create(lock, "ellipse", bubble.get());
    for (auto const& [name, value] : {std::pair<char const*, double>{"center-x", 60.0},
                                      {"center-y", 40.0},
                                      {"radius-x", 110.0},
                                      {"radius-y", 60.0}})
        ellipse->addValue<double>(lock, name, value);
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, kTicks), lock));
    // The drawing is complete before the callout takes it and before the callout goes onto its
    // track.
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(bubble));
    auto const calloutTrack = project.track(VtTest::TrackFamily::Generic, 2);
    project.edit([&](CommandHandler& h) { h.addMedia(calloutTrack, callout, 0); });
}

class CanvasMatchesExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorPreviewTest::startCanvasSuite(); }
};

// Exports the whole project first, then shows the same project live and, for three ticks, compares
// each pixel of the canvas with the exported frame of that tick.
TEST_F(CanvasMatchesExportTest, TheCanvasShowsThePixelsOfTheExport) {
    VT_REQUIRE_XVFB();
    QTemporaryDir folder;
    VtTest::RealKindsProject project;
    buildProject(project, VtEditorPreviewTest::barsMovie(320, 240, 2));

    // The export.
    std::vector<unsigned char> frames;
    // A fatal failure inside a helper ends only the helper. This wrapper ends the test too, so
    // empty frames are not compared.
    ASSERT_NO_FATAL_FAILURE(VtEditorPreviewTest::exportFrames(
        project.project, kFrameWidth, kFrameHeight, VT_EXPORTER_PATH, folder.path().toStdString(), frames));
    // Three bytes per pixel without padding: 640 x 480 x 3 = 921,600 bytes per frame.
    std::size_t const frameBytes = std::size_t(kFrameWidth) * kFrameHeight * 3;
    // At least 45 frames, 41,472,000 bytes, must be there. The last one read, tick 40, ends at
    // byte 37,785,600, so the pointer arithmetic below stays inside the buffer.
    ASSERT_GE(frames.size(), frameBytes * kTicks);

    // The live canvas: a window 20 pixels larger each way than the canvas, at scale 1.
    int const width = kFrameWidth + 40;
    int const height = kFrameHeight + 40;
    auto zu = ZuMediaLib::InternalZuProject::create(project.project);
    auto playhead = std::make_shared<VtRenderLib::SharedPlayheadData>();
    auto playState = std::make_shared<VtRenderLib::SharedPlayState>();
    auto tender = std::make_shared<VtEditorPreviewTest::WatchingTender>(playhead);
    auto* const window = new VtEditorPreviewTest::RegistryWindow(VtEditor::Rect(0, 0, width, height));
    VtEditorCocoaTest::showAndExpose(*window);
    // The factory returns a general widget. The cast also checks that it is the Qt one, whose view
    // can be grabbed and counts its painted frames.
    auto* const canvas = dynamic_cast<VtEditor::CocoaPreviewWidget*>(
        VtEditor::CocoaWidgetFactory::instance().createPreviewWidget(VtEditor::Rect(0, 0, width, height),
                                                                     window));
    ASSERT_NE(nullptr, canvas);
    canvas->show();
    VtEditor::PreviewWidgetInfo info;
    info.project = zu;
    info.playheadData = playhead;
    info.playState = playState;
    info.dirtyTender = tender;
    canvas->initialize(info);
    // Viewport and scale are set after initialize. Scale 1 puts one canvas pixel on one exported
    // pixel, and the 680 x 520 viewport centres the canvas with 20 pixels on each side.
    canvas->preview()->setViewport(VtMediaLib::Rect<int>(0, 0, width, height));
    canvas->preview()->setScale(1.0);
    VtEditor::CocoaOpenGLPreviewView* const view = canvas->previewView();
    for (long long tick : {3LL, 20LL, 40LL}) {
        // Read before the playhead moves, so that a frame painted right after the move is counted
        // as new.
        long long const painted = view->paintedFrames();
        playhead->setPlayheadTime(tick);
        // Both conditions are needed: a new frame may still show the old time, and the right time
        // alone does not prove a repaint.
        ASSERT_TRUE(VtEditorPreviewTest::waitFor(
            [&] { return view->paintedFrames() > painted && view->paintedFrameTime() == tick; }));
        QImage const image = view->grab().toImage();
        // Frames lie one after another, so tick 20 starts at byte 18,432,000.
        unsigned char const* frame = frames.data() + frameBytes * std::size_t(tick);
        int worst = 0;
        int worstX = 0;
        int worstY = 0;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                // Skips the 20-pixel border around the canvas.
                QColor const shown = image.pixelColor(x + 20, y + 20);
                // Rows run from the top in both pictures. The pixel x 1, y 1 is at (640 + 1) x 3 =
                // byte 1923 of the frame, its red, green and blue side by side.
                unsigned char const* exported = frame + (std::size_t(y) * kFrameWidth + x) * 3;
                int const difference =
                    std::max({std::abs(shown.red() - exported[0]), std::abs(shown.green() - exported[1]),
                              std::abs(shown.blue() - exported[2])});
                // Strictly greater, so the position reported is the first pixel in row order with
                // the largest difference.
                if (difference > worst) {
                    worst = difference;
                    worstX = x;
                    worstY = y;
                }
            }
        // An EXPECT outside the pixel loops gives one message per tick and lets the remaining
        // ticks and the clean-up run.
        EXPECT_LE(worst, 2) << "tick " << tick << ": " << worst << " levels at " << worstX << ", " << worstY;
        if (worst > 2 && std::getenv("VT_DUMP_CANVAS")) {
            // The variable's value is used as a file name prefix: "out" gives out-3-canvas.png and
            // out-3-export.png for tick 3.
            image.save(QString("%1-%2-canvas.png").arg(std::getenv("VT_DUMP_CANVAS")).arg(tick));
            // QImage only wraps the bytes here, so `frames` has to live until the picture is
            // saved. The row length is given because the rows are packed.
            QImage(frame, kFrameWidth, kFrameHeight, kFrameWidth * 3, QImage::Format_RGB888)
                .save(QString("%1-%2-export.png").arg(std::getenv("VT_DUMP_CANVAS")).arg(tick));
        }
    }
    // The canvas was created inside the window, so it is deleted before it.
    VtEditor::Widget::deleteWidget(canvas);
    VtEditor::Widget::deleteWidget(window);
    VtEditorCocoaTest::settle();
}

} // namespace
