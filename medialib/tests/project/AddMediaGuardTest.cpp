/*
 * Checks which clips a project takes onto its tracks, by the source object that their sound or
 * picture comes from. The fixture builds two projects and one source for each from equal file
 * facts, then adds clips inside a command and compares either the exception's text or "added" with
 * what is expected. Clips go in bare, inside nested groups and as the audio part of a joined clip.
 * One test calls the test runner's guard directly, and the last repeats the add with clips of real
 * files from two separate projects.
 */
#include "medialib/project/AddMediaGuard.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/Command.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "support/FunctionCommand.h"
#include "support/RealClipKinds.h"
#include "timeline/TimelineTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace VtMediaLib;

namespace {

using VtTest::FunctionCommand;

// The facts of a one-second stereo sound file; the file itself need not exist for the clips.
std::shared_ptr<MediaFileStats> soundFacts() {
    auto stats = std::make_shared<MediaFileStats>();
    stats->setFilename("/nonexistent/sound.wav");
    MediaFileStats::TrackStats track;
    // 44100 samples at 44100 per second make one second, which is 30 frames at the projects' rate
    // of 30/1.
    track.range = Range<long long>(0, 44100);
    track.rangeEditRate = MediaFileStats::Rate(44100, 1);
    track.type = MediaFileStats::Audio;
    track.sampleRate = MediaFileStats::Rate(44100, 1);
    track.bitDepth = 16;
    track.numChannels = 2;
    stats->addTrackStats(track);
    return stats;
}

// Compared with the whole exception text, so a change of wording in the library has to be made
// here too.
char const* const kRefused = "attempting to add a media whose source doesn't belong to the project";

class AddMediaGuardTest : public ::testing::Test {
protected:
    AddMediaGuardTest() {
        edit([&](CommandHandler& h) {
            track = h.newTrack(h.newMixer("clips"), -1);
            h.loadSource(own);
        });
    }

    // An exception thrown in `run` has to come out through `execute`, as addAndReport catches it
    // around this call.
    void edit(std::function<void(CommandHandler&)> run) {
        project->execute(std::make_shared<FunctionCommand>(std::move(run)));
    }
    std::shared_ptr<Source> sourceOf(std::shared_ptr<InternalProject> const& owner) {
        return VtMediaLib::Source::create(owner, owner, soundFacts());
    }
    // A clip of the source's sound track that is on no track yet.
    static std::shared_ptr<AudioMedia> soundClipOf(std::shared_ptr<Source> const& source) {
        // Copied so that the clip placed on a track is not the one the source itself holds. The
        // cast gives null if that clip is not audio.
        return std::dynamic_pointer_cast<AudioMedia>(
            TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)));
    }
    // Only the library's own exception becomes text; another type escapes and fails the test.
    std::string addAndReport(std::shared_ptr<Media> const& media) {
        try {
            edit([&](CommandHandler& h) { h.addMedia(track, media, 0); });
        } catch (VtMediaLibException const& e) {
            return e.what();
        }
        return "added";
    }
    // Filled by direct calls and not through the project, so the contents meet the project's check
    // only when the group itself is added. Nesting two calls puts the clip two groups down.
    std::shared_ptr<Group> groupHolding(std::shared_ptr<Media> const& media) {
        auto group = std::make_shared<Group>(Range<long long>(0, 30), project->timeline()->projectMutex());
        auto inner = std::make_shared<GenericTrack>(project->timeline()->projectMutex());
        group->mixer()->addTrack(inner, -1);
        inner->addMedia(media, 0);
        return group;
    }

    // Members are initialised in the order they are declared: the projects must come before the
    // sources made from them, and all of them exist before the constructor's body loads `own`.
    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<InternalProject> otherProject = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<Source> own = sourceOf(project);
    // Another source object for the very same file.
    std::shared_ptr<Source> foreign = sourceOf(otherProject);
    std::shared_ptr<VtTest::TestLockOwner> clipLock = VtTest::TestLockOwner::create();
    std::shared_ptr<Track> track;
};

TEST_F(AddMediaGuardTest, AClipOfThisProjectsSourceIsAdded) {
    EXPECT_EQ(addAndReport(soundClipOf(own)), "added");
    EXPECT_EQ(track->numMedias(), 1);
}

TEST_F(AddMediaGuardTest, AClipOfAnotherSourceObjectIsRefusedEvenForTheSameFile) {
    // Both sources come from soundFacts, so file name and stream facts are equal and only the
    // object differs.
    EXPECT_EQ(addAndReport(soundClipOf(foreign)), kRefused);
    EXPECT_EQ(track->numMedias(), 0);
}

TEST_F(AddMediaGuardTest, GroupsAreSearchedAtEveryDepth) {
    auto const picture = VtTimelineTest::KindImage::create(clipLock, 30, MediaKind::Callout);
    EXPECT_EQ(addAndReport(groupHolding(picture)), "added");

    EXPECT_EQ(addAndReport(groupHolding(groupHolding(soundClipOf(foreign)))), kRefused);
    // The one clip is the first group; the refused one left nothing on the track.
    EXPECT_EQ(track->numMedias(), 1);
}

TEST_F(AddMediaGuardTest, AJoinedClipIsRefusedForAForeignAudioPart) {
    auto const picture = VtTimelineTest::KindImage::create(clipLock, 30);
    // The picture is made without a source, so the refusal can only come from the audio part.
    auto const joined = std::make_shared<UnifiedMedia>(soundClipOf(foreign), picture,
                                                       project->timeline()->projectMutex(), true);
    EXPECT_EQ(addAndReport(joined), kRefused);
    EXPECT_EQ(track->numMedias(), 0);
}

TEST_F(AddMediaGuardTest, TheTestRunnersGuardChecksOnlyWhileAsked) {
    FalseGuard guard;
    auto const bin = project->sourceBin();
    auto const clip = soundClipOf(foreign);
    EXPECT_NO_THROW(guard.performGuard(bin, clip));
    {
        ScopedFalseGuardUsesRealGuard const outer;
        EXPECT_THROW(guard.performGuard(bin, clip), VtMediaLibException);
        { ScopedFalseGuardUsesRealGuard const inner; }
        // Scopes do not count: the inner one switched checking off.
        EXPECT_NO_THROW(guard.performGuard(bin, clip));
    }
    // Still off after the outer scope ends.
    EXPECT_NO_THROW(guard.performGuard(bin, clip));
    EXPECT_NO_THROW(guard.performGuard(bin, soundClipOf(own)));
}

// Clips of every file-backed kind a user has, cut from real files: each is taken from this project's
// own sources and refused from another open project's, however alike the two sources are.
TEST(AddMediaGuardRealClipsTest, EveryFileBackedKindIsAcceptedOnlyFromThisProjectsSources) {
    VtTest::RealKindsProject other;
    VtTest::RealKindsProject scene;
    long long start = 0;
    for (VtTest::ClipKind const kind :
         {VtTest::ClipKind::Audio, VtTest::ClipKind::Video, VtTest::ClipKind::Image,
          VtTest::ClipKind::ScreenRecording, VtTest::ClipKind::Unified}) {
        SCOPED_TRACE(VtTest::kindName(kind));
        auto const track = scene.track(kind, 2);
        int const before = track->numMedias();
        auto const add = [&](std::shared_ptr<Media> const& clip) -> std::string {
            try {
                scene.edit([&](CommandHandler& h) { h.addMedia(track, clip, start); });
            } catch (VtMediaLibException const& e) {
                return e.what();
            }
            return "added";
        };
        // The refusal comes first, at the same start as the accepted add after it, so a clip left
        // behind would show in the count.
        EXPECT_EQ(add(other.detached(kind, 30)), kRefused);
        EXPECT_EQ(track->numMedias(), before);
        EXPECT_EQ(add(scene.detached(kind, 30)), "added");
        EXPECT_EQ(track->numMedias(), before + 1);
        // Starts run 0, 60, 120, 180, 240, a separate place for each kind; `add` captures `start`
        // by reference and so sees the new value.
        start += 60;
    }
}

} // namespace
