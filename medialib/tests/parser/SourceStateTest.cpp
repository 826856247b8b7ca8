// The source bin read back against real files: a movie the fixture writes is loaded into a project,
// the project is written, and then the file is left alone, touched, moved, deleted or rewritten before
// the document is read again. Each case checks which of the caller's handlers is asked, with which
// facts, what is loaded (the file or the facts the document stored), that one load command ran and that
// the source answers to its document id.
#include "medialib/parser/states/SourceState.h"

#include "fixtures/MediaFixtures.h"
#include "fixtures/RefusedPaths.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/clipbin/StatsLoader.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <boost/rational.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <stdexcept>

using namespace VtMediaLib;
namespace fs = std::filesystem;

namespace {

// Answers as told and remembers what it was asked.
class RecordingHandlers : public MissingFileHandler, public ChangedFileHandler {
public:
    // What one question to the changed-file handler contained. File names, rectangle and track
    // counts are copied during the call, because the objects behind the pointers belong to the
    // caller. The pointer to the recorded facts is kept for comparing addresses and is not
    // followed later.
    struct ChangedCall {
        std::string path;
        MediaFileStats const* recorded = nullptr;
        std::string recordedFile;
        Rect<int> recordedRect;
        unsigned recordedTracks = 0;
        std::string currentFile;
        unsigned currentTracks = 0;
    };

    // The path handed back for a missing file. Left empty, as the deleted-file test leaves it, it
    // offers no replacement.
    std::string missingAnswer;
    // True takes the file as it is now and false the facts stored in the document.
    bool changedAnswer = true;
    std::vector<std::string> missing;
    std::vector<ChangedCall> changed;
    // Pairs of path and reason, in the order in which they were reported.
    std::vector<std::pair<std::string, std::string>> unreadable;

    std::string handleMissingFile(std::string const& path) override {
        missing.push_back(path);
        return missingAnswer;
    }
    void handleUnreadableFile(std::string const& path, std::string const& reason) override {
        unreadable.emplace_back(path, reason);
    }
    bool handleChangedFile(std::string const& path, MediaFileStats const* recorded,
                           MediaFileStats const* current) override {
        // The values follow the order of ChangedCall's fields, so the two have to be changed
        // together. Both pointers are followed here and must not be null.
        changed.push_back({path, recorded, recorded->filename(), recorded->rect(), recorded->numTracks(),
                           current->filename(), current->numTracks()});
        return changedAnswer;
    }
};

// Counts the load commands on the undo stack. The comparison adds 1 for a LoadSourceCmd and 0 for
// any other command, so a history of one load and one attribute change gives 1.
std::size_t loadCommands(Project const& project) {
    std::size_t count = 0;
    for (auto const& command : project.commandHistory()->undoStack())
        count += std::dynamic_pointer_cast<LoadSourceCmd>(command) != nullptr;
    return count;
}

// Walks the bin to count its sources. The iterator ends with the loop, and the read lock it holds
// ends with it.
std::size_t numSources(Project const& project) {
    std::size_t count = 0;
    for (auto it = project.sourceBin()->begin(); it != project.sourceBin()->end(); ++it)
        ++count;
    return count;
}

// The document's id of the only source, as the writer numbered it.
SymbolTable::Ident sourceId(std::string const& document) {
    std::smatch match;
    // The search stops at the first match. For a document of two files this is therefore the id of
    // the file that was written first, which the refused-file test uses to find its source.
    std::regex const pattern("<Source id=\"([0-9]+)\"");
    if (!std::regex_search(document, match, pattern))
        throw std::logic_error("no source in the document");
    return boost::lexical_cast<SymbolTable::Ident>(match[1].str());
}

// Moves a file's time relative to what it is now, so calls add up. A negative step makes the file
// older than the document's record of it, a positive one newer.
void shiftWriteTime(std::string const& path, std::chrono::seconds by) {
    fs::last_write_time(path, fs::last_write_time(path) + by);
}

// Common ground for the tests on real files. SetUp writes a movie, documentWith saves a project
// that loaded it, the test then changes the file or the text, and read parses the document with
// the handlers under test. The calls have to come in this order, since the document records the
// file's state at the moment it is written.
class SourceStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_movie = m_folder.file("take.mov");
        // One video track followed by one audio track. The tests count two tracks and expect track
        // 1 to be the sound.
        VtMediaLibTest::writeMedia(m_movie, {VtMediaLibTest::VideoShape{12}}, {VtMediaLibTest::AudioShape{}});
        // A whole second, so that the written "lastMod" is the file's time exactly.
        auto const now = fs::last_write_time(m_movie);
        fs::last_write_time(m_movie, std::chrono::floor<std::chrono::seconds>(now));
    }

    // The document of a project that loaded the given files.
    std::string documentWith(std::vector<std::string> const& files) {
        // The project is dropped on return and just its text is kept, so nothing loaded here can
        // help the later read.
        auto const project = Project::create(30, 1);
        for (auto const& file : files)
            project->execute(LoadSourceCmd::create(file));
        return VtTest::withoutTimeline(VtTest::writtenDocument(*project));
    }

    std::shared_ptr<Project> read(std::string const& document, RecordingHandlers* handlers = nullptr,
                                  std::string const& prefix = std::string()) {
        // Every read gets a new parser, and registered then answers from the symbols of the latest
        // read alone. One object serves as both handlers; a null pointer stays null for both,
        // which is how the tests read without handlers.
        m_parser = std::make_unique<Parser>(handlers, handlers);
        // The prefix has to be set before parsing, because source paths are resolved while the
        // document is read.
        m_parser->setPathPrefix(prefix);
        return VtTest::parseText(*m_parser, document);
    }

    // Valid after a call of read, which creates the parser.
    std::shared_ptr<Source const> registered(SymbolTable::Ident id) const {
        return m_parser->symbolTable()->symbolForIdent<Source>(id);
    }

    // Declared first and so destroyed last, after the parser that worked with files in it.
    VtMediaLibTest::ScratchFolder m_folder;
    std::string m_movie;
    std::unique_ptr<Parser> m_parser;
};

// The base case for the tests below: the time stored and the time on disk agree, so neither
// handler is called, although both are given.
TEST_F(SourceStateTest, AnUnchangedFileLoadsWithoutAskingAnyone) {
    std::string const document = documentWith({m_movie});
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    EXPECT_TRUE(handlers.missing.empty());
    EXPECT_TRUE(handlers.changed.empty());
    EXPECT_EQ(loadCommands(*project), 1u);
    auto const source = registered(sourceId(document));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(project->sourceBin()->containsSource(source));
    EXPECT_EQ(source->mediaFileStats()->filename(), m_movie);
    EXPECT_TRUE(source->isOnline());
}

TEST_F(SourceStateTest, AFileOlderThanTheSaveCountsAsUnchanged) {
    std::string const document = documentWith({m_movie});
    // A file a minute older than the stored time asks nobody. The comparison has a direction: a
    // difference alone does not count as a change, a later time does.
    shiftWriteTime(m_movie, std::chrono::seconds(-60));
    RecordingHandlers handlers;
    read(document, &handlers);
    EXPECT_TRUE(handlers.changed.empty());
}

// The changed-file handler decides: true loads the file, false the facts the document stored.
TEST_F(SourceStateTest, AFileNewerThanTheSaveGoesToTheChangedFileHandler) {
    // Both answers run on the same movie file, so each pass saves a new document and the end of
    // the loop puts the file's time back.
    for (bool const answer : {true, false}) {
        SCOPED_TRACE(answer);
        // With a file time of T, the document stores T and the next line moves the file to T plus
        // one second, the smallest step that whole seconds can show.
        std::string const document = documentWith({m_movie});
        shiftWriteTime(m_movie, std::chrono::seconds(1));
        RecordingHandlers handlers;
        handlers.changedAnswer = answer;
        auto const project = read(document, &handlers);
        EXPECT_TRUE(handlers.missing.empty());
        ASSERT_EQ(handlers.changed.size(), 1u);
        auto const& call = handlers.changed.front();
        EXPECT_EQ(call.path, m_movie);
        // Stored facts: the resolved path, the "rect", one record per "SourceTrack" in order.
        EXPECT_EQ(call.recordedFile, m_movie);
        EXPECT_EQ(call.recordedRect, Rect<int>(0, 0, 64, 48));
        EXPECT_EQ(call.recordedTracks, 2u);
        EXPECT_EQ(call.currentFile, m_movie);
        EXPECT_EQ(call.currentTracks, 2u);
        // Either answer leads to exactly one load command; declining the file does not skip the
        // load, it changes what is loaded.
        EXPECT_EQ(loadCommands(*project), 1u);
        auto const source = registered(sourceId(document));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(numSources(*project), 1u);
        // Loading the stored facts hands the source the very object the handler was shown.
        EXPECT_EQ(source->mediaFileStats() == call.recorded, !answer);
        EXPECT_EQ(source->mediaFileStats()->trackType(1), MediaFileStats::Audio);
        // Undoes the shift: the file stands at T plus one second, rounding down changes nothing,
        // and taking one second off gives T again for the next pass.
        fs::last_write_time(m_movie, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(m_movie)) -
                                         std::chrono::seconds(1));
    }
}

// Texts that are no date of the "lastMod" form leave the file's state unknown: the handler is asked.
TEST_F(SourceStateTest, AStoredTimeThatIsNoDateAlwaysAsksTheChangedFileHandler) {
    std::string const document = documentWith({m_movie});
    std::smatch match;
    std::regex const lastMod("lastMod=\"[^\"]*\"");
    // The last text is a real date, but written with separators; the stored form is like
    // 20261217T100000. A date without a time and an infinite one are not accepted either.
    for (std::string const text : {"not-a-date-time", "", "20261217", "+infinity", "2026-12-17T10:00:00"}) {
        SCOPED_TRACE(text);
        RecordingHandlers handlers;
        read(std::regex_replace(document, lastMod, "lastMod=\"" + text + "\""), &handlers);
        // The file itself is untouched. With its own stored time nobody would be asked, so the
        // question comes from the text alone.
        EXPECT_EQ(handlers.changed.size(), 1u);
    }
}

TEST_F(SourceStateTest, AMovedFileIsLoadedFromWhereTheMissingFileHandlerPointsAndKeepsItsId) {
    std::string const document = documentWith({m_movie});
    std::string const moved = m_folder.file("moved.mov");
    fs::rename(m_movie, moved);
    RecordingHandlers handlers;
    // The handler points to the new place, and the read goes on with that path in place of the
    // stored one.
    handlers.missingAnswer = moved;
    auto const project = read(document, &handlers);
    ASSERT_EQ(handlers.missing.size(), 1u);
    EXPECT_EQ(handlers.missing.front(), m_movie);
    // Moving keeps the file's time, so it is not taken as changed.
    EXPECT_TRUE(handlers.changed.empty());
    EXPECT_EQ(loadCommands(*project), 1u);
    // The id is taken from the document as it was saved, before the move, so clips that refer to
    // it still find their source.
    auto const source = registered(sourceId(document));
    EXPECT_EQ(source->mediaFileStats()->filename(), moved);
    EXPECT_TRUE(source->isOnline());
}

TEST_F(SourceStateTest, AMovedAndRewrittenFileAsksBothHandlers) {
    std::string const document = documentWith({m_movie});
    std::string const moved = m_folder.file("moved.mov");
    fs::rename(m_movie, moved);
    // The file is shifted once, outside the loop. Reading leaves it alone, so both passes see the
    // same newer file.
    shiftWriteTime(moved, std::chrono::seconds(5));
    for (bool const answer : {true, false}) {
        SCOPED_TRACE(answer);
        RecordingHandlers handlers;
        handlers.missingAnswer = moved;
        handlers.changedAnswer = answer;
        read(document, &handlers);
        EXPECT_EQ(handlers.missing.size(), 1u);
        ASSERT_EQ(handlers.changed.size(), 1u);
        // The two paths differ here: the handler is asked about the file at its new place, while
        // the recorded facts still carry the stored name.
        EXPECT_EQ(handlers.changed.front().path, moved);
        EXPECT_EQ(handlers.changed.front().recordedFile, m_movie);
        auto const source = registered(sourceId(document));
        // If the file is declined, the source keeps the stored facts complete with the old name,
        // even though the missing-file handler gave a new one.
        EXPECT_EQ(source->mediaFileStats()->filename(), answer ? moved : m_movie);
    }
}

TEST_F(SourceStateTest, ADeletedFileWithNoReplacementBecomesAnOfflineSourceOfTheStoredFacts) {
    std::string const document = documentWith({m_movie});
    fs::remove(m_movie);
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    EXPECT_EQ(handlers.missing.size(), 1u);
    // With no file there is nothing to compare, so the second handler is not asked.
    EXPECT_TRUE(handlers.changed.empty());
    EXPECT_EQ(loadCommands(*project), 1u);
    auto const source = registered(sourceId(document));
    EXPECT_FALSE(source->isOnline());
    EXPECT_EQ(source->mediaFileStats()->filename(), m_movie);
    EXPECT_EQ(source->mediaFileStats()->numTracks(), 2u);
    // The sound's rate comes from the document here, since the file is gone.
    EXPECT_EQ(source->mediaFileStats()->rangeEditRate(1), MediaFileStats::Rate(44100, 1));
    // The offline source writes what the document held, apart from the unknown time.
    std::string const rewritten = VtTest::withoutTimeline(VtTest::writtenDocument(*project));
    // The time is cut out of both texts before they are compared, because it is the one fact that
    // an offline source does not carry over.
    EXPECT_EQ(std::regex_replace(rewritten, std::regex("lastMod=\"[^\"]*\""), ""),
              std::regex_replace(document, std::regex("lastMod=\"[^\"]*\""), ""));
}

TEST_F(SourceStateTest, WithoutHandlersAMissingOrChangedFileEndsTheRead) {
    std::string const document = documentWith({m_movie});
    // One test covers both errors in turn: the file is first made newer, then deleted. The order
    // matters, as a deleted file could no longer be shifted.
    shiftWriteTime(m_movie, std::chrono::seconds(1));
    try {
        read(document);
        FAIL() << "a changed file was taken without asking";
    } catch (ParserException const& error) {
        // rfind with position 0 asks whether the message starts with the text; what the parser
        // adds after it is not compared.
        EXPECT_EQ(std::string(error.what()).rfind("Changed File:" + m_movie, 0), 0u) << error.what();
    }
    fs::remove(m_movie);
    try {
        read(document);
        FAIL() << "a missing file was taken without asking";
    } catch (ParserException const& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Missing File:" + m_movie, 0), 0u) << error.what();
    }
}

// A file rewritten with garbage, emptied or cut short after the save cannot be read, whether or not it
// counts as changed: its source is loaded offline from the stored facts, as a missing one is, the
// handler hears the file and why, and the rest of the document reads. Without a handler the read
// ends, naming the file.
TEST_F(SourceStateTest, AnUnreadableFileBecomesAnOfflineSourceAndTheHandlerHearsWhy) {
    std::string const other = m_folder.file("other.mov");
    VtMediaLibTest::writeMedia(other, {VtMediaLibTest::VideoShape{6}}, {});
    std::string const document = documentWith({m_movie, other});
    std::string const copy = m_folder.file("copy.mov");
    // An undamaged copy, kept because the cases damage the movie one after another. The cut-short
    // cases take their bytes from it, and it supplies the reference time as well.
    fs::copy_file(m_movie, copy);
    struct Case {
        char const* what;
        // Run at the start of the pass, not when the table is built, so every case damages the
        // file just before its own read.
        std::function<void()> damage;
        bool newer;
        std::string reason;
    };
    std::string const unreadable = "the file is damaged or is not a movie, sound or picture";
    // Each kind of damage comes twice, older and newer than the save, since the two take different
    // ways through the comparison but must end alike.
    Case const cases[] = {
        {"cut short, older", [&] { VtMediaLibTest::writeTruncatedCopy(copy, m_movie, 200); }, false,
         unreadable},
        {"cut short, newer", [&] { VtMediaLibTest::writeTruncatedCopy(copy, m_movie, 200); }, true,
         unreadable},
        {"garbage, older", [&] { VtMediaLibTest::writeText(m_movie, "not a movie at all"); }, false,
         unreadable},
        {"garbage, newer", [&] { VtMediaLibTest::writeText(m_movie, "not a movie at all"); }, true,
         unreadable},
        {"empty, older", [&] { VtMediaLibTest::writeText(m_movie, ""); }, false, "the file is empty"},
        {"empty, newer", [&] { VtMediaLibTest::writeText(m_movie, ""); }, true, "the file is empty"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        auto const time = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(copy));
        // Damaging the file gives it a new time, so the time is set afterwards. An hour either way
        // is far more than the time that passes between writing the document and making the copy,
        // which leaves no doubt on which side of the save the file falls.
        fs::last_write_time(m_movie, c.newer ? time + std::chrono::hours(1) : time - std::chrono::hours(1));
        RecordingHandlers handlers;
        auto const project = read(document, &handlers);
        ASSERT_NE(project, nullptr);
        // Exactly one report for two sources: the damaged one is named, the intact one is not.
        ASSERT_EQ(handlers.unreadable.size(), 1u);
        EXPECT_EQ(handlers.unreadable[0].first, m_movie);
        EXPECT_EQ(handlers.unreadable[0].second, c.reason);
        EXPECT_TRUE(handlers.missing.empty());
        EXPECT_EQ(numSources(*project), 2u);
        // The offline source is found under the path of its file, because the stored facts keep
        // that name.
        auto const damaged = project->sourceBin()->sourceForFile(m_movie);
        ASSERT_NE(damaged, nullptr);
        EXPECT_FALSE(damaged->isOnline());
        EXPECT_EQ(damaged->mediaFileStats()->numTracks(), 2u);
        EXPECT_EQ(damaged->mediaFileStats()->rangeEditRate(1), MediaFileStats::Rate(44100, 1));
        auto const intact = project->sourceBin()->sourceForFile(other);
        ASSERT_NE(intact, nullptr);
        EXPECT_TRUE(intact->isOnline());
        try {
            // The same damaged file once more, now without handlers. The error carries the path
            // and the same reason that the handler heard, so a caller without handlers loses no
            // information.
            read(document);
            FAIL() << "an unreadable file was taken without a handler";
        } catch (ParserException const& error) {
            EXPECT_EQ(
                std::string(error.what()).rfind("Unreadable File:" + m_movie + " (" + c.reason + ")", 0), 0u)
                << error.what();
        }
    }
}

// A file the system will not let the reader look at, in a folder the user may not enter or under a
// name longer than the system allows, leaves its source offline from the stored facts, as a missing one
// does: the rest of the document reads, and the handler hears the file and the system's words. A path
// stored relative to the document is named under the document's folder, where the refusal came from.
// Without a handler the read ends, naming them.
TEST_F(SourceStateTest, AFileTheSystemRefusesToShowBecomesAnOfflineSourceAndTheHandlerHearsWhy) {
    std::string const other = m_folder.file("other.mov");
    VtMediaLibTest::writeMedia(other, {VtMediaLibTest::VideoShape{6}}, {});
    // Saved while the movie can still be read. The cases then replace its path in the text, so the
    // stored facts are real ones even though the new path leads nowhere readable.
    std::string const document = documentWith({m_movie, other});
    fs::create_directories(m_folder.path() / "locked");
    fs::copy_file(m_movie, m_folder.file("locked/take.mov"));
    // The path as the document stores it, the prefix of the read, and the path and reason that the
    // handler must hear. They are separate because a relative path is reported in full, under the
    // prefix.
    struct Case {
        char const* what;
        std::string stored;
        std::string prefix;
        std::string heard;
        std::string reason;
        bool locked;
    };
    std::string const overlong = m_folder.file(VtMediaLibTest::overlongName(".mov"));
    std::string const inLocked = m_folder.file("locked/take.mov");
    // The two over-long rows expect the same path with and without a prefix, as the stored path is
    // absolute. The last row stores locked/take.mov and is heard as the whole path within the
    // folder.
    Case const cases[] = {
        {"over-long name", overlong, "", overlong, "File name too long", false},
        {"over-long name under the prefix", overlong, m_folder.path().string(), overlong,
         "File name too long", false},
        {"in a locked folder", inLocked, "", inLocked, "Permission denied", true},
        {"in a locked folder under the prefix", "locked/take.mov", m_folder.path().string(), inLocked,
         "Permission denied", true},
    };
    std::string skipped;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = document;
        // The 6 counts the characters around the path: five for src=" and one for the closing
        // quote. The whole attribute is matched, so the same path elsewhere in the text would not
        // be hit.
        text.replace(text.find("src=\"" + m_movie + "\""), m_movie.size() + 6, "src=\"" + c.stored + "\"");
        // Both are empty unless the case needs a locked folder. They end with the pass in reverse
        // order, so the hold on permissions goes before the lock on the folder, also when the pass
        // is left through continue.
        std::optional<VtMediaLibTest::LockedFolder> locked;
        std::optional<VtMediaLibTest::HeldToPermissions> held;
        if (c.locked) {
            locked.emplace(m_folder.path() / "locked");
            held.emplace();
            // Tests whether the refusal really happens in this environment. Where it does not, the
            // case cannot show anything and is noted by name, while the others still run.
            if (!VtMediaLibTest::HeldToPermissions::refuses(inLocked)) {
                skipped += std::string(" ") + c.what;
                continue;
            }
        }
        RecordingHandlers handlers;
        auto const project = read(text, &handlers, c.prefix);
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(handlers.unreadable.size(), 1u);
        EXPECT_EQ(handlers.unreadable[0].first, c.heard);
        EXPECT_EQ(handlers.unreadable[0].second, c.reason);
        EXPECT_TRUE(handlers.missing.empty());
        EXPECT_TRUE(handlers.changed.empty());
        EXPECT_EQ(numSources(*project), 2u);
        // Looked up by id and not by path, since the text's first source now has the path of the
        // case.
        auto const refused = registered(sourceId(text));
        ASSERT_NE(refused, nullptr);
        EXPECT_FALSE(refused->isOnline());
        EXPECT_EQ(refused->mediaFileStats()->numTracks(), 2u);
        EXPECT_EQ(refused->mediaFileStats()->rangeEditRate(1), MediaFileStats::Rate(44100, 1));
        auto const intact = project->sourceBin()->sourceForFile(other);
        ASSERT_NE(intact, nullptr);
        EXPECT_TRUE(intact->isOnline());
        try {
            read(text, nullptr, c.prefix);
            FAIL() << "a refused file was taken without a handler";
        } catch (ParserException const& error) {
            EXPECT_EQ(
                std::string(error.what()).rfind("Unreadable File:" + c.heard + " (" + c.reason + ")", 0), 0u)
                << error.what();
        }
    }
    // Reported after the loop, so the over-long names, which need no permissions, have been
    // checked before the test is marked as skipped.
    if (!skipped.empty())
        GTEST_SKIP() << "this file system lets the reader into a folder without permissions:" << skipped;
}

TEST_F(SourceStateTest, TwoSourcesOfOnePathEndAsOneSourceUnderBothIds) {
    std::string document = documentWith({m_movie});
    // The three blanks are the writer's indentation. The 10 in the next line is the length of the
    // closing tag with its line break, nine characters and one, so the substring is a whole
    // element.
    auto const begin = document.find("   <Source ");
    auto const end = document.find("</Source>\n", begin) + 10;
    std::string second = document.substr(begin, end - begin);
    // The 4 steps over id=" to the digits, and as many characters are replaced as the old id has.
    // The copy then differs from the original in its id alone.
    second.replace(second.find("id=\"") + 4, std::to_string(sourceId(document)).size(), "900");
    document.insert(end, second);
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    EXPECT_EQ(numSources(*project), 1u);
    // Both ids lead to the same object, so clips that refer to either source work although the bin
    // holds one.
    EXPECT_EQ(registered(900), registered(sourceId(document)));
}

TEST_F(SourceStateTest, StoredPathsAreTriedUnderThePathPrefixFirst) {
    // Files are made for some rows and left out for others, because the result depends on what
    // exists. They are empty, which is enough here: constructPath is called directly and no source
    // is loaded.
    fs::create_directories(m_folder.path() / "media");
    fs::create_directories(m_folder.path() / "abs");
    VtMediaLibTest::writeText(m_folder.file("media/clip.mov"), "");
    VtMediaLibTest::writeText(m_folder.file("abs/clip.mov"), "");
    std::string const prefix = m_folder.path().string();
    struct Case {
        std::string prefix;
        std::string stored;
        std::string expected;
    };
    // The stored path is joined to the prefix and the result is used if something is there;
    // otherwise the path comes back as stored. So media/clip.mov becomes a full path, and
    // media/none.mov stays as it is. A prefix with a slash at its end gives no double slash, and
    // an empty stored path gives the prefix, which exists as a folder.
    Case const cases[] = {
        {prefix, "media/clip.mov", prefix + "/media/clip.mov"},
        {prefix + "/", "media/clip.mov", prefix + "/media/clip.mov"},
        // An absolute stored path is appended too; it stands alone only when nothing is there.
        {prefix, "/abs/clip.mov", prefix + "/abs/clip.mov"},
        {prefix, "/elsewhere/clip.mov", "/elsewhere/clip.mov"},
        {prefix, "media/none.mov", "media/none.mov"},
        {"", "media/clip.mov", "media/clip.mov"},
        {prefix, "", prefix},
        // A path stored relative to the package reads back as the file's plain path, and a document
        // whose path grew by repeated "./" heals.
        {prefix, "./media/clip.mov", prefix + "/media/clip.mov"},
        {prefix + "/", "./media/clip.mov", prefix + "/media/clip.mov"},
        {prefix, "././media/clip.mov", prefix + "/media/clip.mov"},
        {prefix, ".//media/clip.mov", prefix + "/media/clip.mov"},
        {prefix, "./media/none.mov", "./media/none.mov"},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.prefix + " + " + row.stored);
        Parser parser(nullptr, nullptr);
        parser.setPathPrefix(row.prefix);
        EXPECT_EQ(SourceState::constructPath(row.stored, &parser), row.expected);
    }
}

TEST_F(SourceStateTest, ARelativeSourceIsFoundUnderThePrefixOfTheDocument) {
    std::string document = documentWith({m_movie});
    std::string const folder = m_folder.path().string() + "/";
    // The folder is removed together with its slash, which leaves take.mov as the stored path. The
    // prefix given to read must supply it again.
    document.replace(document.find(folder), folder.size(), "");
    RecordingHandlers handlers;
    auto const project = read(document, &handlers, m_folder.path().string());
    EXPECT_TRUE(handlers.missing.empty());
    EXPECT_TRUE(handlers.changed.empty());
    EXPECT_EQ(registered(sourceId(document))->mediaFileStats()->filename(), m_movie);
}

// Reads the files ending in ".counted" as a movie of one video track and counts the reads.
class CountingLoader : public StatsLoader {
public:
    // Claims a suffix that no other test here uses, so the loader can stay registered without
    // taking their files.
    bool canOpenFile(std::string const& path) override { return path.ends_with(".counted"); }
    // Ignores the content and reports the same single track every time. Two reads therefore cannot
    // be told apart by their facts, which is why the number of reads is kept.
    void loadStats(std::string const&, MediaFileStats* stats) override {
        ++reads;
        MediaFileStats::TrackStats track;
        track.range = Range<long long>(0, 600);
        track.rangeEditRate = MediaFileStats::Rate(600, 1);
        track.rect = Rect<int>(0, 0, 64, 48);
        stats->setRect(track.rect);
        stats->addTrackStats(track);
    }
    int reads = 0;
};

// Comparing a changed file with the document reads it; the source then made of it, the file's or the
// stored facts' (whose online state comes from comparing them with the file), takes what that read.
TEST(SourceStateReadTest, AChangedFileIsReadOnceWhateverTheHandlerAnswers) {
    // Never freed: the registry keeps its loaders for the life of the process.
    static auto* const loader = new CountingLoader;
    MediaFileStats::addStatsLoader(loader);
    VtMediaLibTest::ScratchFolder folder;
    std::string const file = folder.file("take.counted");
    // The text itself is not looked at; the file has to exist so that it has a time and can be
    // found.
    VtMediaLibTest::writeText(file, "a movie as the loader reads it");
    auto const project = Project::create(30, 1);
    project->execute(LoadSourceCmd::create(file));
    std::string const document = VtTest::withoutTimeline(VtTest::writtenDocument(*project));
    shiftWriteTime(file, std::chrono::seconds(2));
    for (bool const answer : {true, false}) {
        SCOPED_TRACE(answer);
        RecordingHandlers handlers;
        handlers.changedAnswer = answer;
        Parser parser(&handlers, &handlers);
        // The load that made the document has already been counted, and so have earlier passes, so
        // the test works with the difference.
        int const before = loader->reads;
        VtTest::parseText(parser, document);
        EXPECT_EQ(loader->reads - before, 1);
        ASSERT_EQ(handlers.changed.size(), 1u);
        auto const source = parser.symbolTable()->symbolForIdent<Source>(sourceId(document));
        ASSERT_NE(source, nullptr);
        // The source is online for both answers: with false it takes the stored facts, but the
        // file is there and matches them.
        EXPECT_TRUE(source->isOnline());
        EXPECT_EQ(source->mediaFileStats() == handlers.changed.front().recorded, !answer);
        // Outside the read the file is read again.
        MediaFileStats::create(file);
        // What was read while parsing is not kept beyond it. If it were, this call would find the
        // old facts and the count would stay at 1.
        EXPECT_EQ(loader->reads - before, 2);
    }
}

TEST(SourceStateDateTest, OnlyDatesOfTheStoredFormAreValid) {
    struct Case {
        char const* text;
        bool valid;
    };
    // Near misses stand beside plain nonsense: month 13, day 32 and a date without a time are all
    // refused, while a fraction of a second is accepted.
    Case const cases[] = {
        {"20261217T134103", true},  {"20261217T134103.25", true},
        {"not-a-date-time", false}, {"", false},
        {"20261217", false},        {"20261317T000000", false},
        {"20261232T000000", false}, {"+infinity", false},
        {"-infinity", false},       {"yesterday", false},
    };
    for (auto const& row : cases)
        EXPECT_EQ(SourceState::isValidDate(row.text), row.valid) << row.text;
}

// The stored facts of a file the user let go, as the document holds them.
class StoredFactsTest : public ::testing::Test {
protected:
    // Reads a document whose one source, id 7, names a file that does not exist. The handler
    // offers no replacement, so the source is built from the given texts alone. The first argument
    // is the text of the rect attribute and the second the track elements.
    std::shared_ptr<Source const> readMissing(std::string const& source, std::string const& tracks) {
        std::string document = VtTest::readableProjectDocument();
        std::string const element = "<SourceBin>\n<Source id=\"7\" src=\"" + m_folder.file("gone.mov") +
                                    "\" lastMod=\"not-a-date-time\" rect=\"" + source + "\">" + tracks +
                                    "</Source>\n</SourceBin>\n";
        document.insert(document.find("</Project>"), element);
        m_parser = std::make_unique<Parser>(&m_handlers, &m_handlers);
        // Kept in the fixture so that the project outlives this call along with the source that is
        // returned.
        m_project = VtTest::parseText(*m_parser, document);
        return m_parser->symbolTable()->symbolForIdent<Source>(7);
    }

    VtMediaLibTest::ScratchFolder m_folder;
    // Declared before the parser, which is given its address, so that it is destroyed after it.
    RecordingHandlers m_handlers;
    std::unique_ptr<Parser> m_parser;
    std::shared_ptr<Project> m_project;
};

TEST_F(StoredFactsTest, TrackRecordsKeepEveryStoredFact) {
    auto const source = readMissing(
        "[0;0;640;480]",
        "<SourceTrack range=\"(5,300)\" type=\"0\" editRate=\"60/2\" trackRect=\"(1,2,640,480)\" "
        "sampleRate=\"0/1\""
        " bitDepth=\"-3\" numChannels=\"0\" filename=\"screen.mov\" metaData=\"a.dat;;b.dat\"/>"
        "<SourceTrack range=\"(0,88200)\" type=\"2\" editRate=\"44100/1\" trackRect=\"(0,0,0,0)\""
        " sampleRate=\"44100/1\" bitDepth=\"16\" numChannels=\"2\" metaData=\";\"><Anything/></SourceTrack>");
    // A reference into the source's facts; the local source above keeps them alive through the
    // checks.
    MediaFileStats const& stats = *source->mediaFileStats();
    // The rectangle was stored with square brackets and semicolons, and reads like the form with
    // parentheses and commas.
    EXPECT_EQ(stats.rect(), Rect<int>(0, 0, 640, 480));
    ASSERT_EQ(stats.numTracks(), 2u);
    EXPECT_EQ(stats.trackRange(0), Range<long long>(5, 300));
    // 60/2 is stored and equals 30/1, so rates are compared by value and not by how they were
    // written.
    EXPECT_EQ(stats.rangeEditRate(0), MediaFileStats::Rate(30, 1));
    EXPECT_EQ(stats.trackType(0), MediaFileStats::Video);
    EXPECT_EQ(stats.trackRect(0), Rect<int>(1, 2, 640, 480));
    // A negative depth is kept as stored; reading does not limit it to a sensible range.
    EXPECT_EQ(stats.bitDepth(0), -3);
    EXPECT_EQ(stats.filename(0), "screen.mov");
    // The list is split at semicolons and empty pieces are dropped: a.dat;;b.dat gives two names,
    // and the single semicolon of the second track gives none.
    EXPECT_EQ(stats.metaData(0), (std::list<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(stats.trackType(1), MediaFileStats::Audio);
    EXPECT_EQ(stats.sampleRate(1), MediaFileStats::Rate(44100, 1));
    EXPECT_EQ(stats.numChannels(1), 2);
    // The second track has no filename attribute, which is allowed and reads as an empty name. Its
    // unknown child element does not disturb the read either.
    EXPECT_TRUE(stats.filename(1).empty());
    EXPECT_TRUE(stats.metaData(1).empty());
}

// The element is read; a source of no track at all is then refused by the model when it is made.
TEST_F(StoredFactsTest, ASourceWithoutTracksIsReadAndRefusedByTheModel) {
    EXPECT_THROW(readMissing("(0,0,0,0)", ""), IndexException);
    // The handler was asked about the file, so the element had been read through before the model
    // refused it.
    EXPECT_EQ(m_handlers.missing.size(), 1u);
}

// Malformed sources end the read with the reader's error or the conversion's, never halfway silently.
TEST_F(StoredFactsTest, MalformedSourcesAreRefused) {
    // A complete set of track attributes. The rows add to it or spoil one value, so the rest
    // cannot be the cause of the error.
    std::string const track = "range=\"(0,1)\" type=\"0\" editRate=\"30/1\" trackRect=\"(0,0,1,1)\" "
                              "sampleRate=\"0/1\" bitDepth=\"0\" numChannels=\"0\"";
    struct Case {
        std::string name;
        std::string rect;
        std::string tracks;
        std::string error; // empty: a conversion error
    };
    // Two kinds of failure are mixed: rows with a text expect that message, and rows without one
    // expect a value that does not convert. A rate of 30 without a slash fails to convert, whereas
    // 30/0 converts in form and is refused with a message that names the attribute.
    Case const cases[] = {
        {"RectWithBlank", " (0,0,1,1)", "", ""},
        {"RectShort", "(0,0,1)", "", ""},
        {"TrackMissingRange", "(0,0,1,1)", "<SourceTrack type=\"0\"/>", "SourceTrack missing attributes."},
        {"TrackExtra", "(0,0,1,1)", "<SourceTrack " + track + " codec=\"x\"/>",
         "Unexpected SourceTrack attribute \"codec\"."},
        {"RateWithoutSlash", "(0,0,1,1)",
         "<SourceTrack " + std::regex_replace(track, std::regex("30/1"), "30") + "/>", ""},
        {"ZeroDenominator", "(0,0,1,1)",
         "<SourceTrack " + std::regex_replace(track, std::regex("30/1"), "30/0") + "/>",
         "zero denominator in editRate"},
        {"BitDepthBlank", "(0,0,1,1)",
         "<SourceTrack " + std::regex_replace(track, std::regex("bitDepth=\"0\""), "bitDepth=\"0 \"") + "/>",
         ""},
        {"UnknownChild", "(0,0,1,1)", "<Track/>", "Unexpected name \"Track\" in Source"},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        try {
            readMissing(row.rect, row.tracks);
            ADD_FAILURE() << "read";
        } catch (UnreadableValue const& error) {
            // A value refused by name, or one that does not convert at all.
            if (!row.error.empty())
                EXPECT_EQ(error.message(), row.error);
        } catch (boost::bad_lexical_cast const&) {
            // A conversion error is right just for the rows that name no message.
            EXPECT_TRUE(row.error.empty());
        } catch (ParserException const& error) {
            EXPECT_EQ(std::string(error.what()).rfind(row.error, 0), 0u) << error.what();
        }
    }
}

TEST(SourceBinStateTest, SourceAttributesAndChildrenAreChecked) {
    struct Case {
        std::string bin;
        std::string error;
    };
    // The attributes are checked when the element opens. The file a does not exist and there are
    // no handlers, yet the error is about the attributes and not about a missing file.
    Case const cases[] = {
        {"<Source id=\"1\" src=\"a\" lastMod=\"\"/>", "Source missing attributes."},
        {"<Source id=\"1\" src=\"a\" lastMod=\"\" rect=\"(0,0,0,0)\" kind=\"x\"/>",
         "Unexpected Source attribute \"kind\"."},
        {"<Clip/>", "Unexpected name \"Clip\" in SourceBin"},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.bin);
        std::string document = VtTest::readableProjectDocument();
        document.insert(document.find("</Project>"), "<SourceBin>" + row.bin + "</SourceBin>");
        Parser parser(nullptr, nullptr);
        try {
            VtTest::parseText(parser, document);
            ADD_FAILURE() << "read";
        } catch (ParserException const& error) {
            EXPECT_EQ(std::string(error.what()).rfind(row.error, 0), 0u) << error.what();
        }
    }
}

// An id that is not a number fails after the load, before anything is registered under it.
TEST_F(StoredFactsTest, ASourceIdThatIsNoNumberFails) {
    std::string document = VtTest::readableProjectDocument();
    document.insert(document.find("</Project>"),
                    "<SourceBin><Source id=\"x1\" src=\"" + m_folder.file("gone.mov") +
                        "\" lastMod=\"\" rect=\"(0,0,0,0)\"><SourceTrack range=\"(0,30)\" type=\"0\" "
                        "editRate=\"30/1\" trackRect=\"(0,0,8,8)\" sampleRate=\"0/1\" "
                        "bitDepth=\"0\" numChannels=\"0\"/></Source></SourceBin>");
    Parser parser(&m_handlers, &m_handlers);
    // The conversion error reaches the caller with its own type and is not turned into a
    // ParserException.
    EXPECT_THROW(VtTest::parseText(parser, document), boost::bad_lexical_cast);
}

// --- metadata of the bin and its sources ---

class SourceMetaDataTest : public SourceStateTest {
protected:
    // The movie's source element with a "MetaData" of the given entries.
    std::string withSourceEntries(std::string const& entries) {
        std::string document = documentWith({m_movie});
        // Inserted before the source's closing tag and so after its tracks. The three blanks are
        // part of the writer's layout and have to match it.
        document.insert(document.find("   </Source>"), "<MetaData>" + entries + "</MetaData>\n");
        return document;
    }
};

TEST_F(SourceMetaDataTest, TheBinsEntriesGoToTheProjectsBin) {
    std::string document = documentWith({m_movie});
    // The single blank marks the bin's own closing tag, so these entries belong to the bin and not
    // to a source.
    document.insert(
        document.find(" </SourceBin>"),
        "<MetaData><entry key=\"note\" val=\"kept\"/><entry key=\"count\" val=\"3\" type=\"int\"/>"
        "</MetaData>\n");
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    // An entry without a type is a string, and one with type="int" is read back as a number
    // through the typed call.
    EXPECT_EQ(project->sourceBin()->metaDataValue("note"), "kept");
    EXPECT_EQ(project->sourceBin()->metaDataValue<int>("count"), 3);
}

TEST_F(SourceMetaDataTest, ASourcesEntriesReachTheLoadedSourceWithTheirTypes) {
    std::string const document =
        withSourceEntries("<entry key=\"a\" val=\"text\"/><entry key=\"b\" val=\"1\" "
                          "type=\"bool\"/><entry key=\"c\" val=\"-4\" type=\"int\"/>");
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    auto const source = registered(sourceId(document));
    EXPECT_EQ(source->metaDataValue("a"), "text");
    EXPECT_EQ(source->metaDataValue<bool>("b"), true);
    EXPECT_EQ(source->metaDataValue<int>("c"), -4);
    // Entries stay with the element they were written in; the bin must not have picked up the
    // source's.
    EXPECT_FALSE(project->sourceBin()->metaDataAttribute("a"));
}

// Takes the metadata of the source's first visual clip. The source must have one and it must be a
// VMFile, so this is not for sounds or still pictures, where the iterator or the cast would give
// nothing to follow.
std::shared_ptr<ScreenMetaData const> firstVideoMetaData(Source const& source) {
    auto const clip = std::dynamic_pointer_cast<VMFile const>(*source.mediaBegin<VisualMedia const>());
    return clip->screenMetaData()->value();
}

TEST_F(SourceMetaDataTest, LegacyScreenEntriesGiveTheFirstVideoClipItsRecordingThroughOneMoreCommand) {
    std::string const document =
        withSourceEntries("<entry key=\"screenCursorLocation\" val=\"cursorlocation.dat\"/>");
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    auto const source = registered(sourceId(document));
    auto const& commands = project->commandHistory()->undoStack();
    // Two commands: the load, and the change of the clip's metadata after it. The change is last,
    // which is what lets a single undo take it back.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<SetAttributeValueCmd<std::shared_ptr<ScreenMetaData const>>>(
                  commands.back()),
              nullptr);
    auto const metaData = firstVideoMetaData(*source);
    ASSERT_NE(metaData, nullptr);
    // The name is searched for within the stored filename, so a folder in front of it does not
    // matter.
    EXPECT_NE(metaData->cursorLocationFilename().find("cursorlocation.dat"), std::string::npos);
    EXPECT_TRUE(metaData->dirtyRectsFilename().empty());
    EXPECT_TRUE(metaData->caretLocationFilename().empty());
    // The entry stays in the source's own metadata.
    EXPECT_EQ(source->metaDataValue("screenCursorLocation"), "cursorlocation.dat");
    // Undoing the command gives the clip back the metadata it was made with.
    project->undo();
    // The two are compared as objects: after the undo the clip no longer has the metadata made
    // from the entry.
    EXPECT_NE(firstVideoMetaData(*source), metaData);
}

TEST_F(SourceMetaDataTest, EveryLegacyEntryReachesItsStream) {
    std::string entries;
    // The order here and in the files array below must be the same, since the two are compared by
    // index. Every value is derived from its own name, for instance DirtyRects.dat, so a swapped
    // pair is noticed.
    char const* const names[] = {"CaretLocation",  "CursorAction",    "CursorImagePath",
                                 "CursorLocation", "CursorOpacity",   "DirtyRects",
                                 "KeyboardAction", "RecordingRegion", "TopmostWindowCoordinates",
                                 "SlideTitles",    "SlideTexts",      "SlideComments"};
    for (char const* name : names)
        entries += "<entry key=\"screen" + std::string(name) + "\" val=\"" + name + ".dat\"/>";
    RecordingHandlers handlers;
    auto const project = read(withSourceEntries(entries), &handlers);
    // Twelve entries still make one command besides the load, so one undo step covers them
    // together.
    EXPECT_EQ(project->commandHistory()->undoStack().size(), 2u);
    // The document is built a second time just to get the id. Building it does not touch the
    // parser, so registered still answers for the read above.
    auto const metaData = firstVideoMetaData(*registered(sourceId(withSourceEntries(entries))));
    std::string const files[] = {metaData->caretLocationFilename(),
                                 metaData->cursorActionFilename(),
                                 metaData->cursorImagePathFilename(),
                                 metaData->cursorLocationFilename(),
                                 metaData->cursorOpacityFilename(),
                                 metaData->dirtyRectsFilename(),
                                 metaData->keyboardActionFilename(),
                                 metaData->recordingRegionFilename(),
                                 metaData->topmostWindowCoordinatesFilename(),
                                 metaData->slideTitlesFilename(),
                                 metaData->slideTextsFilename(),
                                 metaData->slideCommentsFilename()};
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_NE(files[i].find(std::string(names[i]) + ".dat"), std::string::npos) << names[i];
}

TEST_F(SourceMetaDataTest, ScreenEntriesThatNameNoFileOrNoVideoChangeNothing) {
    // An entry of another type counts as absent; so does a name of another letter case.
    std::string const document =
        withSourceEntries("<entry key=\"screenDirtyRects\" val=\"3\" type=\"int\"/><entry "
                          "key=\"ScreenCursorLocation\" val=\"x.dat\"/>");
    RecordingHandlers handlers;
    auto const project = read(document, &handlers);
    // The load alone: neither entry counted, so no second command was run.
    EXPECT_EQ(project->commandHistory()->undoStack().size(), 1u);

    // A still picture and a sound have no video clip to take the entries.
    std::string const picture = m_folder.file("still.png");
    std::string const sound = m_folder.file("sound.wav");
    VtMediaLibTest::writePng(picture, 16, 12);
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{}});
    for (auto const& file : {picture, sound}) {
        SCOPED_TRACE(file);
        std::string other = documentWith({file});
        // The entry is a proper one with a file name, so it is the lack of a video clip that makes
        // it come to nothing.
        other.insert(other.find("   </Source>"),
                     "<MetaData><entry key=\"screenCursorLocation\" val=\"c.dat\"/></MetaData>\n");
        auto const read2 = read(other, &handlers);
        EXPECT_EQ(read2->commandHistory()->undoStack().size(), 1u);
    }
}

// Every kind of source the model writes comes back as the same document.
TEST_F(SourceStateTest, TheSourceBinWritesTheSameBytesAfterReadingBack) {
    std::string const picture = m_folder.file("still.png");
    std::string const sound = m_folder.file("sound.wav");
    VtMediaLibTest::writePng(picture, 16, 12);
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{}});
    auto const project = Project::create(30, 1);
    for (auto const& file : {m_movie, picture, sound})
        project->execute(LoadSourceCmd::create(file));
    // The bin's iterator holds the read lock: take the source out before adding to it.
    std::shared_ptr<Source const> const first = *project->sourceBin()->begin();
    // The ampersand has to be escaped in the document and turned back on reading, or the two texts
    // would differ.
    first->addMetaData<std::string>("take", "first & best");
    first->addMetaData<bool>("favourite", true);
    // Metadata on the bin as well as on a source, with a string, a bool and an int among them, so
    // that types and places are both part of the comparison.
    project->sourceBin()->addMetaData<int>("revision", 2);
    std::string const written = VtTest::writtenDocument(*project);
    RecordingHandlers handlers;
    auto const reread = read(written, &handlers);
    // The files were not changed after the save, so the sources are loaded from them and no stored
    // facts are used in their place.
    EXPECT_TRUE(handlers.missing.empty());
    EXPECT_TRUE(handlers.changed.empty());
    EXPECT_EQ(VtTest::writtenDocument(*reread), written);
}

} // namespace
