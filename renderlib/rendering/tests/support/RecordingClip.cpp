/*
 * Builds a project holding one screen recording and lets a test set its recorded streams and its
 * parameters. The constructor writes a movie, lists the side files on its track, loads it as a
 * source and lays it on a visual track, keeping the resulting clip. The serve methods put records
 * into the in-memory loader under the side files' paths, shifting picture positions to screen
 * positions. The set methods change the clip's key frames through commands executed on the
 * project.
 */
#include "RecordingClip.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <list>
#include <stdexcept>

using namespace VtMediaLib;

namespace VtRenderLibTest {

// Members are built in declaration order, so the loader is already installed when the project is
// made, and the clip and project go before it on destruction.
RecordingClip::RecordingClip(int width, int height)
    : project(InternalProject::create(ProjectEditRate::EditRate(30, 1))) {
    std::shared_ptr<Track const> track;
    // The track is handed out through a reference capture and is needed further down, so the
    // command has to run within execute.
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        track = h.newVisualTrack(-1);
    }));
    std::string const movie = folder.file("screen.mov");
    // kTicks is both the number of pictures in the movie and the length laid below; movie and
    // project both run at 30 a second.
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{int(kTicks), width, height, 30, "libx264"}},
                               {});
    std::list<std::string> const sideFiles = {side("cursorlocation.dat"),  side("cursoraction.dat"),
                                              side("frontmost.dat"),       side("dirtyrect.dat"),
                                              side("cursorImageData.dat"), side("recordingregion.dat")};
    for (std::string const& file : sideFiles)
        loader.addFile(file);
    // The region is read only from a file that exists on disk.
    VtMediaLibTest::writeText(side("recordingregion.dat"), "");
    // The region's corner is the offset that serveCursorAt and serveWindow add; change them
    // together.
    loader.serve<Rect<float>>(side("recordingregion.dat"),
                              {{0, Rect<float>(kRegionX, kRegionY, width, height)}});
    auto stats = std::make_shared<MediaFileStats>(movie);
    // Filled in before the source is made from these stats, as this list ties the track to its
    // side files.
    stats->trackStats(0).metaData = sideFiles;
    auto const source = Source::create(project, project, stats);
    project->execute(LoadSourceCmd::create(source));

    auto const command = AddSourceCmd::create(source, 0, Range<long long>(0, kTicks));
    auto const own = source->timeline()->visualMixer();
    // Sends the first visual track of the source's own timeline to the project track made above.
    command->addTrackMap<AbstractVisualTrack>(
        std::dynamic_pointer_cast<AbstractVisualTrack const>(own->trackAtIndex(0)),
        std::dynamic_pointer_cast<AbstractVisualTrack const>(track));
    project->execute(command);
    // The track is held as const, hence the cast: the setters need a clip they can change.
    m_clip =
        std::dynamic_pointer_cast<VisualMedia>(std::const_pointer_cast<Media>(track->mediaAtTime(0).second));
    // A clip without screen metadata would make the cursor tests meaningless, so construction
    // fails at once.
    if (!m_clip || !provider())
        throw std::logic_error("RecordingClip: the recording was not laid as a screen recording");
}

RecordingClip::~RecordingClip() = default;

// Null when the clip carries no screen metadata; the constructor uses this as its test.
std::shared_ptr<ScreenMetaDataProvider const> RecordingClip::provider() const {
    return std::dynamic_pointer_cast<ScreenMetaDataProvider const>(m_clip);
}

// Picture position (10, 20) is served as screen position (110, 70).
void RecordingClip::serveCursorAt(double x, double yFromTop) {
    loader.serve<Point>(side("cursorlocation.dat"), {{0, Point(kRegionX + x, kRegionY + yFromTop, 0)}});
}

// Only the corner moves: a window at (5, 5) sized 50 x 40 is served at (105, 55) with the same
// size.
void RecordingClip::serveWindow(Rect<float> const& inPicture) {
    loader.serve<Rect<float>>(side("frontmost.dat"),
                              {{0, Rect<float>(kRegionX + inPicture.x(), kRegionY + inPicture.y(),
                                               inPicture.width(), inPicture.height())}});
}

// One path carries two streams told apart by type: strings for the images, doubles for the
// opacity.
void RecordingClip::serveImages(VtTest::MemoryScreenMetaDataLoader::Records<std::string> const& values) {
    loader.serve<std::string>(cursorFile(), values);
    loader.serve<double>(cursorFile(), {{0, 1.0}});
}

namespace {

// Runs a change as a project command, so the setters don't touch parameters outside one.
void edit(InternalProject& project, std::function<void()> const& change) {
    project.execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler&) { change(); }));
}

} // namespace

void RecordingClip::setCrop(double left, double top, double right, double bottom) {
    double const crop[4] = {left, top, right, bottom};
    edit(*project, [&] {
        // Crop parameters 0 to 3 are left, top, right and bottom, the order of the array.
        for (int k = 0; k < 4; ++k)
            m_clip->geometryCropParam()->at(k)->changeKeyFrame(RationalTime(0), crop[k]);
    });
}

void RecordingClip::setCursorScale(double scale) {
    auto const screen = std::dynamic_pointer_cast<ScreenVMFile>(m_clip);
    // Aims at the time of the first key frame, wherever it lies, instead of assuming 0.
    edit(*project,
         [&] { screen->cursorScale()->changeKeyFrame(screen->cursorScale()->firstKeyFrameTime(), scale); });
}

void RecordingClip::setCursorOpacity(double opacity) {
    auto const screen = std::dynamic_pointer_cast<ScreenVMFile>(m_clip);
    edit(*project, [&] {
        screen->cursorOpacity()->changeKeyFrame(screen->cursorOpacity()->firstKeyFrameTime(), opacity);
    });
}

void RecordingClip::setClipOpacity(double opacity) {
    edit(*project,
         [&] { m_clip->opacity()->changeKeyFrame(m_clip->opacity()->firstKeyFrameTime(), opacity); });
}

} // namespace VtRenderLibTest

namespace VtRenderLibTest {

void RecordingClip::setTranslation(double x, double y) {
    // The accessor gives a const parameter; the cast allows the edit. Only components 0 and 1, x
    // and y, change.
    auto const translation = std::const_pointer_cast<VectorParam>(m_clip->translation());
    edit(*project, [&] {
        translation->at(0)->changeKeyFrame(RationalTime(0), x);
        translation->at(1)->changeKeyFrame(RationalTime(0), y);
    });
}

} // namespace VtRenderLibTest
