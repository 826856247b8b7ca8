// The export benchmarks' timeline: a 1080p movie with sound of `seconds` seconds, written into the
// folder (or made by the caller), and a 30 fps project that plays its second half and then its first,
// pictures and sound on two tracks of one mixer: cuts only, nothing composited.
#pragma once

#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <memory>
#include <string>
#include <utility>

namespace VtBench {

// Ticks [from, from + length) of the file's track, laid at `at`.
inline std::shared_ptr<VtMediaLib::Media> cut(VtMediaLib::Source const& source, unsigned track,
                                              long long from, long long length, long long at) {
    auto clip = VtMediaLib::TrackMediaOps::sharedCopy(*source.mediaForTrackNumber(track));
    VtMediaLib::ParentlessMedia edit(clip);
    edit.trimStart(from - clip->trackRange().start());
    edit.trimEnd(clip->trackRange().duration() - length);
    edit.setTrackStart(at);
    return clip;
}

// The tracks a 1080p project lays its cuts on, and the movie it loaded for them.
struct PictureAndSound {
    std::shared_ptr<VtMediaLib::Track const> pictures;
    std::shared_ptr<VtMediaLib::Track const> sound;
    std::shared_ptr<VtMediaLib::Source const> source; // null when the movie did not load
};

// Gives the empty project its 1080p picture, one mixer with a picture track and a sound track, and
// loads the movie at `movie` into its clip bin.
inline PictureAndSound pictureAndSoundTracks(VtMediaLib::InternalProject& project, std::string const& movie) {
    using namespace VtMediaLib;
    project.execute(NewVisualMixerCmd::create(1920.0f, 1080.0f));
    auto mixer = NewMixerCmd::create("UnifiedMixer");
    project.execute(mixer);
    auto pictures = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project.execute(pictures);
    auto sound = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project.execute(sound);
    auto load = LoadSourceCmd::create(movie);
    project.execute(load);
    return {pictures->createdTrack(), sound->createdTrack(), load->source()};
}

// The project over a 1080p movie with sound of `seconds` seconds that is already at `movie`.
inline std::shared_ptr<VtMediaLib::InternalProject> cutsOnlyProjectOf(std::string const& movie, int seconds) {
    using namespace VtMediaLib;
    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    PictureAndSound const tracks = pictureAndSoundTracks(*project, movie);
    long long const half = seconds * 15LL;
    for (auto [track, target] : {std::pair{0u, tracks.pictures}, std::pair{1u, tracks.sound}}) {
        project->execute(AddMediaCmd::create(target, cut(*tracks.source, track, half, half, 0), 0));
        project->execute(AddMediaCmd::create(target, cut(*tracks.source, track, 0, half, half), half));
    }
    return project;
}

// The movie is written to `movie`; the project refers to it there.
inline std::shared_ptr<VtMediaLib::InternalProject> cutsOnlyProject(std::string const& movie, int seconds) {
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{seconds * 30, 1920, 1080, 30, "libx264"}},
                               {VtMediaLibTest::AudioShape{seconds * 44100LL, 44100, 2, "aac"}});
    return cutsOnlyProjectOf(movie, seconds);
}

} // namespace VtBench
