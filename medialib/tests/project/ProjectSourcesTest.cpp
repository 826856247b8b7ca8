// Loading and unloading sources and keeping clippings, through the project's primitives.
#include "medialib/clipbin/ClipBoard.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/Command.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/FunctionCommand.h"
#include "support/SoundFileStats.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;

namespace {

using VtTest::FunctionCommand;

// Each test starts from a project with one source in its bin and one track on a mixer called
// "named". The members below are initialized before the constructor body runs, so the body can
// already use the project and the path.
class ProjectSourcesTest : public ::testing::Test {
protected:
    ProjectSourcesTest() {
        auto stats = VtTest::soundFileStats(path);
        source = VtMediaLib::Source::create(project, project, stats);
        edit([&](CommandHandler& h) {
            h.loadSource(source);
            track = h.newTrack(h.newMixer("named"), -1);
        });
    }
    // Changes run inside a command, since the handler with the primitives is only available there.
    void edit(std::function<void(CommandHandler&)> run) {
        project->execute(std::make_shared<FunctionCommand>(std::move(run)));
    }
    // Counts entries by walking the bin, so a source that was added twice counts twice.
    int binSize() {
        auto const bin = project->sourceBin();
        int count = 0;
        for (auto it = bin->begin(); it != bin->end(); ++it)
            ++count;
        return count;
    }
    // E cannot be deduced and must be named by the caller. An exception of another type passes
    // through and fails the test, while a run without an exception returns a text that no expected
    // message equals.
    template <class E> std::string messageOf(std::function<void(CommandHandler&)> run) {
        try {
            edit(std::move(run));
        } catch (E const& e) {
            return e.what();
        }
        return "(nothing thrown)";
    }

    std::string const path = "/nonexistent/sound.wav";
    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<Source> source;
    std::shared_ptr<Track> track;
};

TEST_F(ProjectSourcesTest, LoadingAPathOfTheBinReturnsItsSource) {
    std::shared_ptr<Source const> loaded;
    // Only the path is given here, and the bin already has a source for it. The result is the very
    // same object, and nothing is added.
    edit([&](CommandHandler& h) { loaded = h.loadSource(path); });
    EXPECT_EQ(loaded, source);
    EXPECT_EQ(binSize(), 1);
}

TEST_F(ProjectSourcesTest, LoadingASourceObjectAddsItAgain) {
    // Handing over the object skips that lookup: the bin goes from one entry to two.
    edit([&](CommandHandler& h) { h.loadSource(source); });
    EXPECT_EQ(binSize(), 2);
}

TEST_F(ProjectSourcesTest, ASourceWithClipsOnTheTimelineStays) {
    // The copied clip still counts as an instance of its source, which is what makes the unload
    // below fail.
    std::shared_ptr<Media> const clip = TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
    edit([&](CommandHandler& h) { h.addMedia(track, clip, 0); });
    EXPECT_EQ(messageOf<ValueException<std::shared_ptr<Source const>>>(
                  [&](CommandHandler& h) { h.unloadSource(source); }),
              "unable to remove a source that still has instances on the timeline.");
    EXPECT_TRUE(project->sourceBin()->containsSource(source));

    // The order matters: the clip has to leave the track before its source can be unloaded, and
    // both fit in one command.
    edit([&](CommandHandler& h) {
        h.removeMedia(track, clip);
        h.unloadSource(source);
    });
    EXPECT_FALSE(project->sourceBin()->containsSource(source));
    // A source that is no longer in the bin is refused with a different message from one that is
    // still in use.
    EXPECT_EQ(messageOf<ValueException<std::shared_ptr<Source const>>>(
                  [&](CommandHandler& h) { h.unloadSource(source); }),
              "unable to remove clip");

    // Unloading does not use up the object, so the same source can be loaded again.
    edit([&](CommandHandler& h) { h.loadSource(source); });
    EXPECT_TRUE(project->sourceBin()->containsSource(source));
}

TEST_F(ProjectSourcesTest, ClippingsComeAndGo) {
    auto const clipping = std::make_shared<Clipping>("copy");
    edit([&](CommandHandler& h) { h.addClipping(clipping); });
    EXPECT_EQ(project->clipBoard()->size(), 1u);
    // Removal is given the same object that was added, not an equal copy.
    edit([&](CommandHandler& h) { h.removeClipping(clipping); });
    EXPECT_EQ(project->clipBoard()->size(), 0u);
}

} // namespace
