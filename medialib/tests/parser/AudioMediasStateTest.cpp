// Audio file clips in an audio track's clip list, made from a real source written with FFmpeg and
// entered in the symbol table as the source bin would enter it.
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Stands in for the source bin, which is not read yet: once the project exists, puts the file's source
// in its bin and enters it under 50, as reading the source bin would.
class StartWithSource : public StartStateImpl {
public:
    // Keeps its own copy of the path, because the source is made later, when the root element
    // arrives.
    StartWithSource(Parser* parser, std::string path) : StartStateImpl(parser), m_path(std::move(path)) {}
    // The order matters. The base call creates the project, so project() is usable after it; the
    // source must then be in the bin and the table before the clips inside refer to it. The base's
    // state is returned unchanged, so the rest of the document is read in the normal way.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        auto state = StartStateImpl::startElement(name, attributes);
        auto const source = Source::create(project(), project(), m_path);
        // The project hands out its bin as const, so the cast is needed to add a source outside a
        // command.
        std::const_pointer_cast<SourceBin>(project()->sourceBin())->addSource(source);
        // The number must match the src="50" that amFile() writes by default.
        parser()->symbolTable()->addSymbol<Source const>(50, source);
        return state;
    }

private:
    std::string m_path;
};

// The audio file is shared by the whole suite, while the parser and project are made anew for each
// document. The tests just read the file, so sharing it does not tie them to one another.
class AudioMediasStateTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the file is encoded a single time.
    static void SetUpTestSuite() {
        s_folder = new VtMediaLibTest::ScratchFolder();
        VtMediaLibTest::writeMedia(s_folder->file("three.wav"), {},
                                   {VtMediaLibTest::AudioShape{44100, 44100, 3, "pcm_s16le"}});
    }
    // The folder was allocated by hand and has no other owner. Clearing the pointer keeps it from
    // dangling after the delete.
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    // Parses the clip list with the source entered under 50.
    std::shared_ptr<Project> parse(Parser& parser, std::string const& medias) {
        // The start state must be set before parsing begins. It holds a plain pointer to the
        // parser, which the caller owns and keeps, so that the symbol table can still be asked
        // once the project is returned.
        parser.setStartState(std::make_shared<StartWithSource>(&parser, s_folder->file("three.wav")));
        return parseText(
            parser, "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n"
                    "<AudioMixer id=\"3\"><Tracks><AudioTrack id=\"4\"><Medias>" +
                        medias + "</Medias></AudioTrack></Tracks></AudioMixer>\n</Timeline>\n</Project>\n");
    }

    // Uses a parser of its own, so nothing entered by one refused document reaches the next. The
    // lexical-cast clause stands first because the general clause would catch that exception too.
    std::string failure(std::string const& medias) {
        Parser parser(nullptr, nullptr);
        try {
            parse(parser, medias);
        } catch (boost::bad_lexical_cast const&) {
            return "bad_lexical_cast";
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    }

    // The defaults agree with each other: 20 on the track equals 20 of media at scalar 1. A test
    // can therefore spoil one value and know what caused the refusal.
    static std::string amFile(std::string const& channels,
                              std::string const& more = "src=\"50\" trackNumber=\"0\"",
                              std::string const& duration = "20") {
        return "<AMFile id=\"60\" start=\"90\" duration=\"" + duration +
               "\" scalar=\"1\" mediaStart=\"5\" mediaDuration=\"20\" " + more + " channelNumber=\"" +
               channels + "\"/>";
    }

    static VtMediaLibTest::ScratchFolder* s_folder;
};

// A static pointer member declared in the class needs this definition outside it. It stays null
// until SetUpTestSuite runs.
VtMediaLibTest::ScratchFolder* AudioMediasStateTest::s_folder = nullptr;

TEST_F(AudioMediasStateTest, ChannelListsAreReadAsSets) {
    struct Case {
        char const* text;
        AMFile::ChannelSet channels;
    };
    // Repeats and order vanish in the set, so "1,0,1" equals "0,1". A blank after the comma is
    // skipped, but one before it ends the list: "0 ,1" gives {0}.
    for (Case const& row : {Case{"0,1", {0, 1}}, Case{"1,0,1", {0, 1}}, Case{"0, 1", {0, 1}},
                            Case{"0 ,1", {0}}, Case{"2", {2}}}) {
        Parser parser(nullptr, nullptr);
        auto project = parse(parser, amFile(row.text));
        // 60 is the id amFile() writes. The clip is fetched through the parser, then looked for on
        // the track, which shows that the registered object and the placed one are the same.
        auto const clip = parser.symbolTable()->symbolForIdent<AMFile>(60);
        ASSERT_NE(clip, nullptr) << row.text;
        EXPECT_EQ(clip->channels(), row.channels) << row.text;
        auto const track = project->timeline()->audioMixer()->trackAtIndex(0);
        EXPECT_TRUE(track->hasMedia(clip)) << row.text;
        // The second number is a length, not an end: start 90 and duration 20 give Range(90, 20).
        EXPECT_EQ(clip->trackRange(), Range<long long>(90, 20)) << row.text;
        EXPECT_EQ(clip->rationalMediaRange().start(), SafeRational(5)) << row.text;
    }
}

TEST_F(AudioMediasStateTest, TransitionIsPutOnTheTrackAtItsStart) {
    Parser parser(nullptr, nullptr);
    auto project = parse(parser, "<AudioTransition id=\"70\" start=\"300\" duration=\"30\"/>");
    // Looked up as Media, the general type, which is enough to ask for the range and the track.
    auto const transition = parser.symbolTable()->symbolForIdent<Media>(70);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->trackRange(), Range<long long>(300, 30));
    EXPECT_TRUE(project->timeline()->audioMixer()->trackAtIndex(0)->hasMedia(transition));
}

// The first document claims scalar 2 although both lengths are 20, so the three values contradict
// each other. The substr lengths equal the lengths of the expected texts, which makes these prefix
// comparisons; a changed message needs a changed number.
TEST_F(AudioMediasStateTest, Refusals) {
    // Ranges that do not agree with the length are the model's refusal.
    EXPECT_EQ(failure("<AMFile id=\"60\" start=\"0\" duration=\"20\" scalar=\"2\" mediaStart=\"0\" "
                      "mediaDuration=\"20\" src=\"50\" trackNumber=\"0\" channelNumber=\"0\"/>")
                  .substr(0, 37),
              "restored scalar is inconsistent with ");
    // Just 50 was entered by the start state, so 51 has nothing to refer to.
    EXPECT_EQ(failure(amFile("0", "src=\"51\" trackNumber=\"0\"")), "ident not found in source table");
    EXPECT_EQ(failure("<VMFile/>").substr(0, 40), "Unexpected name \"VMFile\" in Audio Medias");
    EXPECT_EQ(failure(amFile("0", "src=\"50\" trackNumber=\"x\"")), "bad_lexical_cast");
    // The duration is the last argument, so the default attributes have to be spelled out to reach
    // it. A fractional track length is refused, not cut to 12.
    EXPECT_EQ(failure(amFile("0", "src=\"50\" trackNumber=\"0\"", "12.5")), "bad_lexical_cast");
    // A track or a channel the source lacks is the model's refusal, before the clip is registered.
    EXPECT_NE(failure(amFile("0", "src=\"50\" trackNumber=\"7\"")), "no error");
    // Channel 2 of this file is accepted in the channel list test, while 5 lies beyond what it
    // has.
    EXPECT_NE(failure(amFile("5")), "no error");
}

} // namespace
