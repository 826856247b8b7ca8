// Text drawn into an exported movie: a text box whose letters are struck through shows the line
// across them in the produced pictures, as the canvas shows it, and one without shows none.
#include "ExportedMovie.h"
#include "ProgramRun.h"
#include "export/MCExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using namespace VtExporterTest;

namespace {

constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 160;
constexpr int kMovieTicks = 60;

// The longest run of bright pixels in any row of a picture from the last quarter of a movie of a
// white text box (on a track of the clips' mixer, as the editor lays clips) showing the RTF body over
// black.
int longestBrightRun(VtMediaLibTest::ScratchFolder const& folder, std::string const& name,
                     std::string const& body) {
    std::string const rtf =
        "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}{\\colortbl;\\red255\\green255\\blue255;}"
        "\\f0\\fs96\\cf1 " +
        body + "}";
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    auto const box = std::make_shared<TextBox>(rtf, kMovieTicks, float(kMovieWidth), float(kMovieHeight),
                                               std::weak_ptr<ThreadSafe const>(project));
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(float(kMovieWidth), float(kMovieHeight));
        h.newAudioMixer(44100, 16, 2);
        h.addMedia(h.newTrack(h.newMixer("clips"), -1), box, 0);
    }));
    std::string const projectPath = folder.file(name + ".xml");
    {
        std::ofstream document(projectPath, std::ios::trunc);
        project->toXML(document);
    }
    std::string const settingsPath = folder.file(name + ".plist");
    VtRenderLib::MCExporterSettings(kMovieWidth, kMovieHeight).saveToFile(settingsPath);
    std::string const output = folder.file(name + ".mp4");
    ProgramResult const run = runShellCommand(
        commandLine(VT_EXPORTER_PATH, {"-p", projectPath, "-s", settingsPath, "-o", output}, "2>&1"));
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<Picture> const pictures = decodePictures(output);
    EXPECT_EQ(pictures.size(), std::size_t(kMovieTicks));
    if (pictures.empty())
        return -1;
    Picture const& picture = pictures[pictures.size() * 3 / 4];
    int longest = 0;
    for (int y = 0; y < picture.height; ++y) {
        int run = 0;
        for (int x = 0; x < picture.width; ++x) {
            Rgb const c = picture.at(x, y);
            run = c.r > 160 && c.g > 160 && c.b > 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

} // namespace

TEST(TextExportTest, StruckThroughTextShowsItsLineInTheMovie) {
    VtMediaLibTest::ScratchFolder folder;
    int const plain = longestBrightRun(folder, "plain", "o o o");
    int const struck = longestBrightRun(folder, "struck", "\\strike o o o");
    EXPECT_GT(plain, 0) << "no text in the movie";
    EXPECT_LT(plain, 50);
    EXPECT_GT(struck, 3 * plain);
}
