// Long documents, whose elements are tokenized on a thread of their own and handed to the states on
// the reading thread: every element, progress report and failure reaches the caller as expat alone
// reports them in the same blocks, in the same order and at the same places; a real project read back
// writes the same document and keeps the same history; a failure early in a huge document ends the
// read at once, with no thread left behind.
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/ElementEvents.h"
#include "medialib/parser/ProgressHandler.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "parser/FileClipTestSupport.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <chrono>
#include <dirent.h>
#include <expat.h>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <thread>

using namespace VtMediaLib;

// Its own names: the test sources are compiled together in batches.
namespace {
namespace longDocument {

class RecordingProgress : public ProgressHandler {
public:
    void handleProgress(double fraction) override { reports.push_back(fraction); }
    std::vector<double> reports;
};

// What the states saw, each element event with the number of progress reports made before it; and
// the event (counted from 1 over starts and ends) at which a state throws what `refusal` throws.
struct EventLog {
    std::vector<std::string> events;
    RecordingProgress const* progress = nullptr;
    std::size_t refuseAt = 0;
    std::function<void()> refusal;

    void note(std::string event) {
        event += " @" + std::to_string(progress ? progress->reports.size() : 0);
        events.push_back(std::move(event));
        if (events.size() == refuseAt)
            refusal();
    }
};

std::string startEvent(char const* name, char const** attributes) {
    std::string event = std::string("<") + name;
    for (char const** attribute = attributes; *attribute; attribute += 2)
        event += std::string(" ") + attribute[0] + "=" + attribute[1];
    return event;
}

class RecordingState : public ParserState {
public:
    RecordingState(Parser* parser, EventLog& log) : ParserState(parser), m_log(log) {}
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        m_log.note(startEvent(name, attributes));
        return std::make_unique<RecordingState>(parser(), m_log);
    }
    void endElement(char const* name) override { m_log.note(std::string("/") + name); }

private:
    EventLog& m_log;
};

class RecordingStart : public StartState {
public:
    RecordingStart(Parser* parser, EventLog& log) : StartState(parser), m_state(parser, log) {}
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        return m_state.startElement(name, attributes);
    }
    void endElement(char const*) override {}
    std::shared_ptr<Project> project() override { return nullptr; }

private:
    RecordingState m_state;
};

// expat alone over the text in the reader's 1024-byte blocks: each event as the log notes it, and the
// line and column expat gives at each.
struct Reference {
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> positions;
    std::size_t blocks = 0;
    XML_Parser expat = nullptr;

    void note(std::string event) {
        events.push_back(event + " @" + std::to_string(blocks));
        positions.emplace_back(static_cast<int>(XML_GetCurrentLineNumber(expat)),
                               static_cast<int>(XML_GetCurrentColumnNumber(expat)));
    }
};

Reference referenceOf(std::string const& text) {
    Reference reference;
    reference.expat = XML_ParserCreate("UTF-8");
    XML_SetUserData(reference.expat, &reference);
    XML_SetElementHandler(
        reference.expat,
        [](void* data, XML_Char const* name, XML_Char const** attributes) {
            static_cast<Reference*>(data)->note(startEvent(name, attributes));
        },
        [](void* data, XML_Char const* name) {
            static_cast<Reference*>(data)->note(std::string("/") + name);
        });
    for (std::size_t at = 0;; at += 1024) {
        std::size_t const bytes = std::min<std::size_t>(1024, text.size() - std::min(at, text.size()));
        // The reader's last block is the one its stream ends in, even when that is empty.
        bool const atEnd = at + 1024 > text.size();
        if (XML_Parse(reference.expat, text.data() + std::min(at, text.size()), static_cast<int>(bytes),
                      atEnd) == XML_STATUS_ERROR)
            break;
        ++reference.blocks;
        if (atEnd)
            break;
    }
    XML_ParserFree(reference.expat);
    reference.expat = nullptr;
    return reference;
}

// About three megabytes of elements of many sizes and depths over many lines, with one attribute
// longer than any chunk the events travel in.
std::string const& generatedDocument() {
    static std::string const text = [] {
        std::string out = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n";
        for (int i = 0; out.size() < 3 * 1024 * 1024; ++i) {
            out += "  <Item id=\"" + std::to_string(i) + "\" text=\"" + std::string(i % 97, 'x') + "\"";
            if (i % 7 == 0)
                out += " more=\"&amp;&lt;" + std::to_string(i * 31) + "\"";
            if (i % 5 == 0)
                out += "><Sub a=\"1\"/><Sub/>\n  </Item>\n";
            else
                out += "/>\n";
            if (i == 20000)
                out += "<Long value=\"" + std::string(700 * 1024, 'y') + "\"></Long>";
        }
        out += "</Project>\n";
        return out;
    }();
    return text;
}

std::string failureOf(std::function<void()> const& run) {
    try {
        run();
    } catch (boost::bad_lexical_cast const& error) {
        return std::string("bad_lexical_cast ") + error.what();
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

TEST(LongDocumentReadTest, EveryEventAndProgressReportComesInTheOrderExpatGivesThem) {
    std::string const& text = generatedDocument();
    Reference const reference = referenceOf(text);
    for (bool reports : {false, true}) {
        SCOPED_TRACE(reports);
        EventLog log;
        RecordingProgress progress;
        Parser parser(nullptr, nullptr);
        if (reports) {
            log.progress = &progress;
            parser.setProgressHandler(&progress);
        }
        parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
        EXPECT_EQ(VtTest::parseText(parser, text), nullptr);
        ASSERT_EQ(log.events.size(), reference.events.size());
        for (std::size_t at = 0; at < log.events.size(); ++at) {
            if (reports)
                ASSERT_EQ(log.events[at], reference.events[at]) << at;
            else
                ASSERT_EQ(log.events[at].substr(0, log.events[at].rfind(" @")),
                          reference.events[at].substr(0, reference.events[at].rfind(" @")))
                    << at;
        }
        if (reports) {
            ASSERT_EQ(progress.reports.size(), text.size() / 1024 + 1);
            for (std::size_t block = 0; block + 1 < progress.reports.size(); ++block)
                ASSERT_DOUBLE_EQ(progress.reports[block], double((block + 1) * 1024) / double(text.size()));
            EXPECT_EQ(progress.reports.back(), 1.0);
        }
    }
}

struct Refusal {
    char const* label;
    std::function<void()> raise;
    // The message with the place: "<what> line:<line> col:<column>".
    char const* what;
};

// A state's refusal at any event of a long document carries that event's place, and no event after it
// reaches a state.
TEST(LongDocumentReadTest, AStatesRefusalAnywhereCarriesItsEventsPlace) {
    std::string const& text = generatedDocument();
    Reference const reference = referenceOf(text);
    std::vector<Refusal> const refusals = {
        {"ParserException", [] { throw ParserException("refused", 3, 4); }, "refused"},
        {"UnreadableValue", [] { throw UnreadableValue("not a number: \"x\""); },
         "bad_lexical_cast not a number: \"x\""},
        {"bad_lexical_cast", [] { throw boost::bad_lexical_cast(); },
         "bad_lexical_cast an attribute value that does not read"},
    };
    std::size_t const count = reference.events.size();
    for (std::size_t at : {std::size_t(1), std::size_t(2), std::size_t(1000), count / 3, count / 2,
                           count / 2 + 1, count - 2, count - 1, count}) {
        for (Refusal const& refusal : refusals) {
            SCOPED_TRACE(std::to_string(at) + " " + refusal.label);
            EventLog log;
            log.refuseAt = at;
            log.refusal = refusal.raise;
            Parser parser(nullptr, nullptr);
            parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
            auto const [line, column] = reference.positions[at - 1];
            EXPECT_EQ(failureOf([&] { VtTest::parseText(parser, text); }),
                      std::string(refusal.what) + " line:" + std::to_string(line) +
                          " col:" + std::to_string(column));
            EXPECT_EQ(log.events.size(), at);
        }
    }
    // Anything else passes as it was thrown.
    EventLog log;
    log.refuseAt = count / 2;
    log.refusal = [] { throw std::runtime_error("other"); };
    Parser parser(nullptr, nullptr);
    parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
    EXPECT_EQ(failureOf([&] { VtTest::parseText(parser, text); }), "other");
}

// Serves a text in blocks, seekable, counting how far it was read; breaks (throws from underflow) once
// `breakAt` bytes were handed out. One that does not seek to its end is like a document still being
// written.
class CountingBuffer : public std::streambuf {
public:
    explicit CountingBuffer(std::string const& text, std::size_t breakAt = std::string::npos,
                            bool seeksToEnd = true)
        : m_text(text), m_breakAt(breakAt), m_seeksToEnd(seeksToEnd) {
        setg(begin(), begin(), begin());
    }
    std::size_t handedOut() const { return m_handedOut; }

protected:
    int_type underflow() override {
        std::size_t const at = static_cast<std::size_t>(gptr() - begin());
        if (at >= m_breakAt)
            throw std::runtime_error("device gone");
        if (at >= m_text.size())
            return traits_type::eof();
        std::size_t const end = std::min({m_text.size(), at + 4096, m_breakAt});
        setg(begin(), begin() + at, begin() + end);
        m_handedOut = std::max(m_handedOut, end);
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override {
        if (from == std::ios::end && !m_seeksToEnd)
            return pos_type(off_type(-1));
        off_type const base = from == std::ios::beg   ? 0
                              : from == std::ios::cur ? gptr() - begin()
                                                      : static_cast<off_type>(m_text.size());
        return seekpos(base + offset, std::ios::in);
    }
    pos_type seekpos(pos_type position, std::ios::openmode) override {
        off_type const at = position;
        if (at < 0 || at > static_cast<off_type>(m_text.size()))
            return pos_type(off_type(-1));
        setg(begin(), begin() + at, begin() + at);
        return position;
    }

private:
    char* begin() { return const_cast<char*>(m_text.data()); }
    std::string const& m_text;
    std::size_t m_breakAt;
    bool m_seeksToEnd;
    std::size_t m_handedOut = 0;
};

// A stream that seeks back to its start but not to its end, as the save's check reads a document
// while it is written, reads whole, short or long.
TEST(LongDocumentReadTest, AStreamThatCannotSeekToItsEndReadsWhole) {
    std::string const shortText = VtTest::readableProjectDocument();
    CountingBuffer shortBuffer(shortText, std::string::npos, false);
    std::istream shortStream(&shortBuffer);
    Parser shortParser(nullptr, nullptr);
    std::shared_ptr<Project> const project = shortParser.parseProject(shortStream);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->editRate(), Project::EditRate(30, 1));

    std::string const& text = generatedDocument();
    EventLog log;
    Parser parser(nullptr, nullptr);
    parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
    CountingBuffer buffer(text, std::string::npos, false);
    std::istream stream(&buffer);
    parser.parseProject(stream);
    EXPECT_EQ(log.events.size(), referenceOf(text).events.size());
}

struct BadText {
    char const* label;
    std::function<std::string(std::string const&)> make;
    std::size_t breakAt;
    // The failure's message.
    char const* what;
};

// A long document that expat refuses late or that cannot be read to its end: every event before the
// failure reaches the states, then the failure as the reader gave it when it tokenized on its own
// thread.
TEST(LongDocumentReadTest, ExpatsErrorsAndBadReadsComeAfterTheEventsBeforeThem) {
    std::string const& good = generatedDocument();
    std::size_t const late = good.find("<Item id=\"25000\"");
    std::vector<BadText> const rows = {
        {"NotWellFormed", [&](std::string text) { return text.insert(late, "<<"); }, std::string::npos,
         "ErrCode:4 ErrString:not well-formed (invalid token) line:30002 col:3"},
        {"Mismatched", [&](std::string text) { return text.insert(late, "</Other>"); }, std::string::npos,
         "ErrCode:7 ErrString:mismatched tag line:30002 col:4"},
        {"CutShort", [&](std::string const& text) { return text.substr(0, late + 5); }, std::string::npos,
         "ErrCode:5 ErrString:unclosed token: unexpected end of document line:30002 col:2"},
        {"CutAfterAnElement", [&](std::string const& text) { return text.substr(0, late); },
         std::string::npos,
         "ErrCode:3 ErrString:no element found: unexpected end of document line:30002 col:2"},
        {"BadRead", [&](std::string const& text) { return text; }, late,
         "IOException: bad read from parsing file."},
    };
    for (BadText const& row : rows) {
        SCOPED_TRACE(row.label);
        std::string const text = row.make(good);
        Reference const reference =
            referenceOf(row.breakAt == std::string::npos ? text : text.substr(0, row.breakAt));
        EventLog log;
        Parser parser(nullptr, nullptr);
        parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
        CountingBuffer buffer(text, row.breakAt);
        std::istream stream(&buffer);
        EXPECT_EQ(failureOf([&] { parser.parseProject(stream); }), row.what);
        // Every event expat gave for the blocks read before the failure.
        std::size_t expected = reference.events.size();
        if (row.breakAt != std::string::npos) {
            // The blocks wholly read before the break.
            expected = 0;
            std::string const whole = "@" + std::to_string(row.breakAt / 1024);
            while (expected < reference.events.size() &&
                   reference.events[expected].compare(reference.events[expected].rfind('@'),
                                                      std::string::npos, whole) != 0)
                ++expected;
        }
        ASSERT_EQ(log.events.size(), expected);
        for (std::size_t at = 0; at < expected; ++at)
            ASSERT_EQ(log.events[at].substr(0, log.events[at].rfind(" @")),
                      reference.events[at].substr(0, reference.events[at].rfind(" @")));
    }
}

std::size_t threadCount() {
    std::size_t count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

// The threads of the process once a thread that was joined has also left the system's list, which
// may take a moment after the join; gives up after a few seconds.
std::size_t threadCountSettlingAt(std::size_t expected) {
    std::size_t count = threadCount();
    for (int wait = 0; wait < 500 && count > expected; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = threadCount();
    }
    return count;
}

// A refusal early in a huge document ends the read without the rest of it being read, and leaves no
// thread behind.
TEST(LongDocumentReadTest, AnEarlyFailureInAHugeDocumentEndsTheReadAtOnce) {
    std::string text = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n";
    while (text.size() < 64 * 1024 * 1024)
        text += "  <Item id=\"1\" name=\"an item of a huge document\"/>\n";
    text += "</Project>\n";
    std::size_t const threads = threadCount();
    for (std::size_t at : {1, 10, 5000}) {
        SCOPED_TRACE(at);
        EventLog log;
        log.refuseAt = at;
        log.refusal = [] { throw ParserException("refused", 0, 0); };
        Parser parser(nullptr, nullptr);
        parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
        CountingBuffer buffer(text);
        std::istream stream(&buffer);
        EXPECT_EQ(failureOf([&] { parser.parseProject(stream); }).rfind("refused line:", 0), 0u);
        EXPECT_EQ(log.events.size(), at);
        // The tokenizer runs at most a few chunks of events ahead of the states.
        EXPECT_LT(buffer.handedOut(), 8u * 1024 * 1024);
        EXPECT_EQ(threadCountSettlingAt(threads), threads);
    }
}

using NumberParam = InterpolatingParam<double>;

// A real project of a few hundred clips with animated parameters, a megabyte or so of document.
void placeAnimatedClips(VtTest::RealKindsProject& kinds) {
    for (int track = 0; track < VtTest::RealKindsProject::kNumTracks; ++track) {
        for (int i = 0; i < 100; ++i) {
            long long const start = i * 10;
            for (auto const kind :
                 {i % 3 == 2 ? VtTest::ClipKind::Image : VtTest::ClipKind::Video, VtTest::ClipKind::Audio}) {
                auto const clip = kinds.place(kind, track, start, 10, (i * 7) % 100);
                std::shared_ptr<NumberParam const> param;
                if (auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip))
                    param = visual->opacity();
                else if (auto const audio = std::dynamic_pointer_cast<AudioMedia const>(clip))
                    param = audio->volume();
                ASSERT_NE(param, nullptr);
                kinds.execute(std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(
                    param, clip->toParameterTime(param, SafeRational(5)), 0.5, RationalTime(0)));
            }
        }
    }
}

TEST(LongDocumentReadTest, ARealProjectReadsBackToTheSameDocumentAndHistory) {
    VtTest::RealKindsProject kinds;
    placeAnimatedClips(kinds);
    std::string const written = VtTest::fullDocument(*kinds.project);
    ASSERT_GT(written.size(), 1024u * 1024);
    VtTest::DocumentReader reader;
    RecordingProgress progress;
    std::shared_ptr<Project> const project = [&] {
        reader.parser = std::make_unique<Parser>(&reader.handlers, &reader.handlers);
        reader.parser->setProgressHandler(&progress);
        return VtTest::parseText(*reader.parser, VtTest::withRecordingFacts(written));
    }();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(VtTest::fullDocument(*project), written);
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), 19091u);
    EXPECT_EQ(progress.reports.size(), VtTest::withRecordingFacts(written).size() / 1024 + 1);
}

// The same project broken deep inside: each failure as the reader gave it when it read on one thread.
TEST(LongDocumentReadTest, ARealProjectBrokenDeepInsideFailsAsItDidOnOneThread) {
    VtTest::RealKindsProject kinds;
    placeAnimatedClips(kinds);
    std::string const written = VtTest::withRecordingFacts(VtTest::fullDocument(*kinds.project));
    // The start tag of the keyframe four fifths of the way through the document's keyframes. Counted
    // in elements, not bytes: the document names its files by their paths, whose length follows the
    // folder the test writes them into (the build's own).
    std::vector<std::size_t> keyframes;
    for (std::size_t at = written.find("<Keyframe "); at != std::string::npos;
         at = written.find("<Keyframe ", at + 1))
        keyframes.push_back(at);
    ASSERT_EQ(keyframes.size(), 1800u);
    std::size_t const deep = keyframes[keyframes.size() * 4 / 5];
    std::size_t const name = written.find_first_of(" />", deep);
    struct Row {
        char const* label;
        std::string text;
        char const* what;
    };
    std::vector<Row> const rows = {
        {"UnknownAttribute", std::string(written).insert(name, " unknownAttribute=\"1\""),
         "Unexpected Keyframe State attribute \"unknownAttribute\". line:22031 col:12"},
        {"UnreadableValue", std::string(written).insert(written.find(" time=\"", deep) + 7, "x"),
         "bad_lexical_cast not a readable value: \"x0/1\" line:22031 col:12"},
        {"UnknownElement", std::string(written).insert(deep, "<UnknownElement/>"),
         "Unexpected name \"UnknownElement\" in KeyframesState line:22031 col:12"},
        {"NotWellFormed", std::string(written).insert(deep, "<<"),
         "ErrCode:4 ErrString:not well-formed (invalid token) line:22031 col:13"},
        {"CutShort", written.substr(0, deep + 3),
         "ErrCode:5 ErrString:unclosed token: unexpected end of document line:22031 col:12"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.label);
        VtTest::KeepRecordingFacts handlers;
        Parser parser(&handlers, &handlers);
        EXPECT_EQ(failureOf([&] { VtTest::parseText(parser, row.text); }), row.what);
    }
    // A read that breaks there.
    VtTest::KeepRecordingFacts handlers;
    Parser parser(&handlers, &handlers);
    CountingBuffer buffer(written, deep);
    std::istream stream(&buffer);
    EXPECT_EQ(failureOf([&] { parser.parseProject(stream); }), "IOException: bad read from parsing file.");
}

} // namespace longDocument
} // namespace

namespace {
namespace longStretches {

using longDocument::EventLog;
using longDocument::RecordingProgress;
using longDocument::RecordingStart;

std::string repeated(std::string const& piece, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    out.resize(bytes);
    return out;
}

std::string failureOf(std::function<void()> const& run) {
    try {
        run();
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

// A tag, a text or a comment of many megabytes reads whole (expat would go over an unfinished tag
// again at every block of the read) and its neighbours' events come in order, on the calling thread
// (a short document) and on the tokenizing one, with progress reported or not.
TEST(LongStretchReadTest, ALongTagTextOrCommentReadsWholeWithItsNeighbours) {
    std::size_t const sixteen = 16 * 1024 * 1024;
    std::string const long16 = repeated("y", sixteen);
    // '>' may stand in a value: the reader cannot tell from it that a tag ended.
    std::string const withTagEnds = repeated("a>b c> ", sixteen);
    std::string const short300 = repeated("z>", 300 * 1024);
    struct Row {
        char const* label;
        std::string text;
        std::vector<std::string> events;
    };
    std::vector<Row> const rows = {
        {"Attribute",
         "<Project version=\"2.0\" a=\"1\">\n  <Long value=\"" + long16 +
             "\" b=\"2\"/>\n  <After c=\"3\"/>\n</Project>\n",
         {"<Project version=2.0 a=1", "<Long value=" + long16 + " b=2", "/Long", "<After c=3", "/After",
          "/Project"}},
        {"AttributeHoldingTagEnds",
         "<Project version=\"2.0\"><Long value=\"" + withTagEnds + "\"></Long><After/></Project>",
         {"<Project version=2.0", "<Long value=" + withTagEnds, "/Long", "<After", "/After", "/Project"}},
        {"ShortDocument",
         "<Project version=\"2.0\"><Long value=\"" + short300 + "\"/><After/></Project>",
         {"<Project version=2.0", "<Long value=" + short300, "/Long", "<After", "/After", "/Project"}},
        {"Text",
         "<Project version=\"2.0\"><Name>" + withTagEnds.substr(0, sixteen / 2) + long16 +
             "</Name><After/></Project>",
         {"<Project version=2.0", "<Name", "/Name", "<After", "/After", "/Project"}},
        {"Comment",
         "<Project version=\"2.0\"><!--" + withTagEnds + "--><After/></Project>",
         {"<Project version=2.0", "<After", "/After", "/Project"}},
    };
    for (Row const& row : rows) {
        for (bool reports : {false, true}) {
            SCOPED_TRACE(std::string(row.label) + (reports ? " reporting" : ""));
            EventLog log;
            RecordingProgress progress;
            Parser parser(nullptr, nullptr);
            if (reports)
                parser.setProgressHandler(&progress);
            parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
            EXPECT_EQ(failureOf([&] { VtTest::parseText(parser, row.text); }), "no error");
            ASSERT_EQ(log.events.size(), row.events.size());
            for (std::size_t at = 0; at < log.events.size(); ++at)
                ASSERT_TRUE(log.events[at] == row.events[at] + " @0")
                    << at << ": " << log.events[at].substr(0, 80);
            if (reports) {
                ASSERT_EQ(progress.reports.size(), row.text.size() / 1024 + 1);
                EXPECT_EQ(progress.reports.back(), 1.0);
            }
        }
    }
}

// One tag, or a text with the tag after it, longer than the bound is refused by the name of the tag
// or of the element the text lies in, before the rest of the document is read; one at the bound reads.
TEST(LongStretchReadTest, AStretchPastTheBoundIsRefusedByName) {
    std::string const tagAtBound = "<Long value=\"\"/>";
    std::string const valueAtBound(longestRunBytes - tagAtBound.size(), 'y');
    struct Row {
        char const* label;
        std::string text;
        char const* what;   // before " line:"
        std::size_t events; // that reached the states
    };
    std::vector<Row> const rows = {
        {"TagAtTheBound", "<Project version=\"2.0\"><Long value=\"" + valueAtBound + "\"/></Project>",
         "no error", 4},
        {"TagPastTheBound", "<Project version=\"2.0\"><Long value=\"" + valueAtBound + "y\"/></Project>",
         "the tag \"Long\" inside \"Project\" runs past 67108864 bytes: a tag with its attributes holds at "
         "most "
         "64 MiB",
         1},
        {"TagNeverEnding", "<Project version=\"2.0\">\n<Long value=\"" + valueAtBound + valueAtBound,
         "the tag \"Long\" inside \"Project\" runs past 67108864 bytes: a tag with its attributes holds at "
         "most "
         "64 MiB",
         1},
        {"TextPastTheBound",
         "<Project version=\"2.0\"><Name>" + std::string(longestRunBytes, 't') + "</Name></Project>",
         "a text inside \"Name\" runs past 67108864 bytes: a text with the tag after it holds at most 64 MiB",
         2},
        {"TextNeverEnding", "<Project version=\"2.0\"><Name>" + std::string(longestRunBytes + 2048, 't'),
         "a text inside \"Name\" runs past 67108864 bytes: a text with the tag after it holds at most 64 MiB",
         2},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.label);
        EventLog log;
        Parser parser(nullptr, nullptr);
        parser.setStartState(std::make_shared<RecordingStart>(&parser, log));
        std::string const failure = failureOf([&] { VtTest::parseText(parser, row.text); });
        EXPECT_EQ(failure.substr(0, failure.find(" line:")), row.what);
        EXPECT_EQ(log.events.size(), row.events);
    }
}

} // namespace longStretches
} // namespace
