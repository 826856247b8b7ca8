// A recording opened on its own: the canvas the preferences give a new project, and the project made
// around a real movie written with FFmpeg, compared with what the project window makes of the same
// file when it opens it on an empty new project.
#include "editor/core/project/OpenedRecording.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/HeadlessMainEditorWindow.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtEditor;
using VtEditorTest::HeadlessMainEditorWindow;

namespace {

// The canvas and, track by track, each clip's kind, place, scale and translation at its start.
std::string layout(ZuMediaLib::ZuProject const& project) {
    std::ostringstream out;
    auto const timeline = project.timeline();
    out << timeline->attributeWidth()->value() << "x" << timeline->attributeHeight()->value();
    auto const mixer = Veltrano::unifiedMixerForTimeline(timeline);
    for (int index = 0; index < mixer->numTracks(); ++index) {
        out << " [";
        for (auto const& clip : mixer->trackAtIndex(unsigned(index))->allMedias()) {
            MediaSizer sizer;
            std::shared_ptr<VtMediaLib::Media const>(clip)->receiveDispatcher(&sizer);
            auto const start = [&](auto const& parameter) {
                return parameter->valueAtTime(
                    clip->fromParameterTime(parameter, VtMediaLib::RationalTime(0)));
            };
            auto const& object = *clip;
            out << typeid(object).name() << " " << clip->trackRange().start() << ".."
                << clip->trackRange().start() + clip->trackRange().duration();
            if (sizer.hasScale)
                out << " scale " << start(sizer.scaleAt(0)) << "," << start(sizer.scaleAt(1));
            if (sizer.hasTranslation)
                out << " at " << start(sizer.translationAt(0)) << "," << start(sizer.translationAt(1));
            out << ";";
        }
        out << "]";
    }
    return out.str();
}

} // namespace

TEST(OpenedRecordingTest, ANewProjectsCanvasIsTheRegionOrAShareOfTheScreenUnlessAFixedSizeIsChosen) {
    OpenedRecording::CanvasPreferences share;
    share.percent = 25;
    share.width = 1000;
    share.height = 500;
    share.regionWidth = 300;
    share.regionHeight = 200;
    OpenedRecording::CanvasPreferences fixed = share;
    fixed.percentFlag = 1;
    fixed.regionFlag = 1;
    Size const screen(1920, 1080);
    struct Case {
        char const* name;
        OpenedRecording::CanvasPreferences preferences;
        OpenedRecording::RecordedArea area;
        Size canvas;
    } const cases[] = {
        {"a share of the screen", share, {true, screen}, Size(480, 270)},
        {"the fixed size for the screen", fixed, {true, screen}, Size(1000, 500)},
        {"the region's own size", share, {false, Size(640, 360)}, Size(640, 360)},
        {"the fixed size for a region", fixed, {false, Size(640, 360)}, Size(300, 200)},
        {"a share of no known screen", share, {true, std::nullopt}, Size(0, 0)},
        {"the fixed size needs no screen", fixed, {true, std::nullopt}, Size(1000, 500)},
        {"a region of no known size", share, {false, std::nullopt}, Size(0, 0)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(OpenedRecording::preferredCanvas(c.preferences, c.area), c.canvas) << c.name;
}

// A movie with its sound opened as the editor opens a recording: one joined clip on the first track,
// shrunk to fit a smaller canvas and never enlarged in a larger one, as the window places it.
TEST(OpenedRecordingTest, TheProjectAroundAFileIsTheOneTheWindowMakesOfItOnANewProject) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("take.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}},
                               {VtMediaLibTest::AudioShape{44100}});
    VtEditorTest::InstalledWindowFactory services;
    struct Case {
        Size canvas;
        char const* scale;
    } const cases[] = {
        {Size(800, 600), "scale 1,1"}, {Size(32, 32), "scale 0.5,0.5"}, {Size(64, 48), "scale 1,1"}};
    for (auto const& [canvas, scale] : cases) {
        SCOPED_TRACE(testing::Message() << canvas);
        std::shared_ptr<ZuMediaLib::ZuProject> const opened = OpenedRecording::create(movie, canvas);

        std::shared_ptr<ZuMediaLib::ZuProject> const inWindow = OpenedRecording::newProject(Size(1280, 720));
        std::unique_ptr<HeadlessMainEditorWindow, HeadlessMainEditorWindow::GiveUp> window(
            new HeadlessMainEditorWindow(&services.factory(), Rect(0, 0, 1280, 800)));
        window->configure(inWindow);
        window->canvasWidth = canvas.width();
        window->canvasHeight = canvas.height();
        window->importSourceAddToTimeline(movie, 0);

        EXPECT_EQ(layout(*opened), layout(*inWindow));
        auto const track = Veltrano::unifiedMixer(opened)->trackAtIndex(0);
        ASSERT_EQ(track->allMedias().size(), 1u) << layout(*opened);
        EXPECT_NE(layout(*opened).find(scale), std::string::npos) << layout(*opened);
    }
}
