// The document of the editor benchmarks' large packages: `cuts` cuts end to end, each a picture clip
// and a sound clip of the whole of one short movie of `cutFrames` frames, in a 30 fps 1080p project.
#pragma once

#include "CutsOnlyProject.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace VtBench {

// Writes the project as the package's "project.xml", its paths relative to the package.
inline void writePackageDocument(VtMediaLib::InternalProject const& project,
                                 std::filesystem::path const& package) {
    std::ofstream document(package / "project.xml", std::ios::trunc);
    VtMediaLib::XMLOptions options(document);
    options.setRelativePath(package.string());
    project.toXML(options, 0, std::string());
    if (!document.flush())
        throw std::runtime_error("the package's document could not be written");
}

// Writes "project.xml" into the package over the movie already at `movie`, its paths relative to
// the package.
inline void writeEndToEndCutsDocument(std::filesystem::path const& package,
                                      std::filesystem::path const& movie, int cuts, int cutFrames) {
    using namespace VtMediaLib;
    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    project->setUndoLimit(0);
    PictureAndSound const tracks = pictureAndSoundTracks(*project, movie.string());
    if (!tracks.source)
        throw std::runtime_error("the cut's movie did not load");
    for (int cut = 0; cut < cuts; ++cut) {
        long long const at = static_cast<long long>(cut) * cutFrames;
        project->execute(AddMediaCmd::create(
            tracks.pictures, TrackMediaOps::sharedCopy(*tracks.source->mediaForTrackNumber(0)), at));
        project->execute(AddMediaCmd::create(
            tracks.sound, TrackMediaOps::sharedCopy(*tracks.source->mediaForTrackNumber(1)), at));
    }
    writePackageDocument(*project, package);
}

} // namespace VtBench
