// A project asset made from real clips, written and read into a receiving project: its sources whose
// files the receiving project already holds are shared (that very object loaded, nothing asked about
// the file), the others are read as in a project, and the asset comes back whole.
#include "medialib/parser/states/ProjectAssetState.h"

#include "fixtures/RefusedPaths.h"
#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/StartState.h"
#include "medialib/timeline/VMFile.h"
#include "parser/FileClipTestSupport.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using ::testing::HasSubstr;

namespace {

// Receives a "ProjectAsset" root: a new asset of the receiving project, read into the project that the
// receiving project hands out for it, sharing the receiving project's sources.
class AssetStart : public StartState {
public:
    AssetStart(Parser* parser, std::shared_ptr<Project> receiving)
        : StartState(parser), m_receiving(std::move(receiving)) {}

    std::unique_ptr<ParserState> startElement(char const* name, char const** /*attributes*/) override {
        if (std::string(name) != "ProjectAsset")
            throw ParserException(std::string("Unexpected ") + name + " state in the asset reader", 0, 0);
        asset = ProjectAsset::create(std::weak_ptr<ThreadSafe>(m_receiving),
                                     std::weak_ptr<ProjectEditRate>(m_receiving));
        assetProject = m_receiving->parsingProject(asset->timeline(), asset->sourceBin());
        return std::make_unique<ProjectAssetState>(asset, assetProject, m_receiving->sourceBin(), parser());
    }
    void endElement(char const* /*name*/) override {}
    std::shared_ptr<Project> project() override { return m_receiving; }

    std::shared_ptr<ProjectAsset> asset;
    std::shared_ptr<Project> assetProject;

private:
    std::shared_ptr<Project> m_receiving;
};

// Finds the source of a file in a bin; empty when none.
std::shared_ptr<Source const> sourceOf(SourceBin const& bin, std::string const& leaf) {
    for (auto it = bin.begin(); it != bin.end(); ++it)
        if ((*it)->mediaFileStats()->filename().find(leaf) != std::string::npos)
            return *it;
    return nullptr;
}

class ProjectAssetStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clips of one mixer: a generic mixer takes every kind.
        using VtTest::ClipKind;
        using VtTest::TrackFamily;
        m_clips = {m_kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 0, 0, 40),
                   m_kinds.placeOn(TrackFamily::Generic, ClipKind::Image, 1, 10, 20),
                   m_kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 2, 5, 30)};
        m_asset = ProjectAsset::create(std::weak_ptr<ThreadSafe>(m_kinds.project),
                                       std::weak_ptr<ProjectEditRate>(m_kinds.project), m_clips);
        std::ostringstream out;
        m_asset->toXML(out);
        m_written = out.str();
        m_movie = sourceOf(*m_kinds.project->sourceBin(), "movie.mov")->mediaFileStats()->filename();
    }

    // A project that holds the movie only.
    std::shared_ptr<Project> receivingProject() {
        auto const receiving = Project::create(30, 1);
        receiving->execute(LoadSourceCmd::create(m_movie));
        return receiving;
    }

    std::shared_ptr<AssetStart> read(std::shared_ptr<Project> const& receiving, std::string const& text) {
        m_parser = std::make_unique<Parser>(&m_handlers, &m_handlers);
        m_parser->setVersionTag("ProjectAsset");
        auto start = std::make_shared<AssetStart>(m_parser.get(), receiving);
        m_parser->setStartState(start);
        VtTest::parseText(*m_parser, text);
        return start;
    }

    std::string failure(std::string const& text) {
        try {
            read(receivingProject(), text);
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    }

    VtTest::RealKindsProject m_kinds;
    std::vector<std::shared_ptr<Media const>> m_clips;
    std::shared_ptr<ProjectAsset> m_asset;
    std::string m_written;
    std::string m_movie;
    // Also notes each unreadable file with why: "<path>: <reason>".
    struct Handlers : VtTest::KeepRecordingFacts {
        void handleUnreadableFile(std::string const& path, std::string const& reason) override {
            unreadable.push_back(path + ": " + reason);
        }
        std::vector<std::string> unreadable;
    } m_handlers;
    std::unique_ptr<Parser> m_parser;
};

TEST_F(ProjectAssetStateTest, SourcesTheReceivingProjectHoldsAreSharedAndTheAssetComesBackWhole) {
    auto const receiving = receivingProject();
    auto const held = sourceOf(*receiving->sourceBin(), "movie.mov");
    // Newer than the asset says: a shared source is not asked about.
    std::filesystem::last_write_time(m_movie,
                                     std::filesystem::last_write_time(m_movie) + std::chrono::hours(1));
    auto const start = read(receiving, m_written);
    std::filesystem::last_write_time(m_movie,
                                     std::filesystem::last_write_time(m_movie) - std::chrono::hours(1));

    auto const& bin = *start->asset->sourceBin();
    EXPECT_EQ(sourceOf(bin, "movie.mov"), held);
    auto const picture = sourceOf(bin, "picture.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(sourceOf(*receiving->sourceBin(), "picture.png"), nullptr);
    // One load per source, the shared one with that very object.
    std::size_t loads = 0;
    for (auto const& command : start->assetProject->commandHistory()->undoStack())
        if (auto const load = std::dynamic_pointer_cast<LoadSourceCmd>(command)) {
            ++loads;
            EXPECT_NE(load->source(), nullptr);
        }
    EXPECT_EQ(loads, 3u);
    auto const movieId = boost::lexical_cast<SymbolTable::Ident>(VtTest::attributeOf(
        m_written, "<Source id=\"" + VtTest::attributeOf(m_written, "<VMFile ", "src"), "id"));
    EXPECT_EQ(m_parser->symbolTable()->symbolForIdent<Source>(movieId), held);
    // The root's own attributes are the asset entry's business; everything inside comes back.
    std::ostringstream out;
    start->asset->toXML(out);
    EXPECT_EQ(out.str().substr(out.str().find('\n')), m_written.substr(m_written.find('\n')));
}

// The shared source's own element is skipped whole: its tracks and metadata are the document's, not the
// source's.
TEST_F(ProjectAssetStateTest, ASharedSourcesElementIsSkipped) {
    std::string text = m_written;
    auto const movie = text.find("movie.mov\"");
    text.insert(text.find('>', movie) + 1,
                "<Anything><Deeper/></Anything><MetaData><entry key=\"x\" val=\"1\"/></MetaData>");
    auto const start = read(receivingProject(), text);
    EXPECT_FALSE(sourceOf(*start->asset->sourceBin(), "movie.mov")->metaDataAttribute("x"));
}

// A source of the asset whose file the system will not look at is read offline, as in a project, and
// the handler hears why; looking for it among the receiving project's sources does not end the read.
TEST_F(ProjectAssetStateTest, ASourceTheSystemRefusesToShowIsReadOffline) {
    std::string const picture =
        sourceOf(*m_kinds.project->sourceBin(), "picture.png")->mediaFileStats()->filename();
    std::string const overlong =
        (std::filesystem::path(picture).parent_path() / VtMediaLibTest::overlongName(".png")).string();
    std::string text = m_written;
    for (auto at = text.find(picture); at != std::string::npos; at = text.find(picture, at + overlong.size()))
        text.replace(at, picture.size(), overlong);
    auto const start = read(receivingProject(), text);

    ASSERT_EQ(m_handlers.unreadable.size(), 1u);
    EXPECT_EQ(m_handlers.unreadable[0], overlong + ": File name too long");
    auto const refused = sourceOf(*start->asset->sourceBin(), VtMediaLibTest::overlongName(".png"));
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->isOnline());
    EXPECT_TRUE(sourceOf(*start->asset->sourceBin(), "movie.mov")->isOnline());
}

TEST_F(ProjectAssetStateTest, WhatAnAssetCannotHoldIsRefused) {
    auto const afterRoot = [&](std::string const& inside) {
        return VtTest::insertAfterStartTag(m_written, "<ProjectAsset ", inside);
    };
    EXPECT_THAT(failure(afterRoot("<Project/>")), HasSubstr("Unexpected name \"Project\" in ProjectAsset"));
    EXPECT_THAT(failure(VtTest::insertAfterStartTag(m_written, "<SourceBin ", "<Clip/>")),
                HasSubstr("Unexpected name \"Clip\" in SourceBin"));
    EXPECT_THAT(
        failure(VtTest::insertAfterStartTag(m_written, "<SourceBin ", "<Source id=\"1\" src=\"x\"/>")),
        HasSubstr("Source missing attributes."));
    EXPECT_EQ(failure(afterRoot("<Author><Name first=\"a\"/></Author><Comment/><System/>")), "no error");
}

} // namespace
