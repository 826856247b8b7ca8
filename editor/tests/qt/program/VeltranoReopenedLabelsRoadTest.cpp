// A user's road back to a saved project in the real program under a private X server with a window
// manager: a package with a movie, a caption clip and a callout opens, File > Save writes it with its
// view settings, the program quits, and the package opened again shows every clip's name and
// thumbnail in full white over its box, as much of it as the first opening showed, with the pointer
// away from the timeline and the playhead at the project's start (where neither fades a clip's name).
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"
#include "support/CaptionClips.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// The sample package with its movie of colour bars (named after the movie) from the start, a caption
// clip in place of the movie's sound, whose clip has no name to show, and on a track above a speech
// bubble, both over the first two seconds: three tracks, all in view. Empty when it could not be made.
fs::path writeLabelsPackage(fs::path const& folder, std::string* output) {
    using namespace VtMediaLib;
    if (!ProgramScreen::makeSamplePackage(folder, output))
        return {};
    fs::path const package = folder / "sample.vlproj";
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    if (!project)
        return {};
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    long long const twoSeconds = 60; // the sample counts 30 ticks a second
    std::shared_ptr<Track const> soundTrack;
    for (int i = 0; i < mixer->numTracks() && !soundTrack; ++i) {
        auto const track = mixer->trackAtIndex(unsigned(i));
        for (auto const& clip : track->allMedias())
            if (std::dynamic_pointer_cast<AMFile const>(clip)) {
                project->execute(RemoveMediaCmd<Media>::create(track, clip));
                soundTrack = track;
                break;
            }
    }
    if (!soundTrack)
        return {};
    auto const caption = std::make_shared<Caption>("Said", CaptionData::Lower, twoSeconds,
                                                   std::weak_ptr<ThreadSafe const>(project), true);
    project->execute(AddMediaCmd::create(soundTrack, caption, 0));
    VtEditorTest::setCaptions(*project, caption, {{0, "Here it is"}});
    auto const callouts = std::make_shared<NewNamedTrackCmd>(mixer, -1);
    project->execute(callouts);
    std::weak_ptr<ThreadSafe const> const lock(project);
    std::ifstream drawing(VtBase::platform::resourcesDirectory() / "AnnotationsBin" / "Callout" /
                          "Speech Bubble.xml");
    refcount_ptr<VectorNode> const root = VectorNodeParser::create()->parse(drawing, lock);
    if (!root)
        return {};
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, twoSeconds), lock));
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
    project->execute(AddMediaCmd::create(callouts->createdTrack(), callout, 0));
    std::ostringstream out;
    XMLOptions options(out);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    std::ofstream(package / "project.xml", std::ios::binary | std::ios::trunc) << out.str();
    return package;
}

// One clip box on the timeline: the row of its gradient's last colour and the columns it spans there.
struct ClipBox {
    int bottom;
    int left;
    int right;
};

// The clip boxes in the 243 points above the window's bottom: runs of at least 40 pixels of the boxes'
// bottom colour, one per box (its lowest such row).
std::vector<ClipBox> clipBoxes(Screen& screen, Window window) {
    std::vector<ClipBox> boxes;
    int const h = screen.height(window);
    for (int y = h - 32; y > h - 243; --y) {
        std::vector<ProgramScreen::Rgb> const pixels = screen.row(window, y);
        int start = -1;
        for (int x = 0; x <= int(pixels.size()); ++x) {
            bool const in =
                x < int(pixels.size()) &&
                ProgramScreen::isClipBoxBottom(pixels[std::size_t(x)].red, pixels[std::size_t(x)].green,
                                               pixels[std::size_t(x)].blue);
            if (in && start < 0)
                start = x;
            if (!in && start >= 0) {
                bool known = false;
                for (ClipBox const& box : boxes)
                    known |= box.bottom - y < 30 && start < box.right && x - 1 > box.left;
                if (x - start >= 40 && !known)
                    boxes.push_back({y, start, x - 1});
                start = -1;
            }
        }
    }
    return boxes;
}

// The white of a clip's name and thumbnail in the box's left part, above its bottom row: how many
// pixels are near white there. A name drawn faint leaves none.
int whitePixels(Screen& screen, Window window, ClipBox const& box) {
    int count = 0;
    int const right = std::min(box.right, box.left + 200);
    for (int y = box.bottom - 36; y < box.bottom; ++y) {
        std::vector<ProgramScreen::Rgb> const pixels = screen.row(window, y);
        for (int x = box.left; x < right && x < int(pixels.size()); ++x) {
            ProgramScreen::Rgb const& c = pixels[std::size_t(x)];
            count += c.red >= 220 && c.green >= 220 && c.blue >= 220 ? 1 : 0;
        }
    }
    return count;
}

std::string describe(Screen& screen, Window window, std::vector<ClipBox> const& boxes) {
    std::string text;
    for (ClipBox const& box : boxes)
        text += "box at row " + std::to_string(box.bottom) + " from " + std::to_string(box.left) + " to " +
                std::to_string(box.right) + ": " + std::to_string(whitePixels(screen, window, box)) +
                " white pixels\n";
    return text;
}

// The white pixels of each of the three clips, from the timeline's bottom up, once each shows a name
// or thumbnail of at least 40 (and at least nine tenths of what `before` counted for it, when given);
// empty while they do not.
std::vector<int> readableLabels(Screen& screen, Window window, std::vector<int> const& before = {}) {
    std::vector<ClipBox> const boxes = clipBoxes(screen, window);
    if (boxes.size() != 3)
        return {};
    std::vector<int> counts;
    for (ClipBox const& box : boxes) {
        int const count = whitePixels(screen, window, box);
        std::size_t const i = counts.size();
        if (count < 40 || (i < before.size() && count * 10 < before[i] * 9))
            return {};
        counts.push_back(count);
    }
    return counts;
}

// The pointer over the canvas, far from the timeline, where hovering a clip's name fades it.
void pointerAway(KryCaptureTest::XTestClient& input, Window window) {
    int left = 0, top = 0, width = 0, height = 0;
    input.windowBounds(window, &left, &top, &width, &height);
    input.moveTo(left + width / 2, top + 150);
    input.sync();
}

using VeltranoReopenedLabelsRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoReopenedLabelsRoadTest, ASavedProjectReopensWithEveryClipsNameAndThumbnailInFullWhite) {
    std::string output;
    fs::path const package = writeLabelsPackage(m_scratch.path() / "sample", &output);
    ASSERT_FALSE(package.empty()) << "the package could not be made\n" << output;
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    Screen screen;
    ASSERT_TRUE(screen.connected());
    std::vector<int> first;
    {
        KryCaptureTest::TestProcess veltrano;
        Window const window = startEditor(veltrano, screen, package, "sample");
        ASSERT_NE(window, 0u) << "the project window did not show";
        ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show";
        pointerAway(input, window);
        ASSERT_TRUE(waitFor([&] { return !(first = readableLabels(screen, window)).empty(); },
                            std::chrono::seconds(30)))
            << describe(screen, window, clipBoxes(screen, window));
        ASSERT_TRUE(waitFor([&] { return input.activate(window) && screen.hasFocus(window); },
                            std::chrono::seconds(20)));
        auto const before = fs::last_write_time(package / "project.xml");
        ASSERT_TRUE(ProgramScreen::pressUntil(
            input, {"Control_L", "s"}, [&] { return fs::last_write_time(package / "project.xml") != before; },
            std::chrono::seconds(30)))
            << "File > Save wrote nothing";
        ASSERT_TRUE(waitFor([&] { return fs::exists(package / "docPrefs"); }, std::chrono::seconds(10)))
            << "File > Save wrote no view settings";
        ASSERT_TRUE(ProgramScreen::quitWithKeys(input, window, veltrano)) << "the program did not quit";
    }

    KryCaptureTest::TestProcess veltrano;
    Window const window = startEditor(veltrano, screen, package, "sample");
    ASSERT_NE(window, 0u) << "the project window did not show again";
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, window)) << "the clips did not show again";
    pointerAway(input, window);
    EXPECT_TRUE(
        waitFor([&] { return !readableLabels(screen, window, first).empty(); }, std::chrono::seconds(30)))
        << describe(screen, window, clipBoxes(screen, window));
    ASSERT_TRUE(ProgramScreen::quitWithKeys(input, window, veltrano)) << "the program did not quit";
}

} // namespace
