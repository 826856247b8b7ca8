// Loading a screen recording's movie with its metadata as one command of a real project: every video
// clip gets the metadata, undo gives back the document and the bin before, redo the ones after, and a
// file that is no movie is refused with the project left as it was.
#include "medialib/commands/LoadScreenSourceCmd.h"

#include "WholeProjectFixture.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/MemoryScreenMetaDataLoader.h"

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
        for (auto it = source.mediaBegin<VisualMedia const>(); it != source.mediaEnd<VisualMedia const>();
             ++it)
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
    auto const command = LoadScreenSourceCmd::create(p.folder.movie("screen.mov", 6), p.metaData);
    EXPECT_FALSE(command->source());
    VtTest::roundTrip(p, command);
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
    VtTest::roundTrip(p, command);
    EXPECT_EQ(command->numUndoCommands(), 1u);
    EXPECT_EQ(p.bin(), (std::vector<std::shared_ptr<Source const>>{command->source()}));
}

TEST(LoadScreenSourceCmd, AStillImageIsRefusedAndLeavesTheProjectAsItWas) {
    ScreenSourceProject p;
    std::string const before = p.document();
    auto const command = LoadScreenSourceCmd::create(p.folder.still("shot.png"), p.metaData);
    try {
        p.project->execute(command);
        ADD_FAILURE() << "nothing thrown";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to LoadScreenSource with an invalid file");
    }
    EXPECT_TRUE(p.bin().empty());
    EXPECT_EQ(p.document(), before);
}

// A recording with two video tracks and a sound track: both video clips get the one metadata object
// and the sound clip is not visited.
TEST(LoadScreenSourceCmd, BothVideoClipsOfAMovieShareTheMetaData) {
    ScreenSourceProject p;
    auto const command = LoadScreenSourceCmd::create(p.folder.movie("two.mov", 3, 2, true), p.metaData);
    VtTest::roundTrip(p, command);
    auto const source = command->source();
    ASSERT_TRUE(source);
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData, p.metaData}));
    // The load and one attribute step per video clip.
    EXPECT_EQ(command->numUndoCommands(), 3u);
}

// A recording already in the bin under its path: undo gives its clips their own metadata back and
// keeps the source.
TEST(LoadScreenSourceCmd, AHeldSourceKeepsItsPlaceOnUndo) {
    ScreenSourceProject p;
    std::string const path = p.folder.movie("held.mov", 3);
    auto const load = LoadSourceCmd::create(path);
    p.project->execute(load);
    auto const source = load->source();
    ASSERT_TRUE(source);
    auto const own = ScreenSourceProject::clipMetaData(*source);
    auto const command = LoadScreenSourceCmd::create(path, p.metaData);
    p.project->execute(command);
    EXPECT_EQ(command->source(), source);
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData}));
    p.project->undo();
    EXPECT_EQ(p.bin(), (std::vector<std::shared_ptr<Source const>>{source}));
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), own);
    p.project->redo();
    EXPECT_EQ(ScreenSourceProject::clipMetaData(*source), (MetaDataList{p.metaData}));
}

TEST(LoadScreenSourceCmd, DebugFormIsAnEmptyElementWhateverTheSteps) {
    ScreenSourceProject p;
    auto const command = LoadScreenSourceCmd::create(p.folder.movie("screen.mov", 3), p.metaData);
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
