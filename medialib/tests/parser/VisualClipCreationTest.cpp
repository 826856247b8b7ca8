// Every clip kind of a visual track's clip list made from a document over real files: a movie with a
// picture and a sound track, a screen recording of that movie, and a still image. Each clip is
// registered under its id and goes onto the track at its start once its element was read; video clips
// naming a file track without a clip of their kind are refused before anything is registered.
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/VMFile.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

constexpr SymbolTable::Ident kMovie = 50;
constexpr SymbolTable::Ident kRecording = 51;
constexpr SymbolTable::Ident kStill = 52;

// Stands in for the source bin, which is not read yet: enters the three sources of the new project.
class StartWithSources : public StartStateImpl {
public:
    StartWithSources(Parser* parser, std::string movie, std::string still, std::string sideFile)
        : StartStateImpl(parser), m_movie(std::move(movie)), m_still(std::move(still)),
          m_sideFile(std::move(sideFile)) {}

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        auto state = StartStateImpl::startElement(name, attributes);
        add(kMovie, Source::create(project(), project(), m_movie));
        // The same movie known as a screen recording: its picture track lists a side data file.
        std::shared_ptr<MediaFileStats> stats(MediaFileStats::create(m_movie));
        stats->trackStats(0).metaData = {m_sideFile};
        add(kRecording, Source::create(project(), project(), stats));
        add(kStill, Source::create(project(), project(), m_still));
        return state;
    }

private:
    void add(SymbolTable::Ident id, std::shared_ptr<Source> const& source) {
        std::const_pointer_cast<SourceBin>(project()->sourceBin())->addSource(source);
        parser()->symbolTable()->addSymbol<Source const>(id, source);
    }

    std::string m_movie;
    std::string m_still;
    std::string m_sideFile;
};

class VisualClipCreationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new VtMediaLibTest::ScratchFolder();
        VtMediaLibTest::writeMedia(s_folder->file("movie.mov"), {VtMediaLibTest::VideoShape{90}},
                                   {VtMediaLibTest::AudioShape{}});
        VtMediaLibTest::writePng(s_folder->file("still.png"), 40, 30);
        VtMediaLibTest::writeText(s_folder->file("cursorlocation.dat"), "");
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    // Returns the error, or "no error".
    std::string parse(std::string const& medias, bool genericTrack = false) {
        std::string const mixer = genericTrack
                                      ? "<GenericMixer id=\"3\" name=\"m\"><Tracks><GenericTrack><Medias>"
                                      : "<VisualMixer id=\"3\"><Tracks><VisualTrack id=\"4\"><Medias>";
        std::string const mixerEnd = genericTrack ? "</Medias></GenericTrack></Tracks></GenericMixer>"
                                                  : "</Medias></VisualTrack></Tracks></VisualMixer>";
        m_parser->setStartState(std::make_shared<StartWithSources>(
            m_parser.get(), s_folder->file("movie.mov"), s_folder->file("still.png"),
            s_folder->file("cursorlocation.dat")));
        try {
            parseText(*m_parser,
                      "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n" + mixer +
                          medias + mixerEnd + "\n</Timeline>\n</Project>\n");
        } catch (boost::bad_lexical_cast const&) {
            return "bad_lexical_cast";
        } catch (std::exception const& error) {
            // Without the parser's place in the document.
            std::string const message = error.what();
            return message.substr(0, message.find(" line:"));
        }
        return "no error";
    }

    std::shared_ptr<Media const> clip(SymbolTable::Ident id) { return symbols()->symbolForIdent<Media>(id); }

    // Each case of a table reads its document with a parser of its own.
    void renew() { m_parser = std::make_unique<Parser>(nullptr, nullptr); }
    SymbolTable* symbols() { return m_parser->symbolTable(); }

    std::unique_ptr<Parser> m_parser = std::make_unique<Parser>(nullptr, nullptr);
    static VtMediaLibTest::ScratchFolder* s_folder;
};

VtMediaLibTest::ScratchFolder* VisualClipCreationTest::s_folder = nullptr;

std::string fileClip(std::string const& element, std::string const& id, std::string const& start,
                     SymbolTable::Ident src, int trackNumber, std::string const& extra = "",
                     std::string const& inside = "") {
    return "<" + element + " id=\"" + id + "\" start=\"" + start +
           "\" duration=\"20\" scalar=\"1\" mediaStart=\"10\" mediaDuration=\"20\" trackNumber=\"" +
           std::to_string(trackNumber) + "\" src=\"" + std::to_string(src) + "\"" + extra + ">" + inside +
           "</" + element + ">";
}

struct KindCase {
    char const* element;
    std::string document; // one clip with id 70 starting at 100 for 20 ticks
    char const* stateName;
    std::function<bool(Media const&)> isKind;
};

template <class Kind> std::function<bool(Media const&)> exactly() {
    return [](Media const& media) { return typeid(media) == typeid(Kind); };
}

// A movie's clip is some kind of VMFile, but no screen recording.
bool isPlainMovie(Media const& media) {
    return dynamic_cast<VMFile const*>(&media) && !dynamic_cast<ScreenVMFile const*>(&media);
}

std::vector<KindCase> kindCases() {
    std::string const stillAttributes = " trimStartSum=\"0\"";
    return {
        {"VMFile", fileClip("VMFile", "70", "100", kMovie, 0), "VMFile State", isPlainMovie},
        {"ScreenVMFile", fileClip("ScreenVMFile", "70", "100", kRecording, 0), "ScreenVMFile State",
         exactly<ScreenVMFile>()},
        {"IMFile", fileClip("IMFile", "70", "100", kStill, 0, stillAttributes), "IMFile State",
         exactly<IMFile>()},
        {"ScreenIMFile", fileClip("ScreenIMFile", "70", "100", kRecording, 0, stillAttributes),
         "ScreenIMFile State", exactly<ScreenIMFile>()},
        {"Callout",
         "<Callout id=\"70\" start=\"100\" duration=\"20\" scalar=\"1\" mediaStart=\"0\" "
         "mediaDuration=\"20\">"
         "</Callout>",
         "Callout", exactly<Callout>()},
        {"TextBox",
         "<TextBox id=\"70\" start=\"100\" duration=\"20\" width=\"320.5\" height=\"40\" trimStartSum=\"0\">"
         "</TextBox>",
         "TextBox State", exactly<TextBox>()},
        {"ImageTransition", "<ImageTransition id=\"70\" start=\"100\" duration=\"20\"></ImageTransition>",
         "Image Transition", exactly<ImageTransition>()},
    };
}

// Each kind: registered under its id as the kind the element names, on the track over start..+duration.
TEST_F(VisualClipCreationTest, EveryKindIsRegisteredAndPutOnItsTrackAtItsStart) {
    for (auto const& c : kindCases()) {
        SCOPED_TRACE(c.element);
        renew();
        ASSERT_EQ(parse(c.document), "no error");
        auto const made = clip(70);
        ASSERT_TRUE(made);
        EXPECT_TRUE(c.isKind(*made));
        EXPECT_FALSE(made->parentTrack().expired());
        EXPECT_EQ(made->trackRange(), Range<long long>(100, 20));
    }
}

// The state returned reads the inside of the element of its own kind.
TEST_F(VisualClipCreationTest, TheInsideOfEachKindIsReadByItsOwnState) {
    for (auto const& c : kindCases()) {
        SCOPED_TRACE(c.element);
        renew();
        std::string document = c.document;
        // A text box skips children it does not know; a parameter it lacks names its state.
        bool const textBox = std::string(c.element) == "TextBox";
        document.insert(document.find("></") + 1,
                        textBox ? "<Parameters><Parameter id=\"1\" name=\"Bad\"/></Parameters>" : "<Bad/>");
        EXPECT_EQ(parse(document), textBox ? std::string("Unexpected parameter \"Bad\" in TextBox Parameters")
                                           : std::string("Unexpected name \"Bad\" in ") + c.stateName);
        // The clip was registered but its add command dropped with the failing parse.
        ASSERT_TRUE(clip(70));
        EXPECT_TRUE(clip(70)->parentTrack().expired());
    }
}

TEST_F(VisualClipCreationTest, VideoClipsAreIndependentCopiesOfTheSourceClipWithTheirOwnRanges) {
    ASSERT_EQ(parse(fileClip("VMFile", "70", "0", kMovie, 0) + fileClip("VMFile", "71", "40", kMovie, 0)),
              "no error");
    auto const first = std::dynamic_pointer_cast<VMFile const>(clip(70));
    auto const second = std::dynamic_pointer_cast<VMFile const>(clip(71));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    auto const sourceClip = symbols()->symbolForIdent<Source>(kMovie)->mediaForTrackNumber(0);
    EXPECT_NE(std::static_pointer_cast<Media const>(first), sourceClip);
    EXPECT_EQ(first->mediaRange(), Range<double>(10, 20));
    EXPECT_EQ(second->trackRange(), Range<long long>(40, 20));
    EXPECT_EQ(first->source(), second->source());
    EXPECT_EQ(first->trackNumber(), 0u);
}

// The end moves out by the trim first, so the start trim leaves the box at its full length.
TEST_F(VisualClipCreationTest, ATextBoxKeepsItsLengthAndRecordsItsStartTrim) {
    ASSERT_EQ(parse("<TextBox id=\"70\" start=\"30\" duration=\"100\" width=\"320.5\" height=\"40\" "
                    "trimStartSum=\"20\"/>"),
              "no error");
    auto const box = std::dynamic_pointer_cast<TextBox const>(clip(70));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->trackRange(), Range<long long>(30, 100));
    EXPECT_EQ(box->trimStartSum(), 20.0);
    EXPECT_EQ(box->widthAttr()->value(), 320.5f);
}

struct VisualClipCreationRefusal {
    char const* what;
    std::string document;
    std::string message;
};

// Refused before the clip is entered in the symbol table or anything is added to the track.
TEST_F(VisualClipCreationTest, RefusedClipsLeaveNothingBehind) {
    std::vector<VisualClipCreationRefusal> const refusals = {
        {"no clip for the file track", fileClip("VMFile", "70", "0", kMovie, 7),
         "VMFile names track 7, which its source has no clip for"},
        {"the sound track of a movie", fileClip("VMFile", "70", "0", kMovie, 1),
         "VMFile names track 1, whose clip is of another kind"},
        {"a plain movie as a recording", fileClip("ScreenVMFile", "70", "0", kMovie, 0),
         "ScreenVMFile names track 0, whose clip is of another kind"},
        {"a recording's sound track", fileClip("ScreenVMFile", "70", "0", kRecording, 1),
         "ScreenVMFile names track 1, whose clip is of another kind"},
        {"a still image as a movie", fileClip("VMFile", "70", "0", kStill, 0),
         "VMFile names track 0, whose clip is of another kind"},
        {"no such source", fileClip("ScreenVMFile", "70", "0", 59, 0), "ident not found in source table"},
        {"a still attribute on a movie", fileClip("VMFile", "70", "0", kMovie, 0, " trimStartSum=\"0\""),
         "Unexpected VMFile State attribute \"trimStartSum\"."},
        {"a recording still with a stranger",
         fileClip("ScreenIMFile", "70", "0", kRecording, 0, " channel=\"1\""),
         "Unexpected IMFile State attribute \"channel\"."},
        {"a recording still without its trim", fileClip("ScreenIMFile", "70", "0", kRecording, 0),
         "IMFile State missing attributes."},
        {"a text box without its size", "<TextBox id=\"70\" start=\"0\" duration=\"10\" trimStartSum=\"0\"/>",
         "TextBox State missing attributes."},
        {"a callout with a source",
         "<Callout id=\"70\" start=\"0\" duration=\"10\" scalar=\"1\" mediaStart=\"0\" "
         "mediaDuration=\"10\" src=\"50\"/>",
         "Unexpected Callout attribute \"src\"."},
        {"a transition with a scalar",
         "<ImageTransition id=\"70\" start=\"0\" duration=\"10\" scalar=\"1\"/>",
         "Unexpected Image Transition attribute \"scalar\"."},
        {"a text box of a fractional width",
         "<TextBox id=\"70\" start=\"0\" duration=\"10\" width=\"1/2\" height=\"4\" trimStartSum=\"0\"/>",
         "bad_lexical_cast"},
        {"a sound clip in a visual list", "<AMFile/>", "Unexpected name \"AMFile\" in Visual Medias"},
    };
    for (auto const& r : refusals) {
        SCOPED_TRACE(r.what);
        renew();
        EXPECT_EQ(parse(r.document), r.message);
        EXPECT_FALSE(symbols()->hasSymbolForIdent(70));
    }
}

// A generic track's list makes the visual kinds the same way, next to its sound clips.
TEST_F(VisualClipCreationTest, AGenericTrackTakesVisualKindsToo) {
    std::vector<std::string> const kinds = {
        fileClip("ScreenVMFile", "70", "0", kRecording, 0),
        "<TextBox id=\"71\" start=\"40\" duration=\"20\" width=\"8\" height=\"4\" trimStartSum=\"0\"/>",
        "<ImageTransition id=\"72\" start=\"60\" duration=\"10\"/>",
        "<Callout id=\"73\" start=\"70\" duration=\"20\" scalar=\"1\" mediaStart=\"0\" "
        "mediaDuration=\"20\"/>",
    };
    ASSERT_EQ(parse(kinds[0] + kinds[1] + kinds[2] + kinds[3], true), "no error");
    EXPECT_EQ(clip(70)->trackRange(), Range<long long>(0, 20));
    EXPECT_EQ(clip(71)->trackRange(), Range<long long>(40, 20));
    EXPECT_EQ(clip(72)->trackRange(), Range<long long>(60, 10));
    EXPECT_EQ(clip(73)->trackRange(), Range<long long>(70, 20));
    for (SymbolTable::Ident id : {70u, 71u, 72u, 73u})
        EXPECT_FALSE(clip(id)->parentTrack().expired()) << id;
}

// A later element under the same id replaces the earlier one; both clips still reach the track.
TEST_F(VisualClipCreationTest, ASecondClipUnderTheSameIdReplacesTheFirst) {
    ASSERT_EQ(parse(fileClip("VMFile", "70", "0", kMovie, 0) +
                    "<ImageTransition id=\"70\" start=\"40\" duration=\"10\"/>"),
              "no error");
    EXPECT_TRUE(std::dynamic_pointer_cast<ImageTransition const>(clip(70)));
}

} // namespace
