// A user's road through the real program: the sample package open under a private X server with a
// window manager; in the asset bin the user picks "Video FX" in the category list and drags the first
// effect's tile (through XTest, as with a mouse) onto the movie clip of the timeline. The saved project holds
// one more effect on its clips; Edit > Undo and another save take exactly that effect away again. The
// same road with "Annotations" and the first thumbnail of the library's text annotations adds one
// callout clip, and one undo takes it away. In "Media" the user renames the movie's tile from its
// context menu with the keyboard: the saved project has the movie under its new name, on disk and on
// its clips, and one undo with a save brings the old name back. A movie dragged from another program
// onto the media list (the window system's drag protocol, from a client of its own) lands as one more
// medium with its tile, and one undo takes it away.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XdndDragSource.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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

// The selected row of the asset bin's category list is filled with a blue gradient from (23, 131, 251)
// at its top.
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

bool isCategoryGradientTop(ProgramScreen::Rgb const& pixel) {
    auto const near = [](int v, int target) { return v >= target - 12 && v <= target + 12; };
    return near(pixel.red, 23) && near(pixel.green, 131) && near(pixel.blue, 251);
}

// The sample package open in the real program, its window found, its asset bin's category list
// showing and the pointer's client ready.
struct SampleWithBin {
    fs::path package;
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    Window window = 0;
    // The first row of the selected ("Media") category row.
    int rowTop = -1;
    KryCaptureTest::XTestClient mouse;
    int wx = 0, wy = 0, ww = 0, wh = 0;

    // The panel's top stands 4 points above the list; its grid of tiles 150 points below the panel's top.
    int gridTop() const { return rowTop - 4 + 150; }
    // Saves with the keyboard and waits until the package's document is written.
    void save() {
        auto const before = fs::last_write_time(package / "project.xml");
        ProgramScreen::press(mouse, {"Control_L", "s"});
        waitFor([&] { return fs::last_write_time(package / "project.xml") != before; },
                std::chrono::seconds(30));
        waitFor([&] { return !fs::exists(package / "old-project.xml"); }, std::chrono::seconds(10));
    }
};

// Makes the sample package in the scratch folder and opens it; `original` runs on the package before
// the program starts.
void openSampleWithBin(fs::path const& scratch, SampleWithBin& sample,
                       std::function<void(fs::path const&)> const& original = {}) {
    std::string output;
    fs::path const folder = scratch / "sample";
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(folder, &output)) << output;
    fs::path const package = folder / "sample.vlproj";
    sample.package = package;
    if (original)
        original(package);
    KryCaptureTest::TestProcess& veltrano = sample.veltrano;
    ASSERT_TRUE(
        veltrano.start({VT_VELTRANO_PATH, package.string()}, ProgramScreen::editorEnvironment(scratch)));
    Screen& screen = sample.screen;
    ASSERT_TRUE(screen.connected());
    Window& window = sample.window;
    ASSERT_TRUE(
        waitFor([&] { return (window = screen.findWindow("sample")) != 0; }, std::chrono::seconds(60)))
        << "the project window did not show";
    ASSERT_TRUE(
        waitFor([&] { return ProgramScreen::clipPixels(screen, window) > 1; }, std::chrono::seconds(60)))
        << "the clips did not show";

    // The category list's selected row ("Media") near the window's top left.
    int& rowTop = sample.rowTop;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int y = 0; y < 400 && rowTop < 0; ++y) {
                std::vector<ProgramScreen::Rgb> const row = screen.row(window, y);
                if (row.size() > 100 && isCategoryGradientTop(row[100]))
                    rowTop = y;
            }
            return rowTop >= 0;
        },
        std::chrono::seconds(30)))
        << "the asset bin's category list did not show";
    ASSERT_TRUE(sample.mouse.connected());
    sample.mouse.activate(window);
    sample.mouse.windowBounds(window, &sample.wx, &sample.wy, &sample.ww, &sample.wh);
}

// Opens the sample package, picks the category list's row, drags the first tile (its centre `tileY`
// points below the grid's top) onto the movie clip and checks the count after a save, then after one
// undo and a save.
void dragFirstTileOntoTheClip(fs::path const& scratch, int categoryRow, int tileY,
                              std::function<std::optional<std::size_t>(fs::path const&)> const& count,
                              char const* what) {
    SampleWithBin sample;
    std::optional<std::size_t> original;
    openSampleWithBin(scratch, sample, [&](fs::path const& package) { original = count(package); });
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(original);
    fs::path const& package = sample.package;
    Screen& screen = sample.screen;
    Window const window = sample.window;
    int const rowTop = sample.rowTop;
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    int const wx = sample.wx, wy = sample.wy;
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
    int const fromY = wy + sample.gridTop() + tileY;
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

    auto const saveAndCount = [&] {
        sample.save();
        return count(package);
    };
    EXPECT_EQ(saveAndCount(), *original + 1) << "the dragged " << what << " did not land";
    ProgramScreen::press(mouse, {"Control_L", "z"});
    EXPECT_EQ(saveAndCount(), *original) << "one undo did not take the " << what << " away";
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

// The saved project's first source's file and the names of the clips made from it; none when the
// document does not read.
struct SavedMedia {
    fs::path file;
    std::vector<std::string> clipNames;
};
std::optional<SavedMedia> firstMediaOfPackage(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project || project->sourceBin()->begin() == project->sourceBin()->end())
        return std::nullopt;
    auto const source = *project->sourceBin()->begin();
    SavedMedia saved{fs::path(source->mediaFileStats()->filename()).lexically_normal(), {}};
    auto const clips = project->timeline()->instancesOf(source);
    for (auto const& clip : *clips)
        if (auto const named = std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip))
            saved.clipNames.push_back(named->identAttribute()->value());
    return saved;
}

// Opens the sample package; its first medium as saved before the program started.
std::optional<SavedMedia> openSampleReadingFirstMedia(fs::path const& scratch, SampleWithBin& sample) {
    std::optional<SavedMedia> original;
    openSampleWithBin(scratch, sample,
                      [&](fs::path const& package) { original = firstMediaOfPackage(package); });
    return original;
}

// The user starts renaming the first media tile: a click selects it and its menu's "Rename" is picked
// with the keyboard; the name field then holds the old name, selected.
void startRenamingFirstMediaTile(SampleWithBin& sample) {
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    // "Media" is the category shown at first: its first tile, clicked to select it, then its menu.
    int const tileX = sample.wx + 50;
    int const tileY = sample.wy + sample.gridTop() + 30;
    mouse.moveTo(tileX, tileY);
    mouse.sync();
    mouse.click(1);
    mouse.sync();
    // The menu opens at the pointer, over the row of the window below it.
    int const menuRow = tileY - sample.wy + 12;
    std::vector<ProgramScreen::Rgb> const under = sample.screen.row(sample.window, menuRow);
    mouse.click(3);
    mouse.sync();
    auto const changed = [&] {
        std::vector<ProgramScreen::Rgb> const now = sample.screen.row(sample.window, menuRow);
        return now.size() != under.size() ||
               !std::equal(now.begin(), now.end(), under.begin(), [](auto const& a, auto const& b) {
                   return a.red == b.red && a.green == b.green && a.blue == b.blue;
               });
    };
    ASSERT_TRUE(waitFor(changed, std::chrono::seconds(10))) << "the tile's menu did not open";
    // "Add to Timeline", "Delete", "Rename": the third item.
    for (char const* key : {"Down", "Down", "Down", "Return"})
        ProgramScreen::press(mouse, {key});
}

// The same, then the new name (lower-case letters) typed over the old one and Return pressed.
void renameFirstMediaTile(SampleWithBin& sample, std::string const& name) {
    startRenamingFirstMediaTile(sample);
    if (::testing::Test::HasFatalFailure())
        return;
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    for (char const letter : name)
        ProgramScreen::press(mouse, {std::string(1, letter)});
    ProgramScreen::press(mouse, {"Return"});
}

TEST_F(VeltranoAssetBinRoadTest,
       AMediaRenamedInTheAssetBinIsSavedUnderItsNewNameAndOneUndoBringsTheOldOneBack) {
    SampleWithBin sample;
    std::optional<SavedMedia> const original = openSampleReadingFirstMedia(m_scratch.path(), sample);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(original);
    ASSERT_TRUE(fs::exists(original->file));
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    renameFirstMediaTile(sample, "renamed");
    if (HasFatalFailure())
        return;

    fs::path const renamed = original->file.parent_path() / ("renamed" + original->file.extension().string());
    ASSERT_TRUE(waitFor([&] { return fs::exists(renamed); }, std::chrono::seconds(20)))
        << "the movie's file was not renamed";
    EXPECT_FALSE(fs::exists(original->file));
    sample.save();
    std::optional<SavedMedia> const saved = firstMediaOfPackage(sample.package);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->file, renamed);
    EXPECT_EQ(saved->clipNames, std::vector<std::string>(original->clipNames.size(), "renamed"));

    ProgramScreen::press(mouse, {"Control_L", "z"});
    EXPECT_TRUE(waitFor([&] { return fs::exists(original->file); }, std::chrono::seconds(20)))
        << "one undo did not move the file back";
    EXPECT_FALSE(fs::exists(renamed));
    sample.save();
    std::optional<SavedMedia> const undone = firstMediaOfPackage(sample.package);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->file, original->file);
    EXPECT_EQ(undone->clipNames, original->clipNames);
}

TEST_F(VeltranoAssetBinRoadTest, AFileMovedWhileTheEditorIsInTheBackgroundIsFollowedWhenItComesBack) {
    SampleWithBin sample;
    std::optional<SavedMedia> const original = openSampleReadingFirstMedia(m_scratch.path(), sample);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(original);
    // A renamed medium is in the package's media file list, which follows its file; saved, the
    // project has no unsaved changes.
    renameFirstMediaTile(sample, "listed");
    if (HasFatalFailure())
        return;
    fs::path const listed = original->file.parent_path() / ("listed" + original->file.extension().string());
    ASSERT_TRUE(waitFor([&] { return fs::exists(listed); }, std::chrono::seconds(20)));
    sample.save();
    ASSERT_EQ(firstMediaOfPackage(sample.package)->file, listed);

    // The user starts renaming the tile again, then turns to another program: the application goes to
    // the background, which ends the rename (the field's grey editing ground goes). That program
    // moves the file; then the user comes back to the editor.
    startRenamingFirstMediaTile(sample);
    if (HasFatalFailure())
        return;
    int const fieldRow = sample.gridTop() + 76;
    auto const editing = [&] {
        std::vector<ProgramScreen::Rgb> const row = sample.screen.row(sample.window, fieldRow);
        int grey = 0;
        for (int x = 10; x < 90 && x < int(row.size()); ++x)
            grey += std::abs(row[x].red - 170) < 8 && std::abs(row[x].green - 170) < 8 &&
                    std::abs(row[x].blue - 170) < 8;
        return grey > 20;
    };
    ASSERT_TRUE(waitFor(editing, std::chrono::seconds(10))) << "the rename did not start";
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    unsigned long const other =
        mouse.createWindow(sample.wx + sample.ww - 160, sample.wy + sample.wh - 160, 100, 100, true);
    ASSERT_TRUE(mouse.activate(other));
    ASSERT_TRUE(waitFor([&] { return !editing(); }, std::chrono::seconds(10)))
        << "going to the background did not end the rename";
    fs::path const moved = original->file.parent_path() / ("moved" + original->file.extension().string());
    fs::rename(listed, moved);
    auto const before = fs::last_write_time(sample.package / "project.xml");
    ASSERT_TRUE(mouse.activate(sample.window));
    // The project is written out with the file's new place, without a save.
    EXPECT_TRUE(waitFor([&] { return fs::last_write_time(sample.package / "project.xml") != before; },
                        std::chrono::seconds(30)))
        << "the project was not written out";
    std::optional<SavedMedia> const followed = firstMediaOfPackage(sample.package);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->file, moved);
    mouse.destroyWindow(other);
}

TEST_F(VeltranoAssetBinRoadTest,
       AMovieDroppedOnTheMediaListFromAnotherProgramIsAMediumAndOneUndoTakesItAway) {
    // An orange movie: no colour of the sample's bars.
    fs::path const orange = m_scratch.path() / "orange.mov";
    VtMediaLibTest::runFfmpeg(std::vector<std::string>{"-f", "lavfi", "-i",
                                                       "color=c=0xff8000:s=320x200:r=30:d=1", "-c:v",
                                                       "libx264", "-pix_fmt", "yuv420p", orange.string()});
    SampleWithBin sample;
    std::optional<std::size_t> original;
    openSampleWithBin(m_scratch.path(), sample,
                      [&](fs::path const& package) { original = sourcesOfPackage(package); });
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(original);
    Screen& screen = sample.screen;
    Window const window = sample.window;
    // The media row is the selected one at the start, and its list of tiles stands below it.
    int const gridTop = sample.gridTop();
    auto const orangeInGrid = [&] {
        int count = 0;
        for (int y = gridTop; y < gridTop + 180; y += 3)
            for (ProgramScreen::Rgb const& pixel : screen.row(window, y))
                count += pixel.red > 200 && pixel.green > 90 && pixel.green < 170 && pixel.blue < 70 ? 1 : 0;
        return count;
    };
    ASSERT_EQ(orangeInGrid(), 0);

    int const wx = sample.wx, wy = sample.wy, ww = sample.ww;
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

    sample.save();
    EXPECT_EQ(sourcesOfPackage(sample.package), *original + 1)
        << "the dropped movie is not among the project's media";
    ProgramScreen::press(sample.mouse, {"Control_L", "z"});
    sample.save();
    EXPECT_EQ(sourcesOfPackage(sample.package), *original) << "one undo did not take the dropped movie away";
    EXPECT_TRUE(waitFor([&] { return orangeInGrid() == 0; }, std::chrono::seconds(30)))
        << "the dropped movie's tile stayed";
}

} // namespace
