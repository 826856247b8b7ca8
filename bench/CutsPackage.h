// The large packages the benchmarks that drive the real program open, and the cores they run it on:
// N cuts end to end, each a picture clip and a sound clip of one ten-frame 1080p30 movie with sound,
// or N ten-frame cuts of one 60-second 1080p30 movie, one after the other through it and again from
// its start; each movie written once for the whole run.
#pragma once

#include "CutsOnlyProject.h"
#include "EndToEndCutsPackage.h"
#include "fixtures/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>

namespace VtBench {

constexpr int kCutFrames = 10;
constexpr int kCores = 4;

// The folder of the ten-frame movie ("cut.mp4") every cut shows.
inline std::filesystem::path const& cutMovieFolder() {
    static VtMediaLibTest::ScratchFolder folder;
    static bool const written = [] {
        VtMediaLibTest::writeMedia(folder.file("cut.mp4"),
                                   {VtMediaLibTest::VideoShape{kCutFrames, 1920, 1080, 30, "libx264"}},
                                   {VtMediaLibTest::AudioShape{kCutFrames * 44100LL / 30, 44100, 2, "aac"}});
        return true;
    }();
    (void)written;
    static std::filesystem::path const path = folder.file("");
    return path;
}

// The timeline's scale at the window's first zoom, in pixels per frame.
constexpr char const* kFirstZoomPixelsPerTick = "0.47748502";

// "cutsN.vlproj" in the folder: its document and, in its media folder, the movie; when zoomed in, a
// docPrefs with the window's first zoom and the playhead at the start.
inline std::filesystem::path writeCutsPackage(std::filesystem::path const& folder, int cuts,
                                              bool zoomedIn = false) {
    namespace fs = std::filesystem;
    fs::path const package = folder / ("cuts" + std::to_string(cuts) + ".vlproj");
    fs::path const media = package / "media" / "1";
    fs::create_directories(media);
    fs::create_directories(package / "recordings");
    fs::copy_file(cutMovieFolder() / "cut.mp4", media / "cut.mp4", fs::copy_options::overwrite_existing);

    writeEndToEndCutsDocument(package, media / "cut.mp4", cuts, kCutFrames);
    if (zoomedIn)
        std::ofstream(package / "docPrefs")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>DocPrefZoomValue</key><string>" << kFirstZoomPixelsPerTick << "</string>"
            << "<key>DocPrefPlayheadTime</key><string>0</string></dict></plist>\n";
    return package;
}

constexpr int kLongMovieFrames = 60 * 30;

// The folder of the 60-second movie ("movie.mp4") the cuts of writeMovieCutsPackage take their
// pictures from.
inline std::filesystem::path const& longMovieFolder() {
    static VtMediaLibTest::ScratchFolder folder;
    static bool const written = [] {
        VtMediaLibTest::writeMedia(
            folder.file("movie.mp4"),
            {VtMediaLibTest::VideoShape{kLongMovieFrames, 1920, 1080, 30, "libx264"}},
            {VtMediaLibTest::AudioShape{kLongMovieFrames * 44100LL / 30, 44100, 2, "aac"}});
        return true;
    }();
    (void)written;
    static std::filesystem::path const path = folder.file("");
    return path;
}

// "movieN.vlproj" in the folder: N cuts of kCutFrames end to end, cut k a picture clip and a sound clip
// of the 60-second movie from its frame k x kCutFrames (counted round the movie's length), so that
// every clip on the screen starts at a picture of its own and each picture starts every 180th clip.
inline std::filesystem::path writeMovieCutsPackage(std::filesystem::path const& folder, int cuts) {
    namespace fs = std::filesystem;
    using namespace VtMediaLib;
    fs::path const package = folder / ("movie" + std::to_string(cuts) + ".vlproj");
    fs::path const media = package / "media" / "1";
    fs::create_directories(media);
    fs::create_directories(package / "recordings");
    fs::copy_file(longMovieFolder() / "movie.mp4", media / "movie.mp4", fs::copy_options::overwrite_existing);

    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    project->setUndoLimit(0);
    PictureAndSound const tracks = pictureAndSoundTracks(*project, (media / "movie.mp4").string());
    if (!tracks.source)
        throw std::runtime_error("the cuts' movie did not load");
    for (int index = 0; index < cuts; ++index) {
        long long const at = static_cast<long long>(index) * kCutFrames;
        long long const from = at % kLongMovieFrames;
        for (auto [track, target] : {std::pair{0u, tracks.pictures}, std::pair{1u, tracks.sound}})
            project->execute(
                AddMediaCmd::create(target, cut(*tracks.source, track, from, kCutFrames, at), at));
    }
    writePackageDocument(*project, package);
    return package;
}

// The first kCores processors this process may run on.
inline cpu_set_t firstCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof(allowed), &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < kCores; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    return chosen;
}

} // namespace VtBench
