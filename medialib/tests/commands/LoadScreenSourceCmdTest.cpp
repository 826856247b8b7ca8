// Loading a screen recording's movie with its metadata as one command of a real project: every video
// clip gets the metadata, undo gives back the document and the bin before, redo the ones after, and a
// file that is no movie is refused with the project left as it was.
#include "WholeProjectFixture.h"

#include "clipbin/MediaFileStats.h"
#include "clipbin/SourceTestSupport.h"
#include "commands/LoadScreenSourceCmd.h"
#include "datatypes/ScreenMetaData.h"
#include "exceptions/VtMediaLibException.h"
#include "support/MemoryScreenMetaDataLoader.h"
#include "timeline/VMFile.h"
#include "timeline/VisualMedia.h"

#include <memory>
#include <vector>

using namespace VtMediaLib;
using VtWholeProjectTest::MediaFolder;
using VtWholeProjectTest::WholeProjectFixture;

namespace {

struct ScreenSourceProject : WholeProjectFixture {
    ScreenSourceProject()
        : metaData(ScreenMetaData::create(project, std::weak_ptr<ProjectEditRate const>(project),
                                          std::weak_ptr<Parametric const>())) {}

    // The screen metadata each video clip of the source holds, in the order the source yields them.
    static std::vector<std::shared_ptr<ScreenMetaData const>> clipMetaData(Source const& source) {
        std::vector<std::shared_ptr<ScreenMetaData const>> result;
        for (auto it = source.mediaBegin<VisualMedia const>(); it != source.mediaEnd<VisualMedia const>(); ++it)
            if (auto const movie = std::dynamic_pointer_cast<VMFile const>(*it))
                result.push_back(movie->screenMetaData()->value());
        return result;
    }

    VtTest::MemoryScreenMetaDataLoader loader;
    VtTest::ScopedLazyLoader installed{&loader};
    MediaFolder folder;
    std::shared_ptr<ScreenMetaData> metaData;
};

using MetaDataList = std::vector<std::shared_ptr<ScreenMetaData const>>;

TEST(LoadScreenSourceCmd, EveryVideoClipOfAMovieGetsTheMetaData) {
    ScreenSourceProject p;
    auto const command = LoadScreenSourceCmd::create(p.folder.movie("screen.y4m", 6), p.metaData);
    EXPECT_FALSE(command->source());
    p.wholeRoundTrip(command);
    auto const source = command->source();
    ASSERT_TRUE(source);
    EXPECT_EQ(p.bin(), (std::vector<std::shared_ptr<Source const>>{source}));
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData}));
    // The load and one attribute step.
    EXPECT_EQ(command->numUndoCommands(), 2u);
    p.project->undo();
    EXPECT_EQ(command->source(), source);
    // The clip has the metadata the source gave it on loading back.
    auto const own = ScreenSourceProject::clipMetaData(*source);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own.front());
    EXPECT_NE(own.front(), p.metaData);
    p.project->redo();
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData}));
}

TEST(LoadScreenSourceCmd, ASoundFileLoadsWithoutAnAttributeStep) {
    ScreenSourceProject p;
    auto const command = LoadScreenSourceCmd::create(p.folder.sound("voice.wav"), p.metaData);
    p.wholeRoundTrip(command);
    EXPECT_EQ(command->numUndoCommands(), 1u);
    EXPECT_EQ(p.bin(), (std::vector<std::shared_ptr<Source const>>{command->source()}));
}

TEST(LoadScreenSourceCmd, AStillImageIsRefusedAndLeavesTheProjectAsItWas) {
    ScreenSourceProject p;
    std::string const before = p.document();
    auto const command = LoadScreenSourceCmd::create(p.folder.still("shot.ppm"), p.metaData);
    try {
        p.project->execute(command);
        ADD_FAILURE() << "nothing thrown";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to LoadScreenSource with an invalid file");
    }
    EXPECT_TRUE(p.bin().empty());
    EXPECT_EQ(p.document(), before);
}

// A recording with two video tracks and a sound track, already in the bin under its path: both video
// clips get the one metadata object and the sound clip is not visited.
TEST(LoadScreenSourceCmd, BothVideoClipsOfAHeldSourceShareTheMetaData) {
    ScreenSourceProject p;
    MediaFileStats::TrackStats video = VtMediaLibTest::trackStats(MediaFileStats::Video, Range<long long>(0, 300),
                                                                  MediaFileStats::Rate(30, 1));
    video.rect = Rect<int>(0, 0, 64, 48);
    MediaFileStats::TrackStats sound = VtMediaLibTest::trackStats(MediaFileStats::Audio, Range<long long>(0, 300),
                                                                  MediaFileStats::Rate(30, 1));
    sound.numChannels = 2;
    sound.sampleRate = MediaFileStats::Rate(44100, 1);
    sound.bitDepth = 16;
    auto const source = Source::create(p.project, p.project,
                                       VtMediaLibTest::statsFor("/nowhere/two.mov", {video, sound, video}));
    p.edit([&](CommandHandler& h) { h.loadSource(source); });
    auto const own = ScreenSourceProject::clipMetaData(*source);
    auto const command = LoadScreenSourceCmd::create("/nowhere/two.mov", p.metaData);
    p.project->execute(command);
    EXPECT_EQ(command->source(), source);
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData, p.metaData}));
    EXPECT_EQ(command->numUndoCommands(), 3u);
    // The source was the bin's before; undo gives the clips their own metadata and keeps the source.
    p.project->undo();
    EXPECT_EQ(p.bin(), (std::vector<std::shared_ptr<Source const>>{source}));
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), own);
    p.project->redo();
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData, p.metaData}));
}

TEST(LoadScreenSourceCmd, DebugFormIsAnEmptyElementWhateverTheSteps) {
    ScreenSourceProject p;
    auto const command = LoadScreenSourceCmd::create(p.folder.movie("screen.y4m", 3), p.metaData);
    std::string const fresh = VtStructuralTest::xmlOf(*command);
    EXPECT_EQ(fresh.rfind("<LoadScreenSourceCmd id=\"1\"", 0), 0u) << fresh;
    EXPECT_EQ(fresh.find("</LoadScreenSourceCmd>"), std::string::npos) << fresh;
    p.project->execute(command);
    EXPECT_EQ(VtStructuralTest::xmlOf(*command), fresh);
    EXPECT_EQ(command->description(), "LoadScreenSourceCmd");
    std::unique_ptr<LoadScreenSourceCmd> const copy(command->clone());
    EXPECT_EQ(copy->source(), command->source());
    EXPECT_EQ(copy->numUndoCommands(), 0u);
}

} // namespace
