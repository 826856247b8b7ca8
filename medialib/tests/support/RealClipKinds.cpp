/*
 * Builds a project with three tracks in each family and fills it with clips of a requested kind.
 * Placing a clip takes one of three ways: a source mapped onto typed tracks by one command, a
 * loose clip added through the command handler, or two loose clips laid on a generic track and
 * then grouped. Media files are written on first use and shared by the whole program, while loaded
 * sources are cached per project, so the first clip from a file also runs a load command ahead of
 * its own. The free functions classify kinds and print a mixer's tracks as text.
 */
#include "support/RealClipKinds.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/GroupCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeFactory.h"
#include "support/DocumentText.h"
#include "support/FunctionCommand.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

using namespace VtMediaLib;

namespace VtTest {

namespace {

// Serves both as the default edit rate and as the frame rate of the written movies, so in a
// default project one tick is one movie frame.
constexpr int kFramesPerSecond = 30;
constexpr int kSampleRate = 44100;
// The constructor creates the generic mixer under this name and mixerOf finds it again by the same
// name.
char const* const kGenericMixerName = "clips";

// loadRecording serves its data under these same paths, so a name changed here has to change there
// too.
std::list<std::string> sideFiles(std::string const& folder) {
    return {folder + "/cursorlocation.dat", folder + "/cursoraction.dat", folder + "/frontmost.dat",
            folder + "/dirtyrect.dat", folder + "/cursorImageData.dat"};
}

// The general template has no body: asking for a track type other than the two specialised below
// fails at link time.
template <class T> std::shared_ptr<T const> firstTrackOf(std::shared_ptr<Timeline const> const& timeline);

template <>
std::shared_ptr<AbstractVisualTrack const> firstTrackOf(std::shared_ptr<Timeline const> const& timeline) {
    // The result is null when the timeline has no visual mixer, when the mixer has no tracks, or
    // when its first track is of another type.
    auto const mixer = timeline->visualMixer();
    return mixer && mixer->numTracks() > 0
               ? std::dynamic_pointer_cast<AbstractVisualTrack const>(mixer->trackAtIndex(0))
               : nullptr;
}

template <> std::shared_ptr<AudioTrack const> firstTrackOf(std::shared_ptr<Timeline const> const& timeline) {
    auto const mixer = timeline->audioMixer();
    return mixer && mixer->numTracks() > 0
               ? std::dynamic_pointer_cast<AudioTrack const>(mixer->trackAtIndex(0))
               : nullptr;
}

std::shared_ptr<Media> clipAt(Track const& track, long long start) {
    // The lookup is by time, so it can find a clip that began earlier and merely covers `start`.
    // Comparing the starts rejects that: with a clip from 0 to 60, asking for 30 throws instead of
    // returning the wrong clip.
    auto const found = track.mediaAtTime(start).second;
    if (!found || found->trackRange().start() != start)
        throw std::logic_error("RealKindsProject: no clip was laid at " + std::to_string(start));
    // The track hands out const clips, while the fixture's callers get one they may change.
    return std::const_pointer_cast<Media>(found);
}

} // namespace

// With no default label, a compiler that checks switches over enumerations can point out a kind
// added without a name. "Unknown" is reached only by a value outside the enumeration.
std::string kindName(ClipKind kind) {
    switch (kind) {
    case ClipKind::Audio:
        return "Audio";
    case ClipKind::Video:
        return "Video";
    case ClipKind::Image:
        return "Image";
    case ClipKind::ScreenRecording:
        return "ScreenRecording";
    case ClipKind::Callout:
        return "Callout";
    case ClipKind::Caption:
        return "Caption";
    case ClipKind::TextBox:
        return "TextBox";
    case ClipKind::Group:
        return "Group";
    case ClipKind::Unified:
        return "Unified";
    case ClipKind::ImageTransition:
        return "ImageTransition";
    case ClipKind::AudioTransition:
        return "AudioTransition";
    }
    return "Unknown";
}

std::vector<ClipKind> const& allClipKinds() {
    // The list is kept by hand, so a new kind has to be added here as well as to the enumeration.
    // It is built on the first call and lives until the program ends, which keeps the returned
    // reference valid.
    static std::vector<ClipKind> const kinds = {
        ClipKind::Audio,   ClipKind::Video,           ClipKind::Image,           ClipKind::ScreenRecording,
        ClipKind::Callout, ClipKind::Caption,         ClipKind::TextBox,         ClipKind::Group,
        ClipKind::Unified, ClipKind::ImageTransition, ClipKind::AudioTransition,
    };
    return kinds;
}

TrackFamily trackFamily(ClipKind kind) {
    switch (kind) {
    case ClipKind::Audio:
    case ClipKind::AudioTransition:
        return TrackFamily::Audio;
    case ClipKind::Caption:
    case ClipKind::Group:
    case ClipKind::Unified:
        return TrackFamily::Generic;
    // Video, Image, ScreenRecording, Callout, TextBox and ImageTransition end here. A new kind
    // would also count as visual until it gets a case of its own.
    default:
        return TrackFamily::Visual;
    }
}

// Image is cut from a file too but gives false: its source clip is one tick long and gets
// stretched, so the file sets no limit on it.
bool isBoundedByItsFile(ClipKind kind) {
    switch (kind) {
    case ClipKind::Audio:
    case ClipKind::Video:
    case ClipKind::ScreenRecording:
    case ClipKind::Unified:
        return true;
    default:
        return false;
    }
}

RealKindsProject::RealKindsProject() : RealKindsProject(ProjectEditRate::EditRate(kFramesPerSecond, 1)) {}

// The files last 4 seconds whatever the edit rate, so kFileTicks is their length in project ticks
// only at 30 ticks a second.
RealKindsProject::RealKindsProject(ProjectEditRate::EditRate editRate)
    : project(InternalProject::create(editRate)) {
    // Mixers and tracks are made within one command, mixers first. The three vectors fill in
    // creation order, and that position is the index track() takes.
    edit([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        h.newAudioMixer(kSampleRate, 16, 2);
        m_generic = h.newMixer(kGenericMixerName);
        for (int i = 0; i < kNumTracks; ++i) {
            m_visual.push_back(h.newVisualTrack(-1));
            m_audio.push_back(h.newAudioTrack(-1));
            m_genericTracks.push_back(h.newTrack(m_generic, -1));
        }
    });
}

RealKindsProject::~RealKindsProject() = default;

void RealKindsProject::edit(std::function<void(CommandHandler&)> run) {
    project->execute(std::make_shared<FunctionCommand>(std::move(run)));
}

// Passes on the project's result. The fixture's own helpers drop that result and, where they check
// at all, look for the loaded source or the laid clip instead.
bool RealKindsProject::execute(std::shared_ptr<Command> const& command) {
    return project->execute(command);
}
void RealKindsProject::undo() {
    project->undo();
}
void RealKindsProject::redo() {
    project->redo();
}

std::string RealKindsProject::document() const {
    std::ostringstream out;
    project->toXML(out);
    return withoutObjectNumbers(out.str());
}

// Indexes run from 0 to kNumTracks - 1. at() throws std::out_of_range for others, including
// negative ones, which the cast turns into huge positions.
std::shared_ptr<Track const> RealKindsProject::track(TrackFamily family, int index) const {
    switch (family) {
    case TrackFamily::Visual:
        return m_visual.at(static_cast<std::size_t>(index));
    case TrackFamily::Audio:
        return m_audio.at(static_cast<std::size_t>(index));
    case TrackFamily::Generic:
        break;
    }
    return m_genericTracks.at(static_cast<std::size_t>(index));
}

std::shared_ptr<Mixer const> RealKindsProject::mixer(TrackFamily family) const {
    // The generic mixer is the one kept since construction, while the other two are looked up in
    // the timeline on each call.
    return family == TrackFamily::Generic ? m_generic : mixerOf(*project->timeline(), family);
}

std::string RealKindsProject::layout(TrackFamily family) const {
    return layoutOf(*mixer(family));
}

// Tracks come in index order and each range is followed by a space, even the last. A track with
// clips from 0 to 30 and from 30 to 60, then an empty track, reads "[0..30 30..60 ][]". Expected
// strings in tests must keep that trailing space.
std::string layoutOf(Mixer const& mixer) {
    std::string text;
    for (int t = 0; t < mixer.numTracks(); ++t) {
        text += '[';
        auto const lane = mixer.trackAtIndex(static_cast<unsigned>(t));
        for (auto it = lane->mediaBegin(); it != lane->mediaEnd(); ++it) {
            auto const r = it->second->trackRange();
            text += std::to_string(r.start()) + ".." + std::to_string(r.end()) + ' ';
        }
        text += ']';
    }
    return text;
}

std::shared_ptr<Mixer const> mixerOf(Timeline const& timeline, TrackFamily family) {
    switch (family) {
    case TrackFamily::Visual:
        return timeline.visualMixer();
    case TrackFamily::Audio:
        return timeline.audioMixer();
    case TrackFamily::Generic:
        break;
    }
    return timeline.mixer(kGenericMixerName);
}

// --- sources ----------------------------------------------------------------------------------------

// The files are written once for the whole test program, into a folder of its own that goes with
// it; every project loads its own sources from them.
std::string const& RealKindsProject::file(SourceFile which) {
    static VtMediaLibTest::ScratchFolder const folder;
    // One slot for each SourceFile, indexed by the enumerator's value, so the size has to grow
    // with the enumeration. `path` below refers to the slot itself, and assigning it is what marks
    // the file as written.
    static std::array<std::string, 5> written;
    std::string& path = written[static_cast<std::size_t>(which)];
    if (!path.empty())
        return path;
    using VtMediaLibTest::AudioShape;
    using VtMediaLibTest::VideoShape;
    VideoShape const pictures{int(kFileTicks), 64, 48, kFramesPerSecond, "libx264"};
    // The sound lasts as long as the pictures: 120 * 44100 / 30 = 176400 samples, which is 4
    // seconds, like 120 frames at 30 a second.
    AudioShape const sound{kFileTicks * kSampleRate / kFramesPerSecond, kSampleRate, 2, "pcm_s16le"};
    switch (which) {
    case SourceFile::Movie:
        path = folder.file("movie.mov");
        VtMediaLibTest::writeMedia(path, {pictures}, {});
        break;
    case SourceFile::MovieWithSound:
        path = folder.file("take.mov");
        VtMediaLibTest::writeMedia(path, {pictures}, {AudioShape{sound.samples, kSampleRate, 2, "aac"}});
        break;
    case SourceFile::Sound:
        path = folder.file("sound.wav");
        VtMediaLibTest::writeMedia(path, {}, {sound});
        break;
    case SourceFile::Picture:
        path = folder.file("picture.png");
        VtMediaLibTest::writePng(path, 16, 12);
        break;
    // Its content is made just like the plain movie's. What turns it into a screen recording is
    // added when loadRecording lists the side files.
    case SourceFile::Recording:
        path = folder.file("recording.mov");
        VtMediaLibTest::writeMedia(path, {pictures}, {});
        break;
    }
    return path;
}

std::shared_ptr<Source const> const& RealKindsProject::source(SourceFile which) {
    // A reference to the slot, so the assignment below fills the cache. If loading throws, the
    // slot stays null and the next call tries again. The returned reference points into m_sources
    // and must not outlive the project fixture.
    auto& loaded = m_sources[static_cast<std::size_t>(which)];
    if (!loaded)
        loaded = which == SourceFile::Recording ? loadRecording() : load(file(which));
    return loaded;
}

std::shared_ptr<Source const> RealKindsProject::load(std::string const& path) {
    auto const command = LoadSourceCmd::create(path);
    project->execute(command);
    // A failed load shows as a missing source, so it stops here with the path rather than later at
    // a null dereference.
    if (!command->source())
        throw std::logic_error("RealKindsProject: " + path + " did not load");
    return command->source();
}

// A movie whose screen track lists the recording's side files, as a recording bundle's statistics do;
// the side data lies beside the movie and is served from memory.
std::shared_ptr<Source const> RealKindsProject::loadRecording() {
    std::string const movie = file(SourceFile::Recording);
    std::string const folder = std::filesystem::path(movie).parent_path().string();
    auto stats = std::make_shared<MediaFileStats>(movie);
    // The written movie has a single track, number 0, and that one gets the list of side files.
    stats->trackStats(0).metaData = sideFiles(folder);
    // The data is served before the source is created and loaded, so it is in place whenever the
    // side files are asked for.
    m_loader.serve<Point>(folder + "/cursorlocation.dat", {{10, Point(14, 14, 0)}, {70, Point(15, 15, 0)}});
    m_loader.serve<int>(folder + "/cursoraction.dat", {{20, 5}, {50, 1}, {80, 2}});
    m_loader.serve<Rect<float>>(folder + "/frontmost.dat", {{0, Rect<float>(0, 0, 64, 48)}});
    m_loader.serve<MemoryScreenMetaDataLoader::RectList>(folder + "/dirtyrect.dat",
                                                         {{0, {Rect<float>(0, 0, 64, 48)}}});
    m_loader.serve<double>(folder + "/cursorImageData.dat", {{0, 1.0}});
    // The caret has no side file of its own: the recording's folder stands for it.
    m_loader.serve<Rect<float>>(folder, {{0, Rect<float>(1, 2, 3, 4)}});
    // The source is built from the amended statistics and handed ready-made to the command.
    // Loading by path, as load() does, would give no chance to add the side files first.
    auto const source = Source::create(project, project, stats);
    project->execute(LoadSourceCmd::create(source));
    return source;
}

// Lays the part of the source from `mediaStart` for `duration` ticks at `start` of track `index`,
// mapping its picture track, its sound track or both, as a user drags a source onto the timeline.
std::shared_ptr<Media> RealKindsProject::addFromSource(std::shared_ptr<Source const> const& source,
                                                       bool video, bool audio, int index, long long start,
                                                       long long duration, long long mediaStart) {
    // The range is a start and a length, not a start and an end: a mediaStart of 30 and a duration
    // of 60 take the file's ticks 30 up to 90.
    auto const command = AddSourceCmd::create(source, start, Range<long long>(mediaStart, duration));
    auto const own = source->timeline();
    // Each map pairs the source's own first track of a type with the project's track at `index`.
    // With both flags set, one command lays pictures and sound together.
    if (video)
        command->addTrackMap<AbstractVisualTrack>(
            firstTrackOf<AbstractVisualTrack>(own),
            std::dynamic_pointer_cast<AbstractVisualTrack const>(track(TrackFamily::Visual, index)));
    if (audio)
        command->addTrackMap<AudioTrack>(
            firstTrackOf<AudioTrack>(own),
            std::dynamic_pointer_cast<AudioTrack const>(track(TrackFamily::Audio, index)));
    project->execute(command);
    // With both flags set this is the picture clip; placeMovieWithSound looks up the sound itself.
    // The result of execute is not read, so clipAt is what notices that nothing was laid at
    // `start`.
    return clipAt(*track(video ? TrackFamily::Visual : TrackFamily::Audio, index), start);
}

// --- the kinds ------------------------------------------------------------------------------------

std::shared_ptr<Media> RealKindsProject::place(ClipKind kind, int index, long long start, long long duration,
                                               long long mediaStart) {
    return placeOn(trackFamily(kind), kind, index, start, duration, mediaStart);
}

std::shared_ptr<Media> RealKindsProject::placeOn(TrackFamily family, ClipKind kind, int index,
                                                 long long start, long long duration, long long mediaStart) {
    if (family != TrackFamily::Generic) {
        // Clips of files reach the typed tracks as a user drags the file there.
        switch (kind) {
        // For these three kinds the two flags choose the track family, so `family` matters only in
        // telling typed tracks from generic ones. Other kinds, such as an image or a callout, go
        // on to the loose clip below.
        case ClipKind::Audio:
            return addFromSource(source(SourceFile::Sound), false, true, index, start, duration, mediaStart);
        case ClipKind::Video:
            return addFromSource(source(SourceFile::Movie), true, false, index, start, duration, mediaStart);
        case ClipKind::ScreenRecording:
            return addFromSource(source(SourceFile::Recording), true, false, index, start, duration,
                                 mediaStart);
        default:
            break;
        }
    }
    // `family` and `mediaStart` play no part for a group: placeGroup uses a generic track and its
    // own start in the movie.
    if (kind == ClipKind::Group)
        return placeGroup(index, start, duration);
    auto const clip = detached(kind, duration, mediaStart);
    auto const target = track(family, index);
    edit([&](CommandHandler& h) { h.addMedia(target, clip, start); });
    return clip;
}

std::pair<std::shared_ptr<Media>, std::shared_ptr<Media>>
RealKindsProject::placeMovieWithSound(int index, long long start, long long duration, long long mediaStart) {
    // Both clips come from one command and share the same start, so the sound is found on the
    // audio track by that start.
    auto const picture =
        addFromSource(source(SourceFile::MovieWithSound), true, true, index, start, duration, mediaStart);
    return {picture, clipAt(*track(TrackFamily::Audio, index), start)};
}

// The part of a source's clip from `mediaStart` for `duration` ticks, on no track.
std::shared_ptr<Media> RealKindsProject::cutFrom(SourceFile file, unsigned fileTrack, long long duration,
                                                 long long mediaStart) {
    // The trims below change the clip, so they work on a copy and the cached source keeps its full
    // length for later cuts.
    auto const clip = TrackMediaOps::sharedCopy(*source(file)->mediaForTrackNumber(fileTrack));
    ParentlessMedia edit(clip);
    edit.trimStart(mediaStart - clip->trackRange().start());
    // The duration is read again after the start was trimmed. Take a clip from 0 to 120, with
    // mediaStart 30 and duration 60: the start trim leaves 90 ticks, the end trim takes off 90 -
    // 60 = 30, and the remaining 60 ticks are then moved to start at 0.
    edit.trimEnd(clip->trackRange().duration() - duration);
    edit.setTrackStart(0);
    return clip;
}

// A new clip of the kind lasting `duration` ticks, on no track.
std::shared_ptr<Media> RealKindsProject::detached(ClipKind kind, long long duration, long long mediaStart) {
    // Clips receive the project as a weak pointer, which does not by itself keep the project
    // alive.
    auto const lock = std::weak_ptr<ThreadSafe const>(project);
    switch (kind) {
    case ClipKind::Audio:
        return cutFrom(SourceFile::Sound, 0, duration, mediaStart);
    case ClipKind::Video:
        return cutFrom(SourceFile::Movie, 0, duration, mediaStart);
    // mediaStart is ignored, since a one-tick still has no later part to cut from. For a duration
    // of 60, cutFrom computes an end trim of 1 - 60 = -59, and the negative amount lengthens the
    // clip.
    case ClipKind::Image:
        // A still comes from its source one tick long and is lengthened as a user drags its end.
        return cutFrom(SourceFile::Picture, 0, duration, 0);
    case ClipKind::ScreenRecording:
        return cutFrom(SourceFile::Recording, 0, duration, mediaStart);
    // The callout, the caption, the text box and the transitions have no file behind them, so
    // mediaStart has no effect on them.
    case ClipKind::Callout: {
        std::shared_ptr<Callout> const clip(Callout::create(Range<long long>(0, duration), lock));
        clip->vectorNode()->setValue(refcount_ptr<VectorNode const>(
            VectorNodeFactory::createRect(lock, 10, 10, 40, 20, 2, 2, nullptr)));
        return clip;
    }
    case ClipKind::Caption:
        return std::make_shared<Caption>("Hello", CaptionData::Lower, duration, lock, true);
    case ClipKind::TextBox:
        return std::make_shared<TextBox>("Note", duration, 120.0f, 40.0f, lock);
    // In this movie track 1 is the sound and track 0 the pictures. Both are cut with the same
    // duration and mediaStart so that the two halves stay in step.
    case ClipKind::Unified:
        // A movie's sound and pictures joined in one clip.
        return std::make_shared<UnifiedMedia>(std::dynamic_pointer_cast<AudioMedia>(cutFrom(
                                                  SourceFile::MovieWithSound, 1, duration, mediaStart)),
                                              std::dynamic_pointer_cast<VisualMedia>(cutFrom(
                                                  SourceFile::MovieWithSound, 0, duration, mediaStart)),
                                              lock, true);
    // The transitions carry a catalogue effect in place of a transition filter, which the effect
    // catalogue does not define.
    case ClipKind::ImageTransition:
        return ImageTransition::create(
            duration, std::make_shared<GenericEffect>(EffectDef::colorAdjustmentEffectName, lock), lock);
    case ClipKind::AudioTransition:
        return AudioTransition::create(
            duration, std::make_shared<GenericEffect>(EffectDef::pitchEffectName, lock), lock);
    case ClipKind::Group:
        break;
    }
    // Reached for a group, which needs clips already lying on a track before it can be made.
    throw std::logic_error("RealKindsProject: a group is made on its track");
}

// A movie clip and a callout side by side on a generic track, grouped as a user groups them.
std::shared_ptr<Media> RealKindsProject::placeGroup(int index, long long start, long long duration) {
    // The callout takes what the halving leaves, so an odd duration loses no tick: 61 ticks at
    // start 10 give a movie of 30 from 10 and a callout of 31 from 40, ending at 71.
    long long const half = duration / 2;
    // The movie part begins at file tick 30, which leaves 90 of the file's 120 ticks. In a default
    // project a group of up to 181 ticks therefore stays within the file.
    auto const movie = detached(ClipKind::Video, half, 30);
    auto const callout = detached(ClipKind::Callout, duration - half, 0);
    auto const target = track(TrackFamily::Generic, index);
    edit([&](CommandHandler& h) {
        h.addMedia(target, movie, start);
        h.addMedia(target, callout, start + half);
    });
    // Grouping is a second command, run after the one that lays both clips. The group is read from
    // it only once it has been executed.
    auto const command = GroupCmd::create(m_generic);
    command->addMedia(movie);
    command->addMedia(callout);
    project->execute(command);
    return command->group();
}

} // namespace VtTest
