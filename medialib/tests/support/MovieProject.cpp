/*
 * Builds a project by running commands one after another and reading each result from the command
 * that made it. The mixer command gives the mixer for the two track commands, and the track and
 * load commands give what the two final AddMediaCmd need, so every command has to be executed
 * before its result is used.
 */
#include "support/MovieProject.h"

#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <stdexcept>

namespace VtTest {

using namespace VtMediaLib;

std::shared_ptr<InternalProject> projectOfMovie(std::string const& path, int width, int height) {
    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    project->execute(NewVisualMixerCmd::create(float(width), float(height)));
    auto mixer = NewMixerCmd::create("UnifiedMixer");
    project->execute(mixer);
    auto pictures = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project->execute(pictures);
    auto sound = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project->execute(sound);
    auto load = LoadSourceCmd::create(path);
    project->execute(load);
    auto const source = load->source();
    // Track number 0 is taken as the pictures and 1 as the sound. Both are checked before the
    // dereferences below, so a silent movie throws here.
    if (!source || !source->mediaForTrackNumber(0) || !source->mediaForTrackNumber(1))
        throw std::runtime_error("the movie did not load with pictures and sound: " + path);
    // sharedCopy gives the track a clip of its own, leaving the source's clip where it is.
    project->execute(AddMediaCmd::create(pictures->createdTrack(),
                                         TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), 0));
    project->execute(AddMediaCmd::create(sound->createdTrack(),
                                         TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(1)), 0));
    return project;
}

} // namespace VtTest
