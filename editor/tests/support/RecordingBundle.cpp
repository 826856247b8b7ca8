/*
 * Writes a recording bundle folder piece by piece: movies, timed side streams, and last a
 * project.xml made by running real commands on a project in memory. Loading goes the other way:
 * the loaders are installed, a load command runs on the test's project and its source is handed
 * out, and `place` puts a copy of that source's first clip on a track. The side streams share a
 * clock that starts at 1000 s, and their places are screen coordinates.
 */
#include "support/RecordingBundle.h"

#include "actionlib/LumrecStatsLoader.h"
#include "fixtures/MediaFixtures.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "krystreamdata/StreamDataWriter.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMixer.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"
#include "support/CursorFixtures.h"
#include "support/FunctionCommand.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace VtEditorTest {

namespace {

// Where the recording region lay on the recorded screen.
constexpr float kBundleRegionX = 100;
// Added to a place in the picture to get the place on the screen: the cursor at (40, 30) of the
// picture is written as (140, 80).
constexpr float kBundleRegionY = 50;

// Record times are on the same clock as `start`: with a start of 1000.0, a record at 1000.5 lies
// half a second into the recording. An empty list still opens and closes the stream, which is how
// dirtyrect.dat is made.
template <typename T>
void writeBundleStream(std::string const& path, double start,
                       std::vector<std::pair<double, T>> const& records) {
    KryStreamData::StreamDataWriter<T> writer;
    if (!writer.open(path, start))
        throw std::runtime_error("RecordingBundle: cannot write " + path);
    for (auto const& [time, value] : records)
        writer.append(time, value);
    writer.close();
}

// The loaders the editor installs at start-up: recording bundles as sources, side files from disk.
// Never removed, as in the editor.
void installBundleLoaders() {
    static VtMediaLib::LumrecStatsLoader bundles;
    // The comma expression makes the registration part of a static's initialiser, so the loader is
    // added once per process however many bundles are loaded.
    static bool const registered = (VtMediaLib::MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    // Made once, but set again on each call, so this loader is back in place even if another was
    // set in between.
    static auto* const sideFiles = new ScreenMetaDataLoader_NS::MacScreenMetaDataLoader();
    VtMediaLib::ScreenMetaData::setLazyLoader(sideFiles);
}

// One folder serves the whole process and is made at first use, so bundles are told apart by name
// alone: tests need names of their own.
VtMediaLibTest::ScratchFolder const& bundleFolder() {
    static VtMediaLibTest::ScratchFolder const folder;
    return folder;
}

} // namespace

// The other takes keep their defaults: no camera, no system audio, 60 ticks.
RecordingBundle::RecordingBundle(std::string const& name, bool withCursorImages)
    : RecordingBundle(name, Takes{.cursorImages = withCursorImages}) {}

RecordingBundle::RecordingBundle(std::string const& name, Takes takes)
    : path(bundleFolder().file(name + ".vlrec")) {
    using namespace VtMediaLib;
    // The bundle is itself a folder and has to exist before the files below are written into it.
    std::filesystem::create_directories(path);
    auto in = [&](char const* file) { return path + "/" + file; };
    std::string const movie = in("screen.mov");
    VtMediaLibTest::writeMedia(movie,
                               {VtMediaLibTest::VideoShape{takes.ticks, kWidth, kHeight, 30, "libx264"}}, {});
    if (!KryStreamData::writeRecordingRegionFile(
            in("recordingregion.dat"), {kBundleRegionX, kBundleRegionY, float(kWidth), float(kHeight)}))
        throw std::runtime_error("RecordingBundle: cannot write the recording region");
    // The cursor rests at (40, 30) of the picture; the left button goes down at 0.5 s and up at 0.6 s.
    writeBundleStream<KryStreamData::CGPoint>(in("cursorlocation.dat"), 1000.0,
                                              {{1000.0, {kBundleRegionX + 40, kBundleRegionY + 30}}});
    writeBundleStream<int32_t>(in("cursoraction.dat"), 1000.0, {{1000.5, 1}, {1000.6, 2}});
    // In screen coordinates like the cursor: the front window starts at the region's corner and
    // covers 100 x 80 of its 160 x 120.
    writeBundleStream<KryStreamData::CGRect>(in("frontmost.dat"), 1000.0,
                                             {{1000.0, {kBundleRegionX, kBundleRegionY, 100, 80}}});
    writeBundleStream<KryStreamData::DirtyRectArray>(in("dirtyrect.dat"), 1000.0, {});
    if (takes.cursorImages)
        KryCursorDataTest::writeRedCursorFile(in("cursorImageData.dat"));
    // The recorder's own project lists the screen, then the system audio, then the camera.
    std::vector<std::string> files{movie};
    // Makes the sound as long as the picture: 60 ticks give 44100 * 60 / 30 = 88200 samples, two
    // seconds. Multiplying first, in 64 bits, keeps the division's loss below one sample.
    long long const samples = 44100LL * takes.ticks / 30;
    if (takes.systemAudio) {
        files.push_back(in("audiotrack0.wav"));
        VtMediaLibTest::writeMedia(files.back(), {},
                                   {VtMediaLibTest::AudioShape{samples, 44100, 2, "pcm_s16le"}});
    }
    if (takes.cameraWithMicrophone) {
        files.push_back(in("camera.mov"));
        VtMediaLibTest::writeMedia(
            files.back(),
            {VtMediaLibTest::VideoShape{takes.ticks, kCameraWidth, kCameraHeight, 30, "libx264"}},
            {VtMediaLibTest::AudioShape{samples, 44100, 1, "pcm_s16le"}});
    }

    // The recorder's own project laying out each file's pictures and sounds on tracks of their own.
    auto const recording = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    // The screen movie is written without sound, so a recording of the screen alone gets no audio
    // mixer.
    recording->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(float(kWidth), float(kHeight));
        if (takes.systemAudio || takes.cameraWithMicrophone)
            h.newAudioMixer(44100, 32, 2);
    }));
    for (std::string const& file : files) {
        auto const load = LoadSourceCmd::create(file);
        recording->execute(load);
        if (!load->source())
            throw std::runtime_error("RecordingBundle: " + file + " did not load");
        auto const own = std::as_const(*load->source()).timeline();
        auto const lay = AddSourceCmd::create(load->source(), 0, Range<long long>(0, 0));
        // New tracks come from a CommandHandler, so this command makes them and fills in the track
        // maps of `lay` on the way. `lay` runs only afterwards, when each track of the source has
        // its target. The camera movie, with picture and sound, gets a visual and an audio track.
        recording->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
            // A source may lack either mixer, so each is asked for before its tracks are walked.
            if (own->hasAudioMixer())
                for (int i = 0; i < own->audioMixer()->numTracks(); ++i)
                    lay->addTrackMap<AudioTrack>(
                        std::dynamic_pointer_cast<AudioTrack const>(own->audioMixer()->trackAtIndex(i)),
                        h.newAudioTrack(-1));
            if (own->hasVisualMixer())
                for (int i = 0; i < own->visualMixer()->numTracks(); ++i)
                    lay->addTrackMap<AbstractVisualTrack>(
                        std::dynamic_pointer_cast<AbstractVisualTrack const>(
                            own->visualMixer()->trackAtIndex(i)),
                        h.newVisualTrack(-1));
        }));
        recording->execute(lay);
    }
    // Comes after the loop because toXML writes the project as it stands at that moment, with all
    // files laid out.
    std::ofstream document(in("project.xml"), std::ios::trunc);
    recording->toXML(document);
}

void RecordingBundle::installLoaders() {
    installBundleLoaders();
}

// The command is held in a variable because its source can be read only after it has run; a null
// source becomes an exception here, so callers need no check of their own.
std::shared_ptr<VtMediaLib::Source const> RecordingBundle::load(EditorProject& project) const {
    using namespace VtMediaLib;
    installBundleLoaders();
    auto const load = LoadSourceCmd::create(path);
    project.kinds.project->execute(load);
    if (!load->source())
        throw std::runtime_error("RecordingBundle: the bundle did not load");
    return load->source();
}

// Loads the bundle itself, so no earlier `load` is needed, and a second call loads it anew. Track
// 0 should be the screen because the constructor lists that movie first; the cast makes sure of
// it.
std::shared_ptr<VtMediaLib::Media> RecordingBundle::place(EditorProject& project, int track,
                                                          long long start) const {
    using namespace VtMediaLib;
    auto const screen = load(project)->mediaForTrackNumber(0);
    if (!std::dynamic_pointer_cast<ScreenVMFile const>(screen))
        throw std::runtime_error("RecordingBundle: the bundle's first track is no screen recording");
    // The track gets a copy, so the source's own clip stays where it is, and the caller gets the
    // very clip that was added.
    auto const clip = TrackMediaOps::sharedCopy(*screen);
    auto const target = project.kinds.track(VtTest::TrackFamily::Visual, track);
    project.kinds.edit([&](CommandHandler& h) { h.addMedia(target, clip, start); });
    return clip;
}

} // namespace VtEditorTest
