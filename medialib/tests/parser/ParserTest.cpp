// Reading documents through expat into the stack of states: chunking, progress, positions of errors,
// the handlers, the extra-data registry and bad input of every sort.
#include "medialib/parser/Parser.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/ProgressHandler.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/project/Project.h"
#include "parser/ParserTestSupport.h"
#include "support/RealClipKinds.h"

#include <boost/lexical_cast.hpp>
#include <boost/rational.hpp>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

using namespace VtMediaLib;
using VtTest::parseText;
using VtTest::readableProjectDocument;

namespace {

// Keeps each fraction in the order it arrives and never clears the list, so a recorder shared by
// two parses would mix their reports; the tests here create one per parse.
class RecordingProgress : public ProgressHandler {
public:
    void handleProgress(double fraction) override { reports.push_back(fraction); }
    std::vector<double> reports;
};

// Turns the outcome of a call into text, so that one equality check covers both the throw and its
// wording. A call that returns normally gives "no error", which shows up as a readable mismatch.
// Only exceptions derived from std::exception are caught; others reach the test framework.
std::string message(std::function<void()> const& run) {
    try {
        run();
    } catch (std::exception const& error) {
        // The text is copied into the returned string here, because the pointer from what() does
        // not outlive the exception.
        return error.what();
    }
    return "no error";
}

// The project document padded with blanks after its root to exactly `size` bytes.
std::string documentOfSize(std::size_t size) {
    // Padding only adds. If the project document is already longer than the requested size it
    // comes back unchanged, and the counts computed from that size would no longer fit, so sizes
    // passed here have to be at least the document's own length.
    std::string text = readableProjectDocument();
    if (text.size() < size)
        text.append(size - text.size(), ' ');
    return text;
}

// The parameter is the document size in bytes.
class ChunkBoundaryTest : public ::testing::TestWithParam<std::size_t> {};

// Sizes at and around multiples of the 1024-byte chunk: a document that ends on a chunk's end is
// closed by an empty final chunk; each chunk is reported, the last one as 1.
TEST_P(ChunkBoundaryTest, ReadsWholeAndReportsEachChunk) {
    std::size_t const size = GetParam();
    Parser parser(nullptr, nullptr);
    RecordingProgress progress;
    parser.setProgressHandler(&progress);
    std::shared_ptr<Project> project = parseText(parser, documentOfSize(size));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->editRate(), Project::EditRate(30, 1));
    // Integer division gives the full chunks and the added one stands for the final chunk, partial
    // or empty: 1023 gives 1 report, 1024 gives 2, 1025 gives 2 and 10240 gives 11. The assertion
    // stops the test here on a wrong count, so back() is not called on an empty list.
    ASSERT_EQ(progress.reports.size(), size / 1024 + 1);
    EXPECT_EQ(progress.reports.back(), 1.0);
    // Leaves out the last report, which was checked above. For 1025 bytes the first report is
    // 1024/1025; for 1024 bytes it is already 1.0, and the empty final chunk reports 1.0 a second
    // time.
    for (std::size_t chunk = 0; chunk + 1 < progress.reports.size(); ++chunk)
        EXPECT_DOUBLE_EQ(progress.reports[chunk], double((chunk + 1) * 1024) / double(size));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkBoundaryTest,
                         ::testing::Values(1023, 1024, 1025, 2047, 2048, 2049, 3072, 3073, 10240));

TEST(ParserTest, WithoutAProgressHandlerNothingIsReported) {
    // 5000 bytes make four full chunks and a partial one, so the parser passes several points
    // where a report would be due while no handler is set.
    Parser parser(nullptr, nullptr);
    EXPECT_NE(parseText(parser, documentOfSize(5000)), nullptr);
}

TEST(ParserTest, AStateRefusalCarriesThePositionOfItsElement) {
    // In the first chunk, and in a later one behind a long comment line.
    std::string const root = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n";
    Parser first(nullptr, nullptr);
    EXPECT_EQ(message([&] { parseText(first, root + " <Author/>\n  <MetaData/>\n</Project>\n"); }),
              "Unexpected name \"MetaData\" in Project line:3 col:2");
    Parser later(nullptr, nullptr);
    std::string const padding = " <!-- " + std::string(3000, 'x') + " -->\n";
    EXPECT_EQ(message([&] { parseText(later, root + padding + "<Author/>   <ExtraData/>\n</Project>\n"); }),
              "Unexpected name \"ExtraData\" in Project line:3 col:12");
}

TEST(ParserTest, OtherExceptionsOfStatesPassUnchanged) {
    Parser zero(nullptr, nullptr);
    try {
        // The rate has a well-formed numerator and denominator, so the text converts and it is the
        // rational number itself that rejects the zero. The exception must arrive with its own
        // type and text, without a position added.
        parseText(zero, "<Project editRate=\"30/0\" version=\"2.0\" id=\"1\"/>\n");
        FAIL();
    } catch (boost::bad_rational const& error) {
        EXPECT_STREQ(error.what(), "bad rational: zero denominator");
    }
    Parser malformed(nullptr, nullptr);
    // A rate without a slash does not convert to a rational at all, so the failure comes from the
    // text conversion and has a different type from the zero denominator above.
    EXPECT_THROW(parseText(malformed, "<Project editRate=\"30\" version=\"2.0\" id=\"1\"/>\n"),
                 boost::bad_lexical_cast);
}

// One row of the table: the label becomes part of the test name, so it must be unique and made of
// letters, digits or underscores. The text is an owning string because most rows build it by
// joining temporaries, which a plain pointer would outlive.
struct BadDocument {
    char const* label;
    std::string text;
    char const* error;
};

class BadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

// Input that is not a well-formed document ends the parse with expat's error and position.
TEST_P(BadDocumentTest, GivesTheTokenizersError) {
    Parser parser(nullptr, nullptr);
    EXPECT_EQ(message([&] { parseText(parser, GetParam().text); }), GetParam().error);
}

std::string const kRoot = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n";

// An unclosed token is reported where it starts, not where the input stops: the cut author tag
// gives column 1, after its blank. The repeated attribute is reported at the second id, column 46,
// the bad byte at its own place, column 15, and the mismatched end tag at its name, column 11,
// just behind the two characters that open it.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocumentTest,
    ::testing::Values(
        BadDocument{"Unclosed", kRoot + " <Author/>\n",
                    "ErrCode:3 ErrString:no element found: unexpected end of document line:3 col:0"},
        BadDocument{"TruncatedInATag", kRoot + " <Auth",
                    "ErrCode:5 ErrString:unclosed token: unexpected end of document line:2 col:1"},
        BadDocument{"TruncatedInTheRoot", "<Project editRate=\"30/1\" version=\"2.0\" id=\"1",
                    "ErrCode:5 ErrString:unclosed token: unexpected end of document line:1 col:0"},
        BadDocument{"DoubledAttribute", "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\" id=\"2\"/>\n",
                    "ErrCode:8 ErrString:duplicate attribute line:1 col:46"},
        BadDocument{"InvalidUtf8", kRoot + " <Author name=\"\xff\xfe\"/>\n</Project>\n",
                    "ErrCode:4 ErrString:not well-formed (invalid token) line:2 col:15"},
        BadDocument{"Mismatched", kRoot + " <Author></Comment>\n</Project>\n",
                    "ErrCode:7 ErrString:mismatched tag line:2 col:11"},
        BadDocument{"TwoRoots", kRoot + "</Project>\n<Project/>\n",
                    "ErrCode:9 ErrString:junk after document element line:3 col:0"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(ParserTest, EmptyAndOneByteDocumentsHaveNoVersion) {
    // The last case needs the count-and-character constructor, since a string built from a literal
    // would stop at the zero byte and repeat the empty case.
    for (std::string text : {std::string(), std::string("<"), std::string(1, '\0')}) {
        Parser parser(nullptr, nullptr);
        EXPECT_THROW(parseText(parser, text), boost::bad_lexical_cast);
    }
}

TEST(ParserTest, ATenMegabyteDocumentOnOneLine) {
    std::string text = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\"><Author>";
    while (text.size() < 10 * 1024 * 1024)
        text += "<a x=\"1\">text</a>";
    text += "</Author><SourceBin/></Project>";
    Parser parser(nullptr, nullptr);
    EXPECT_NE(parseText(parser, text), nullptr);
    // The same document broken off inside its last element.
    text.resize(text.size() - 20);
    Parser truncated(nullptr, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix alone and leaves the error code and position open.
    EXPECT_EQ(message([&] { parseText(truncated, text); }).rfind("ErrCode:", 0), 0u);
}

TEST(ParserTest, GateScansFromTheStreamsPositionTokenizerFromItsBeginning) {
    // Version 3.0 stands only inside a comment, yet the parse from the start of the text is
    // expected to be refused: the version check looks at raw text, not at parsed elements.
    std::string const text = "<!-- <Project version=\"3.0\" -->\n" + readableProjectDocument();
    Parser refused(nullptr, nullptr);
    EXPECT_THROW(parseText(refused, text), ParserException);

    std::istringstream stream(text);
    // Moves just past the first line break, so the version check begins at the real document and
    // no longer meets the 3.0 in the comment.
    stream.seekg(static_cast<std::streamoff>(text.find('\n') + 1));
    Parser parser(nullptr, nullptr);
    RecordingProgress progress;
    parser.setProgressHandler(&progress);
    EXPECT_NE(parser.parseProject(stream), nullptr);
    ASSERT_FALSE(progress.reports.empty());
    EXPECT_EQ(progress.reports.back(), 1.0);
    // The stream starts part of the way in, so fractions worked out from a mix of the start
    // position and the full length could leave the range; each one has to stay between 0 and 1.
    for (double fraction : progress.reports)
        EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0) << fraction;
}

TEST(ParserTest, ASecondParseReadsAgainOnTopOfTheFirst) {
    Parser parser(nullptr, nullptr);
    // The first project stays held to the end of the test, so the later pointer comparison cannot
    // be confused by a reused address.
    std::shared_ptr<Project> first = parseText(parser, readableProjectDocument(30, 1));
    // A failed parse in between leaves its states on the stack; the next one starts above them.
    EXPECT_THROW(parseText(parser, kRoot + " <Author><x/>"), ParserException);
    std::shared_ptr<Project> second = parseText(parser, readableProjectDocument(25, 1));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->editRate(), Project::EditRate(25, 1));
}

TEST(ParserTest, FileForm) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("parser-file-form.xml");
    {
        std::ofstream out(path);
        out << readableProjectDocument(60, 2);
    }
    Parser parser(nullptr, nullptr);
    std::shared_ptr<Project> project = parser.parseProject(path);
    ASSERT_NE(project, nullptr);
    // 60/2 was written; the rational type reduces it, so it equals 30/1.
    EXPECT_EQ(project->editRate(), Project::EditRate(30, 1));

    Parser missing(nullptr, nullptr);
    EXPECT_EQ(message([&] { missing.parseProject(path + ".missing"); }),
              "IOException: unable to open file \"" + path + ".missing\".");
}

// Hands out the text once, cannot seek, and breaks (throws from underflow) when told to.
class OneWayBuffer : public std::streambuf {
public:
    // The whole text becomes the read area at once, with pointers into the member string; that
    // string must not change or move while the buffer is in use. Seeking fails because the base
    // class's seek functions are left as they are.
    OneWayBuffer(std::string text, bool breakAtEnd) : m_text(std::move(text)), m_breakAtEnd(breakAtEnd) {
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

protected:
    // Reached only once the text has been used up. The exception does not leave the stream's read
    // functions by default: the stream catches it and sets its bad state, whereas the other path
    // is an ordinary end of input.
    int_type underflow() override {
        if (m_breakAtEnd)
            throw std::runtime_error("device gone");
        return traits_type::eof();
    }

private:
    std::string m_text;
    bool m_breakAtEnd;
};

TEST(ParserTest, AStreamThatFailsIsABadReadNotAnEndlessParse) {
    // The root's start tag is complete, so a version can be found, but the root is never closed.
    std::string const text = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n <Author/>";
    // Both kinds must end in the same read error. Without the throw, the inability to seek is the
    // only thing that sets this stream apart from a plain one.
    for (bool breaks : {false, true}) {
        OneWayBuffer buffer(text, breaks);
        std::istream stream(&buffer);
        Parser parser(nullptr, nullptr);
        EXPECT_EQ(message([&] { parser.parseProject(stream); }), "IOException: bad read from parsing file.");
    }
}

// A start state for the handler cases: the root's "missing" and "changed" attributes are asked about,
// as the source states ask about their media files.
class AskingStartState : public StartState {
public:
    using StartState::StartState;
    // Expat passes attributes as alternating names and values ended by a null pointer, hence the
    // step of two. Answers are stored in attribute order, and nothing is stored when the parser
    // throws instead of answering. The null state returned takes over whatever is inside the root.
    std::unique_ptr<ParserState> startElement(char const*, char const** attributes) override {
        for (char const** attribute = attributes; *attribute; attribute += 2) {
            if (std::strcmp(attribute[0], "missing") == 0)
                answers.push_back(parser()->handleMissingFile(attribute[1]));
            if (std::strcmp(attribute[0], "changed") == 0)
                answers.push_back(parser()->handleChangedFile(attribute[1], nullptr, nullptr) ? "true"
                                                                                              : "false");
        }
        return std::make_unique<NullState>(parser());
    }
    void endElement(char const*) override {}
    std::shared_ptr<Project> project() override { return nullptr; }
    std::vector<std::string> answers;
};

class Handlers : public MissingFileHandler, public ChangedFileHandler {
public:
    // Puts a prefix before the path, so the answer shows both that the handler was asked and which
    // path it received: "/a.mov" becomes "/found/a.mov".
    std::string handleMissingFile(std::string const& path) override { return "/found" + path; }
    bool handleChangedFile(std::string const& path, MediaFileStats const*, MediaFileStats const*) override {
        return path == "/use.mov";
    }
};

TEST(ParserTest, MissingAndChangedFilesGoToTheHandlers) {
    Handlers handlers;
    // One object serves as both handlers, and it is declared first so that it outlives the parser.
    Parser parser(&handlers, &handlers);
    // The test keeps its own reference to the state so that it can read the answers after the
    // parse.
    auto start = std::make_shared<AskingStartState>(&parser);
    parser.setStartState(start);
    parseText(parser, "<Project version=\"2.0\" missing=\"/a.mov\" changed=\"/use.mov\"/>");
    EXPECT_EQ(start->answers, (std::vector<std::string>{"/found/a.mov", "true"}));
}

TEST(ParserTest, WithoutHandlersAMissingOrChangedFileEndsTheParseThere) {
    // Pair deduction turns the literals into plain pointers, so both rows have the same type
    // although their texts could differ in length.
    for (auto const& row : {std::pair{"missing", "Missing File:/a.mov line:2 col:1"},
                            std::pair{"changed", "Changed File:/a.mov line:2 col:1"}}) {
        std::string const attribute = row.first;
        std::string const error = row.second;
        Parser parser(nullptr, nullptr);
        parser.setStartState(std::make_shared<AskingStartState>(&parser));
        EXPECT_EQ(message([&] {
                      parseText(parser, std::string("<!-- version -->\n <Project version=\"2.0\" ") +
                                            attribute + "=\"/a.mov\"/>");
                  }),
                  error);
    }
    Parser parser(nullptr, nullptr);
    // Called on a new parser outside a parse, so there is no position to give and both numbers are
    // 0.
    EXPECT_EQ(message([&] { parser.handleMissingFile("/b.wav"); }), "Missing File:/b.wav line:0 col:0");
}

// A root whose end refuses, as a state that completes its object at the end tag may.
class RefusingEndState : public NullState {
public:
    using NullState::NullState;
    // Throws with position 0, 0; the tests below expect real coordinates, so the parser has to
    // fill them in as the exception passes.
    void endElement(char const* name) override {
        throw ParserException(std::string("cannot end ") + name, 0, 0);
    }
};

class RefusingEndStart : public StartState {
public:
    using StartState::StartState;
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        return std::make_unique<RefusingEndState>(parser());
    }
    void endElement(char const*) override {}
    std::shared_ptr<Project> project() override { return nullptr; }
};

TEST(ParserTest, ARefusalAtAnEndTagCarriesItsPosition) {
    Parser parser(nullptr, nullptr);
    parser.setStartState(std::make_shared<RefusingEndStart>(&parser));
    EXPECT_EQ(message([&] { parseText(parser, "<Project version=\"2.0\">\n <a/>\n  </Project>\n"); }),
              "cannot end Project line:3 col:2");
    // An empty root: expat reports its end where the tag ends.
    Parser empty(nullptr, nullptr);
    empty.setStartState(std::make_shared<RefusingEndStart>(&empty));
    EXPECT_EQ(message([&] { parseText(empty, "\n<Project version=\"2.0\"/>"); }),
              "cannot end Project line:2 col:24");
}

class SkipExtraData : public ExtraDataState {
public:
    using ExtraDataState::ExtraDataState;
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        return std::make_unique<NullState>(parser());
    }
    void endElement(char const*) override {}
    void setParent(std::shared_ptr<SubProject>) override {}
    void setKey(std::string const&) override {}
    void setAttributes(char const**) override {}
    // Returns a fresh state bound to the same parser; there is nothing else to carry over, because
    // the setters above discard what they are given.
    std::unique_ptr<ExtraDataState> clone() const override {
        return std::make_unique<SkipExtraData>(parser());
    }
};

TEST(ParserTest, ExtraDataRegistry) {
    Parser parser(nullptr, nullptr);
    parser.addExtraDataState<SkipExtraData>("VMFile", "MediaActionBin");
    parser.addExtraDataState<SkipExtraData>("AMFile", "MediaActionBin");
    EXPECT_NE(parser.extraDataState("VMFile", "MediaActionBin"), nullptr);
    // Two entries that share a second name must still give different states.
    EXPECT_NE(parser.extraDataState("VMFile", "MediaActionBin"),
              parser.extraDataState("AMFile", "MediaActionBin"));
    // Both names have to match: here the first is registered and the second is not, and in the
    // next check it is the other way round.
    EXPECT_EQ(parser.extraDataState("VMFile", "Other"), nullptr);
    EXPECT_EQ(parser.extraDataState("Callout", "MediaActionBin"), nullptr);

    EXPECT_EQ(message([&] { parser.addExtraDataState<SkipExtraData>("VMFile", "MediaActionBin"); }),
              "already defined extra data handler for: VMFile MediaActionBin");
    // A refused state stays with its caller.
    std::unique_ptr<ExtraDataState> mine = std::make_unique<SkipExtraData>(&parser);
    // std::move only offers the pointer. For the check below to hold, the registry must detect the
    // duplicate pair before it takes ownership; a parameter taken by value would already have
    // emptied the caller's pointer.
    EXPECT_THROW(parser.addExtraDataStateImpl("AMFile", "MediaActionBin", std::move(mine)),
                 VtMediaLibException);
    EXPECT_NE(mine, nullptr);
}

} // namespace
