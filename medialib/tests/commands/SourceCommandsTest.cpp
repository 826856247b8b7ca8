// Loading and unloading sources as commands of a real project: undo and redo move the very same Source
// objects in and out of the bin; a list of files collects the ones that fail.
#include "StructuralCommandFixture.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/LoadSourcesCmd.h"
#include "medialib/commands/UnloadSourceCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/SoundFileStats.h"
#include "support/XmlReadBack.h"

#include <functional>
#include <sstream>
#include <vector>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// Adds to the fixture what the bin tests compare: sources made without a file on disk, the bin's
// XML, and the bin's contents as a list.
struct SourceProject : StructuralFixture {
    // A ready source of a stereo sound that no file backs; `path` names it.
    std::shared_ptr<Source> makeSource(std::string const& path) {
        auto stats = VtTest::soundFileStats(path);
        return VtMediaLib::Source::create(project, project, stats);
    }

    // The source bin's element as the project document writes it.
    std::string binDocument() const {
        std::ostringstream out;
        XMLOptions options(out);
        project->sourceBin()->toXML(options, 0, std::string());
        return out.str();
    }

    // Copies the shared pointers in bin order. Comparing two such lists therefore checks order and
    // object identity at once: an equal source made anew would not match.
    std::vector<std::shared_ptr<Source const>> bin() const {
        std::vector<std::shared_ptr<Source const>> result;
        auto const sources = project->sourceBin();
        for (auto it = sources->begin(); it != sources->end(); ++it)
            result.push_back(*it);
        return result;
    }
};

using Sources = std::vector<std::shared_ptr<Source const>>;

TEST(SourceCommands, RedoPutsBackTheSameSourceAtTheEnd) {
    SourceProject p;
    auto const first = p.makeSource("/nowhere/a.wav");
    auto const second = p.makeSource("/nowhere/b.wav");
    auto const load = LoadSourceCmd::create(first);
    p.project->execute(load);
    p.project->execute(LoadSourceCmd::create(second));
    EXPECT_EQ(p.bin(), (Sources{first, second}));
    p.project->undo();
    p.project->undo();
    EXPECT_TRUE(p.bin().empty());
    // One redo after two undos brings back the first load only, so the second source must stay
    // out.
    p.project->redo();
    EXPECT_EQ(p.bin(), (Sources{first}));
    EXPECT_EQ(load->source(), first);
}

// A load of a source the bin holds already hands back that source and leaves the bin as it was,
// on execute, undo and redo alike: undo takes out only what the command put in.
struct HeldLoadCase {
    char const* name;
    std::function<std::shared_ptr<Command>(std::shared_ptr<Source const> const& held)> make;
};

TEST(SourceCommands, ALoadOfAHeldSourceLeavesTheBinAlone) {
    // The path case ignores the held source and has to find it by file name. The list names the
    // same file twice, so neither entry may add anything.
    HeldLoadCase const cases[] = {
        {"path", [](auto const&) { return LoadSourceCmd::create("/nowhere/a.wav"); }},
        {"source", [](auto const& held) { return LoadSourceCmd::create(held); }},
        {"list",
         [](auto const&) {
             return LoadSourcesCmd::create({"/nowhere/a.wav", "/nowhere/a.wav"});
         }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SourceProject p;
        auto const held = p.makeSource("/nowhere/a.wav");
        auto const other = p.makeSource("/nowhere/b.wav");
        // The other source is loaded behind the held one for a reason: if a command took the held
        // source out and put it back, the order would become other, held, and the comparison would
        // notice.
        p.edit([&](CommandHandler& h) {
            h.loadSource(held);
            h.loadSource(other);
        });
        std::string const document = p.binDocument();
        auto const command = c.make(held);
        EXPECT_TRUE(p.project->execute(command));
        // The cast gives null for a command that is not a LoadSourceCmd, and the check of its
        // source is then skipped.
        if (auto const load = std::dynamic_pointer_cast<LoadSourceCmd>(command))
            EXPECT_EQ(load->source(), held);
        // The first pass checks the state after execute, the second the state left by the redo
        // that ended the first.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(p.bin(), (Sources{held, other}));
            EXPECT_EQ(p.binDocument(), document);
            p.project->undo();
            EXPECT_EQ(p.bin(), (Sources{held, other}));
            EXPECT_EQ(p.binDocument(), document);
            p.project->redo();
        }
    }
}

TEST(SourceCommands, UndoOfTheLoadThatAddedASourceStillTakesItOut) {
    SourceProject p;
    auto const first = p.makeSource("/nowhere/a.wav");
    std::string const empty = p.binDocument();
    p.project->execute(LoadSourceCmd::create(first));
    std::string const loaded = p.binDocument();
    // Loads by path what the bin already holds. The command ends up with the existing source
    // object, and the bin's document does not change.
    auto const again = LoadSourceCmd::create("/nowhere/a.wav");
    p.project->execute(again);
    EXPECT_EQ(again->source(), first);
    EXPECT_EQ(p.binDocument(), loaded);
    // The first undo belongs to the second load, which added nothing, so the source stays. Only
    // the next undo, that of the load which added it, empties the bin.
    p.project->undo();
    EXPECT_EQ(p.bin(), (Sources{first}));
    p.project->undo();
    EXPECT_TRUE(p.bin().empty());
    EXPECT_EQ(p.binDocument(), empty);
    // The first redo puts the source back; the second finds it held again and must not add it
    // twice.
    p.project->redo();
    p.project->redo();
    EXPECT_EQ(p.bin(), (Sources{first}));
    EXPECT_EQ(p.binDocument(), loaded);
}

TEST(SourceCommands, AFailedLoadKeepsNoSource) {
    SourceProject p;
    // Created from a path, the command has no source until it runs. As the load throws, it must
    // still have none afterwards, and the bin must not keep a half-loaded entry.
    auto const load = LoadSourceCmd::create("/nowhere/missing.mov");
    EXPECT_FALSE(load->source());
    EXPECT_THROW(p.project->execute(load), std::exception);
    EXPECT_FALSE(load->source());
    EXPECT_TRUE(p.bin().empty());
}

TEST(SourceCommands, ALoadOfAListCollectsTheFailures) {
    SourceProject p;
    std::vector<std::string> const paths = {"/nowhere/one.mov", "/nowhere/two.wav"};
    auto const command = LoadSourcesCmd::create(paths);
    // Unlike a single load, the list does not throw for a file it cannot load: execute returns
    // true and the paths are gathered in their given order. No load succeeded, so there is no
    // inner step to undo.
    EXPECT_TRUE(p.project->execute(command));
    EXPECT_EQ(command->errFiles(), paths);
    EXPECT_EQ(command->numUndoCommands(), 0u);
    EXPECT_TRUE(p.bin().empty());
    p.project->undo();
    p.project->redo();
    // Still two paths, not four: redo must not append the same failures to the list again.
    EXPECT_EQ(command->errFiles(), paths);
}

TEST(SourceCommands, AnEmptyListLoadsNothing) {
    SourceProject p;
    auto const command = LoadSourcesCmd::create({});
    // An empty list counts as a successful run, not as a refusal.
    EXPECT_TRUE(p.project->execute(command));
    EXPECT_TRUE(command->errFiles().empty());
    EXPECT_EQ(command->numUndoCommands(), 0u);
}

TEST(SourceCommands, UndoOfAnUnloadPutsTheSourceLast) {
    SourceProject p;
    auto const first = p.makeSource("/nowhere/a.wav");
    auto const second = p.makeSource("/nowhere/b.wav");
    p.edit([&](CommandHandler& h) {
        h.loadSource(first);
        h.loadSource(second);
    });
    p.project->execute(UnloadSourceCmd::create(first));
    EXPECT_EQ(p.bin(), (Sources{second}));
    p.project->undo();
    // The bin began as a, b. Undo appends the source instead of returning it to its old place, so
    // the order is now b, a. Code that relies on bin positions cannot expect them to survive an
    // unload and its undo.
    EXPECT_EQ(p.bin(), (Sources{second, first}));
    p.project->redo();
    EXPECT_EQ(p.bin(), (Sources{second}));
}

TEST(SourceCommands, ASourceWithAClipOnTheTimelineIsNotUnloaded) {
    SourceProject p;
    auto const source = p.makeSource("/nowhere/a.wav");
    p.edit([&](CommandHandler& h) {
        h.loadSource(source);
        auto const track = h.newTrack(h.newMixer("named"), -1);
        // Places a copy of the source's media on a track at tick 0. This gives the source an
        // instance on the timeline, which is the condition that blocks the unload.
        h.addMedia(track, TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), 0);
    });
    // Caught by hand so that the message can be compared as well. Running past execute is reported
    // as a failure, and an exception of another type is not caught here and fails the test too.
    try {
        p.project->execute(UnloadSourceCmd::create(source));
        ADD_FAILURE() << "nothing thrown";
    } catch (ValueException<std::shared_ptr<Source const>> const& e) {
        EXPECT_STREQ(e.what(), "unable to remove a source that still has instances on the timeline.");
    }
    // The refusal must leave the bin as it was, with the source still in it.
    EXPECT_EQ(p.bin(), (Sources{source}));
}

TEST(SourceCommands, DebugForms) {
    SourceProject p;
    auto const source = p.makeSource("/nowhere/a.wav");
    std::string const address = VtStructuralTest::pointerText(source.get());
    // A load created from a source writes a blank path line, while the unload below names the path
    // of its source. The comparison is exact, so indentation and line breaks are part of what is
    // expected.
    EXPECT_EQ(VtStructuralTest::xmlOf(*LoadSourceCmd::create(source)),
              "<LoadSourceCmd id=\"1\"  >\n <Path>\n  \n </Path>\n <Source>" + address +
                  "</Source>\n</LoadSourceCmd>\n");
    EXPECT_EQ(VtStructuralTest::xmlOf(*UnloadSourceCmd::create(source)),
              "<UnloadSourceCmd id=\"1\"  >\n <Path>\n  /nowhere/a.wav\n </Path>\n <Source>" + address +
                  "</Source>\n</UnloadSourceCmd>\n");
    // The list form is a single empty element: it does not mention the file it was given.
    EXPECT_EQ(VtStructuralTest::xmlOf(*LoadSourcesCmd::create({"x"})), "<LoadSourcesCmd id=\"1\"  />\n");
}

// The debug forms name the file a step loads or unloads; a file name of any shape keeps them readable.
class SourceCommandsEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {};

TEST_P(SourceCommandsEscapingTest, PathsReadBackUnchanged) {
    // The text sits between a fixed folder and a fixed ending, so blanks at its edges fall inside
    // the path and cannot be confused with the indentation around it.
    std::string const path = "/nowhere/" + GetParam().text + ".wav";
    SourceProject p;
    // Both pointers are cast to the common base because the elements of a braced list must share
    // one type.
    for (auto const& command :
         {std::static_pointer_cast<Command>(LoadSourceCmd::create(path)),
          std::static_pointer_cast<Command>(UnloadSourceCmd::create(p.makeSource(path)))}) {
        VtTest::XmlElement const form = VtTest::parseXml(VtStructuralTest::xmlOf(*command));
        ASSERT_EQ(form.children.size(), 2u) << form.name;
        EXPECT_EQ(form.children[0].name, "Path");
        // The writer puts the path on a line of its own, so the line break and two blanks before
        // it, and the line break and one blank after it, belong to the element's text. Everything
        // between them must equal the path exactly.
        EXPECT_EQ(form.children[0].text, "\n  " + path + "\n ") << form.name;
    }
}

// Runs the test once for each text in the shared collection, under a name derived from that text's
// entry.
INSTANTIATE_TEST_SUITE_P(NastyTexts, SourceCommandsEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
