// A project with every clip kind a user has, over real files, read back whole; and the same document cut
// short at many places, each of which must end the read with an error (or read a whole document), never
// crash or leak.
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/EaseInOutSinusoidalInterpolater.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/VisualMedia.h"
#include "parser/FileClipTestSupport.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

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

using NumberParam = InterpolatingParam<double>;

// The fade of a cut's clip: a picture's opacity, a sound's volume.
std::shared_ptr<NumberParam const> fadeOf(std::shared_ptr<Media const> const& clip) {
    if (auto const picture = std::dynamic_pointer_cast<VisualMedia const>(clip))
        return picture->opacity();
    if (auto const sound = std::dynamic_pointer_cast<AudioMedia const>(clip))
        return sound->volume();
    return nullptr;
}

// Cuts end to end as the editor's large projects hold them, a picture and a sound clip each, every
// parameter of most of them as a new clip holds it (stored with its one keyframe and no interpolator
// parameter): every eleventh has its fade given another interpolator and a negative zero, every
// thirteenth its fade keyframed and every seventeenth its picture's position. Returns the clips in order.
std::vector<std::shared_ptr<Media>> placeCuts(VtTest::RealKindsProject& kinds, int cuts) {
    std::vector<std::shared_ptr<Media>> clips;
    for (int i = 0; i < cuts; ++i) {
        for (auto const kind : {VtTest::ClipKind::Video, VtTest::ClipKind::Audio}) {
            auto const clip = kinds.place(kind, 0, i * 10, 10, (i * 7) % 100);
            clips.push_back(clip);
            std::shared_ptr<NumberParam const> const fade = fadeOf(clip);
            if (i % 11 == 5) {
                kinds.execute(ChangeParameterKeyFrameCmd<NumberParam::InterpolaterParameter>::create(
                    fade->paramInterpolater(), RationalTime(0), LeftInterpolater<double>::getInstance()));
                kinds.execute(ChangeParameterKeyFrameCmd<NumberParam>::create(fade, RationalTime(0), -0.0));
            }
            if (i % 13 == 7)
                kinds.execute(std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(
                    fade, clip->toParameterTime(fade, SafeRational(5)), 0.5, RationalTime(0)));
            auto const picture = std::dynamic_pointer_cast<VisualMedia const>(clip);
            if (picture && i % 17 == 3) {
                std::shared_ptr<NumberParam const> const x = picture->translation()->at(0);
                kinds.execute(std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(
                    x, clip->toParameterTime(x, SafeRational(4)), 120.0, RationalTime(0)));
            }
        }
    }
    return clips;
}

// The clip of the read project that the nth element starting with `startTag` holds.
std::shared_ptr<Media const> nthClip(VtTest::DocumentReader& reader, std::string const& document,
                                     std::string const& startTag, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = document.find(startTag, at) + 1;
    return reader.clip<Media>(document.substr(at), startTag);
}

class ManyCutsReadTest : public ::testing::TestWithParam<bool> {};

// Read keeping its steps or not, the cuts write the same bytes as before they were read.
TEST_P(ManyCutsReadTest, WriteTheSameBytesAfterReadingBack) {
    VtTest::RealKindsProject kinds;
    placeCuts(kinds, 60);
    std::string const written = VtTest::fullDocument(*kinds.project);
    VtTest::KeepRecordingFacts handlers;
    Parser parser(&handlers, &handlers);
    parser.setKeepsCommands(GetParam());
    auto const project = VtTest::parseText(parser, VtTest::withRecordingFacts(written));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(VtTest::fullDocument(*project), written);
}

INSTANTIATE_TEST_SUITE_P(Steps, ManyCutsReadTest, ::testing::Bool(),
                         [](auto const& info) { return info.param ? "Kept" : "NotKept"; });

// Edits after a read that kept no steps, of parameters read as a new clip holds them: a second keyframe
// before and after the one there, the first one removed and the interpolator changed, and one clip's fade
// renamed. The read project writes as the project it was written from after the same edits, and undoing
// and redoing them brings back each document; the clips that share the renamed parameter's name with it
// keep theirs.
TEST(ManyCutsEditTest, EditsAfterAReadWriteAsTheSameEditsOnTheOriginal) {
    VtTest::RealKindsProject kinds;
    std::vector<std::shared_ptr<Media>> const original = placeCuts(kinds, 24);
    std::string const written = VtTest::fullDocument(*kinds.project);
    VtTest::DocumentReader reader;
    reader.parser = std::make_unique<Parser>(&reader.handlers, &reader.handlers);
    reader.parser->setKeepsCommands(false);
    std::shared_ptr<Project> const read =
        VtTest::parseText(*reader.parser, VtTest::withRecordingFacts(written));
    ASSERT_NE(read, nullptr);
    // Cut 2's clips hold their parameters as new; cut 5's fade has its own interpolator.
    std::vector<std::shared_ptr<Media const>> const readClips = {
        nthClip(reader, written, "<VMFile ", 2), nthClip(reader, written, "<AMFile ", 2),
        nthClip(reader, written, "<VMFile ", 5), nthClip(reader, written, "<VMFile ", 6)};
    std::vector<std::shared_ptr<Media const>> const originalClips = {original[4], original[5], original[10],
                                                                     original[12]};
    for (auto const& clip : readClips)
        ASSERT_NE(clip, nullptr);

    using Edit = std::function<std::shared_ptr<Command>(std::vector<std::shared_ptr<Media const>> const&)>;
    auto const at = [](std::shared_ptr<Media const> const& clip, std::shared_ptr<NumberParam const> const& p,
                       long long tick) { return clip->toParameterTime(p, SafeRational(tick)); };
    std::vector<Edit> const edits = {
        [&](auto const& clips) {
            auto const fade = fadeOf(clips[0]);
            return std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(fade, at(clips[0], fade, 6), 0.25,
                                                                          RationalTime(0));
        },
        [&](auto const& clips) {
            auto const x = std::dynamic_pointer_cast<VisualMedia const>(clips[0])->translation()->at(1);
            return std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(x, at(clips[0], x, -3), -40.0,
                                                                          RationalTime(0));
        },
        [&](auto const& clips) {
            auto const fade = fadeOf(clips[1]);
            return std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(fade, at(clips[1], fade, 8), 0.0,
                                                                          RationalTime(0));
        },
        [&](auto const& clips) {
            return RemoveParameterKeyFrameCmd<NumberParam>::create(fadeOf(clips[1]), RationalTime(0));
        },
        [&](auto const& clips) {
            return ChangeParameterKeyFrameCmd<NumberParam::InterpolaterParameter>::create(
                fadeOf(clips[2])->paramInterpolater(), RationalTime(0),
                EaseInOutSinusoidalInterpolater<double>::getInstance());
        },
        [&](auto const& clips) {
            return SetAttributeValueCmd<std::string>::create(fadeOf(clips[3])->identAttribute(),
                                                             std::string("fade"));
        },
    };
    std::vector<std::string> originalSteps = {written};
    std::vector<std::string> readSteps = {written};
    for (auto const& edit : edits) {
        ASSERT_TRUE(kinds.execute(edit(originalClips)));
        ASSERT_TRUE(read->execute(edit(readClips)));
        originalSteps.push_back(VtTest::fullDocument(*kinds.project));
        readSteps.push_back(VtTest::fullDocument(*read));
    }
    EXPECT_EQ(readSteps, originalSteps);
    EXPECT_EQ(fadeOf(readClips[3])->ident(), "fade");
    for (auto const& other : {readClips[0], readClips[2]}) {
        EXPECT_EQ(fadeOf(other)->ident(), "opacity");
        EXPECT_EQ(fadeOf(other)->identAttribute()->value(), "opacity");
    }
    for (std::size_t step = edits.size(); step > 0; --step) {
        read->undo();
        EXPECT_EQ(VtTest::fullDocument(*read), originalSteps[step - 1]) << "undoing edit " << step;
    }
    EXPECT_EQ(fadeOf(readClips[3])->ident(), "opacity");
    for (std::size_t step = 1; step <= edits.size(); ++step) {
        read->redo();
        EXPECT_EQ(VtTest::fullDocument(*read), originalSteps[step]) << "redoing edit " << step;
    }
    EXPECT_EQ(fadeOf(readClips[3])->ident(), "fade");
    EXPECT_EQ(fadeOf(readClips[0])->ident(), "opacity");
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

// A clip lies within the ticks a project holds, 0 to 2^24: a document that places one before tick 0 or
// past the last tick (as an end time once could) is refused naming the clip's element, its id and its
// ticks, whatever its kind; one that ends on the last tick reads back as it was written.
TEST(WholeProjectReadTest, AClipBeforeTickZeroOrPastTheLastTickIsRefusedNamingIt) {
    struct Case {
        std::string start;
        // What the refusal says after the element's name and id; empty: the document reads.
        std::string says;
    };
    std::vector<Case> const cases = {
        {"-60", " starts at tick -60, before tick 0: a clip lies within ticks 0 to 16777216"},
        {"-1", " starts at tick -1, before tick 0: a clip lies within ticks 0 to 16777216"},
        {"16777197", " starts at tick 16777197 and lasts 20 ticks, past tick 16777216: a clip lies within "
                     "ticks 0 to 16777216"},
        {"9000000000000000", " starts at tick 9000000000000000 and lasts 20 ticks, past tick 16777216: a "
                             "clip lies within ticks 0 to 16777216"},
        {"16777196", ""},
        {"0", ""},
    };
    for (auto const kind : VtTest::allClipKinds()) {
        VtTest::RealKindsProject kinds;
        kinds.place(kind, 0, 1000, 20);
        std::string const written = VtTest::fullDocument(*kinds.project);
        for (Case const& c : cases) {
            SCOPED_TRACE(VtTest::kindName(kind) + " at " + c.start);
            // A group's own clips start from its first tick; a joined clip's two halves both carry it.
            std::string const moved =
                std::regex_replace(written, std::regex(" start=\"1000\""), " start=\"" + c.start + "\"");
            ASSERT_NE(moved, written);
            VtTest::DocumentReader reader;
            if (c.says.empty()) {
                EXPECT_EQ(reader.failure(moved), "no error");
                EXPECT_EQ(VtTest::fullDocument(*reader.read(moved)), moved);
                continue;
            }
            std::size_t const at = moved.find(" start=\"" + c.start + "\"");
            std::size_t const tag = moved.rfind('<', at);
            std::string const element = moved.substr(tag + 1, moved.find(' ', tag) - tag - 1);
            std::string const id = VtTest::attributeOf(moved, moved.substr(tag, at - tag), "id");
            EXPECT_THAT(reader.failure(moved), HasSubstr(element + " " + id + c.says));
        }
    }
}

// A group's range is worked out from its start, media start and scalar before its place is checked: values
// no tick can hold are refused by name, not turned into ticks.
TEST(WholeProjectReadTest, AGroupWhoseStartMediaStartOrScalarNoTickCanHoldIsRefused) {
    struct Case {
        char const* attribute;
        char const* value;
    };
    std::vector<Case> const cases = {
        {"start", "9223372036854775807"},
        {"start", "-9223372036854775807"},
        {"mediaStart", "1e300"},
        {"mediaStart", "-1e300"},
        {"scalar", "0"},
        {"scalar", "-1"},
        {"scalar", "1e-300"},
    };
    VtTest::RealKindsProject kinds;
    kinds.place(VtTest::ClipKind::Group, 0, 1000, 20);
    std::string const written = VtTest::fullDocument(*kinds.project);
    std::size_t const tag = written.find("<Group ");
    ASSERT_NE(tag, std::string::npos);
    std::string const opening = written.substr(tag, written.find('>', tag) - tag);
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
        std::string const damaged =
            std::regex_replace(opening, std::regex(std::string(" ") + c.attribute + "=\"[^\"]*\""),
                               std::string(" ") + c.attribute + "=\"" + c.value + "\"");
        ASSERT_NE(damaged, opening);
        std::string document = written;
        document.replace(tag, opening.size(), damaged);
        VtTest::DocumentReader reader;
        std::string const id = VtTest::attributeOf(written, opening, "id");
        EXPECT_THAT(reader.failure(document), HasSubstr("Group " + id + " has a start"));
        EXPECT_THAT(reader.failure(document), HasSubstr("no tick can hold"));
    }
}

} // namespace
