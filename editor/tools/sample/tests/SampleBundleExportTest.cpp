// The sample's recording bundle, as the real recorder made it, exported from the command line by
// VtExporter and by the editor that opens it (Veltrano started on the bundle, its project exported
// over the scripting bus) with the same preferences on the same display: both movies have the
// canvas the editor gives a recording it opens, and the same picture in it, bars included.
#include "ProgramScreen.h"
#include "SampleFixture.h"
#include "support/TestProcess.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using VtSampleTest::sample;

struct Movie {
    int width = 0, height = 0;
    // Frame 30, RGB.
    std::vector<std::uint8_t> rgb;
    int channel(int x, int y, int c) const {
        return rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)];
    }
    int brightest(int x, int y) const {
        return std::max({channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)});
    }
};

Movie readMovie(fs::path const& file) {
    Movie movie;
    std::string size;
    KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                "stream=width,height", "-of", "csv=p=0", file.string()},
                               {}, &size);
    if (std::sscanf(size.c_str(), "%d,%d", &movie.width, &movie.height) != 2)
        return movie;
    std::string bytes;
    KryCaptureTest::runProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-vf", "select=eq(n\\,30)",
                                "-vsync", "0", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                               {}, &bytes);
    movie.rgb.assign(bytes.begin(), bytes.end());
    return movie;
}

std::string readText(fs::path const& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(SampleBundleExportTest, VtExporterExportsABundleAtTheCanvasAndWithThePictureOfTheEditorsExport) {
    VT_REQUIRE_SAMPLE();
    struct Case {
        char const* name;
        // The user's canvas preferences, in the editor's defaults file.
        char const* preferences;
        int width, height;
        // Rows of black above and below the recording, which keeps its 16:9.
        int bar;
    };
    // The shared test server's screen is 1920 x 1080: a new project's canvas is half of it by default.
    for (Case const& c :
         {Case{"half the screen", "", 960, 540, 0},
          Case{"a fixed 640 x 400", "CanvasPercentFlag=true\nCanvasWidth=640\nCanvasHeight=400\n", 640, 400,
               20}}) {
        SCOPED_TRACE(c.name);
        fs::path const folder = sample().folder / "bundle-export" / std::to_string(c.width);
        fs::path const defaults = folder / "home" / ".config" / "Veltrano" / "Veltrano.conf";
        fs::create_directories(defaults.parent_path());
        std::ofstream(defaults) << "[General]\n" << c.preferences;
        auto environment = ProgramScreen::editorEnvironment(folder);
        environment.push_back({"XDG_RUNTIME_DIR", ProgramScreen::privateRuntimeFolder(folder).string()});

        fs::path const editorMovie = folder / "editor.mp4";
        std::string output;
        ASSERT_EQ(
            KryCaptureTest::runProgram({VT_EXPORT_SAMPLE_SCRIPT, VT_VELTRANO_PATH, sample().bundle.string(),
                                        editorMovie.string(), (folder / "editor.log").string()},
                                       environment, &output),
            0)
            << output << readText(folder / "editor.log");
        fs::path const exporterMovie = folder / "exporter.mp4";
        output.clear();
        ASSERT_EQ(KryCaptureTest::runProgram(
                      {VT_EXPORTER_PATH, "-p", sample().bundle.string(), "-o", exporterMovie.string()},
                      environment, &output),
                  0)
            << output;

        Movie const editor = readMovie(editorMovie);
        Movie const exporter = readMovie(exporterMovie);
        EXPECT_EQ(editor.width, c.width);
        EXPECT_EQ(editor.height, c.height);
        ASSERT_EQ(exporter.width, editor.width);
        ASSERT_EQ(exporter.height, editor.height);
        std::size_t const bytes = std::size_t(editor.width) * std::size_t(editor.height) * 3;
        ASSERT_EQ(editor.rgb.size(), bytes);
        ASSERT_EQ(exporter.rgb.size(), bytes);

        // The same picture: the two encodings of one frame differ by little anywhere.
        long long difference = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            difference += std::abs(int(editor.rgb[i]) - int(exporter.rgb[i]));
        EXPECT_LT(double(difference) / double(bytes), 4.0) << "mean difference per channel";
        // The recording fills the canvas's width, between the bars: the scene's notes window lies where
        // the fitted recording puts it, the black desktop above its title bar and the window below the
        // top of its text area.
        double const scale = double(c.width) / 1280.0;
        VtSampleTest::Box const& notes = sample().scene.notes;
        int const x = int((notes.x + notes.width / 2) * scale);
        int const top = c.bar + int(notes.y * scale);
        for (Movie const* movie : {&editor, &exporter}) {
            SCOPED_TRACE(movie == &editor ? "the editor's movie" : "VtExporter's movie");
            EXPECT_LT(movie->brightest(x, top - 20), 40);
            EXPECT_GT(movie->brightest(x, top + 6), 100);
            EXPECT_GT(movie->brightest(x, c.bar + int((notes.y + notes.height / 2) * scale)), 200);
        }
    }
}
