// The clip commands through a real private session bus, on clips of a long FFmpeg movie: trims kept
// at least one tick long, inside the media, after tick 0 and clear of the neighbours; a split that
// answers the right-hand part; a duplicate on the next free track up; transitions by name with their
// group and default length; a "center" action of whole ticks; a filter by catalogue name. Every change
// is an undo step, every refusal a named error after which the document compares equal.
#include "ScriptedClipFixture.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/TransitionDescription.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/qt/plugins/ClassNameRegistry.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "editor/qt/scripting/AppleScriptAction.h"
#include "editor/qt/scripting/AppleScriptTransitions.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
using VtTest::ClipKind;

// The movie every clip of these tests is cut from: 600 ticks at the project's 30 a second.
constexpr int kMovieTicks = 600;

// Each test starts with the long movie loaded as a source and lays its own clips of it with cut.
// Commands then go out through the client as a script would send them, and their effect is read
// from the project itself. Loading and cutting run as project commands too, so a test takes its
// snapshot after them: only what the tested call does is then counted and compared.
class AppleScriptClipCommandsTest : public ScriptedClipTest {
protected:
    void SetUp() override {
        ScriptedClipTest::SetUp();
        // A skip in the base SetUp returns only from that function, so control comes back here.
        // Without this check the code below would go on with a project that may not have been set
        // up.
        if (IsSkipped())
            return;
        std::string const file = scratch.file("long.mov");
        // The second list, of sound shapes, is empty: the movie has a picture only, 600 frames at
        // 30 a second, which gives the 600 ticks that cut reckons with.
        VtMediaLibTest::writeMedia(file, {VtMediaLibTest::VideoShape{kMovieTicks, 64, 48, 30, "libx264"}},
                                   {});
        auto const load = VtMediaLib::LoadSourceCmd::create(file);
        ASSERT_TRUE(project.zu->execute(load));
        // Read after the command has run, and kept by the fixture for every cut.
        source = load->source();
        ASSERT_NE(nullptr, source);
    }

    // A clip of the movie on unified track `index` (free from tick 0 on) over [start, end), showing the
    // movie from `mediaStart`.
    std::shared_ptr<VtMediaLib::Media const> cut(int index, long long start, long long end,
                                                 long long mediaStart) {
        // The whole movie goes in at tick 0 and three edits then shape it. For cut(1, 100, 200,
        // 480): trimming the start by 480 leaves 480..600, moving by 100 - 480 = -380 gives
        // 100..220, and trimming the end by 600 - 480 - 100 = 20 gives 100..200. The trim has to
        // precede the move: moving the untrimmed clip by -380 would put its start before tick 0.
        auto const mixer = project.unifiedMixer();
        auto const add = VtEditor::AddUnifiedMediasFromSourceCmd::create(source, 0, mixer, index, 30,
                                                                         VtEditor::Size(640, 480));
        EXPECT_TRUE(project.zu->execute(add));
        auto const track = project.unifiedTrack(index);
        // The clip is found again by its place, which is why the track must be free from tick 0
        // when cut is called.
        auto const clip = track->mediaAtTime(0).second;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method has to return the clip.
        EXPECT_NE(nullptr, clip);
        project.zu->execute(VtMediaLib::TrimStartCmd::create(track, clip, mediaStart));
        project.zu->execute(VtMediaLib::MoveCmd::create(track, clip, start - mediaStart));
        project.zu->execute(
            VtMediaLib::TrimEndCmd::create(track, clip, kMovieTicks - mediaStart - (end - start)));
        // Checks the arithmetic of the three edits, so a wrong starting place shows up here and
        // not as a puzzling failure in the command under test.
        EXPECT_EQ(std::to_string(start) + ".." + std::to_string(end), range(clip));
        return clip;
    }

    // Declared before the source, so it is destroyed after it: the folder with the movie outlives
    // the fixture's hold on the source read from it.
    VtMediaLibTest::ScratchFolder scratch;
    std::shared_ptr<VtMediaLib::Source const> source;
};

TEST_F(AppleScriptClipCommandsTest, TrimsKeepTheClipInsideItsMediaAndClearOfItsNeighbours) {
    // Both cuts are made before the images are placed, since cut lays the full 600 ticks from tick
    // 0 and would meet the images at 0 and 250. This clip shows movie ticks 100..200, so its
    // neighbours at 80 and 250 stop it before the media does; the other shows 480..580 with no
    // neighbour, so the media's end stops it at 220.
    auto const clip = cut(0, 100, 200, 100);             // 100 ticks of movie to spare before it
    auto const tight = cut(1, 100, 200, 480);            // 20 ticks of movie left after it
    project.placeOnUnified(ClipKind::Image, 0, 0, 80);   // the previous clip ends at 80
    project.placeOnUnified(ClipKind::Image, 0, 250, 50); // the next clip starts at 250
    // The range is the clip's place after the call and steps the undo entries it adds. A positive
    // amount shortens the clip at either end: startTrimAmount 500 asks for 600 and is held at 199,
    // while endTrimAmount 30 gives 200 - 30 = 170. Fractions of a tick are dropped, so 150.9 trims
    // to 150.
    struct Case {
        std::shared_ptr<VtMediaLib::Media const> clip;
        QVariantMap arguments;
        char const* range;
        int steps;
    } const cases[] = {
        {clip, {{"startTrimAmount", -50}}, "80..200", 1}, // stops at the previous clip's end
        {clip, {{"startTrimTo", 150}}, "150..200", 1},
        {clip, {{"startTrimAmount", 500}}, "199..200", 1},                         // one tick stays
        {clip, {{"startTrimTo", 150.9}, {"startTrimAmount", -50}}, "150..200", 1}, // the "to" form wins
        {clip, {{"endTrimTo", 250}}, "100..250", 1},                               // up to the next clip
        {clip, {{"endTrimTo", 300}}, "100..250", 1},
        {tight, {{"endTrimTo", 250}}, "100..220", 1}, // up to the media's end
        {clip, {{"endTrimAmount", 30}}, "100..170", 1},
        {clip, {{"startTrimAmount", 10}, {"endTrimAmount", 10}}, "110..190", 2}, // two steps, the start first
        {clip, {{"startTrimTo", 100}}, "100..200", 0},                           // nothing to do: no step
        {clip, {}, "100..200", 0},
    };
    // Every row is written for a clip at 100..200, so each pass has to put the document back
    // before the next one begins.
    for (Case const& c : cases) {
        auto const before = project.snapshot();
        QDBusMessage const reply = client.command(path(c.clip), "Media", "trimMedia", c.arguments);
        ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
        EXPECT_EQ(c.range, range(c.clip)) << c.range;
        // Tells a call that changes nothing from one that records an empty step: the last two rows
        // must leave the count as it was.
        EXPECT_EQ(before.undoEntries + c.steps, project.undoEntries()) << c.range;
        // Undoes exactly the steps the row names; the comparison after it then shows that those
        // steps held the whole change.
        for (int i = 0; i < c.steps; ++i)
            project.zu->undo();
        EXPECT_EQ(before.document, project.document()) << c.range;
    }
}

// The clip that was split stays the same object and becomes the left part, 0..100, while the
// answered path leads to the new right part, 100..300.
TEST_F(AppleScriptClipCommandsTest, ASplitAnswersTheRightHandPartAndNoClipForATimeOutsideTheClip) {
    auto const clip = cut(0, 0, 300, 0);
    auto before = project.snapshot();
    QDBusMessage const reply = client.command(path(clip), "Media", "split", {{"time", 100}});
    ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
    QString const right = AppleScriptBusTest::pathOf(reply);
    EXPECT_EQ(100.0, client.get(right, "Media", "time").toDouble());
    EXPECT_EQ(300.0, client.get(right, "Media", "endTime").toDouble());
    EXPECT_EQ("0..100", range(clip));
    project.expectOneUndoStep(before);

    // At the clip's edges and outside it nothing is split: the answer is "/", no clip.
    before = project.snapshot();
    // The clip now covers 0..100, so 0 and 100 are its two edges, 250 lies in the part split off
    // before, and -5 is before the timeline's start. All four are ordinary replies, not errors; a
    // D-Bus object path cannot be empty, so "/" stands for no clip.
    for (int tick : {0, 100, 250, -5}) {
        QDBusMessage const outside = client.command(path(clip), "Media", "split", {{"time", tick}});
        ASSERT_EQ(QDBusMessage::ReplyMessage, outside.type())
            << tick << ": " << outside.errorMessage().toStdString();
        EXPECT_EQ("/", AppleScriptBusTest::pathOf(outside)) << tick;
    }
    project.expectUnchanged(before);
}

TEST_F(AppleScriptClipCommandsTest, ADuplicateLandsAtTheSameStartOnTheNextFreeTrackUp) {
    auto const clip = cut(1, 40, 100, 0);
    auto const before = project.snapshot();
    // Called on the scriptable object directly, not over the bus, so the copy's media and its
    // track can be checked as objects. The original is on track 1 and nothing lies on track 2,
    // which is therefore the next free one.
    auto const copy = VtEditor::AppleScriptMedia::forMedia(clip, *scriptable)->copy();
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(clip, copy->media());
    EXPECT_EQ("40..100", range(copy->media()));
    EXPECT_EQ(project.unifiedTrack(2), copy->media()->parentTrack().lock());
    project.expectOneUndoStep(before);
}

// The application's transitions: the plug-in loader's built-in descriptors.
class AppleScriptTransitionTest : public AppleScriptClipCommandsTest {
protected:
    void SetUp() override {
        AppleScriptClipCommandsTest::SetUp();
        loader.loadPlugins();
        // The lookup is set through a static call and not held by the fixture, so it would outlast
        // the test if TearDown did not clear it.
        VtEditor::AppleScriptTransitions::setLookup(
            VtEditor::AppleScriptTransitions::fromDescriptors(loader));
    }
    // Runs before the fixture's members are destroyed, so the lookup made from the loader is
    // dropped while the loader still exists.
    void TearDown() override { VtEditor::AppleScriptTransitions::setLookup({}); }

    // Has to be declared before the loader, whose constructor takes it: members are initialised in
    // the order of their declaration.
    VtEditor::ClassNameRegistry classNames;
    VtEditor::PluginLoader loader{std::filesystem::path(), QString(), classNames};
};

TEST_F(AppleScriptTransitionTest, ATransitionTakesItsGroupFromItsNameAndLastsTwentyTicksUnlessTold) {
    auto const movie = project.placeOnUnified(ClipKind::Unified, 0, 0, 100);
    // Transitions are kept at the clip's edges by group, and this interface reads their number and
    // length for each edge.
    auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(movie);
    ASSERT_NE(nullptr, edges);
    // The sound part makes its (empty) captions on the first listing of its parameters.
    movie->parameterVector();
    // left is the edge expected for the type: "in" goes to the clip's start, "out" to its end. The
    // first row gives no duration and gets 20 ticks; the second gives 45.8 and gets 45.
    struct Case {
        QVariantMap arguments;
        char const* group;
        bool left;
        long long ticks;
    } const cases[] = {
        {{{"name", "fadeAudio"}, {"type", "in"}}, "Audio", true, 20},
        {{{"name", "fade"}, {"type", "out"}, {"duration", 45.8}}, "Visual", false, 45},
    };
    // The rows are not undone in between. They use different groups and different edges, so the
    // first transition does not disturb the count of one expected for the second.
    for (Case const& c : cases) {
        // Taken after the parameters were listed above, so that the captions made there do not
        // pass for a change made by the transition.
        auto const before = project.snapshot();
        QDBusMessage const reply = client.command(path(movie), "Media", "addTransition", c.arguments);
        ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
        VtMediaLib::SafeRational const length =
            c.left ? edges->leftEdgeModificationLength(c.group) : edges->rightEdgeModificationLength(c.group);
        EXPECT_EQ(VtMediaLib::SafeRational(c.ticks), length) << c.group;
        EXPECT_EQ(
            1u,
            (c.left ? edges->leftEdgeModifications(c.group) : edges->rightEdgeModifications(c.group)).size());
        project.expectOneUndoStep(before);
    }

    // One snapshot covers three refusals: an unknown name, a type that is neither "in" nor "out",
    // and no name at all. If any of them left something behind, the comparison at the end would
    // show it.
    auto const before = project.snapshot();
    EXPECT_EQ(kind("InvalidArgument"), error(client.command(path(movie), "Media", "addTransition",
                                                            {{"name", "spin"}, {"type", "in"}})));
    EXPECT_EQ(kind("InvalidArgument"), error(client.command(path(movie), "Media", "addTransition",
                                                            {{"name", "fade"}, {"type", "middle"}})));
    EXPECT_EQ(kind("InvalidArgument"),
              error(client.command(path(movie), "Media", "addTransition", {{"type", "in"}})));
    project.expectUnchanged(before);
}

// A refused call names what it takes, and nothing of it stays.
TEST_F(AppleScriptClipCommandsTest, ARefusalNamesTheRangeOrTheKeysItTakes) {
    auto const clip = cut(1, 40, 100, 0);
    QString const projectPath = scriptable->objectPath();
    // The marker exists before the first snapshot, so making it is not counted against a case.
    // value(0) gives an empty string when the list is empty, and the assertion below then stops
    // the test.
    QString const marker =
        AppleScriptBusTest::pathsOf(client.make(projectPath, "Project", "markers", {{{"time", 12.0}}}))
            .value(0);
    ASSERT_FALSE(marker.isEmpty());
    // The call is stored as a function so that it runs in the loop, after that case's snapshot.
    // error is the kind of the named error, and says is a part of its message.
    struct Case {
        char const* label;
        std::function<QDBusMessage()> call;
        char const* error;
        char const* says;
    };
    QString const at = path(clip);
    // 1e300 is a finite double that no integer type can hold, and in C++ converting such a value
    // to an integer is undefined, so these rows need the range to be checked on the double itself.
    // The limits differ by command, and the message quotes the value as it was sent.
    std::vector<Case> const cases = {
        {"transition",
         [&] {
             return client.command(at, "Media", "addTransition",
                                   {{"name", QString("fade")}, {"type", QString("in")}, {"duration", 1e300}});
         },
         "InvalidArgument", "\"duration\" is from 1 to 2147483647 ticks, not 1e+300"},
        {"trim amount",
         [&] {
             return client.command(at, "Media", "trimMedia", {{"startTrimAmount", 1e300}});
         },
         "InvalidArgument", "\"startTrimAmount\" is from -9e+15 to 9e+15 ticks, not 1e+300"},
        {"trim to",
         [&] {
             return client.command(at, "Media", "trimMedia", {{"endTrimTo", -1e300}});
         },
         "InvalidArgument", "\"endTrimTo\" is from -9e+15 to 9e+15 ticks, not -1e+300"},
        {"action",
         [&] {
             return client.command(at, "Media", "addAction", {{"duration", 1e300}});
         },
         "InvalidArgument", "\"duration\" is from 1 to 9e+15 ticks, not 1e+300"},
        {"action of no length",
         [&] {
             // Half a tick is above zero but holds no whole tick, so it falls below the minimum of
             // 1.
             return client.command(at, "Media", "addAction", {{"duration", 0.5}});
         },
         "InvalidArgument", "\"duration\" is from 1 to 9e+15 ticks, not 0.5"},
        {"split",
         [&] {
             return client.command(at, "Media", "split", {{"time", 1e300}});
         },
         "InvalidArgument", "\"time\" is from -2147483647 to 2147483647 ticks, not 1e+300"},
        {"duplicate",
         [&] {
             // The key is misspelt on purpose: an unknown property is refused by name, not
             // ignored, and the message lists what is accepted. The paths are wrapped as
             // QDBusObjectPath so that they travel as object paths and not as plain strings.
             return client.command(projectPath + "/track/1", "Track", "cloneMedia",
                                   {{"directParameter", QVariant::fromValue(QDBusObjectPath(at))},
                                    {"ToLocation", QVariant::fromValue(QDBusObjectPath(projectPath))},
                                    {"WithProperties", QVariantMap{{"tiem", 5.0}}}});
         },
         "InvalidArgument", "a duplicated clip has no property tiem; it takes time"},
        {"markers twice",
         [&] {
             // The same path twice refuses the whole call, so not even the first mention deletes
             // the marker.
             return client.remove(projectPath, "Project", "markers", {marker, marker});
         },
         "InvalidArgument", "is named more than once"},
        {"text box of no RTF",
         [&] {
             // The bad value must be refused without leaving a new, empty text box on the track.
             return client.make(projectPath + "/track/2", "Track", "textBoxs",
                                {{{"richValue", QString("nope")}}});
         },
         "InvalidArgument", "richValue takes an RTF document"},
    };
    for (Case const& c : cases) {
        auto const before = project.snapshot();
        QDBusMessage const reply = c.call();
        EXPECT_EQ(kind(c.error), error(reply)) << c.label << ": " << reply.errorMessage().toStdString();
        // Only part of the message is compared, since some messages carry more than the table
        // gives, such as the words before "is named more than once".
        EXPECT_TRUE(reply.errorMessage().contains(c.says))
            << c.label << ": " << reply.errorMessage().toStdString();
        project.expectUnchanged(before);
    }
}

TEST_F(AppleScriptClipCommandsTest, AnActionOfWholeTicksAnswersItsPlaceAmongTheClipsActions) {
    // The clip starts at tick 0 and shows the movie from its beginning, so a tick of the timeline
    // and a tick of the clip are the same number in the checks below.
    auto const clip = cut(0, 0, 300, 0);
    auto before = project.snapshot();
    // Start and duration are each cut to whole ticks: 100.9 becomes 100 and 15.2 becomes 15.
    QDBusMessage const reply =
        client.command(path(clip), "Media", "addAction", {{"time", 100.9}, {"duration", 15.2}});
    ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
    QString const later = AppleScriptBusTest::pathOf(reply);
    EXPECT_TRUE(later.startsWith(path(clip) + "/action/")) << later.toStdString();
    project.expectOneUndoStep(before);
    auto const actions = project.zu->actionBin()->mediasActions(clip);
    ASSERT_EQ(1u, actions->size());
    auto const span = actions->front()->parametricTimeRange();
    EXPECT_EQ(VtMediaLib::SafeRational(100), span.start());
    EXPECT_EQ(VtMediaLib::SafeRational(15), span.duration());
    EXPECT_EQ(ZuMediaLib::ActionDescription::Center,
              actions->front()->sourceActionDescription().actionType());

    // An earlier action comes first among the clip's actions, at a path of its own.
    QString const earlier = AppleScriptBusTest::pathOf(
        client.command(path(clip), "Media", "addAction", {{"time", 30.9}, {"duration", 15.2}}));
    EXPECT_NE(later, earlier);
    // The front of the list is now the action made second, because the list follows time and not
    // the order of making.
    auto const first = project.zu->actionBin()->mediasActions(clip)->front()->parametricTimeRange();
    EXPECT_EQ(VtMediaLib::SafeRational(30), first.start());
    EXPECT_EQ(VtMediaLib::SafeRational(15), first.duration());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((QStringList{earlier, later}),
              AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "actions")));
    // The path answered before the earlier action existed still leads to the action at 100,
    // although that is now second in the list. A script can thus keep a path while other actions
    // are added.
    EXPECT_EQ(100.0, client.get(later, "Action", "time").toDouble());
    // The end is the cut start plus the cut duration, 100 + 15 = 115; adding the values as sent
    // would give 116.1.
    EXPECT_EQ(115.0, client.get(later, "Action", "endTime").toDouble());

    // Taken anew, because the two actions made above now belong to the document that the refusal
    // must leave as it is.
    before = project.snapshot();
    EXPECT_EQ(kind("InvalidArgument"),
              error(client.command(path(clip), "Media", "addAction", {{"time", 10}, {"duration", 0.5}})));
    project.expectUnchanged(before);
}

TEST_F(AppleScriptClipCommandsTest, AFilterIsAddedByItsCatalogueNameAndAnUnknownNameChangesNothing) {
    auto const clip = cut(0, 0, 300, 0);
    auto before = project.snapshot();
    QDBusMessage const reply = client.command(path(clip), "Media", "addFilter", {{"name", "DropShadow"}});
    ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
    EXPECT_TRUE(AppleScriptBusTest::pathOf(reply).startsWith(path(clip) + "/filter/"));
    // Counts the effects through the bus as well, so the new filter is seen by a script and not
    // only in the answered path.
    EXPECT_EQ(1, client.get(path(clip), "Media", "numberOfEffects").toInt());
    project.expectOneUndoStep(before);

    before = project.snapshot();
    QDBusMessage const unknown = client.command(path(clip), "Media", "addFilter", {{"name", "Sparkle"}});
    // An effect name missing from the catalogue is a ModelError, unlike an unknown transition
    // name, which is an InvalidArgument; a script that tells errors apart by name depends on the
    // difference.
    EXPECT_EQ(kind("ModelError"), error(unknown));
    EXPECT_EQ("the effect catalogue has no effect named Sparkle", unknown.errorMessage().toStdString());
    project.expectUnchanged(before);
}

} // namespace
