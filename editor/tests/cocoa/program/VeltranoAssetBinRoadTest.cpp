// A user's road through the real program: the sample package open under a private X server with a
// window manager; in the asset bin the user picks "Video FX" in the category list and drags the first
// effect's tile (through XTest, as with a mouse) onto the movie clip of the timeline. The saved project holds
// one more effect on its clips; Edit > Undo and another save take exactly that effect away again. The
// same road with "Annotations" and the first thumbnail of the library's text annotations adds one
// callout clip, and one undo takes it away. A movie dragged from another program onto the media list
// (the window system's drag protocol, from a client of its own) lands as one more medium with its
// tile, and one undo takes it away.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XdndDragSource.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

using VeltranoAssetBinRoadTest = ProgramScreen::RoadTest;

// The effects on the clips of the package's saved project; none when it does not read.
std::optional<std::size_t> effectsOnClips(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return std::nullopt;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    std::size_t effects = 0;
    for (int i = 0; mixer && i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            effects += VtEditor::EffectUtil::effectsOfMedia(clip).size();
    return effects;
}

// The callout clips of the package's saved project; none when it does not read.
std::optional<std::size_t> calloutsOfPackage(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return std::nullopt;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    std::size_t callouts = 0;
    for (int i = 0; mixer && i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            callouts += std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip) ? 1 : 0;
    return callouts;
}

// The media of the package's saved project; none when it does not read.
std::optional<std::size_t> sourcesOfPackage(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return std::nullopt;
    std::size_t sources = 0;
    auto const bin = project->sourceBin();
    for (auto it = bin->begin(); it != bin->end(); ++it)
        ++sources;
    return sources;
}

// The selected row of the asset bin's category list is filled with a blue gradient from (23, 131, 251)
// at its top.
bool isCategoryGradientTop(ProgramScreen::Rgb const& pixel) {
    auto const near = [](int v, int target) { return v >= target - 12 && v <= target + 12; };
    return near(pixel.red, 23) && near(pixel.green, 131) && near(pixel.blue, 251);
}

// The top row of the asset bin's category list (its selected row's gradient) in the window; -1 while it
// does not show.
int categoryListTop(Screen& screen, Window window) {
    for (int y = 0; y < 400; ++y) {
        std::vector<ProgramScreen::Rgb> const row = screen.row(window, y);
        if (row.size() > 100 && isCategoryGradientTop(row[100]))
            return y;
    }
    return -1;
}

// Saves with Ctrl+S, waits for the package's document to be written and counts in it.
std::optional<std::size_t>
saveAndCount(KryCaptureTest::XTestClient& keys, fs::path const& package,
             std::function<std::optional<std::size_t>(fs::path const&)> const& count) {
    auto const before = fs::last_write_time(package / "project.xml");
    ProgramScreen::press(keys, {"Control_L", "s"});
    waitFor([&] { return fs::last_write_time(package / "project.xml") != before; }, std::chrono::seconds(30));
    waitFor([&] { return !fs::exists(package / "old-project.xml"); }, std::chrono::seconds(10));
    return count(package);
}

// Opens the sample package, picks the category list's row, drags the first tile (its centre `tileY`
// points below the grid's top) onto the movie clip and checks the count after a save, then after one
// undo and a save.
void dragFirstTileOntoTheClip(fs::path const& scratch, int categoryRow, int tileY,
                              std::function<std::optional<std::size_t>(fs::path const&)> const& count,
                              char const* what) {
    std::string output;
    fs::path const folder = scratch / "sample";
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(folder, &output)) << output;
    fs::path const package = folder / "sample.vlproj";
    std::optional<std::size_t> const original = count(package);
    ASSERT_TRUE(original);
    KryCaptureTest::TestProcess veltrano;
    ASSERT_TRUE(
        veltrano.start({VT_VELTRANO_PATH, package.string()}, ProgramScreen::editorEnvironment(scratch)));
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window window = 0;
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    ASSERT_TRUE(
        waitFor([&] { return ProgramScreen::clipPixels(screen, window) > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";

    // The category list's selected row ("Media") near the window's top left.
    int rowTop = -1;
    ASSERT_TRUE(
        waitFor([&] { return (rowTop = categoryListTop(screen, window)) >= 0; }, std::chrono::seconds(30)))
        << "the asset bin's category list did not show";
    // The panel's top stands 4 points above the list; its grid of tiles 150 points below the panel's top.
    int const panelTop = rowTop - 4;

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    mouse.windowBounds(window, &wx, &wy, &ww, &wh);
    // Rows of 20 points.
    mouse.moveTo(wx + 60, wy + rowTop + categoryRow * 20 + 10);
    mouse.sync();
    mouse.click(1);
    mouse.sync();
    ASSERT_TRUE(waitFor(
        [&] {
            std::vector<ProgramScreen::Rgb> const row = screen.row(window, rowTop + categoryRow * 20);
            return row.size() > 100 && isCategoryGradientTop(row[100]);
        },
        std::chrono::seconds(10)))
        << "row " << categoryRow << " was not selected";

    // The movie clip at the timeline's left end, on the lowest track: the last row of its box's bottom
    // colour, seen from the window's bottom.
    int const column = 45;
    int const h = screen.height(window);
    int bottomRow = -1;
    for (int y = h - 32; y > h - 243 && bottomRow < 0; --y)
        if (screen.countInColumn(window, column, y, y + 1, ProgramScreen::isClipBoxBottom) > 0)
            bottomRow = y;
    ASSERT_GT(bottomRow, 0);

    // From the first tile onto the clip, in steps as a hand moves.
    int const fromX = wx + 50;
    int const fromY = wy + panelTop + 150 + tileY;
    int const toX = wx + column;
    int const toY = wy + bottomRow - 8;
    mouse.moveTo(fromX, fromY);
    mouse.sync();
    mouse.buttonDown(1);
    mouse.sync();
    int const steps = 30;
    for (int step = 1; step <= steps; ++step) {
        mouse.moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        mouse.sync();
    }
    mouse.buttonUp(1);
    mouse.sync();

    EXPECT_EQ(saveAndCount(mouse, package, count), *original + 1)
        << "the dragged " << what << " did not land";
    ProgramScreen::press(mouse, {"Control_L", "z"});
    EXPECT_EQ(saveAndCount(mouse, package, count), *original)
        << "one undo did not take the " << what << " away";
}

TEST_F(VeltranoAssetBinRoadTest, AnEffectDraggedFromTheAssetBinOntoAClipIsSavedAndOneUndoTakesItAway) {
    // "Video FX", the fifth row.
    dragFirstTileOntoTheClip(m_scratch.path(), 4, 30, effectsOnClips, "effect");
}

TEST_F(VeltranoAssetBinRoadTest,
       AnAnnotationDraggedFromTheAssetBinOntoTheTimelineIsSavedAndOneUndoTakesItAway) {
    // "Annotations", the second row; its thumbnails stand below the row of type tabs.
    dragFirstTileOntoTheClip(m_scratch.path(), 1, 50, calloutsOfPackage, "annotation");
}

TEST_F(VeltranoAssetBinRoadTest,
       AMovieDroppedOnTheMediaListFromAnotherProgramIsAMediumAndOneUndoTakesItAway) {
    std::string output;
    fs::path const folder = m_scratch.path() / "sample";
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(folder, &output)) << output;
    fs::path const package = folder / "sample.vlproj";
    std::optional<std::size_t> const original = sourcesOfPackage(package);
    ASSERT_TRUE(original);
    // An orange movie: no colour of the sample's bars.
    fs::path const orange = m_scratch.path() / "orange.mov";
    VtMediaLibTest::runFfmpeg(std::vector<std::string>{"-f", "lavfi", "-i",
                                                       "color=c=0xff8000:s=320x200:r=30:d=1", "-c:v",
                                                       "libx264", "-pix_fmt", "yuv420p", orange.string()});
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show";
    ASSERT_TRUE(
        waitFor([&] { return ProgramScreen::clipPixels(screen, window) > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";
    // The media row is the selected one at the start, and its list of tiles stands below it.
    int rowTop = -1;
    ASSERT_TRUE(
        waitFor([&] { return (rowTop = categoryListTop(screen, window)) >= 0; }, std::chrono::seconds(30)))
        << "the asset bin's category list did not show";
    int const gridTop = rowTop - 4 + 150;
    auto const orangeInGrid = [&] {
        int count = 0;
        for (int y = gridTop; y < gridTop + 180; y += 3)
            for (ProgramScreen::Rgb const& pixel : screen.row(window, y))
                count += pixel.red > 200 && pixel.green > 90 && pixel.green < 170 && pixel.blue < 70 ? 1 : 0;
        return count;
    };
    ASSERT_EQ(orangeInGrid(), 0);

    KryCaptureTest::XTestClient mouse;
    ASSERT_TRUE(mouse.connected());
    mouse.activate(window);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    mouse.windowBounds(window, &wx, &wy, &ww, &wh);
    // From the corner of the screen beside the window onto the list, as a hand moves.
    std::pair<int, int> const from{wx + ww + 30, wy + 40};
    std::pair<int, int> const to{wx + 150, gridTop + wy + 45};
    std::vector<std::pair<int, int>> path;
    for (int step = 0; step <= 20; ++step)
        path.emplace_back(from.first + (to.first - from.first) * step / 20,
                          from.second + (to.second - from.second) * step / 20);
    path.emplace_back(to.first + 2, to.second + 3);
    KryCaptureTest::XdndDragSource drag({KryCaptureTest::XdndDragSource::uriList({orange.string()})});
    drag.start(path);
    ASSERT_TRUE(waitFor([&] { return drag.finished(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(drag.outcome().failure.empty()) << drag.outcome().failure;
    EXPECT_TRUE(drag.outcome().dropped);
    EXPECT_TRUE(drag.outcome().finishedAccepted);
    EXPECT_TRUE(waitFor([&] { return orangeInGrid() > 100; }, std::chrono::seconds(30)))
        << "the dropped movie's tile did not show";

    EXPECT_EQ(saveAndCount(mouse, package, sourcesOfPackage), *original + 1)
        << "the dropped movie is not among the project's media";
    ProgramScreen::press(mouse, {"Control_L", "z"});
    EXPECT_EQ(saveAndCount(mouse, package, sourcesOfPackage), *original)
        << "one undo did not take the dropped movie away";
    EXPECT_TRUE(waitFor([&] { return orangeInGrid() == 0; }, std::chrono::seconds(30)))
        << "the dropped movie's tile stayed";
}

} // namespace
