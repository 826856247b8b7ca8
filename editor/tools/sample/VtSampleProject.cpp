// Makes the sample that scripts/run opens and exports: a three-second movie with a tone, written with
// our H.264 and AAC writers, laid on the timeline of a new 1280 x 720 project, saved as a project
// document beside an MP4 settings file, and the same project as a project package the editor opens
// (its document "project.xml" with paths relative to the package, the movie in its "media" folder).
// Given a screen recording the recorder made (--recording <bundle>), the package shows it first,
// as a user would edit it: its recorded cursor with a click effect, a callout pointing at the
// clicked place, a caption, one automatic zoom onto the click and back, then the movie after it;
// the package opens with the playhead where the zoom is closest.
// Usage: VtSampleProject [--recording <bundle>] <folder> (--help says so)
#include "SampleRecordingProject.h"
#include "export/AppleAACEncoder.h"
#include "export/MCExporterSettings.h"
#include "export/MCMux.h"
#include "export/MCVideo.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "moviewriter/platform/FFmpegLog.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 90;

// Colour bars that slide one pixel a frame, and a 440 Hz tone.
void writeMovie(std::string const& path) {
    using namespace VtRenderLib;
    MCMux mux(path);
    mux.init();
    MCVideo video(kWidth, kHeight);
    video.init(2, 40, 3, 70, 30, 30, {});
    mux.addStream(video.outputStream());
    AudioStreamBasicDescription const pcm = packedInt16Format(44100, 2);
    AppleAACEncoder aac(pcm);
    aac.init();
    mux.addStream(aac.outputStream());
    static std::uint8_t const bars[][3] = {{255, 255, 255}, {0, 255, 255}, {255, 255, 0}, {0, 255, 0},
                                           {255, 0, 255},   {0, 0, 255},   {255, 0, 0},   {0, 0, 0}};
    std::vector<std::uint8_t> frame(std::size_t(kWidth) * kHeight * 4);
    long long sample = 0;
    std::size_t const rowBytes = std::size_t(kWidth) * 4;
    for (int f = 0; f < kFrames; ++f) {
        // Every row shows the same bars: the first is drawn and the others copy it (drawn pixel by
        // pixel, the frames took seconds in the sanitizer build, and the tests make the sample often).
        for (int x = 0; x < kWidth; ++x) {
            auto const& bar = bars[((x + f * 4) / (kWidth / 8)) % 8];
            std::uint8_t* p = &frame[std::size_t(x) * 4];
            p[0] = bar[0];
            p[1] = bar[1];
            p[2] = bar[2];
            p[3] = 255;
        }
        for (int y = 1; y < kHeight; ++y)
            std::memcpy(&frame[std::size_t(y) * rowBytes], frame.data(), rowBytes);
        video.encode(frame.data());
        std::vector<std::int16_t> tone(1470 * 2);
        for (int s = 0; s < 1470; ++s, ++sample)
            tone[2 * s] = tone[2 * s + 1] =
                std::int16_t(6000 * std::sin(2 * M_PI * 440.0 * double(sample) / 44100));
        aac.encode(reinterpret_cast<std::uint8_t const*>(tone.data()), std::uint32_t(tone.size() * 2));
    }
    video.finish();
    aac.finish();
    mux.finish();
}

// A new project with the movie's picture and sound on the tracks of the mixer that holds both.
std::shared_ptr<VtMediaLib::Project> projectWithMovie(std::string const& movie) {
    using namespace VtMediaLib;
    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    project->execute(NewVisualMixerCmd::create(float(kWidth), float(kHeight)));
    auto mixer = NewMixerCmd::create("UnifiedMixer");
    project->execute(mixer);
    auto pictures = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project->execute(pictures);
    auto sound = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project->execute(sound);
    auto load = LoadSourceCmd::create(movie);
    project->execute(load);
    auto source = load->source();
    if (!source)
        throw std::runtime_error("the sample movie did not load: " + movie);
    project->execute(AddMediaCmd::create(pictures->createdTrack(),
                                         TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), 0));
    project->execute(AddMediaCmd::create(sound->createdTrack(),
                                         TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(1)), 0));
    return project;
}

// The package's media lie each in a folder named by the moment it was made: the bit pattern of the
// seconds since 1970 as a double, in decimal.
std::string timeNumberFolderName() {
    double const now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(std::bit_cast<std::uint64_t>(now));
}

// "sample.vlproj": the project document and the movie inside, so the package can be moved whole.
void writePackage(std::filesystem::path const& folder, std::filesystem::path const& movie) {
    std::filesystem::path const package = folder / "sample.vlproj";
    std::filesystem::path const media = package / "media" / timeNumberFolderName();
    std::filesystem::create_directories(media);
    std::filesystem::create_directories(package / "recordings");
    std::filesystem::copy_file(movie, media / movie.filename());
    auto project = projectWithMovie((media / movie.filename()).string());
    std::ofstream document(package / "project.xml", std::ios::trunc);
    VtMediaLib::XMLOptions options(document);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    if (!document.flush())
        throw std::runtime_error("the sample package's document could not be written: " + package.string());
}

} // namespace

int main(int argc, char** argv) {
    using namespace VtMediaLib;
    // The encoder's statistics are diagnostics: the one line of output is the document's path.
    VtRenderLib::platform::sendFFmpegLogToVtLog();
    std::string const usage = "usage: VtSampleProject <folder>\n"
                              "       VtSampleProject --recording <bundle> <folder>";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << "VtSampleProject: makes the sample that scripts/run exports: a three-second movie of\n"
                     "colour bars with a tone (sample-bars.mp4), a project with it on the timeline\n"
                     "(sample.xml), MP4 export settings (sample-mp4.plist) and the same project as a\n"
                     "package the editor opens (sample.vlproj, the movie in its media folder), in the\n"
                     "folder given. With --recording, the package shows the recorder's bundle first:\n"
                     "its cursor with click rings, a callout, a caption and a zoom onto the click,\n"
                     "then the movie.\n"
                  << usage << std::endl;
        return 0;
    }
    std::string recordingBundle;
    int folderArgument = 1;
    if (argc == 4 && std::string(argv[1]) == "--recording" && argv[2][0] != '\0') {
        recordingBundle = std::filesystem::absolute(argv[2]).string();
        folderArgument = 3;
    }
    // A folder name that starts with a dash is an option mistyped far more often than a folder.
    if (argc != folderArgument + 1 || argv[folderArgument][0] == '-' || argv[folderArgument][0] == '\0') {
        std::cerr << usage << std::endl;
        return 2;
    }
    if (!recordingBundle.empty() && !std::filesystem::is_directory(recordingBundle)) {
        std::cerr << "VtSampleProject: no recording bundle at " << recordingBundle << std::endl;
        return 1;
    }
    std::filesystem::path const folder = std::filesystem::absolute(argv[folderArgument]);
    bool made = false;
    try {
        made = std::filesystem::create_directories(folder);
        std::string movie = (folder / "sample-bars.mp4").string();
        writeMovie(movie);

        auto project = projectWithMovie(movie);
        std::ofstream document(folder / "sample.xml", std::ios::trunc);
        project->toXML(document);
        VtRenderLib::MCExporterSettings settings(kWidth, kHeight);
        settings.saveToFile((folder / "sample-mp4.plist").string());
        if (recordingBundle.empty())
            writePackage(folder, movie);
        else
            VtSample::writeRecordingPackage(folder / "sample.vlproj", recordingBundle, movie,
                                            timeNumberFolderName(), kWidth, kHeight);
        std::cout << (folder / "sample.xml").string() << std::endl;
        return 0;
    } catch (std::exception const& e) {
        std::cerr << "VtSampleProject: " << e.what() << std::endl;
        // A sample that could not be made whole leaves nothing behind.
        std::error_code ignored;
        if (made)
            std::filesystem::remove_all(folder, ignored);
        return 1;
    }
}
