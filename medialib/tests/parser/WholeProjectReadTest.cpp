// A project with every clip kind a user has, over real files, read back whole; and the same document cut
// short at many places, each of which must end the read with an error (or read a whole document), never
// crash or leak.
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/timeline/Media.h"
#include "parser/FileClipTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>

using namespace VtMediaLib;
using ::testing::HasSubstr;

namespace {

// Two transitions of one kind over the same ticks on tracks 1 and 2 of their family, linked as the
// transitions between two linked clips of that family are. A picture transition and a sound transition
// never link: their source ranges differ (a still's against a sound's).
std::pair<std::shared_ptr<Media>, std::shared_ptr<Media>>
placeLinkedTransitions(VtTest::RealKindsProject& kinds, VtTest::ClipKind kind, long long start) {
    auto const first = kinds.place(kind, 1, start, 20);
    auto const second = kinds.place(kind, 2, start, 20);
    kinds.execute(LinkCmd::create(first, second));
    return {first, second};
}

// Linked picture transitions and linked sound transitions from `start`.
void placeLinkedTransitionsOfBothKinds(VtTest::RealKindsProject& kinds, long long start) {
    placeLinkedTransitions(kinds, VtTest::ClipKind::ImageTransition, start);
    placeLinkedTransitions(kinds, VtTest::ClipKind::AudioTransition, start);
}

// The clips of the first two elements starting with `startTag`.
std::pair<std::shared_ptr<Media const>, std::shared_ptr<Media const>>
firstTwo(VtTest::DocumentReader& reader, std::string const& document, std::string const& startTag) {
    return {reader.clip<Media>(document, startTag),
            reader.clip<Media>(document.substr(document.find(startTag) + 1), startTag)};
}

std::string everyKindDocument(VtTest::RealKindsProject& kinds) {
    long long start = 0;
    for (auto const kind : VtTest::allClipKinds()) {
        kinds.place(kind, 0, start, 20);
        start += 30;
    }
    // A movie with its sound, linked as a user adds them.
    kinds.placeMovieWithSound(1, 10, 30);
    placeLinkedTransitionsOfBothKinds(kinds, 40);
    return VtTest::fullDocument(*kinds.project);
}

// The message of the error that ends the read of the document from a file, or "no error".
std::string failureReadingFile(std::string const& document) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("project.xml");
    VtMediaLibTest::writeText(path, VtTest::withRecordingFacts(document));
    VtTest::KeepRecordingFacts handlers;
    Parser parser(&handlers, &handlers);
    try {
        parser.parseProject(path);
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

TEST(WholeProjectReadTest, EveryClipKindWritesTheSameBytesAfterReadingBack) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    for (char const* element :
         {"<AMFile ", "<VMFile ", "<IMFile ", "<ScreenVMFile ", "<Callout ", "<Caption ", "<TextBox ",
          "<Group ", "<UnifiedMedia ", "<ImageTransition ", "<AudioTransition "})
        EXPECT_THAT(written, ::testing::HasSubstr(element));
    VtTest::DocumentReader reader;
    EXPECT_EQ(VtTest::fullDocument(*reader.read(written)), written);
}

// A read that keeps no commands (the save's check of what it wrote) builds the same project, with
// nothing to undo; an ordinary read keeps the commands that built it.
TEST(WholeProjectReadTest, AReadKeepingNoCommandsBuildsTheSameProjectWithNothingToUndo) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    VtTest::DocumentReader keeping;
    EXPECT_GT(keeping.read(written)->commandHistory()->numUndoCommands(), 0u);

    VtTest::KeepRecordingFacts handlers;
    Parser parser(&handlers, &handlers);
    parser.setKeepsCommands(false);
    auto const project = VtTest::parseText(parser, VtTest::withRecordingFacts(written));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(VtTest::fullDocument(*project), written);
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), 0u);
}

// A project opened without the commands that built it is edited as any other: each edit after the
// read is kept, and undoing it brings back the document as it was read.
TEST(WholeProjectReadTest, AReadKeepingNoCommandsKeepsEveryEditAfterItForUndo) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    VtTest::KeepRecordingFacts handlers;
    Parser parser(&handlers, &handlers);
    parser.setKeepsCommands(false);
    auto const project = VtTest::parseText(parser, VtTest::withRecordingFacts(written));
    ASSERT_NE(project, nullptr);

    for (char const* name : {"FirstAddedMixer", "SecondAddedMixer"})
        ASSERT_TRUE(project->execute(NewMixerCmd::create(name)));
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), 2u);
    EXPECT_NE(VtTest::fullDocument(*project), written);
    project->undo();
    project->undo();
    EXPECT_EQ(VtTest::fullDocument(*project), written);
    EXPECT_EQ(project->commandHistory()->numRedoCommands(), 2u);
}

// Both sides of a linked pair of transitions write their links; reading them back links them again.
TEST(WholeProjectReadTest, LinkedTransitionsOfBothKindsReadBackLinked) {
    for (char const* startTag : {"<ImageTransition ", "<AudioTransition "}) {
        SCOPED_TRACE(startTag);
        VtTest::RealKindsProject kinds;
        auto const kind = std::string(startTag) == "<ImageTransition " ? VtTest::ClipKind::ImageTransition
                                                                       : VtTest::ClipKind::AudioTransition;
        auto const [first, second] = placeLinkedTransitions(kinds, kind, 0);
        ASSERT_TRUE(first->isLinkedWith(second));
        std::string const written = VtTest::fullDocument(*kinds.project);
        VtTest::DocumentReader reader;
        EXPECT_EQ(VtTest::fullDocument(*reader.read(written)), written);
        auto const [readFirst, readSecond] = firstTwo(reader, written, startTag);
        ASSERT_TRUE(readFirst && readSecond);
        ASSERT_NE(readFirst, readSecond);
        EXPECT_TRUE(readFirst->isLinkedWith(readSecond));
        EXPECT_TRUE(readSecond->isLinkedWith(readFirst));
    }
}

// A link the model cannot make (clips over different ticks, as a document edited by hand may hold) is
// left out; the rest of the document, its other links included, is read.
TEST(WholeProjectReadTest, ALinkThatCannotBeMadeIsLeftOut) {
    VtTest::RealKindsProject kinds;
    kinds.placeMovieWithSound(0, 10, 30);
    kinds.place(VtTest::ClipKind::Callout, 1, 100, 20);
    placeLinkedTransitionsOfBothKinds(kinds, 200);
    std::string const written = VtTest::fullDocument(*kinds.project);
    std::string const callout = VtTest::attributeOf(written, "<Callout ", "id");
    std::string const transition = VtTest::attributeOf(written, "<ImageTransition ", "id");
    std::string const unlinkable = VtTest::insertAfterStartTag(
        VtTest::insertAfterStartTag(written, "<LinkedMedia>", "<MediaLink link=\"" + callout + "\"/>"),
        "<Callout ", "<LinkedMedia><MediaLink link=\"" + transition + "\"/></LinkedMedia>");
    VtTest::DocumentReader reader;
    ASSERT_EQ(reader.failure(unlinkable), "no error");
    auto const picture = reader.clip<Media>(unlinkable, "<VMFile ");
    auto const readCallout = reader.clip<Media>(unlinkable, "<Callout ");
    EXPECT_TRUE(picture->isLinkedWith(reader.clip<Media>(unlinkable, "<AMFile ")));
    EXPECT_FALSE(picture->isLinkedWith(readCallout));
    EXPECT_FALSE(readCallout->isLinkedWith(reader.clip<Media>(unlinkable, "<ImageTransition ")));
    for (char const* startTag : {"<ImageTransition ", "<AudioTransition "}) {
        auto const [first, second] = firstTwo(reader, unlinkable, startTag);
        EXPECT_TRUE(first->isLinkedWith(second)) << startTag;
    }
}

// The words for infinity and not-a-number are no numbers, wherever the document holds one: a clip's
// gain, a clip's opacity, the captions' opacity, a text box's width. The message says what was found
// and where.
TEST(WholeProjectReadTest, InfinityAndNotANumberAreRefused) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    char const* const places[] = {
        "(value=\")[^\"]*(\" name=\"gain\")",
        "(value=\")[^\"]*(\"\\s+name=\"opacity\")",
        "(value=\")[^\"]*(\" name=\"captionsOpacity\")",
        "(<TextBox [^>]*width=\")[^\"]*(\")",
    };
    for (auto const& place : places) {
        for (std::string const word : {"inf", "INF", "-inf", "+Infinity", "nan", "NaN", "-nan", "1e999"}) {
            SCOPED_TRACE(std::string(place) + " " + word);
            // By hand: "$1" before a word starting with a digit would name another group.
            std::smatch found;
            ASSERT_TRUE(std::regex_search(written, found, std::regex(place)));
            std::string const edited =
                found.prefix().str() + found[1].str() + word + found[2].str() + found.suffix().str();
            std::string const message = failureReadingFile(edited);
            EXPECT_THAT(message, HasSubstr("not a number: \"" + word + "\""));
            EXPECT_THAT(message, ::testing::ContainsRegex(" line:[1-9][0-9]* col:[0-9]+$"));
        }
    }
}

// A document cut short names itself, the place and what went wrong, at every cut.
TEST(WholeProjectReadTest, ADocumentCutShortSaysWhereAndWhy) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    // After the root's start tag; every cut from there ends the document early.
    std::size_t const first = written.find('>', written.find("<Project ")) + 1;
    std::size_t const step = (written.size() - first) / 40 + 1;
    for (std::size_t cut = first; cut < written.size() - 1; cut += step) {
        SCOPED_TRACE(cut);
        std::string const message = failureReadingFile(written.substr(0, cut));
        EXPECT_THAT(message, HasSubstr("project.xml\": "));
        EXPECT_THAT(message, HasSubstr("unexpected end of document"));
        EXPECT_THAT(message, ::testing::ContainsRegex(" line:[1-9][0-9]* col:[0-9]+$"));
    }
}

TEST(WholeProjectReadTest, ADocumentCutShortEndsTheReadWithAnError) {
    VtTest::RealKindsProject kinds;
    std::string const written = everyKindDocument(kinds);
    VtTest::DocumentReader reader;
    // Cuts at element boundaries and inside tags, attribute values and names alike.
    std::size_t const step = written.size() / 60 + 1;
    for (std::size_t cut = 0; cut < written.size(); cut += step) {
        SCOPED_TRACE(cut);
        EXPECT_NE(reader.failure(written.substr(0, cut)), "no error");
    }
}

// The picture clip comes before its sound in the document, so its link names a later clip: links are
// made once the timeline is read. One side's list is enough; an id naming no clip links nothing.
TEST(WholeProjectReadTest, LinksAreRestoredOnceTheTimelineIsRead) {
    VtTest::RealKindsProject kinds;
    kinds.placeMovieWithSound(0, 10, 30);
    std::string const written = VtTest::fullDocument(*kinds.project);
    auto const soundList = written.find("<LinkedMedia>", written.find("<AMFile "));
    std::string oneSided = written;
    oneSided.erase(soundList, oneSided.find("</LinkedMedia>", soundList) + 14 - soundList);
    for (std::string const& text : {written, oneSided}) {
        VtTest::DocumentReader reader;
        reader.read(text);
        auto const picture = reader.clip<Media>(text, "<VMFile ");
        auto const sound = reader.clip<Media>(text, "<AMFile ");
        EXPECT_TRUE(picture->isLinkedWith(sound));
        EXPECT_TRUE(sound->isLinkedWith(picture));
    }
    VtTest::DocumentReader reader;
    std::string const nowhere =
        std::regex_replace(oneSided, std::regex("<MediaLink link=\"[0-9]+\""), "<MediaLink link=\"987654\"");
    reader.read(nowhere);
    EXPECT_FALSE(
        reader.clip<Media>(nowhere, "<VMFile ")->isLinkedWith(reader.clip<Media>(nowhere, "<AMFile ")));
}

} // namespace
