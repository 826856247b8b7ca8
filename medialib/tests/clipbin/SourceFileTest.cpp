/*
 * Runs sources against real media files: which clips they make, how iterators lock the project,
 * how a source goes offline, comes back or moves to another file, and how bins, dispatchers and
 * timelines find it again. The fixture writes one movie, one sound and one still for the whole
 * suite and gives each test a new project. A test loads a source by path, or builds it from stats
 * it has altered, then inspects the clips by track number or by iterator. Tests that move or alter
 * a file work on a copy or on a file of their own, since the shared ones serve the other tests.
 */
#include "SourceTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/clipbin/SourceBinSentry.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/RecordingObserver.h"
#include "vtlog/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace VtMediaLib {
namespace {

using VtMediaLibTest::AudioShape;
using VtMediaLibTest::TestProject;
using VtMediaLibTest::VideoShape;

class SourceFileTest : public ::testing::Test {
protected:
    // Runs once before the first test, so these files are shared and have to stay as written here.
    static void SetUpTestSuite() {
        s_folder = new VtMediaLibTest::ScratchFolder;
        // 10 frames at 30 per second over one second of stereo sound: a third of a second in common.
        VtMediaLibTest::writeMedia(file("movie.mov"), {VideoShape{10, 64, 48, 30, "libx264"}},
                                   {AudioShape{44100, 44100, 2, "aac"}});
        VtMediaLibTest::writeMedia(file("sound.wav"), {}, {AudioShape{22050, 22050, 2, "pcm_s16le"}});
        VtMediaLibTest::writePng(file("still.png"), 40, 30);
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    // Only builds the path and does not create the file. It needs s_folder, so it may be called
    // only between suite setup and teardown.
    static std::string file(std::string const& name) { return s_folder->file(name); }

    std::shared_ptr<Source> load(std::string const& path) {
        return Source::create(m_project, m_project, path);
    }
    // Takes facts gathered earlier instead of a path, so a test can alter them first and see how
    // the source copes when they differ from the file.
    std::shared_ptr<Source> fromStats(std::shared_ptr<MediaFileStats> const& stats) {
        return Source::create(m_project, m_project, stats);
    }

    std::shared_ptr<TestProject> m_project = TestProject::create();
    static VtMediaLibTest::ScratchFolder* s_folder;
};

VtMediaLibTest::ScratchFolder* SourceFileTest::s_folder = nullptr;

// Collects the clips in iterator order. The result holds clip pointers and no iterators, so the
// read lock is free again once this returns.
template <class T> std::vector<std::shared_ptr<T>> walk(Source const& source) {
    std::vector<std::shared_ptr<T>> clips;
    for (auto it = source.mediaBegin<T>(); it != source.mediaEnd<T>(); ++it)
        clips.push_back(*it);
    return clips;
}

TEST_F(SourceFileTest, AMovieStoredWiderThanItsCleanApertureMakesClipsOfTheAperturesSize) {
    std::string const path = file("aperture.mov");
    VtMediaLibTest::writeMedia(path, {VideoShape{3, 720, 480, 30, "libx264"}},
                               {AudioShape{4410, 44100, 2, "aac"}});
    // The frames are stored 720 wide and the aperture marks 640 of them. It has to be in the file
    // before the load, as the clip's size comes from there.
    VtMediaLibTest::addCleanAperture(path, 640, 480);
    auto const source = load(path);
    auto const video = std::dynamic_pointer_cast<StandardVMFile const>(source->mediaForTrackNumber(0));
    ASSERT_NE(nullptr, video);
    EXPECT_FLOAT_EQ(640.0f, video->width(SafeRational()));
    EXPECT_FLOAT_EQ(480.0f, video->height(SafeRational()));
}

TEST_F(SourceFileTest, MovieGivesALinkedVideoAndAudioClipEachOnItsOwnTrack) {
    auto const source = load(file("movie.mov"));
    EXPECT_TRUE(source->isOnline());
    // The project counts 30 ticks a second. The video lasts 10/30 s, or 10 ticks, and the sound
    // 44100/44100 s, or 30 ticks; the source keeps the shorter, 10.
    EXPECT_EQ(Range<long long>(0, 10), source->timeRange());

    auto const timeline = source->timeline();
    ASSERT_TRUE(timeline->hasVisualMixer());
    ASSERT_TRUE(timeline->hasAudioMixer());
    EXPECT_EQ(1, timeline->visualMixer()->numTracks());
    EXPECT_EQ(1, timeline->audioMixer()->numTracks());
    EXPECT_FLOAT_EQ(64.0f, timeline->attributeWidth()->value());
    EXPECT_FLOAT_EQ(48.0f, timeline->attributeHeight()->value());

    // Track numbers follow the file, with video at 0 and audio at 1. A number past the last track
    // gives null instead of throwing.
    auto const video = std::dynamic_pointer_cast<StandardVMFile const>(source->mediaForTrackNumber(0));
    auto const audio = std::dynamic_pointer_cast<AMFile const>(source->mediaForTrackNumber(1));
    ASSERT_NE(nullptr, video);
    ASSERT_NE(nullptr, audio);
    EXPECT_EQ(nullptr, source->mediaForTrackNumber(2));
    EXPECT_EQ((AMFile::ChannelSet{0, 1}), audio->channels());
    EXPECT_EQ(44100u, audio->attributeSampleRate()->value());
    EXPECT_TRUE(video->isLinkedWith(audio));
    EXPECT_EQ(Range<long long>(0, 10), video->trackRange());
    EXPECT_EQ(source, video->source());
    EXPECT_EQ(file("movie.mov"), audio->fileName());

    // Audio clips come first whatever the order in the file.
    auto const all = walk<Media const>(*source);
    ASSERT_EQ(2u, all.size());
    // The order of iteration is not the order of track numbers: the audio clip is track 1 but
    // comes out at index 0.
    EXPECT_EQ(std::shared_ptr<Media const>(audio), all[0]);
    EXPECT_EQ(std::shared_ptr<Media const>(video), all[1]);
    EXPECT_EQ(1u, walk<VisualMedia const>(*source).size());
    EXPECT_EQ(1u, walk<AudioMedia const>(*source).size());
    EXPECT_EQ(0, m_project->readHolds());
}

TEST_F(SourceFileTest, SoundFileHasNoVisualClips) {
    auto const source = load(file("sound.wav"));
    // 22050 samples at 22050 per second are one second, which is 30 project ticks.
    EXPECT_EQ(Range<long long>(0, 30), source->timeRange());
    EXPECT_FALSE(source->timeline()->hasVisualMixer());
    EXPECT_TRUE(source->mediaBegin<VisualMedia const>() == source->mediaEnd<VisualMedia const>());
    // With no visual clips, begin equals end, yet reading through it gives null and does not
    // throw. Code that skips the comparison with end has to be ready for null.
    EXPECT_EQ(nullptr, *source->mediaBegin<VisualMedia const>());
    auto const all = walk<Media const>(*source);
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(source->mediaForTrackNumber(0), all[0]);
    // Past the audio tracks there is nothing, and no visual mixer to look in.
    EXPECT_THROW(*source->mediaEnd<Media const>(), IndexException);
}

TEST_F(SourceFileTest, StillImageIsOneTickLong) {
    auto const source = load(file("still.png"));
    EXPECT_EQ(Range<long long>(0, 1), source->timeRange());
    auto const image = std::dynamic_pointer_cast<IMFile const>(source->mediaForTrackNumber(0));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(Range<long long>(0, 1), image->trackRange());
}

TEST_F(SourceFileTest, IteratorsCompareBySourceAndPositionAndHoldTheReadLock) {
    auto const first = load(file("movie.mov"));
    // Loading the same file twice makes two separate sources, which the comparison below relies
    // on.
    auto const second = load(file("movie.mov"));
    {
        // The inner block ends the iterators' lives, so that the lock count can be checked after
        // it.
        auto it = first->mediaBegin<Media const>();
        EXPECT_GT(m_project->readHolds(), 0);
        // The clip type plays no part in the comparison: both iterators stand at position 0 of the
        // same source. The next check has equal positions but different sources, and fails to
        // match.
        EXPECT_TRUE(it == first->mediaBegin<VisualMedia const>());
        EXPECT_FALSE(it == second->mediaBegin<Media const>());
        // Stepping back before the first clip is allowed and gives index -1. Only reading through
        // the iterator there throws, and the exception carries that index.
        --it;
        EXPECT_EQ(-1, it.trackIndex());
        try {
            *it;
            FAIL() << "expected an IndexException";
        } catch (IndexException const& e) {
            EXPECT_EQ(-1, e.index());
        }
        auto const copy = it;
        EXPECT_TRUE(copy == it);
    }
    // The copy made in the block is gone as well, so copying an iterator leaves no hold behind.
    EXPECT_EQ(0, m_project->readHolds());
}

TEST_F(SourceFileTest, AWriterWaitsForTheLastIterator) {
    auto const source = load(file("sound.wav"));
    // Kept on the heap so that reset() can end it at a chosen moment, in the middle of the test.
    auto it = std::make_unique<Source::Iterator<Media const>>(source->mediaBegin<Media const>());
    std::atomic<bool> wrote{false};
    std::thread writer([&] {
        ReadWriteMutex::ScopedWriteLock lock(m_project->mutex());
        wrote = true;
    });
    // Gives the writer time to reach the lock, where it has to wait while the iterator holds the
    // project for reading.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(wrote);
    // The iterator has to go before the join. The writer waits for this hold, so joining first
    // would block both threads for good.
    it.reset();
    writer.join();
    EXPECT_TRUE(wrote);
}

TEST_F(SourceFileTest, StoredFactsAreOnlineOnlyWhenTheFileStillMatches) {
    std::shared_ptr<MediaFileStats> stats = MediaFileStats::create(file("sound.wav"));
    EXPECT_TRUE(fromStats(stats)->isOnline());

    // Works on a copy, so the true stats stay as read. The file has 22050 samples and the changed
    // stats claim 1000; the source is still made, but offline.
    auto changed = std::make_shared<MediaFileStats>(*stats);
    changed->trackStats(0).range.setDuration(1000);
    EXPECT_FALSE(fromStats(changed)->isOnline());
}

TEST_F(SourceFileTest, ChangingTheFileToACopyRepointsTheClips) {
    std::string const copy = file("copy.mov");
    std::filesystem::copy_file(file("movie.mov"), copy, std::filesystem::copy_options::overwrite_existing);
    auto const source = load(file("movie.mov"));
    VtTest::RecordingObserver observer;
    source->attach(&observer);

    source->changeFile(copy);
    EXPECT_TRUE(source->isOnline());
    EXPECT_EQ(1, observer.updates);
    EXPECT_EQ(copy, source->mediaFileStats()->filename());
    // The clips keep file names of their own, so checking the source's stats alone would not show
    // that they moved along.
    EXPECT_EQ(copy, std::dynamic_pointer_cast<AMFile const>(source->mediaForTrackNumber(1))->fileName());

    // Another shape of file is refused and nothing changes.
    for (auto const& other : {file("sound.wav"), file("still.png")}) {
        try {
            source->changeFile(other);
            ADD_FAILURE() << "expected a refusal of " << other;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ("attempting to replace source's file with an incompatible file", e.what());
        }
        try {
            source->renameFile(other);
            ADD_FAILURE() << "expected a refusal of " << other;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ("stats loader somehow not compatible during rename", e.what());
        }
    }
    EXPECT_EQ(copy, source->mediaFileStats()->filename());
    // Four refused calls, two for each file, leave the count at the one update from the accepted
    // change.
    EXPECT_EQ(1, observer.updates);
    source->detach(&observer);
}

TEST_F(SourceFileTest, BringingASourceBackOnline) {
    std::string const path = file("returns.wav");
    std::filesystem::copy_file(file("sound.wav"), path, std::filesystem::copy_options::overwrite_existing);
    auto const source = load(path);
    VtTest::RecordingObserver observer;
    source->attach(&observer);

    std::filesystem::rename(path, file("away.wav"));
    source->dropOffline();
    // The file is away, so coming back fails. The source stays offline and the failure sends no
    // update; the one counted below is from dropOffline.
    EXPECT_THROW(source->bringOnline(), VtMediaLibException);
    EXPECT_FALSE(source->isOnline());
    EXPECT_EQ(1, observer.updates);

    std::filesystem::rename(file("away.wav"), path);
    source->bringOnline();
    EXPECT_TRUE(source->isOnline());
    EXPECT_EQ(2, observer.updates);

    // A source accepts a rename to the path it already has and reports it as an update. A bin
    // refuses the same request, because it finds that path loaded.
    source->renameFile(path);
    EXPECT_EQ(3, observer.updates);
    source->detach(&observer);
}

TEST_F(SourceFileTest, DocumentElementCarriesTheFileDate) {
    std::string const path = file("dated.wav");
    std::filesystem::copy_file(file("sound.wav"), path, std::filesystem::copy_options::overwrite_existing);
    // 12 June 2009, 14:30:15 UTC.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(
                                               std::chrono::sys_seconds(std::chrono::seconds(1244817015))));
    auto const source = load(path);
    std::ostringstream out;
    source->toXML(out);
    // The date is written in UTC, so the expected text does not depend on the machine's time zone.
    EXPECT_NE(std::string::npos, out.str().find("lastMod=\"20090612T143015\"")) << out.str();
    // A track keeps the file's own units: 22050 samples at an edit rate of 22050/1, not the 30
    // project ticks that the source's range would show. Fields that do not apply to sound are
    // still written, as zeros or empty text.
    EXPECT_NE(std::string::npos,
              out.str().find(
                  "<SourceTrack range=\"(0,22050)\" type=\"2\" editRate=\"22050/1\" trackRect=\"(0,0,0,0)\" "
                  "sampleRate=\"22050/1\" bitDepth=\"16\" numChannels=\"2\" filename=\"\" metaData=\"\" />"))
        << out.str();
}

TEST_F(SourceFileTest, ScreenRecordingSideFilesFollowAChangedFileButNotARename) {
    std::string const recording = file("rec.mov");
    std::string const moved = file("moved.mov");
    VtMediaLibTest::writeMedia(recording, {VideoShape{6, 64, 48, 30, "libx264"}}, {});
    // A plain copy has the same tracks, so the source accepts it as a replacement.
    std::filesystem::copy_file(recording, moved, std::filesystem::copy_options::overwrite_existing);

    std::shared_ptr<MediaFileStats> stats = MediaFileStats::create(recording);
    // These two paths are what makes the clip a ScreenVMFile; the same kind of video without them
    // gives a StandardVMFile. The cursor file comes first and the dirty rectangles second. Neither
    // file exists on disk, and the source is online all the same.
    stats->trackStats(0).metaData = {recording + "_data/cursorlocation.dat",
                                     recording + "_data/dirtyrect.dat"};
    auto const source = fromStats(stats);
    EXPECT_TRUE(source->isOnline());

    auto const clip = std::const_pointer_cast<ScreenVMFile>(
        std::dynamic_pointer_cast<ScreenVMFile const>(source->mediaForTrackNumber(0)));
    ASSERT_NE(nullptr, clip);
    auto const metaData = clip->screenMetaData()->value();
    ASSERT_NE(nullptr, metaData);
    EXPECT_EQ(recording + "_data/cursorlocation.dat", metaData->cursorLocationFilename());
    // Points to the same object the clip uses, so names set through it are the ones changeFile
    // meets later.
    auto const writable = std::const_pointer_cast<ScreenMetaData>(metaData);
    writable->setCaretLocation(recording + "_data/caret.dat");
    writable->setSlideTitles("slideTitles.dat");

    // The source now stands on the moved file, while the side files keep their old paths.
    source->renameFile(moved);
    EXPECT_EQ(recording + "_data/cursorlocation.dat", metaData->cursorLocationFilename());

    {
        // The message checked below is logged at debug level, so the threshold has to let that
        // level through.
        VtLog::ScopedThreshold const logged(VtLog::Level::debug);
        testing::internal::CaptureStderr();
        // After the rename the source is already on the moved file. Going back to the recording
        // first makes the next call a change from recording to moved, with side paths that still
        // start with the recording's name.
        source->changeFile(recording);
        source->changeFile(moved);
        std::string const printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, printed.find("Veltrano [debug] handleVMFile: oldname = " + recording +
                                                  ", new name = " + moved + "\n"))
            << printed;
    }
    // The cursor and dirty rectangle paths now start with the new file name. The bare slide title
    // name and the caret path stay as they were set, and the keyboard name that was never set
    // stays empty.
    EXPECT_EQ(moved + "_data/cursorlocation.dat", metaData->cursorLocationFilename());
    EXPECT_EQ(moved + "_data/dirtyrect.dat", metaData->dirtyRectsFilename());
    EXPECT_EQ("slideTitles.dat", metaData->slideTitlesFilename());
    EXPECT_EQ(recording + "_data/caret.dat", metaData->caretLocationFilename());
    EXPECT_EQ("", metaData->keyboardActionFilename());

    SourceForMediaDispatcher dispatcher;
    clip->receiveDispatcher(static_cast<ConstMediaDispatcher*>(&dispatcher));
    EXPECT_EQ(source, dispatcher.source());
    EXPECT_EQ(0u, dispatcher.trackNumber());
}

// Announces itself and refuses every file.
class SourceFileRefusingSentry : public SourceBinSentry {
public:
    // The flag decides both the answer and the name, so the two refusing sentries in the test
    // below are both called strict and differ only in what they have seen.
    explicit SourceFileRefusingSentry(bool allow) : m_allow(allow) {}
    std::string name() const override { return m_allow ? "welcoming" : "strict"; }
    bool doesAllowEntry(MediaFileStats const* stats) const override {
        // Noted before the answer is given, so refused files are listed too.
        seen.push_back(stats->filename());
        return m_allow;
    }
    mutable std::vector<std::string> seen;

private:
    bool m_allow;
};

TEST_F(SourceFileTest, BinLoadsFilesThroughItsSentries) {
    SourceBin bin(m_project, m_project);
    VtTest::RecordingObserver observer;
    bin.attach(&observer);

    std::shared_ptr<Source const> loaded;
    { loaded = bin.loadFile(file("sound.wav")); }
    EXPECT_TRUE(bin.containsSource(loaded));
    // The second load finds the path in the bin and returns the same object, so the count stays at
    // one.
    EXPECT_EQ(loaded, bin.loadFile(file("sound.wav")));
    EXPECT_EQ(1, observer.updates);

    auto const welcoming = std::make_shared<SourceFileRefusingSentry>(true);
    auto const strict = std::make_shared<SourceFileRefusingSentry>(false);
    auto const never = std::make_shared<SourceFileRefusingSentry>(false);
    // Sentries are asked in the order they were added, and the first refusal ends the round:
    // welcoming and strict each see the movie, never sees nothing. They join after the sound was
    // loaded, so that file is in none of their lists.
    bin.addSentry(welcoming);
    bin.addSentry(strict);
    bin.addSentry(never);
    VtLog::ScopedThreshold const logged(VtLog::Level::warn);
    testing::internal::CaptureStderr();
    try {
        bin.loadFile(file("movie.mov"));
        ADD_FAILURE() << "expected a refusal";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ("attempting to load a media not accepted by sentries.", e.what());
    }
    // The whole captured text is compared, so exactly one warning may be printed, by the sentry
    // that refused.
    EXPECT_EQ("Veltrano [warn] SourceBinSentry(strict) rejected file:" + file("movie.mov") + "\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(1u, welcoming->seen.size());
    EXPECT_EQ(1u, strict->seen.size());
    EXPECT_TRUE(never->seen.empty());
    EXPECT_FALSE(bin.isFileLoaded(file("movie.mov")));
    EXPECT_EQ(1, observer.updates);
    // The observer is declared after the bin and would be destroyed before it, so it is detached
    // first.
    bin.detach(&observer);
}

TEST_F(SourceFileTest, LookupFindsSourceAndTrackOfEachClipKind) {
    auto const movie = load(file("movie.mov"));
    auto const still = load(file("still.png"));

    SourceForMediaDispatcher fresh;
    EXPECT_EQ(nullptr, fresh.source());
    EXPECT_EQ(nullptr, fresh.group());
    // Track number 0 is also the starting value, so it means something only once source() is not
    // null.
    EXPECT_EQ(0u, fresh.trackNumber());

    SourceForMediaDispatcher dispatcher;
    auto const group = std::make_shared<Group>(Range<long long>(0, 10), m_project);
    // A group fills in group() and leaves the source unset.
    group->receiveDispatcher(static_cast<ConstMediaDispatcher*>(&dispatcher));
    EXPECT_EQ(group, dispatcher.group());
    EXPECT_EQ(nullptr, dispatcher.source());

    // A later visit does not clear the dispatcher: the group found before is still there beside
    // the new source and track.
    movie->mediaForTrackNumber(1)->receiveDispatcher(&dispatcher);
    EXPECT_EQ(movie, dispatcher.source());
    EXPECT_EQ(1u, dispatcher.trackNumber());
    EXPECT_EQ(group, dispatcher.group());

    // Source and track are replaced together; the 1 left by the movie's audio clip becomes 0.
    still->mediaForTrackNumber(0)->receiveDispatcher(&dispatcher);
    EXPECT_EQ(still, dispatcher.source());
    EXPECT_EQ(0u, dispatcher.trackNumber());

    movie->mediaForTrackNumber(0)->receiveDispatcher(&dispatcher);
    EXPECT_EQ(movie, dispatcher.source());
    EXPECT_EQ(0u, dispatcher.trackNumber());
}

TEST_F(SourceFileTest, TimelineListsTheSourcesOfItsClipsOnce) {
    auto const movie = load(file("movie.mov"));
    auto const sound = load(file("sound.wav"));
    auto const timeline = std::make_shared<Timeline>(m_project);
    auto const audio = timeline->newAudioMixer(44100, 16, 1);
    auto const first = timeline->newTrack<AudioTrack>(audio, -1);
    auto const second = timeline->newTrack<AudioTrack>(audio, -1);
    // A copy of a source's clip, made the way the clipboard copies clips.
    auto const copyOf = [](std::shared_ptr<Source> const& source, unsigned track) {
        // Maps each original clip to its copy, which is how the copy is found after copyPortion.
        Timeline::CloneMap clones;
        auto const clip = source->mediaForTrackNumber(track);
        // The copy knows its track only through a weak pointer. Holding copied keeps the new
        // timeline alive, so that lock() finds the track on the line that removes the clip.
        auto const copied = source->timeline()->copyPortion(Timeline::MediaVector{clip}, &clones);
        auto const copy = clones.at(clip);
        // Taken off its first track, so that the caller can add it to a track of another timeline.
        copy->parentTrack().lock()->removeMedia(copy);
        return copy;
    };
    first->addMedia(copyOf(sound, 0), 0);
    first->addMedia(copyOf(movie, 1), 100);
    second->addMedia(copyOf(sound, 0), 0);

    auto const sources = timeline->allSources();
    // Three clips come from two sources. The sound on the second track is not listed again, and
    // the order is that of first meeting: sound, then movie.
    EXPECT_EQ((Timeline::SourceList{sound, movie}), *sources);
    EXPECT_TRUE(timeline->hasInstanceOf(movie));
}

} // namespace
} // namespace VtMediaLib
