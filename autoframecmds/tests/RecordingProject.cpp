/*
 * Builds a project with two visual tracks, writes a small movie to a scratch folder and loads it
 * as a source whose first track lists the side data files. The recording is laid on the first
 * track during construction and kept as the shared clip. Further clips are made on request: a
 * plain movie goes through the same laying helper onto the second track, while the still and the
 * retimed copy are duplicates of a source's media that stay off any track. Model changes to the
 * project go through its commands.
 */
#include "RecordingProject.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <list>
#include <stdexcept>

using namespace VtMediaLib;

namespace AutoframeTest {

namespace {

// Looks in the source's own timeline, not the project's. The result is null if the track at index
// 0 is not an AbstractVisualTrack.
std::shared_ptr<AbstractVisualTrack const> firstVisualTrack(Source const& source) {
    auto const mixer = source.timeline()->visualMixer();
    return std::dynamic_pointer_cast<AbstractVisualTrack const>(mixer->trackAtIndex(0));
}

// Lays the whole file's picture at tick 0 of `track`, as a user drags the source there.
std::shared_ptr<VisualMedia> lay(InternalProject& project, std::shared_ptr<Source const> const& source,
                                 std::shared_ptr<Track const> const& track) {
    auto const command = AddSourceCmd::create(source, 0, Range<long long>(0, RecordingProject::kTicks));
    // Pairs the source's picture track with the project track that is to receive it.
    command->addTrackMap<AbstractVisualTrack>(firstVisualTrack(*source),
                                              std::dynamic_pointer_cast<AbstractVisualTrack const>(track));
    project.execute(command);
    // The new clip is found again by its position, tick 0. The lookup gives a const pointer, and
    // the cast makes it editable for the tests.
    auto const found = track->mediaAtTime(0).second;
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(std::const_pointer_cast<Media>(found));
    if (!clip)
        throw std::logic_error("RecordingProject: the clip was not laid");
    return clip;
}

} // namespace

RecordingProject::RecordingProject(bool regionFile)
    : project(InternalProject::create(ProjectEditRate::EditRate(30, 1))) {
    // The tracks are created in a command because the handler that makes them is handed out there.
    // Both must exist before the clip is laid at the end of the constructor.
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        m_tracks[0] = h.newVisualTrack(-1);
        m_tracks[1] = h.newVisualTrack(-1);
    }));
    std::string const movie = folder.file("screen.mov");
    // One frame per project tick: 240 frames at 30 a second last 8 seconds.
    VtMediaLibTest::writeMedia(movie,
                               {VtMediaLibTest::VideoShape{int(kTicks), kWidth, kHeight, 30, "libx264"}}, {});
    std::list<std::string> sideFiles = {side("cursorlocation.dat"), side("cursoraction.dat"),
                                        side("frontmost.dat"), side("dirtyrect.dat"),
                                        side("cursorImageData.dat")};
    if (regionFile) {
        // The region is read from a file that exists on disk.
        VtMediaLibTest::writeText(side("recordingregion.dat"), "");
        // Without `regionFile` the name stays out of the list, so the metadata has no region to
        // read.
        sideFiles.push_back(side("recordingregion.dat"));
        loader.serve<Rect<float>>(side("recordingregion.dat"), {{0, Rect<float>(0, 0, kWidth, kHeight)}});
    }
    // Side files nobody serves exist and hold nothing.
    for (std::string const& file : sideFiles)
        loader.addFile(file);
    // Registered apart from the list, because the track's metadata does not name the caret.
    loader.addFile(caret());
    auto stats = std::make_shared<MediaFileStats>(movie);
    // The list must be in place before the source is created from these statistics; this is what
    // makes the movie a recording.
    stats->trackStats(0).metaData = sideFiles;
    auto const source = Source::create(project, project, stats);
    project->execute(LoadSourceCmd::create(source));
    m_source = source;
    m_clip = lay(*project, m_source, m_tracks[0]);
}

RecordingProject::~RecordingProject() = default;

// Loaded by path alone, with no side files added to its statistics.
std::shared_ptr<VisualMedia> RecordingProject::plainClip() {
    std::string const movie = folder.file("plain.mov");
    VtMediaLibTest::writeMedia(movie,
                               {VtMediaLibTest::VideoShape{int(kTicks), kWidth, kHeight, 30, "libx264"}}, {});
    auto const load = LoadSourceCmd::create(movie);
    project->execute(load);
    return lay(*project, load->source(), m_tracks[1]);
}

std::shared_ptr<VisualMedia> RecordingProject::stillClip() {
    std::string const picture = folder.file("still.png");
    VtMediaLibTest::writePng(picture, kWidth, kHeight);
    auto const load = LoadSourceCmd::create(picture);
    project->execute(load);
    // A copy, so edits to the result leave the source's media as it was.
    return std::dynamic_pointer_cast<VisualMedia>(
        TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)));
}

// With speed 1/10 the 240 ticks stretch to 2400; trimming 127 leaves 2273, and cutting 2273 - 1006
// = 1267 from the end leaves 1006. `trackTicks` must not exceed what remains after the first trim.
std::shared_ptr<VisualMedia> RecordingProject::detachedClip(long long trackTicks, SafeRational speed,
                                                            long long trimmedTrackTicks) {
    auto const clip = TrackMediaOps::sharedCopy(*m_source->mediaForTrackNumber(0));
    ParentlessMedia edit(clip);
    // Stretching comes first, since both trims are counted in track ticks at the new speed.
    edit.rationalStretch(SafeRational(1) / speed);
    edit.trimStart(trimmedTrackTicks);
    // The duration is read after the start was trimmed, so the order of these two lines matters.
    edit.trimEnd(clip->trackRange().duration() - trackTicks);
    edit.setTrackStart(0);
    return std::dynamic_pointer_cast<VisualMedia>(clip);
}

} // namespace AutoframeTest
