// Still image clips in a visual track's clip list: each goes onto the track only when the next child
// starts or the list ends, after its own element was read; made from a real image source.
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Stands in for the source bin, which is not read yet: puts the image's source in the new project's
// bin and enters it under 50.
class StartWithImage : public StartStateImpl {
public:
    StartWithImage(Parser* parser, std::string path) : StartStateImpl(parser), m_path(std::move(path)) {}
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        auto state = StartStateImpl::startElement(name, attributes);
        auto const source = Source::create(project(), project(), m_path);
        std::const_pointer_cast<SourceBin>(project()->sourceBin())->addSource(source);
        parser()->symbolTable()->addSymbol<Source const>(50, source);
        return state;
    }

private:
    std::string m_path;
};

class VisualMediasStateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new VtMediaLibTest::ScratchFolder();
        VtMediaLibTest::writePng(s_folder->file("still.png"), 40, 30);
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    // Returns the error, or "no error".
    std::string parse(Parser& parser, std::string const& medias) {
        parser.setStartState(std::make_shared<StartWithImage>(&parser, s_folder->file("still.png")));
        try {
            parseText(parser,
                      "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n"
                      "<VisualMixer id=\"3\"><Tracks><VisualTrack id=\"4\"><Medias>" +
                          medias +
                          "</Medias></VisualTrack></Tracks></VisualMixer>\n</Timeline>\n</Project>\n");
        } catch (boost::bad_lexical_cast const&) {
            return "bad_lexical_cast";
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    }

    static std::string image(int id, int start, std::string const& inside = "",
                             std::string const& source = "src=\"50\" trackNumber=\"0\"") {
        return "<IMFile id=\"" + std::to_string(id) + "\" start=\"" + std::to_string(start) +
               "\" duration=\"20\" scalar=\"1\" mediaStart=\"0\" mediaDuration=\"1\" " + source +
               " trimStartSum=\"0\">" + inside + "</IMFile>";
    }

    static bool onTrack(Parser& parser, unsigned id) {
        return !parser.symbolTable()->symbolForIdent<AbstractIMFile>(id)->parentTrack().expired();
    }

    static VtMediaLibTest::ScratchFolder* s_folder;
};

VtMediaLibTest::ScratchFolder* VisualMediasStateTest::s_folder = nullptr;

TEST_F(VisualMediasStateTest, ClipsReachTheTrackAtTheNextSiblingOrTheListEnd) {
    Parser parser(nullptr, nullptr);
    ASSERT_EQ(parse(parser, image(60, 0) + image(61, 30)), "no error");
    EXPECT_TRUE(onTrack(parser, 60));
    EXPECT_TRUE(onTrack(parser, 61));
    auto const clip = parser.symbolTable()->symbolForIdent<AbstractIMFile>(61);
    EXPECT_EQ(clip->trackRange(), Range<long long>(30, 20));
}

TEST_F(VisualMediasStateTest, AClipWhoseElementFailsNeverReachesTheTrack) {
    Parser inside(nullptr, nullptr);
    // The failure inside the second clip's element: the first is on the track, the second was dropped.
    EXPECT_EQ(parse(inside, image(60, 0) + image(61, 30, "<Bad/>")).substr(0, 34),
              "Unexpected name \"Bad\" in IMFile St");
    EXPECT_TRUE(onTrack(inside, 60));
    EXPECT_FALSE(onTrack(inside, 61));
    // The next sibling's refusal comes after the pending clip was put on the track.
    Parser sibling(nullptr, nullptr);
    EXPECT_EQ(parse(sibling, image(60, 0) + "<Foo/>").substr(0, 38),
              "Unexpected name \"Foo\" in Visual Medias");
    EXPECT_TRUE(onTrack(sibling, 60));
}

TEST_F(VisualMediasStateTest, RefusedBeforeAnythingIsRegistered) {
    Parser noSource(nullptr, nullptr);
    EXPECT_EQ(parse(noSource, image(60, 0, "", "src=\"51\" trackNumber=\"0\"")),
              "ident not found in source table");
    EXPECT_FALSE(noSource.symbolTable()->hasSymbolForIdent(60));
    Parser noTrack(nullptr, nullptr);
    EXPECT_NE(parse(noTrack, image(60, 0, "", "src=\"50\" trackNumber=\"3\"")), "no error");
    EXPECT_FALSE(noTrack.symbolTable()->hasSymbolForIdent(60));
    Parser missing(nullptr, nullptr);
    EXPECT_EQ(parse(missing, "<IMFile id=\"60\"/>").substr(0, 29), "IMFile State missing attribut");
    Parser wrongList(nullptr, nullptr);
    EXPECT_EQ(parse(wrongList, "<Group/>").substr(0, 40), "Unexpected name \"Group\" in Visual Medias");
}

} // namespace
