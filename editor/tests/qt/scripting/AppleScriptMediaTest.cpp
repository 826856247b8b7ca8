// The scriptable clip through a real private session bus, on real clips of FFmpeg files: one path and
// id per clip, moving by `time` and `endTime` (ticks truncated toward zero, the duration kept), the
// two-component scale in one step, the readings of a sound clip, the kind tests, sets that change
// nothing (readable properties and those a script can only set), and the named errors of bad calls,
// after which the project document compares equal.
#include "ScriptedClipFixture.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Track.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
using VtTest::ClipKind;

using AppleScriptMediaTest = ScriptedClipTest;

TEST_F(AppleScriptMediaTest, EachClipHasOnePathAndIdAndTheSameObjectOnEveryRead) {
    auto const first = project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const second = project.placeOnUnified(ClipKind::Image, 1, 0, 60);
    int const id = VtEditor::AppleScriptMedia::uniqueIDForMedia(first);
    EXPECT_EQ(id + 1, VtEditor::AppleScriptMedia::uniqueIDForMedia(second));
    EXPECT_EQ(id, VtEditor::AppleScriptMedia::uniqueIDForMedia(first)) << "asked again";
    EXPECT_EQ(scriptable->objectPath() + "/clip/" + QString::number(id), path(first));
    EXPECT_EQ(id, client.get(path(first), "Media", "uniqueID").toInt());
    EXPECT_EQ(VtEditor::AppleScriptMedia::forMedia(first, *scriptable),
              VtEditor::AppleScriptMedia::forMedia(first, *scriptable));
    EXPECT_EQ(scriptable->objectPath(), objectPathOf(client.get(path(first), "Media", "project")));

    // A clip taken off the timeline is no longer reachable, and an id never given names nothing.
    QString const gone = path(second);
    project.removeFromItsTrack(second);
    EXPECT_EQ(kind("NoSuchObject"), error(client.getMessage(gone, "Media", "time")));
    EXPECT_EQ(kind("NoSuchObject"),
              error(client.getMessage(scriptable->objectPath() + "/clip/999999", "Media", "time")));
}

TEST_F(AppleScriptMediaTest, AClosedProjectsClipsAreFreedAndNoLongerReachable) {
    std::weak_ptr<VtMediaLib::Media const> freed;
    QString gone;
    {
        auto other = std::make_unique<VtEditorTest::EditorProject>();
        other->addUnifiedMixer(1);
        auto otherScriptable = VtEditor::AppleScriptProject::create(other->zu, nullptr);
        auto const clip = other->placeOnUnified(ClipKind::Video, 0, 0, 60);
        gone = otherScriptable->pathForMedia(clip);
        // Reached, given an action and a filter, as a script would.
        EXPECT_EQ(60.0, client.get(gone, "Media", "endTime").toDouble());
        EXPECT_NE(QDBusMessage::ErrorMessage,
                  client.command(gone, "Media", "addAction", {{"time", 5}, {"duration", 10}}).type());
        EXPECT_FALSE(AppleScriptBusTest::pathsOf(client.get(gone, "Media", "actions")).isEmpty());
        freed = clip;
        otherScriptable.reset();
        other.reset();
    }
    EXPECT_TRUE(freed.expired()) << "the scripting objects keep no clip alive";
    EXPECT_EQ(kind("NoSuchObject"), error(client.getMessage(gone, "Media", "time")));
}

TEST_F(AppleScriptMediaTest, SettingTimeOrEndTimeMovesTheClipByWholeTicksKeepingItsLength) {
    struct Case {
        char const* key;
        double value;
        char const* range;
    } const cases[] = {
        {"endTime", 120.0, "60..120"}, // ends there, as long as before
        {"time", 40.7, "40..100"},     // 10.7 later: 10 ticks
        {"time", 10.7, "11..71"},      // -19.3: 19 ticks earlier
    };
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 30, 60);
    for (Case const& c : cases) {
        auto const before = project.snapshot();
        QDBusMessage const reply = client.set(path(clip), "Media", c.key, c.value);
        ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
        EXPECT_EQ(c.range, range(clip)) << c.key << " " << c.value;
        project.expectOneUndoStep(before);
        EXPECT_FLOAT_EQ(float(clip->trackRange().start()), client.get(path(clip), "Media", "time").toFloat());
        project.zu->undo();
    }
    // No move, no step.
    int const steps = project.undoEntries();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "time", 30.4).type());
    EXPECT_EQ("30..90", range(clip));
    EXPECT_EQ(steps, project.undoEntries());
}

TEST_F(AppleScriptMediaTest, AMoveOntoAnotherClipIsAModelErrorAndChangesNothing) {
    project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const later = project.placeOnUnified(ClipKind::Video, 0, 100, 60);
    auto const before = project.snapshot();
    EXPECT_EQ(kind("ModelError"), error(client.set(path(later), "Media", "time", 30.0)));
    EXPECT_EQ("100..160", range(later));
    project.expectUnchanged(before);
}

// A script's number for a picture value is held to what a project saves: the largest a document
// holds is taken and the project saved then reads back; a larger one, as an infinity or no number
// would, is refused naming the range, and nothing changes.
TEST_F(AppleScriptMediaTest, APictureValueIsTakenUpToTheLargestAProjectSaves) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 30, 60);
    double const largest = VtMediaLib::DocumentRanges::largestValue;
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::path const package = folder.path() / "Scripted.vlproj";
    std::filesystem::create_directories(package);
    // Opacity and scale have narrower ranges of their own.
    for (char const* key : {"zRotation", "yRotation", "x", "y"}) {
        SCOPED_TRACE(key);
        for (double const refused : {1e308, -1e308, largest * 1.0001, std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()}) {
            auto const before = project.snapshot();
            QDBusMessage const reply = client.set(path(clip), "Media", key, refused);
            EXPECT_EQ(kind("InvalidArgument"), error(reply)) << refused;
            // What is no number the bus refuses before the clip sees it.
            if (std::isfinite(refused))
                EXPECT_NE(reply.errorMessage().indexOf("a project holds no larger"), -1)
                    << reply.errorMessage().toStdString();
            project.expectUnchanged(before);
        }
        for (double const taken : {-largest, largest}) {
            QDBusMessage const reply = client.set(path(clip), "Media", key, taken);
            ASSERT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
            EXPECT_EQ(VtEditor::ProjectDocumentFile::writeOutXML(*project.zu, package.string(), false, true),
                      0)
                << taken;
        }
    }
}

TEST_F(AppleScriptMediaTest, ScaleSetsBothComponentsInOneStep) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 30, 60);
    auto const before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "scale", 2.0).type());
    for (char const* key : {"scale", "xScale", "yScale"})
        EXPECT_DOUBLE_EQ(2.0, client.get(path(clip), "Media", key).toDouble()) << key;
    project.expectOneUndoStep(before);

    // One component: the mean reads half-way.
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "yScale", 1.0).type());
    EXPECT_DOUBLE_EQ(1.5, client.get(path(clip), "Media", "scale").toDouble());
}

TEST_F(AppleScriptMediaTest, ASoundClipReadsOneForPictureValuesAndTakesNoPictureChange) {
    auto const sound = project.placeOnUnified(ClipKind::Audio, 0, 0, 60);
    for (char const* key : {"opacity", "x", "y", "zRotation", "yRotation", "scale", "xScale", "yScale"})
        EXPECT_DOUBLE_EQ(1.0, client.get(path(sound), "Media", key).toDouble()) << key;
    for (char const* key : {"width", "height", "postRoll"})
        EXPECT_DOUBLE_EQ(0.0, client.get(path(sound), "Media", key).toDouble()) << key;

    // A picture value on a sound clip, and the volume of a picture, change nothing.
    auto const movie = project.placeOnUnified(ClipKind::Video, 1, 0, 60);
    auto const before = project.snapshot();
    EXPECT_NE(QDBusMessage::ErrorMessage, client.set(path(sound), "Media", "opacity", 0.5).type());
    EXPECT_NE(QDBusMessage::ErrorMessage, client.set(path(movie), "Media", "volume", 0.5).type());
    project.expectUnchanged(before);

    // The volume of the sound clip is one step, keyed at its first tick.
    auto const volume = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(sound)->volume();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(sound), "Media", "volume", 0.5).type());
    EXPECT_EQ(before.undoEntries + 1, project.undoEntries());
    EXPECT_DOUBLE_EQ(0.5, sound->parameterValueAtTime(volume, VtMediaLib::SafeRational(0)));
    project.zu->undo();
    EXPECT_DOUBLE_EQ(1.0, sound->parameterValueAtTime(volume, VtMediaLib::SafeRational(0)));
}

TEST_F(AppleScriptMediaTest, TheKindTestsFollowTheClipsParts) {
    struct Case {
        ClipKind kind;
        bool visual, video, audio, cursor;
    } const cases[] = {
        {ClipKind::Video, true, true, false, false},    {ClipKind::Image, true, false, false, false},
        {ClipKind::Audio, false, false, true, false},   {ClipKind::Unified, true, true, true, false},
        {ClipKind::Callout, true, false, false, false}, {ClipKind::ScreenRecording, true, true, false, true},
    };
    long long start = 0;
    for (Case const& c : cases) {
        auto const clip = project.placeOnUnified(c.kind, 0, start, 30);
        start += 40;
        std::string const name = VtTest::kindName(c.kind);
        EXPECT_EQ(c.visual, client.get(path(clip), "Media", "isVisual").toBool()) << name;
        EXPECT_EQ(c.video, client.get(path(clip), "Media", "isVideo").toBool()) << name;
        EXPECT_EQ(c.audio, client.get(path(clip), "Media", "isAudio").toBool()) << name;
        EXPECT_EQ(c.cursor, client.get(path(clip), "Media", "hasCursorInfo").toBool()) << name;
    }
}

// A drop shadow that came some other way than a script's addFilter (by hand, or read from a saved
// project) is a filter all the same, at a path that answers.
TEST_F(AppleScriptMediaTest, EffectsAddedByHandAreCountedAndAreScriptFilters) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    project.addEffect(clip, VtMediaLib::EffectDef::dropShadowEffectName);
    EXPECT_EQ(1, client.get(path(clip), "Media", "numberOfEffects").toInt());
    QStringList const filters = AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "filters"));
    ASSERT_EQ(1, filters.size());
    EXPECT_TRUE(filters.front().startsWith(path(clip) + "/filter/")) << filters.front().toStdString();
    EXPECT_EQ(QString("DropShadow"), client.get(filters.front(), "Filter", "name").toString());
    EXPECT_EQ(filters, AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "filters")));
    EXPECT_DOUBLE_EQ(0.0, client.get(path(clip), "Media", "postRoll").toDouble());
}

TEST_F(AppleScriptMediaTest, TheNameIsTheClipsIdentifierInOneStep) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(path(clip), "Media", "name", QString("Intro \xC3\xA9")).type());
    EXPECT_EQ(QString("Intro \xC3\xA9"), client.get(path(clip), "Media", "name").toString());
    project.expectOneUndoStep(before);
    EXPECT_TRUE(client.get(path(clip), "Media", "source").toString().endsWith("movie.mov"));
}

// A set to the value a property has already is no step: the project and its history are as they were,
// the step that waits to be redone included; a set that changes the value is one step still.
TEST_F(AppleScriptMediaTest, ASetToTheValueAPropertyHasChangesNothingTheHistoryIncluded) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "opacity", 0.5).type());
    project.zu->undo();
    ASSERT_EQ(1, project.redoEntries());
    for (char const* name : {"opacity", "name", "time", "endTime", "x", "y", "scale", "zRotation"}) {
        auto const before = project.snapshot();
        QVariant const value = client.get(path(clip), "Media", name);
        ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", name, value).type()) << name;
        EXPECT_EQ(before.document, project.document()) << name;
        EXPECT_EQ(before.undoEntries, project.undoEntries()) << name;
        EXPECT_EQ(1, project.redoEntries()) << name;
    }
    auto const before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "opacity", 0.25).type());
    project.expectOneUndoStep(before);
}

// The same for the properties a script can only set, which the bus cannot read to compare: set to the
// value the clip holds there, again and again, each leaves the project, its history and the step that
// waits to be redone as they were.
TEST_F(AppleScriptMediaTest, ASetOfAPropertyThatCanOnlyBeSetToTheValueTheClipHoldsChangesNothing) {
    auto const sound = project.placeOnUnified(ClipKind::Audio, 0, 0, 60);
    auto const picture = project.placeOnUnified(ClipKind::Image, 1, 0, 120);
    QDBusMessage const added =
        client.command(path(picture), "Media", "addAction", {{"time", 30.0}, {"duration", 30.0}});
    ASSERT_NE(QDBusMessage::ErrorMessage, added.type()) << added.errorMessage().toStdString();
    QString const action = AppleScriptBusTest::pathOf(added);
    QString const start = objectPathOf(client.get(action, "Action", "start"));
    QString const end = objectPathOf(client.get(action, "Action", "endFrame"));
    QString const shadow = AppleScriptBusTest::pathOf(
        client.command(path(picture), "Media", "addFilter", {{"name", QString("DropShadow")}}));
    ASSERT_FALSE(shadow.isEmpty());
    struct Row {
        QString object;
        char const* interface;
        char const* property;
        double value;
    };
    std::vector<Row> const rows = {
        {path(sound), "Media", "volume", 0.7},  {end, "Keyframe", "zRotation", 30.0},
        {end, "Keyframe", "yRotation", 45.0},   {end, "Keyframe", "scale", 1.5},
        {start, "Keyframe", "zRotation", 10.0}, {start, "Keyframe", "scale", 0.5},
        {shadow, "DropShadow", "offset", 7.0},  {shadow, "DropShadow", "blur", 3.5},
    };
    for (Row const& row : rows) {
        std::string const what = row.object.toStdString() + " " + row.property;
        int const steps = project.undoEntries();
        ASSERT_NE(QDBusMessage::ErrorMessage,
                  client.set(row.object, row.interface, row.property, row.value).type())
            << what;
        ASSERT_EQ(steps + 1, project.undoEntries()) << what << ": the first set is a step";
        // A step that waits to be redone.
        ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(picture), "Media", "opacity", 0.25).type());
        project.zu->undo();
        ASSERT_EQ(1, project.redoEntries());
        auto const before = project.snapshot();
        for (int again = 0; again < 3; ++again)
            ASSERT_NE(QDBusMessage::ErrorMessage,
                      client.set(row.object, row.interface, row.property, row.value).type())
                << what;
        EXPECT_EQ(before.document, project.document()) << what;
        EXPECT_EQ(before.undoEntries, project.undoEntries()) << what;
        EXPECT_EQ(1, project.redoEntries()) << what;
    }
}

TEST_F(AppleScriptMediaTest, AClipsMarkersAreItsOwnAndItsPreRollIsItsFirstParameterTime) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 100, 60); // the movie from tick 30 on
    EXPECT_DOUBLE_EQ(30.0, client.get(path(clip), "Media", "preRoll").toDouble());

    auto const before = project.snapshot();
    QDBusMessage const made =
        client.make(path(clip), "Media", "markers",
                    {{{"time", 10.0}, {"name", "in"}}, {{"time", 40.0}, {"name", "out"}}});
    ASSERT_NE(QDBusMessage::ErrorMessage, made.type()) << made.errorMessage().toStdString();
    QStringList const markers = AppleScriptBusTest::pathsOf(made);
    ASSERT_EQ(2, markers.size());
    EXPECT_TRUE(markers[0].startsWith(path(clip) + "/marker/")) << markers[0].toStdString();
    EXPECT_EQ(markers, AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "markers")));
    EXPECT_EQ("out", client.get(markers[1], "Marker", "name").toString().toStdString());
    EXPECT_TRUE(project.markerTicks().empty()) << "the timeline's markers are not the clip's";
    EXPECT_EQ(before.undoEntries + 2, project.undoEntries());

    ASSERT_NE(QDBusMessage::ErrorMessage, client.remove(path(clip), "Media", "markers", {markers[0]}).type());
    EXPECT_EQ((QStringList{markers[1]}),
              AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "markers")));
    EXPECT_EQ(kind("InvalidArgument"), error(client.make(path(clip), "Media", "actions", {{}})));
}

TEST_F(AppleScriptMediaTest, BadCallsAreNamedErrorsAndChangeNothing) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 30, 60);
    auto const before = project.snapshot();
    EXPECT_EQ("org.freedesktop.DBus.Error.InvalidArgs",
              error(client.set(path(clip), "Media", "time", QString("soon"))));
    EXPECT_EQ(kind("ReadOnly"), error(client.set(path(clip), "Media", "duration", 10.0)));
    EXPECT_EQ(kind("WriteOnly"), error(client.getMessage(path(clip), "Media", "volume")));
    EXPECT_EQ("org.freedesktop.DBus.Error.InvalidArgs",
              error(client.command(path(clip), "Media", "trimMedia", {{"startTrimAmount", QString("ten")}})));
    // A clip starts on the timeline, from tick 0.
    EXPECT_EQ(kind("InvalidArgument"), error(client.set(path(clip), "Media", "time", -1.0)));
    EXPECT_EQ(kind("InvalidArgument"), error(client.set(path(clip), "Media", "endTime", -10.0)));
    // A clip has no move of its own: its track moves it.
    EXPECT_EQ("org.freedesktop.DBus.Error.UnknownMethod",
              error(client.command(path(clip), "Media", "moveMediaToTrack")));
    project.expectUnchanged(before);
}

} // namespace
