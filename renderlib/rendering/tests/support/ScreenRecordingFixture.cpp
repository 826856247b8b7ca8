/*
 * Prepares a project and an in-memory loader for a screen recording, and lays the recording only
 * when a test first asks for it. The constructor registers the side files and serves the recording
 * region; the serve methods add actions and locations under the paths that clip later lists on the
 * movie's track. Streams therefore have to be served before the first call of clip, which then
 * keeps its result.
 */
#include "ScreenRecordingFixture.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <list>
#include <stdexcept>

using namespace VtMediaLib;

namespace VtRenderLibTest {

ScreenRecordingFixture::ScreenRecordingFixture()
    : project(InternalProject::create(ProjectEditRate::EditRate(30, 1))) {
    for (char const* name : {"cursorlocation.dat", "cursoraction.dat", "frontmost.dat", "dirtyrect.dat",
                             "cursorImageData.dat", "recordingregion.dat"})
        loader.addFile(side(name));
    // The folder itself is registered too, beside the six files in it.
    loader.addFile(folder.path().string());
    // The region starts at (0, 0) and has the picture's size, so serveLocations passes its points
    // on without an offset.
    loader.serve<Rect<float>>(side("recordingregion.dat"), {{0, Rect<float>(0, 0, kWidth, kHeight)}});
}

ScreenRecordingFixture::~ScreenRecordingFixture() = default;

void ScreenRecordingFixture::serveActions(std::vector<std::pair<long long, int>> const& actions) {
    loader.serve<int>(side("cursoraction.dat"), actions);
}

void ScreenRecordingFixture::serveLocations(std::vector<std::pair<long long, Point>> const& locations) {
    loader.serve<Point>(side("cursorlocation.dat"), locations);
}

// Later calls return the same clip, so the project gets one mixer, one track and one movie.
std::shared_ptr<VisualMedia> ScreenRecordingFixture::clip() {
    if (m_clip)
        return m_clip;
    std::shared_ptr<Track const> track;
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        track = h.newVisualTrack(-1);
    }));
    std::string const movie = folder.file("screen.mov");
    // 240 pictures at 30 a second make eight seconds, and the range laid below covers them all.
    VtMediaLibTest::writeMedia(movie,
                               {VtMediaLibTest::VideoShape{int(kTicks), kWidth, kHeight, 30, "libx264"}}, {});
    auto stats = std::make_shared<MediaFileStats>(movie);
    // These paths must match those given to the loader, as records are looked up by path.
    stats->trackStats(0).metaData = {side("cursorlocation.dat"),  side("cursoraction.dat"),
                                     side("frontmost.dat"),       side("dirtyrect.dat"),
                                     side("cursorImageData.dat"), side("recordingregion.dat")};
    auto const source = Source::create(project, project, stats);
    project->execute(LoadSourceCmd::create(source));
    auto const command = AddSourceCmd::create(source, 0, Range<long long>(0, kTicks));
    auto const mixer = source->timeline()->visualMixer();
    command->addTrackMap<AbstractVisualTrack>(
        std::dynamic_pointer_cast<AbstractVisualTrack const>(mixer->trackAtIndex(0)),
        std::dynamic_pointer_cast<AbstractVisualTrack const>(track));
    project->execute(command);
    auto const found = track->mediaAtTime(0).second;
    m_clip = std::dynamic_pointer_cast<VisualMedia>(std::const_pointer_cast<Media>(found));
    // Checked before returning, so a caller does not receive null.
    if (!m_clip)
        throw std::logic_error("ScreenRecordingFixture: the clip was not laid");
    return m_clip;
}

} // namespace VtRenderLibTest
