// Where the sound of a movie lands in VtExporter's output: a project made from a movie as a user makes
// one, saved, exported by the program to MP4 and QuickTime, and the output's sound decoded as players
// decode it.
#include "ExportedMovie.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/InternalProject.h"
#include "support/MovieProject.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace VtRenderLib;

namespace {

struct OutputCase {
    char const* file;
    std::shared_ptr<ExporterSettings const> settings;
};

std::vector<OutputCase> outputCases(int width, int height) {
    auto const video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 800, 800, 30, 30});
    auto const audio = makeCompressionSettings(AudioCompressionSettings{});
    return {{"out.mp4", std::make_shared<MCExporterSettings>(width, height)},
            {"out.mov", std::make_shared<QTExporterSettings>(width, height, video, audio, nullptr)}};
}

// Exports the movie's project with VtExporter to the case's output; the output's decoded sound.
VtExporterTest::Sound exportMovie(VtMediaLibTest::ScratchFolder const& folder, std::string const& movie,
                                  OutputCase const& output) {
    auto const project = VtTest::projectOfMovie(movie, 320, 240);
    std::string const document = folder.file("project.xml");
    {
        std::ofstream out(document, std::ios::trunc);
        project->toXML(out);
    }
    std::string const settings = folder.file("settings.plist");
    EXPECT_TRUE(output.settings->saveToFile(settings));
    std::string const path = folder.file(output.file);
    std::string const command = std::string("'") + VT_EXPORTER_PATH + "' -p '" + document + "' -s '" +
                                settings + "' -o '" + path + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << output.file;
    return VtExporterTest::decodeSound(path);
}

} // namespace

// The click of frame 30 of the movie is heard at frame 30 of the export, within a sample: neither the
// movie's AAC priming nor the export's own delays the sound.
TEST(SoundTimingTest, AClickIsHeardAtItsFrame) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("click.mp4");
    VtMediaLibTest::writeClickMovie(movie, 30);
    for (OutputCase const& output : outputCases(320, 240)) {
        VtExporterTest::Sound const sound = exportMovie(folder, movie, output);
        ASSERT_EQ(sound.rate, 44100) << output.file;
        ASSERT_EQ(sound.channels.size(), 2u) << output.file;
        for (auto const& channel : sound.channels) {
            ASSERT_GT(channel.size(), 44100u + 1000) << output.file;
            EXPECT_NEAR(double(VtMediaLibTest::loudestSample(channel)), 30 * 1470, 1) << output.file;
        }
    }
}

// A transport stream's sound starts near 1.4 s, as its pictures do: exported, every quarter second of
// its three carries its tone, the last ones too.
TEST(SoundTimingTest, ASoundThatStartsAfterTimeZeroIsExportedWhole) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("steps.ts");
    VtMediaLibTest::writeSteppedToneTransportStream(movie);
    for (OutputCase const& output : outputCases(320, 240)) {
        VtExporterTest::Sound const sound = exportMovie(folder, movie, output);
        ASSERT_EQ(sound.channels.size(), 2u) << output.file;
        for (auto const& channel : sound.channels)
            EXPECT_EQ(VtMediaLibTest::steppedToneFaults(channel, sound.rate), "") << output.file;
    }
}
