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

struct Brightness {
    int longestRun = -1; // the longest run of bright pixels in a row
    int pixels = -1;     // all bright pixels
};

// The bright pixels of a picture from the last quarter of a movie of a white text box (on a track of
// the clips' mixer, as the editor lays clips) showing the RTF body over black.
Brightness brightnessOfText(VtMediaLibTest::ScratchFolder const& folder, std::string const& name,
                            std::string const& body) {
    std::string const rtf =
        "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}{\\colortbl;\\red255\\green255\\blue255;}"
        "\\f0\\cf1 " +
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
    Brightness result;
    if (pictures.empty())
        return result;
    Picture const& picture = pictures[pictures.size() * 3 / 4];
    result = Brightness{0, 0};
    for (int y = 0; y < picture.height; ++y) {
        int run = 0;
        for (int x = 0; x < picture.width; ++x) {
            Rgb const c = picture.at(x, y);
            bool const bright = c.r > 160 && c.g > 160 && c.b > 160;
            run = bright ? run + 1 : 0;
            result.longestRun = std::max(result.longestRun, run);
            result.pixels += bright ? 1 : 0;
        }
    }
    return result;
}

} // namespace

TEST(TextExportTest, StruckThroughTextShowsItsLineInTheMovie) {
    VtMediaLibTest::ScratchFolder folder;
    int const plain = brightnessOfText(folder, "plain", "\\fs96 o o o").longestRun;
    int const struck = brightnessOfText(folder, "struck", "\\fs96\\strike o o o").longestRun;
    EXPECT_GT(plain, 0) << "no text in the movie";
    EXPECT_LT(plain, 50);
    EXPECT_GT(struck, 3 * plain);
}

// The bold face and a larger size show in the movie as more of the picture covered by the letters.
TEST(TextExportTest, BoldAndALargerSizeShowInTheMovie) {
    VtMediaLibTest::ScratchFolder folder;
    int const regular = brightnessOfText(folder, "regular", "\\fs48 Hello").pixels;
    int const bold = brightnessOfText(folder, "bold", "\\fs48\\b Hello").pixels;
    int const large = brightnessOfText(folder, "large", "\\fs96\\b Hello").pixels;
    EXPECT_GT(regular, 100) << "no text in the movie";
    EXPECT_GT(bold, regular * 11 / 10);
    EXPECT_GT(large, bold * 3);
}
