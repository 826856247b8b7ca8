// The stacked packages of the memory benchmarks: a 1280x720 30 fps project of N tracks in one mixer,
// each holding one clip of a three-second 720p movie with sound at tick 0, its picture and sound
// joined as the editor lays a movie it is given. The clips show one movie, or each the next of a
// hundred movies of the same shape, round the hundred. Written once per folder and size.
#pragma once

#include "CutsOnlyProject.h"
#include "EndToEndCutsPackage.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtBench {

constexpr int kStackedClipTicks = 90;
constexpr int kStackedMovies = 100;

// "stack<N>-one.vlproj" or "stack<N>-many.vlproj" in the folder, its movies in its media folder.
inline std::filesystem::path writeStackedClipsPackage(std::filesystem::path const& folder, int clips,
                                                      bool manyMovies) {
    namespace fs = std::filesystem;
    using namespace VtMediaLib;
    fs::path const package =
        folder / ("stack" + std::to_string(clips) + (manyMovies ? "-many" : "-one") + ".vlproj");
    if (fs::exists(package / "project.xml"))
        return package;
    fs::path const media = package / "media" / "1";
    fs::create_directories(media);
    fs::create_directories(package / "recordings");
    int const movies = manyMovies ? kStackedMovies : 1;
    std::vector<std::string> paths;
    for (int m = 0; m < movies; ++m) {
        fs::path const movie = media / ("movie" + std::to_string(m) + ".mp4");
        // Each movie a frame longer than the one before, so that no two files are alike.
        VtMediaLibTest::writeMedia(
            movie.string(), {VtMediaLibTest::VideoShape{kStackedClipTicks + m, 1280, 720, 30, "libx264"}},
            {VtMediaLibTest::AudioShape{(kStackedClipTicks + m) * 44100LL / 30, 44100, 2, "aac"}});
        paths.push_back(movie.string());
    }

    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    project->setUndoLimit(0);
    project->execute(NewVisualMixerCmd::create(1280.0f, 720.0f));
    auto mixer = NewMixerCmd::create("UnifiedMixer");
    project->execute(mixer);
    std::vector<std::shared_ptr<Source const>> sources;
    for (std::string const& path : paths) {
        auto load = LoadSourceCmd::create(path);
        project->execute(load);
        if (!load->source())
            throw std::runtime_error("a stacked clip's movie did not load: " + path);
        sources.push_back(load->source());
    }
    for (int index = 0; index < clips; ++index) {
        auto track = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
        project->execute(track);
        Source const& source = *sources[static_cast<std::size_t>(index % movies)];
        auto picture = std::dynamic_pointer_cast<VisualMedia>(cut(source, 0, 0, kStackedClipTicks, 0));
        auto sound = std::dynamic_pointer_cast<AudioMedia>(cut(source, 1, 0, kStackedClipTicks, 0));
        if (!picture || !sound)
            throw std::runtime_error("a stacked clip's movie has no picture or no sound");
        auto joined = std::make_shared<UnifiedMedia>(sound, picture, source.projectMutex(), false);
        project->execute(AddMediaCmd::create(track->createdTrack(), joined, 0));
    }
    writePackageDocument(*project, package);
    return package;
}

} // namespace VtBench
