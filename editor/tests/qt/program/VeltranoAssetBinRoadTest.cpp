// A user's road through the real program: the sample package open under a private X server with a
// window manager; in the asset bin the user picks "Video FX" in the category list and drags the first
// effect's tile (through XTest, as with a mouse) onto the movie clip of the timeline. The saved project holds
// one more effect on its clips; Edit > Undo and another save take exactly that effect away again. The
// same road with "Annotations" and the first thumbnail of the library's text annotations adds one
// callout clip, and one undo takes it away; the annotations picked after the start show their
// thumbnails drawn. In "Media" the user renames the movie's tile from its
// context menu with the keyboard: the saved project has the movie under its new name, on disk and on
// its clips, and one undo with a save brings the old name back. A movie dragged from another program
// onto the media list (the window system's drag protocol, from a client of its own) lands as one more
// medium with its tile, and one undo takes it away. An effect, the movie and an annotation dragged onto
// the clip drawn on the canvas land as on the timeline, and show there. An undo of a delete after the
// save took the movie's file away leaves the editor running, with the medium shown missing; so does
// an undo of a clip's delete after the movie's file went while the editor stayed open. File > Import
// Media with two files that read and a damaged one adds the two to the saved project and names only
// the third in the alert, which Return closes. A click on the movie clip beside an animation's arrow
// selects the clip, and Delete takes the clip away, not the animation. A speech bubble from the
// library's callouts dropped on the canvas grows on the screen when its text's size is typed as 288
// in the text panel, and shrinks back to the size it was dropped with at 24.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "ProgramText.h"
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/EffectUtil.h"
#include "fixtures/MediaFixtures.h"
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

// The sum over the clips of the package's saved project of what `ofClip` counts on each; none when
// the project does not read.
std::optional<std::size_t>
countOverClips(fs::path const& package,
               std::function<std::size_t(ZuMediaLib::ZuProject const&,
                                         std::shared_ptr<VtMediaLib::Media const> const&)> const& ofClip) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return std::nullopt;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    std::size_t count = 0;
    for (int i = 0; mixer && i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            count += ofClip(*project, clip);
    return count;
}

// The effects on the clips of the package's saved project.
std::optional<std::size_t> effectsOnClips(fs::path const& package) {
    return countOverClips(package, [](auto const&, auto const& clip) {
        return VtEditor::EffectUtil::effectsOfMedia(clip).size();
    });
}

// The callout clips of the package's saved project.
std::optional<std::size_t> calloutsOfPackage(fs::path const& package) {
    return countOverClips(package, [](auto const&, auto const& clip) -> std::size_t {
        return std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip) ? 1 : 0;
    });
}

// The clips of the package's saved project.
std::optional<std::size_t> clipsOfPackage(fs::path const& package) {
    return countOverClips(package, [](auto const&, auto const&) -> std::size_t { return 1; });
}

// The transitions on the clips' edges in the package's saved project.
std::optional<std::size_t> transitionsOfPackage(fs::path const& package) {
    return countOverClips(package, [](ZuMediaLib::ZuProject const& project, auto const& clip) {
        std::size_t count = 0;
        for (auto const& bin : {project.videoEdgeTransitionBin(), project.audioEdgeTransitionBin()})
            count += std::size_t(bin->numLeftEdgeModifications(clip) + bin->numRightEdgeModifications(clip));
        return count;
    });
}

// The animations (actions) of the package's saved project; none when it does not read.
std::optional<std::size_t> animationsOfPackage(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return std::nullopt;
    return std::size_t(project->actionBin()->numActions() + project->afActionBin()->numActions() +
                       project->audioActionBin()->numActions());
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

// Pixels of the window's box from (left, top) to (right, bottom), both ends inside, that pass the test.
int pixelsInBox(Screen& screen, Window window, int left, int top, int right, int bottom,
                std::function<bool(int, int, int)> const& test) {
    int count = 0;
    for (int x = left; x <= right; ++x)
        count += std::max(screen.countInColumn(window, x, top, bottom + 1, test), 0);
    return count;
}

// Whether the pointer carries a drag's image: a small window with the program's name as its title.
bool dragImageShows(Screen& screen) {
    Window const image = screen.findWindow("Veltrano", true);
    return image != 0 && screen.height(image) < 300;
}

// Where a tile is dropped, in the window, from the last row of the movie clip's box (at the
// timeline's left end, on the lowest track) or from what the window shows; whether the landed asset
// shows in the window.
using DropPoint = std::function<std::pair<int, int>(SampleWithBin&, int clipBottomRow)>;
using LandedShows = std::function<bool(SampleWithBin&, int clipBottomRow)>;

// Picks the row of the asset bin's category list (rows of 20 points); whether it shows selected.
bool selectCategory(SampleWithBin& sample, int categoryRow) {
    sample.mouse.moveTo(sample.wx + 60, sample.wy + sample.rowTop + categoryRow * 20 + 10);
    sample.mouse.sync();
    return ProgramScreen::clickUntil(
        sample.mouse,
        [&] {
            std::vector<ProgramScreen::Rgb> const row =
                sample.screen.row(sample.window, sample.rowTop + categoryRow * 20);
            return row.size() > 100 && isCategoryGradientTop(row[100]);
        },
        std::chrono::seconds(20));
}

// The movie clip at the timeline's left end, on the lowest track: the last row of its box's bottom
// colour in the column, seen from the window's bottom; -1 when none shows.
int movieClipBottomRow(SampleWithBin& sample, int column) {
    int const h = sample.screen.height(sample.window);
    for (int y = h - 32; y > h - 243; --y)
        if (sample.screen.countInColumn(sample.window, column, y, y + 1, ProgramScreen::isClipBoxBottom) > 0)
            return y;
    return -1;
}

// Drags the tile whose centre is `tileX` from the window's left and `tileY` points below the grid's
// top to (toX, toY) of the window, in steps as a hand moves, and lets go there; the pointer then
// leaves the timeline and the canvas, so that nothing of it hides what landed. Whether the drag
// started.
bool dragTile(SampleWithBin& sample, int tileX, int tileY, int toWindowX, int toWindowY) {
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    int const fromX = sample.wx + tileX;
    int const fromY = sample.wy + sample.gridTop() + tileY;
    int const toX = sample.wx + toWindowX;
    int const toY = sample.wy + toWindowY;
    int const steps = 30;
    auto const stepTo = [&](int step) {
        mouse.moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        mouse.sync();
    };
    // A busy program starts the drag late (a medium's tile first opens its preview), or misses a press
    // it gets while still laying out: the hand goes on once the pointer carries the tile's image, and
    // lets go and takes the tile again while it does not.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0) {
            mouse.buttonUp(1);
            mouse.sync();
        }
        mouse.moveTo(fromX, fromY);
        mouse.sync();
        mouse.buttonDown(1);
        mouse.sync();
        stepTo(1);
        stepTo(2);
        started = waitFor([&] { return dragImageShows(sample.screen); }, std::chrono::seconds(15));
    }
    if (!started)
        return false;
    for (int step = 3; step <= steps; ++step)
        stepTo(step);
    mouse.buttonUp(1);
    mouse.sync();
    mouse.moveTo(sample.wx + sample.ww - 30, sample.wy + 10 + sample.rowTop);
    mouse.sync();
    return true;
}

// Opens the sample package, picks the category list's row, drags the first tile (its centre `tileY`
// points below the grid's top; `tileX` from the window's left, the next tile 100 points on) onto the
// movie clip, or to where `target` says, and checks the count after a save, then after one undo and a
// save; with `shows`, the landed asset shows after the drop and not before it nor after the undo.
void dragFirstTileOntoTheClip(fs::path const& scratch, int categoryRow, int tileY,
                              std::function<std::optional<std::size_t>(fs::path const&)> const& count,
                              char const* what, DropPoint const& target = {}, LandedShows const& shows = {},
                              int tileX = 50) {
    SampleWithBin sample;
    std::optional<std::size_t> original;
    openSampleWithBin(scratch, sample, [&](fs::path const& package) { original = count(package); });
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(original);
    fs::path const& package = sample.package;
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    ASSERT_TRUE(selectCategory(sample, categoryRow)) << "row " << categoryRow << " was not selected";
    int const column = 45;
    int const bottomRow = movieClipBottomRow(sample, column);
    ASSERT_GT(bottomRow, 0);
    if (shows)
        ASSERT_FALSE(shows(sample, bottomRow)) << "the " << what << " shows before the drag";

    // From the first tile onto the clip, in steps as a hand moves.
    auto const [dropX, dropY] =
        target ? target(sample, bottomRow) : std::pair<int, int>(column, bottomRow - 8);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(dragTile(sample, tileX, tileY, dropX, dropY)) << "the " << what << "'s drag did not start";
    auto const saveAndCount = [&] {
        sample.save();
        return count(package);
    };
    EXPECT_EQ(saveAndCount(), *original + 1) << "the dragged " << what << " did not land";
    if (shows)
        EXPECT_TRUE(waitFor([&] { return shows(sample, bottomRow); }, std::chrono::seconds(20)))
            << "the landed " << what << " does not show";
    ProgramScreen::press(mouse, {"Control_L", "z"});
    EXPECT_EQ(saveAndCount(), *original) << "one undo did not take the " << what << " away";
    if (shows)
        EXPECT_TRUE(waitFor([&] { return !shows(sample, bottomRow); }, std::chrono::seconds(20)))
            << "the undone " << what << " still shows";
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

TEST_F(VeltranoAssetBinRoadTest, ATransitionDraggedOntoAClipLandsOnItsNearerEdgeAndOneUndoTakesItAway) {
    // "Transitions", the third row; dropped on the left half of the movie clip, the transition lies on
    // its left edge, drawn as a teal bar from the clip's start over its length at the timeline's
    // scale, darkened towards the edge: the bar shows right of the thumbnail, in the clip's left half.
    dragFirstTileOntoTheClip(
        m_scratch.path(), 2, 30, transitionsOfPackage, "transition", {},
        [](SampleWithBin& sample, int clipBottomRow) {
            int const end = ProgramScreen::clipEndOnRow(sample.screen, sample.window, clipBottomRow);
            return pixelsInBox(sample.screen, sample.window, 100, clipBottomRow - 28,
                               std::max(100, (45 + end) / 2), clipBottomRow - 2, [](int r, int g, int b) {
                                   return r < 40 && g >= 60 && b >= 50 && g - r >= 40;
                               }) > 20;
        });
}

TEST_F(VeltranoAssetBinRoadTest, AnAnimationDraggedOntoAClipLandsOnItAndOneUndoTakesItAway) {
    // "Animations", the fourth row; the clip then shows the animation's light blue arrow over its
    // thumbnail (no colour of the sample's bars).
    dragFirstTileOntoTheClip(m_scratch.path(), 3, 30, animationsOfPackage, "animation", {},
                             [](SampleWithBin& sample, int clipBottomRow) {
                                 return pixelsInBox(sample.screen, sample.window, 22, clipBottomRow - 32, 62,
                                                    clipBottomRow, [](int r, int g, int b) {
                                                        return r >= 80 && r <= 130 && g >= 140 && g <= 185 &&
                                                               b >= 215;
                                                    }) > 10;
                             });
}

// An animation dragged onto the movie clip lies along the clip's middle as a light blue arrow. A click
// on the clip a few rows below the arrow's drawn tail, inside the animation's time, selects the clip:
// the bottom of its box turns the selected blue and the arrow stays as it was. Delete then takes the
// clip away, not the animation, as the saved project shows.
TEST_F(VeltranoAssetBinRoadTest, AClickBesideAnAnimationsArrowSelectsTheClipAndDeleteTakesTheClip) {
    SampleWithBin sample;
    std::optional<std::size_t> clips;
    openSampleWithBin(m_scratch.path(), sample,
                      [&](fs::path const& package) { clips = clipsOfPackage(package); });
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(clips);
    // "Animations", the fourth row.
    ASSERT_TRUE(selectCategory(sample, 3));
    int const column = 45;
    int const bottomRow = movieClipBottomRow(sample, column);
    ASSERT_GT(bottomRow, 0);
    ASSERT_TRUE(dragTile(sample, 50, 30, column, bottomRow - 8)) << "the animation's drag did not start";
    sample.save();
    ASSERT_EQ(animationsOfPackage(sample.package), std::optional<std::size_t>(1));

    // The arrow's tail, 120 points right of where its light blue first shows over the clip (past the
    // clip's thumbnail): the rows of that colour there.
    auto const isArrow = [](int r, int g, int b) {
        return r >= 80 && r <= 130 && g >= 140 && g <= 185 && b >= 215;
    };
    Screen& screen = sample.screen;
    Window const window = sample.window;
    int arrowStart = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int x = column - 30; x < column + 100 && arrowStart < 0; ++x)
                if (screen.countInColumn(window, x, bottomRow - 50, bottomRow, isArrow) > 2)
                    arrowStart = x;
            return arrowStart >= 0;
        },
        std::chrono::seconds(20)))
        << "no arrow shows on the clip";
    int const x = arrowStart + 120;
    int tailTop = -1, tailBottom = -1;
    for (int y = bottomRow - 50; y < bottomRow; ++y)
        if (screen.countInColumn(window, x, y, y + 1, isArrow) > 0) {
            tailTop = tailTop < 0 ? y : tailTop;
            tailBottom = y;
        }
    ASSERT_GE(tailTop, 0) << "no tail 120 points into the arrow";

    sample.mouse.moveTo(sample.wx + x, sample.wy + tailBottom + 4);
    sample.mouse.sync();
    sample.mouse.buttonDown(1);
    sample.mouse.sync();
    sample.mouse.buttonUp(1);
    sample.mouse.sync();
    auto const selectedBottom = [](int r, int g, int b) {
        return r < 4 && g >= 16 && g <= 24 && b >= 37 && b <= 45;
    };
    EXPECT_TRUE(
        waitFor([&] { return screen.countInColumn(window, x, bottomRow, bottomRow + 1, selectedBottom) > 0; },
                std::chrono::seconds(10)))
        << "the clip does not show selected; clicked at (" << x << ", " << tailBottom + 4
        << ") in the window, the arrow's tail in rows " << tailTop << "-" << tailBottom
        << ", the clip's bottom row " << bottomRow << "\n"
        << screen.describeColumn(window, x, bottomRow - 50, bottomRow + 3) << screen.describePointer()
        << screen.describeWindows();
    EXPECT_EQ(screen.countInColumn(window, x, tailTop, tailBottom + 1, isArrow), tailBottom - tailTop + 1)
        << "the arrow changed: it was selected";

    ProgramScreen::press(sample.mouse, {"Delete"});
    sample.save();
    std::optional<std::size_t> const left = clipsOfPackage(sample.package);
    ASSERT_TRUE(left);
    EXPECT_LT(*left, *clips) << "Delete did not take the clip away\n" << screen.describeWindows();
}

TEST_F(VeltranoAssetBinRoadTest, AMediumDraggedOntoTheTimelineIsOneMoreClipWhereItFellAndOneUndoTakesItAway) {
    // "Media", the first row; the movie's tile dropped on the lowest track right of its clip's end,
    // read from the screen at the scale the window opened with: a new clip box shows there.
    int clipEnd = -1;
    dragFirstTileOntoTheClip(
        m_scratch.path(), 0, 30, clipsOfPackage, "medium",
        [&](SampleWithBin& sample, int clipBottomRow) {
            clipEnd = ProgramScreen::clipEndOnRow(sample.screen, sample.window, clipBottomRow);
            EXPECT_LT(clipEnd + 90, sample.ww) << "the movie clip ends at " << clipEnd;
            return std::pair<int, int>(clipEnd + 50, clipBottomRow - 8);
        },
        [&](SampleWithBin& sample, int clipBottomRow) {
            // Before the drop: beyond where the movie clip ends.
            int const from =
                clipEnd >= 0 ? clipEnd + 20
                             : ProgramScreen::clipEndOnRow(sample.screen, sample.window, clipBottomRow) + 20;
            return pixelsInBox(sample.screen, sample.window, from, clipBottomRow - 4, from + 70,
                               clipBottomRow + 4, ProgramScreen::isClipBoxBottom) > 40;
        });
}

// The canvas's row 100 in the window, where the sample's colour bars stand, as the program draws it.
constexpr int kCanvasRow = 100;

// The same road onto the canvas: the tile is dropped in the upper part of the colour bars, right of
// their middle, where the movie clip is drawn. What lands shows as a change of the canvas's pixels
// around the drop (every other row from 40 above it to 40 below), against the canvas as it was before
// the drag.
void dragFirstTileOntoTheCanvas(fs::path const& scratch, int categoryRow, int tileY, int tileX,
                                std::function<std::optional<std::size_t>(fs::path const&)> const& count,
                                char const* what) {
    int left = -1, right = -1;
    int const dropRow = kCanvasRow + 20;
    std::vector<int> const rows = [&] {
        std::vector<int> every;
        for (int y = dropRow - 40; y <= dropRow + 40; y += 2)
            every.push_back(y);
        return every;
    }();
    std::vector<std::vector<ProgramScreen::Rgb>> before;
    auto const changedPixels = [&](SampleWithBin& sample) {
        int changed = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<ProgramScreen::Rgb> const now = sample.screen.row(sample.window, rows[i]);
            std::vector<ProgramScreen::Rgb> const& was = before[i];
            for (int x = left; x <= right && x < int(now.size()) && x < int(was.size()); ++x)
                changed += std::abs(now[x].red - was[x].red) + std::abs(now[x].green - was[x].green) +
                                       std::abs(now[x].blue - was[x].blue) >
                                   60
                               ? 1
                               : 0;
        }
        return changed;
    };
    dragFirstTileOntoTheClip(
        scratch, categoryRow, tileY, count, what,
        [&](SampleWithBin&, int) { return std::pair<int, int>(left + (right - left) * 5 / 8, dropRow); },
        [&](SampleWithBin& sample, int) {
            if (before.empty()) {
                EXPECT_TRUE(waitFor(
                    [&] {
                        return ProgramScreen::findColourBars(sample.screen, sample.window, kCanvasRow, left,
                                                             right);
                    },
                    std::chrono::seconds(30)))
                    << "the colour bars did not show on the canvas";
                for (int y : rows)
                    before.push_back(sample.screen.row(sample.window, y));
                return false;
            }
            return changedPixels(sample) > 300;
        },
        tileX);
}

TEST_F(VeltranoAssetBinRoadTest, AnEffectDraggedOntoTheClipOnTheCanvasLandsOnItAndOneUndoTakesItAway) {
    // "Video FX", the fifth row; its second tile, Colorize, tints the picture.
    dragFirstTileOntoTheCanvas(m_scratch.path(), 4, 30, 150, effectsOnClips, "effect on the canvas");
}

TEST_F(VeltranoAssetBinRoadTest, AMediumDraggedOntoTheCanvasIsOneMoreClipWhereItFellAndOneUndoTakesItAway) {
    // "Media", the first row: the movie's tile, whose new clip stands over the old one around the
    // pointer, its bars shifted against the clip below.
    dragFirstTileOntoTheCanvas(m_scratch.path(), 0, 30, 50, clipsOfPackage, "medium on the canvas");
}

TEST_F(VeltranoAssetBinRoadTest, AnAnnotationDraggedOntoTheCanvasIsOneMoreCalloutAndOneUndoTakesItAway) {
    // "Annotations", the second row: the first text annotation, drawn where it fell.
    dragFirstTileOntoTheCanvas(m_scratch.path(), 1, 50, 50, calloutsOfPackage, "annotation on the canvas");
}

// The text annotations' cards: the light grey the thumbnails draw a text on.
bool isAnnotationCard(int red, int green, int blue) {
    auto const near = [](int v) { return v >= 226 && v <= 246; };
    return near(red) && near(green) && near(blue);
}

TEST_F(VeltranoAssetBinRoadTest, TheAnnotationsPickedAfterTheStartShowTheirThumbnailsDrawn) {
    SampleWithBin sample;
    openSampleWithBin(m_scratch.path(), sample);
    if (HasFatalFailure())
        return;
    // The row of thumbnails stands below the type tabs: the icons from 25 to 80 points below the
    // grid's top, the first two tiles ("Title" and "Plain Text") of 100 points each.
    int const top = sample.gridTop() + 25;
    int const bottom = sample.gridTop() + 80;
    auto const cards = [&] {
        return pixelsInBox(sample.screen, sample.window, 5, top, 195, bottom, isAnnotationCard);
    };
    // The media show at first: their thumbnails (the recording's desktop) may hold a little of that
    // grey, but not two cards of it.
    int const before = cards();
    ASSERT_LT(before, 400) << "cards show before the annotations were picked";
    ASSERT_TRUE(selectCategory(sample, 1)) << "the annotations row was not selected";
    EXPECT_TRUE(waitFor([&] { return cards() > before + 800; }, std::chrono::seconds(20)))
        << "the annotations' thumbnails are not drawn: " << cards() << " pixels of their cards, " << before
        << " before";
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

// Whether the first tile's name field shows with its whole name selected: its light grey ground at
// the ends, the selection's blue between.
bool firstTileNameSelectedInItsField(SampleWithBin& sample) {
    std::vector<ProgramScreen::Rgb> const row = sample.screen.row(sample.window, sample.gridTop() + 76);
    auto const near = [](ProgramScreen::Rgb const& c, int r, int g, int b) {
        return std::abs(c.red - r) < 8 && std::abs(c.green - g) < 8 && std::abs(c.blue - b) < 8;
    };
    int ground = 0;
    int selection = 0;
    for (int x = 2; x < 100 && x < int(row.size()); ++x) {
        ground += near(row[x], 170, 170, 170);
        selection += near(row[x], 48, 140, 198);
    }
    return ground > 8 && selection > 10;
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
    // The field takes keys once it shows: the letters typed before go to the tiles.
    ASSERT_TRUE(waitFor([&] { return firstTileNameSelectedInItsField(sample); }, std::chrono::seconds(10)))
        << "the rename did not start";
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

// The rows of the window between from and to that hold dark text pixels, taken together where they
// touch: the lines of text there.
int textLinesOf(Screen& screen, Window window, int left, int from, int to) {
    int lines = 0;
    bool inLine = false;
    for (int y = from; y < to; ++y) {
        std::vector<ProgramScreen::Rgb> const row = screen.row(window, y);
        int dark = 0;
        for (int x = left; x + 10 < int(row.size()); ++x)
            dark += ProgramScreen::isBlack(row[x]) ? 1 : 0;
        bool const text = dark >= 3;
        lines += text && !inLine ? 1 : 0;
        inLine = text;
    }
    return lines;
}

// The alert shows at least `lines` lines of text. It is on the screen a moment before its first
// paint (longer on a loaded machine), so its picture is looked at until the text is drawn.
bool showsTextLines(Screen& screen, Window alert, int lines) {
    return waitFor([&] { return textLinesOf(screen, alert, 40, 0, screen.height(alert)) >= lines; },
                   std::chrono::seconds(10));
}

// The movie's tile, the first of "Media", shows the sample's colour bars.
bool movieTileShows(SampleWithBin& sample) {
    std::vector<ProgramScreen::Rgb> const row = sample.screen.row(sample.window, sample.gridTop() + 20);
    int bars = 0;
    for (int x = 0; x < 100 && x < int(row.size()); ++x)
        bars += ProgramScreen::isColourBar(row[x]) && !ProgramScreen::isBlack(row[x]) ? 1 : 0;
    return bars > 20;
}

// The first tile shows the red cross of a missing picture.
bool missingCrossShows(SampleWithBin& sample) {
    int const gridTop = sample.gridTop();
    int red = 0;
    for (int y = gridTop; y < gridTop + 80; y += 2) {
        std::vector<ProgramScreen::Rgb> const row = sample.screen.row(sample.window, y);
        for (int x = 0; x < 100 && x < int(row.size()); ++x)
            red += row[x].red > 180 && row[x].green < 90 && row[x].blue < 90 ? 1 : 0;
    }
    return red > 20;
}

// The editor's alert: a small window of the program's name over the project window.
Window editorAlert(Screen& screen) {
    Window const found = screen.findWindow("Veltrano", true);
    int const h = found ? screen.height(found) : 0;
    return h > 80 && h < 400 && screen.row(found, 0).size() > 200 ? found : 0;
}

// The movie's tile clicked to select it, then the Delete key, again until the alert shows (a click
// that comes before the list takes the focus selects nothing); the alert, or 0 when none came.
Window askToDeleteTheMovie(SampleWithBin& sample) {
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    mouse.moveTo(sample.wx + 50, sample.wy + sample.gridTop() + 30);
    mouse.sync();
    Window asked = 0;
    waitFor(
        [&] {
            if ((asked = editorAlert(sample.screen)) != 0)
                return true;
            mouse.click(1);
            mouse.sync();
            ProgramScreen::press(mouse, {"Delete"});
            return (asked = editorAlert(sample.screen)) != 0;
        },
        std::chrono::seconds(30));
    return asked;
}

// "Cancel" is the alert's default; the user takes "Delete" beside it with the keyboard. The tile and
// the movie's clips go; false when they stay.
bool answerDelete(SampleWithBin& sample, Window asked) {
    Screen& screen = sample.screen;
    if (!waitFor([&] { return screen.hasFocus(asked); }, std::chrono::seconds(10)))
        return false;
    ProgramScreen::press(sample.mouse, {"Shift_L", "Tab"});
    ProgramScreen::press(sample.mouse, {"space"});
    return waitFor([&] { return !movieTileShows(sample); }, std::chrono::seconds(20)) &&
           waitFor([&] { return ProgramScreen::clipPixels(screen, sample.window) == 0; },
                   std::chrono::seconds(20));
}

// The sample open, its clips counted before the program started, and its movie (the first medium,
// its file there) once the movie's tile shows.
void openSampleWithItsMovie(fs::path const& scratch, SampleWithBin& sample, std::optional<std::size_t>& clips,
                            std::optional<SavedMedia>& movie) {
    openSampleWithBin(scratch, sample, [&](fs::path const& package) { clips = clipsOfPackage(package); });
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(clips);
    ASSERT_TRUE(waitFor([&] { return movieTileShows(sample); }, std::chrono::seconds(20)));
    movie = firstMediaOfPackage(sample.package);
    ASSERT_TRUE(movie && fs::exists(movie->file));
}

// One undo that brings back clips whose file is gone: the sheet then tells of the missing file and
// the user closes it (no second one follows); the editor lives through both, and the movie's tile
// shows the red cross.
void undoAndCloseTheMissingFileSheet(SampleWithBin& sample) {
    Screen& screen = sample.screen;
    ProgramScreen::press(sample.mouse, {"Control_L", "z"});
    Window sheet = 0;
    ASSERT_TRUE(waitFor([&] { return (sheet = editorAlert(screen)) != 0; }, std::chrono::seconds(20)))
        << "no sheet told of the missing file";
    EXPECT_TRUE(showsTextLines(screen, sheet, 2)) << "the sheet shows no text";
    ASSERT_TRUE(sample.veltrano.running()) << "the editor ended after the undo";
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(sheet); }, std::chrono::seconds(10)));
    ProgramScreen::press(sample.mouse, {"space"});
    EXPECT_TRUE(waitFor([&] { return editorAlert(screen) == 0; }, std::chrono::seconds(10)))
        << "the sheet did not close, or a second one followed";
    ASSERT_TRUE(sample.veltrano.running()) << "the editor ended after the sheet";
    EXPECT_TRUE(waitFor([&] { return missingCrossShows(sample); }, std::chrono::seconds(20)))
        << "the tile does not show the file missing";
}

TEST_F(VeltranoAssetBinRoadTest, DeletingAMediumUsedOnTheTimelineAsksOnceAndOneUndoBringsItBack) {
    SampleWithBin sample;
    std::optional<std::size_t> sources, clips;
    openSampleWithBin(m_scratch.path(), sample, [&](fs::path const& package) {
        sources = sourcesOfPackage(package);
        clips = clipsOfPackage(package);
    });
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(sources && clips);
    Screen& screen = sample.screen;
    KryCaptureTest::XTestClient& mouse = sample.mouse;
    auto const tileShows = [&] { return movieTileShows(sample); };
    ASSERT_TRUE(waitFor(tileShows, std::chrono::seconds(20)));
    ASSERT_EQ(editorAlert(screen), Window(0));
    Window const asked = askToDeleteTheMovie(sample);
    ASSERT_NE(asked, Window(0)) << "deleting the used medium did not ask";
    // Its message, an informative line (or two) and the row of buttons.
    EXPECT_TRUE(showsTextLines(screen, asked, 3)) << "the alert shows no text";

    // One question: the alert goes and no second one follows the removal, which takes the tile and
    // the movie's clips away. (No save comes between: a save takes the unused file out of the package.)
    EXPECT_TRUE(answerDelete(sample, asked)) << "the tile or the medium's clips stayed";
    EXPECT_EQ(editorAlert(screen), Window(0)) << "the delete asked again";

    // The keys reach the project window once the alert has given its focus back; the delete is the
    // only step in the history, so a repeated undo finds nothing more to take back.
    EXPECT_TRUE(waitFor([&] { return screen.hasFocus(sample.window); }, std::chrono::seconds(10)));
    EXPECT_TRUE(ProgramScreen::pressUntil(mouse, {"Control_L", "z"}, tileShows, std::chrono::seconds(20)))
        << "one undo did not bring the tile back";
    EXPECT_TRUE(waitFor([&] { return ProgramScreen::clipPixels(screen, sample.window) > 1; },
                        std::chrono::seconds(20)))
        << "one undo did not bring the clips back";
    sample.save();
    EXPECT_EQ(sourcesOfPackage(sample.package), sources) << "one undo did not bring the medium back";
    EXPECT_EQ(clipsOfPackage(sample.package), clips) << "one undo did not bring its clips back";
}

// A save takes the deleted movie's file out of the package; an undo after it brings the medium and
// its clips back without their file. The editor goes on: the missing-files sheet tells the user, the
// movie's tile shows the missing picture's red cross instead of the bars, and a save writes the clips
// that came back.
TEST_F(VeltranoAssetBinRoadTest, UndoingADeleteAfterTheSaveTookTheFileAwayKeepsTheEditorRunning) {
    SampleWithBin sample;
    std::optional<std::size_t> clips;
    std::optional<SavedMedia> movie;
    openSampleWithItsMovie(m_scratch.path(), sample, clips, movie);
    if (HasFatalFailure())
        return;
    Screen& screen = sample.screen;
    Window const asked = askToDeleteTheMovie(sample);
    ASSERT_NE(asked, Window(0)) << "deleting the used medium did not ask";
    ASSERT_TRUE(answerDelete(sample, asked)) << "the tile or the medium's clips stayed";
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(sample.window); }, std::chrono::seconds(10)));
    sample.save();
    ASSERT_LT(clipsOfPackage(sample.package), clips) << "the save kept the deleted clips";
    ASSERT_TRUE(waitFor([&] { return !fs::exists(movie->file); }, std::chrono::seconds(10)))
        << "the save kept the deleted movie's file";

    undoAndCloseTheMissingFileSheet(sample);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(movieTileShows(sample));

    // The editor still answers: a save writes the clips that came back.
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(sample.window); }, std::chrono::seconds(10)));
    sample.save();
    EXPECT_TRUE(sample.veltrano.running()) << "the editor ended after the undo";
    EXPECT_EQ(clipsOfPackage(sample.package), clips) << "the undo did not bring the clips back";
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

// The picture's clip deleted alone leaves its movie in the bin and in the undo history; the movie's
// file then goes while the editor stays in front. The undo that brings the clip back finds the file
// gone: the editor goes on, the missing-files sheet tells the user, the tile shows the red cross, the
// clip is back on its track (drawn offline), and a save writes it.
TEST_F(VeltranoAssetBinRoadTest, UndoingAClipsDeleteAfterItsFileWentKeepsTheEditorRunning) {
    SampleWithBin sample;
    std::optional<std::size_t> clips;
    std::optional<SavedMedia> movie;
    openSampleWithItsMovie(m_scratch.path(), sample, clips, movie);
    if (HasFatalFailure())
        return;
    Screen& screen = sample.screen;
    KryCaptureTest::XTestClient& mouse = sample.mouse;

    // A click on the picture's clip, the lower of the two, and Delete: only that clip goes.
    int const clipX = 45;
    int const clipY =
        ProgramScreen::waitForPictureClip(screen, sample.window, clipX, std::chrono::seconds(30));
    ASSERT_GT(clipY, 0) << "the picture's clip did not show in the timeline";
    auto const pictureClipShows = [&] {
        return ProgramScreen::lowestClipRow(screen, sample.window, clipX) == clipY;
    };
    mouse.moveTo(sample.wx + clipX, sample.wy + clipY);
    mouse.sync();
    mouse.click(1);
    mouse.sync();
    ASSERT_TRUE(ProgramScreen::pressUntil(
        mouse, {"Delete"}, [&] { return !pictureClipShows(); }, std::chrono::seconds(20)))
        << "Delete did not take the picture's clip away";
    EXPECT_GT(ProgramScreen::clipPixels(screen, sample.window), 0) << "the sound's clip went too";
    // The picture's track where the clip stood, empty now.
    std::vector<ProgramScreen::Rgb> const emptyTrack = screen.row(sample.window, clipY);
    auto const trackShowsAClip = [&] {
        std::vector<ProgramScreen::Rgb> const now = screen.row(sample.window, clipY);
        int changed = 0;
        for (std::size_t x = 30; x < 200 && x < now.size() && x < emptyTrack.size(); ++x)
            changed += now[x].red != emptyTrack[x].red || now[x].green != emptyTrack[x].green ||
                               now[x].blue != emptyTrack[x].blue
                           ? 1
                           : 0;
        return changed > 20;
    };
    EXPECT_TRUE(movieTileShows(sample)) << "the movie left the bin with its clip";
    EXPECT_EQ(editorAlert(screen), Window(0));

    // The file goes behind the editor's back, and the user undoes the delete.
    ASSERT_TRUE(fs::remove(movie->file));
    undoAndCloseTheMissingFileSheet(sample);
    if (HasFatalFailure())
        return;
    // The clip is back on its track, drawn as offline.
    EXPECT_TRUE(waitFor(trackShowsAClip, std::chrono::seconds(20))) << "the undo did not bring the clip back";

    // The editor still answers: a save writes the clip that came back.
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(sample.window); }, std::chrono::seconds(10)));
    sample.save();
    EXPECT_TRUE(sample.veltrano.running()) << "the editor ended after the save";
    EXPECT_EQ(clipsOfPackage(sample.package), clips) << "the saved project lacks the clip that came back";
}

// The names of the files of the package's saved media; none when the document does not read.
std::optional<std::vector<std::string>> mediaFileNamesOfPackage(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return std::nullopt;
    std::vector<std::string> names;
    auto const bin = project->sourceBin();
    for (auto it = bin->begin(); it != bin->end(); ++it)
        names.push_back(fs::path((*it)->mediaFileStats()->filename()).filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder to import from: a movie that reads, bars.mp4, and its first 600 bytes under another name,
// broken.mp4; and a sound file that reads, tone.wav, when asked for.
fs::path writeImportFolder(fs::path const& scratch, bool withTone) {
    fs::path const folder = scratch / "import";
    fs::create_directories(folder);
    VtMediaLibTest::writeMedia((folder / "bars.mp4").string(), {VtMediaLibTest::VideoShape{30, 64, 48, 30}},
                               {});
    if (withTone)
        VtMediaLibTest::writeMedia((folder / "tone.wav").string(), {}, {VtMediaLibTest::AudioShape{}});
    VtMediaLibTest::writeTruncatedCopy((folder / "bars.mp4").string(), (folder / "broken.mp4").string(), 600);
    return folder;
}

// File > Import Media with the keyboard, and the names typed into the dialog's name field: the
// folder first (Return opens it in the dialog), then the files in it.
void importWithKeys(SampleWithBin& sample, fs::path const& folder, std::string const& names) {
    Screen& screen = sample.screen;
    KryCaptureTest::XTestClient& keys = sample.mouse;
    Window dialog = 0;
    ASSERT_TRUE(ProgramScreen::pressUntil(
        keys, {"Control_L", "i"}, [&] { return (dialog = screen.findWindow("Import Media")) != 0; },
        std::chrono::seconds(30)))
        << "the import dialog did not open";
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(dialog); }, std::chrono::seconds(20)));
    ASSERT_TRUE(
        ProgramScreen::typeIntoDialogUntilItCloses(keys, screen, "Import Media", {folder.string(), names}))
        << "the import dialog did not take the names\n"
        << screen.describeWindows();
}

TEST_F(VeltranoAssetBinRoadTest, ImportingTwoGoodFilesAndABadOneAddsTheTwoAndNamesTheThird) {
    // A movie and a sound file that read, and the movie's first 600 bytes under another name.
    fs::path const folder = writeImportFolder(m_scratch.path(), true);

    SampleWithBin sample;
    std::optional<std::vector<std::string>> original;
    openSampleWithBin(m_scratch.path(), sample,
                      [&](fs::path const& package) { original = mediaFileNamesOfPackage(package); });
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(original);
    Screen& screen = sample.screen;
    KryCaptureTest::XTestClient& keys = sample.mouse;

    // File > Import Media with the keyboard; the three files named in the dialog's name field.
    ASSERT_NO_FATAL_FAILURE(importWithKeys(sample, folder, "\"bars.mp4\" \"tone.wav\" \"broken.mp4\""));

    // The alert names the file that does not read, and only that one.
    std::unique_ptr<Display, int (*)(Display*)> const display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    Window alert = 0;
    ASSERT_TRUE(waitFor([&] { return (alert = editorAlert(screen)) != 0; }, std::chrono::seconds(30)))
        << "no alert told of the damaged file";
    EXPECT_TRUE(
        waitFor([&] { return ProgramText::showsText(ProgramText::grab(display.get(), alert), "broken.mp4"); },
                std::chrono::seconds(10)))
        << "the alert does not name broken.mp4";
    QImage const shown = ProgramText::grab(display.get(), alert);
    EXPECT_FALSE(ProgramText::showsText(shown, "bars.mp4"));
    EXPECT_FALSE(ProgramText::showsText(shown, "tone.wav"));
    // Return takes its default button, Close.
    keys.activate(alert);
    EXPECT_TRUE(ProgramScreen::pressUntil(
        keys, {"Return"}, [&] { return editorAlert(screen) == 0; }, std::chrono::seconds(20)))
        << "the alert did not close";

    // The saved project has the two files that read beside the sample's media.
    std::vector<std::string> expected = *original;
    expected.push_back("bars.mp4");
    expected.push_back("tone.wav");
    std::sort(expected.begin(), expected.end());
    keys.activate(sample.window);
    sample.save();
    std::optional<std::vector<std::string>> const saved = mediaFileNamesOfPackage(sample.package);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, expected);
    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, sample.window, sample.veltrano))
        << "the program did not quit";
}

TEST_F(VeltranoAssetBinRoadTest, TheImportErrorsHelpButtonOpensTheHelpPageAboutSupportedFiles) {
    fs::path const folder = writeImportFolder(m_scratch.path(), false);

    SampleWithBin sample;
    openSampleWithBin(m_scratch.path(), sample, [](fs::path const&) {});
    if (HasFatalFailure())
        return;
    Screen& screen = sample.screen;
    KryCaptureTest::XTestClient& keys = sample.mouse;
    ASSERT_NO_FATAL_FAILURE(importWithKeys(sample, folder, "\"broken.mp4\""));

    std::unique_ptr<Display, int (*)(Display*)> const display(
        XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    Window alert = 0;
    ASSERT_TRUE(waitFor([&] { return (alert = editorAlert(screen)) != 0; }, std::chrono::seconds(30)))
        << "no alert told of the damaged file";
    // The alert's Help button, found by its title in the alert and clicked with the pointer.
    std::optional<QPoint> help;
    ASSERT_TRUE(waitFor(
        [&] {
            return (help = ProgramText::findText(ProgramText::grab(display.get(), alert), "Help"))
                .has_value();
        },
        std::chrono::seconds(10)))
        << "the alert shows no Help button";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    keys.windowBounds(alert, &x, &y, &width, &height);
    keys.moveTo(x + help->x() + 10, y + help->y() + 8);
    keys.click(1);

    Window book = 0;
    EXPECT_TRUE(waitFor(
        [&] {
            book = screen.findWindow("Help");
            return book != 0 && ProgramText::showsText(ProgramText::grab(display.get(), book),
                                                       "Screen recordings made with Veltrano");
        },
        std::chrono::seconds(30)))
        << "the help window does not show the page about supported files\n"
        << screen.describeWindows();
    EXPECT_EQ(editorAlert(screen), 0u) << "the alert stayed open";
    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, sample.window, sample.veltrano))
        << "the program did not quit";
}

TEST_F(VeltranoAssetBinRoadTest, ASpeechBubbleGrowsWithItsTextSizeAndShrinksBackToFitIt) {
    SampleWithBin sample;
    std::optional<std::size_t> callouts;
    openSampleWithBin(m_scratch.path(), sample,
                      [&](fs::path const& package) { callouts = calloutsOfPackage(package); });
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(callouts);
    ASSERT_TRUE(selectCategory(sample, 1)) << "the annotations were not selected";
    ProgramScreen::Screen& screen = sample.screen;
    KryCaptureTest::XTestClient& mouse = sample.mouse;

    // The annotations' kinds are tabs above the tiles, the chosen one ("Text") lighter than the
    // others: "Callout" is the next.
    auto const isTab = [](ProgramScreen::Rgb const& c, int grey) {
        return c.red == grey && c.green == grey && c.blue == grey;
    };
    int tabX = -1;
    int tabY = -1;
    ASSERT_TRUE(ProgramScreen::waitFor(
        [&] {
            for (int y = sample.rowTop + 120; y < sample.gridTop() + 10 && tabX < 0; ++y) {
                std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, y);
                int x = 0;
                while (x < int(row.size()) && x < 400 && !isTab(row[x], 80))
                    ++x;
                int const chosenLeft = x;
                while (x < int(row.size()) && isTab(row[x], 80))
                    ++x;
                int const chosenWidth = x - chosenLeft;
                while (x < int(row.size()) && !isTab(row[x], 48) && x < chosenLeft + chosenWidth + 4)
                    ++x;
                int const nextLeft = x;
                while (x < int(row.size()) && isTab(row[x], 48))
                    ++x;
                if (chosenWidth > 20 && x - nextLeft > 20) {
                    tabX = (nextLeft + x) / 2;
                    tabY = y + 3;
                }
            }
            return tabX > 0;
        },
        std::chrono::seconds(20)))
        << "the annotations' kind tabs did not show";
    mouse.moveTo(sample.wx + tabX, sample.wy + tabY);
    mouse.sync();
    ASSERT_TRUE(ProgramScreen::clickUntil(
        mouse, [&] { return isTab(screen.row(sample.window, tabY)[std::size_t(tabX)], 80); },
        std::chrono::seconds(20)))
        << "the callouts' tab was not chosen";
    // Its tiles: "Note" third, yellow, and "Blue Bubble" below the first.
    ASSERT_TRUE(ProgramScreen::waitFor(
        [&] {
            return pixelsInBox(screen, sample.window, 230, sample.gridTop(), 270, sample.gridTop() + 50,
                               [](int r, int g, int b) { return r > 200 && g > 180 && b < 120; }) > 30;
        },
        std::chrono::seconds(20)))
        << "the callouts' tiles did not show";

    int left = -1;
    int right = -1;
    ASSERT_TRUE(ProgramScreen::waitFor(
        [&] { return ProgramScreen::findColourBars(screen, sample.window, kCanvasRow, left, right); },
        std::chrono::seconds(30)))
        << "the colour bars did not show on the canvas";
    // "Thought", "Speech Bubble", ...: the second tile, dropped in the canvas's middle.
    int const dropX = (left + right) / 2;
    int const dropY = kCanvasRow + 200;
    ASSERT_TRUE(dragTile(sample, 150, 30, dropX, dropY)) << "the speech bubble's drag did not start";
    sample.save();
    EXPECT_EQ(calloutsOfPackage(sample.package), *callouts + 1) << "the speech bubble did not land";
    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(mouse, screen, sample.window, sample.ww, sample.wh))
        << "the properties column did not open";

    // The inspector's tabs for the selected bubble: "Visual", "Text" and the chosen "Callout", whose
    // face is lighter than the bar. "Text" is the label just left of it.
    auto const grey = [](ProgramScreen::Rgb const& c, int level) {
        return c.red == level && c.green == level && c.blue == level;
    };
    int textTabX = -1;
    int textTabY = -1;
    ASSERT_TRUE(ProgramScreen::waitFor(
        [&] {
            for (int y = 30; y < 120 && textTabX < 0; ++y) {
                std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, y + 8);
                std::vector<ProgramScreen::Rgb> const top = screen.row(sample.window, y);
                for (int x = sample.ww - 350; x < int(top.size()) - 40 && textTabX < 0; ++x) {
                    if (!grey(top[x], 104) || !grey(top[x - 3], 54) || !grey(top[x + 30], 104))
                        continue;
                    for (int l = x - 4; l > x - 80 && textTabX < 0; --l)
                        if (row[l].red > 150)
                            textTabX = l - 8;
                    textTabY = y + 8;
                }
            }
            return textTabX > 0;
        },
        std::chrono::seconds(20)))
        << "the inspector's tabs did not show";
    mouse.moveTo(sample.wx + textTabX, sample.wy + textTabY);
    mouse.sync();
    ASSERT_TRUE(ProgramScreen::clickUntil(
        mouse, [&] { return grey(screen.row(sample.window, textTabY - 8)[std::size_t(textTabX)], 104); },
        std::chrono::seconds(20)))
        << "the text tab was not chosen";

    // The text panel: its size box, filled with the fields' grey, stands in the row above the colour
    // swatches (the yellow one is the upper row's second).
    auto const isYellow = [](ProgramScreen::Rgb const& c) {
        return c.red > 230 && c.green > 230 && c.blue < 40;
    };
    int fieldX = -1;
    int fieldY = -1;
    ASSERT_TRUE(ProgramScreen::waitFor(
        [&] {
            for (int y = 60; y < 400 && fieldX < 0; ++y) {
                std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, y);
                for (int x = sample.ww - 320; x < int(row.size()) && fieldX < 0; ++x) {
                    if (!isYellow(row[x]))
                        continue;
                    int bottom = -1;
                    for (int up = y - 1; up > y - 20 && bottom < 0; --up)
                        if (grey(screen.row(sample.window, up)[x], 42))
                            bottom = up;
                    if (bottom > 0) {
                        fieldX = x + 40;
                        fieldY = bottom - 8;
                    }
                }
            }
            return fieldX > 0;
        },
        std::chrono::seconds(20)))
        << "the text panel's size box did not show";

    // What the bubble covers of the canvas: its white ground, beside the white bar at the bars' left.
    // The bars run from the white one to the black one, left of the properties column.
    auto const findBars = [&] {
        std::vector<ProgramScreen::Rgb> const bars = screen.row(sample.window, kCanvasRow);
        auto const runOf = [&](int x, bool white) {
            for (int i = 0; i < 20; ++i) {
                ProgramScreen::Rgb const& c = bars[std::size_t(x + i)];
                if (white ? c.red < 250 || c.green < 250 || c.blue < 250
                          : c.red > 5 || c.green > 5 || c.blue > 5)
                    return false;
            }
            return true;
        };
        left = -1;
        right = -1;
        for (int x = 0; x + 20 < int(bars.size()) && x < sample.ww - 330; ++x) {
            if (left < 0 && runOf(x, true))
                left = x;
            if (left >= 0 && runOf(x, false))
                right = x + 20;
        }
        return right - left > 600;
    };
    // The bubble as drawn: its white ground within its outline, how much of it and how far it reaches.
    struct Drawn {
        int pixels = 0;
        int left = 1 << 30;
        int right = -1;
        int top = 1 << 30;
        int bottom = -1;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool operator==(Drawn const&) const = default;
    };
    auto const bubble = [&] {
        Drawn drawn;
        int const from = left + (right - left) / 8 + 4;
        for (int y = kCanvasRow - 60; y < kCanvasRow + 560; y += 2) {
            std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, y);
            for (int x = from; x < right && x < int(row.size()); ++x) {
                if (row[x].red > 250 && row[x].green > 250 && row[x].blue > 250) {
                    ++drawn.pixels;
                    drawn.left = std::min(drawn.left, x);
                    drawn.right = std::max(drawn.right, x);
                    drawn.top = std::min(drawn.top, y);
                    drawn.bottom = std::max(drawn.bottom, y);
                }
            }
        }
        return drawn;
    };
    // The canvas makes room for the properties column: the bubble is measured once it has settled
    // there, drawn alike twice in a row.
    Drawn dropped;
    ASSERT_TRUE(ProgramScreen::waitFor(
        [&] {
            if (!findBars())
                return false;
            Drawn const first = bubble();
            Drawn const second = bubble();
            dropped = second;
            return first == second && second.pixels > 2000;
        },
        std::chrono::seconds(20)))
        << "the dropped bubble does not show beside the properties column: " << dropped.pixels << " pixels";
    auto const describe = [](Drawn const& d) {
        return std::to_string(d.pixels) + " pixels, " + std::to_string(d.width()) + " x " +
               std::to_string(d.height());
    };
    int fieldLeft = fieldX;
    {
        // Below the shown size's digits.
        std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, fieldY + 6);
        while (fieldLeft > 0 && grey(row[std::size_t(fieldLeft - 1)], 42))
            --fieldLeft;
    }
    // The focused field draws its frame in the theme's light selection grey, at its left edge.
    auto const fieldFocused = [&] {
        for (int y = fieldY - 8; y <= fieldY + 8; ++y) {
            std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, y);
            for (int x = fieldLeft - 3; x <= fieldLeft + 1; ++x) {
                ProgramScreen::Rgb const& c = row[std::size_t(x)];
                if (c.red > 150 && c.red == c.green && c.green == c.blue)
                    return true;
            }
        }
        return false;
    };
    // The field shows no digits: nothing lighter than its grey right of where its caret stands.
    auto const fieldEmpty = [&] {
        for (int y = fieldY - 8; y <= fieldY + 5; ++y) {
            std::vector<ProgramScreen::Rgb> const row = screen.row(sample.window, y);
            for (int x = fieldLeft + 6; x <= fieldX + 20; ++x) {
                if (row[std::size_t(x)].red > 120)
                    return false;
            }
        }
        return true;
    };
    // A click reaches the program only once the window manager lets it go, and keys may overtake it on a
    // busy machine: the field is clicked only while it does not have the focus, and the size is typed
    // once the field shows itself emptied, so that a click that comes late cannot leave the old size's
    // digits in front of or behind the new ones.
    auto const typeSize = [&](std::string const& size) {
        if (!fieldFocused()) {
            mouse.moveTo(sample.wx + fieldX, sample.wy + fieldY);
            mouse.sync();
            ASSERT_TRUE(ProgramScreen::clickUntil(mouse, fieldFocused, std::chrono::seconds(20)))
                << "the size box did not take the focus";
        }
        ASSERT_TRUE(ProgramScreen::repeatUntil(
            [&] {
                ProgramScreen::press(mouse, {"Control_L", "a"});
                ProgramScreen::press(mouse, {"BackSpace"});
            },
            fieldEmpty, std::chrono::seconds(20)))
            << "the size box was not emptied";
        for (char const digit : size)
            ProgramScreen::press(mouse, {std::string(1, digit)});
        ProgramScreen::press(mouse, {"Return"});
    };
    ASSERT_FALSE(fieldFocused());
    typeSize("288");
    if (HasFatalFailure())
        return;
    // Grown, and settled (drawn alike twice in a row, the properties column shown for it again) before
    // the next size is typed: a click on the field while the column is still laid out anew may miss it.
    EXPECT_TRUE(ProgramScreen::waitFor(
        [&] {
            Drawn const now = bubble();
            return now.pixels > dropped.pixels * 3 && now.width() > dropped.width() * 2 && now == bubble();
        },
        std::chrono::seconds(20)))
        << "the bubble did not grow with its text: " << describe(bubble()) << " against "
        << describe(dropped);
    typeSize("24");
    if (HasFatalFailure())
        return;
    // Back to the size it was dropped with, which holds the smaller text.
    EXPECT_TRUE(ProgramScreen::waitFor(
        [&] {
            Drawn const now = bubble();
            return std::abs(now.pixels - dropped.pixels) < dropped.pixels / 20 &&
                   std::abs(now.width() - dropped.width()) <= 4 &&
                   std::abs(now.height() - dropped.height()) <= 4;
        },
        std::chrono::seconds(20)))
        << "the bubble did not shrink back to fit its text: " << describe(bubble()) << " against "
        << describe(dropped);
}

} // namespace
