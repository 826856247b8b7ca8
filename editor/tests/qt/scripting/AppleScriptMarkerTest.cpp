// The project's markers through a real private session bus: listed in time order with ids that stay,
// moved and renamed as keyframe commands, made once per free time and deleted exactly.
#include "AppleScriptBusTestSupport.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::errorName;
using AppleScriptBusTest::pathsOf;
using AppleScriptBusTest::ScriptClient;

class AppleScriptMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_SCRIPTING_BUS();
        project.addUnifiedMixer(1);
        scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
        path = scriptable->objectPath();
    }

    QStringList markers() { return pathsOf(client.get(path, "Project", "markers")); }

    VtEditorTest::EditorProject project;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    QString path;
    ScriptClient client;
};

TEST_F(AppleScriptMarkerTest, MarkersAreListedInTimeOrderWithIdsThatStay) {
    project.addMarker(90, "Second");
    project.addMarker(30, "First");
    QStringList const listed = markers();
    ASSERT_EQ(listed.size(), 2);
    int const first = client.get(listed[0], "Marker", "uniqueID").toInt();
    EXPECT_EQ(client.get(listed[1], "Marker", "uniqueID").toInt(), first + 1);
    EXPECT_EQ(listed[0], path + "/marker/" + QString::number(first));
    EXPECT_EQ(client.get(listed[0], "Marker", "time").toDouble(), 30.0);
    EXPECT_EQ(client.get(listed[0], "Marker", "name").toString(), "First");
    EXPECT_EQ(client.get(listed[1], "Marker", "time").toDouble(), 90.0);
    EXPECT_EQ(markers(), listed);
    EXPECT_EQ(client.get(listed[0], "Marker", "uniqueID").toInt(), first);
}

TEST_F(AppleScriptMarkerTest, MovingTruncatesToWholeTicksAndTheSameTimeAddsNoStep) {
    project.addMarker(30, "Intro");
    QString const marker = markers().front();
    auto const before = project.snapshot();
    ASSERT_EQ(client.set(marker, "Marker", "time", 45.7).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(project.markerTicks(), std::vector<long long>{45});
    // The same keyframe, under the same path.
    EXPECT_EQ(client.get(marker, "Marker", "time").toDouble(), 45.0);
    project.expectOneUndoStep(before);

    int const steps = project.undoEntries();
    ASSERT_EQ(client.set(marker, "Marker", "time", 45.0).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(project.undoEntries(), steps);

    ASSERT_EQ(client.set(marker, "Marker", "name", QString("Opening")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(client.get(marker, "Marker", "name").toString(), "Opening");
    EXPECT_EQ(project.undoEntries(), steps + 1);
    EXPECT_EQ(errorName(client.set(marker, "Marker", "name", 3)), "org.freedesktop.DBus.Error.InvalidArgs");
}

// A tick holds one marker: a statement that names a taken tick, or one tick twice, is refused naming
// the tick (and the marker there) and makes none of its markers.
TEST_F(AppleScriptMarkerTest, AMarkerIsMadeOnceAtAFreeTime) {
    project.addMarker(30, "Intro");
    QString const intro = markers().front();
    int const steps = project.undoEntries();
    QDBusMessage const taken = client.make(path, "Project", "markers",
                                           {{{"time", 120.0}, {"name", QString("Outro")}}, {{"time", 30.4}}});
    EXPECT_EQ(errorName(taken), "org.veltrano.Veltrano.Error.ModelError");
    EXPECT_EQ(taken.errorMessage(), "tick 30 holds a marker already, " + intro + ": a tick holds one marker");
    QDBusMessage const twice =
        client.make(path, "Project", "markers", {{{"time", 120.0}}, {{"time", 120.9}}});
    EXPECT_EQ(errorName(twice), "org.veltrano.Veltrano.Error.ModelError");
    EXPECT_EQ(twice.errorMessage(), "two of the markers to make are at tick 120: a tick holds one marker");
    EXPECT_EQ(project.markerTicks(), std::vector<long long>{30});
    EXPECT_EQ(project.undoEntries(), steps);

    QDBusMessage const made =
        client.make(path, "Project", "markers", {{{"time", 120.0}, {"name", QString("Outro")}}});
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    QStringList const paths = pathsOf(made);
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(project.markerTicks(), (std::vector<long long>{30, 120}));
    EXPECT_EQ(client.get(paths[0], "Marker", "name").toString(), "Outro");
    EXPECT_EQ(project.undoEntries(), steps + 1);
    EXPECT_EQ(errorName(client.make(path, "Project", "markers", {{{"name", QString("no time")}}})),
              "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_EQ(project.markerTicks(), (std::vector<long long>{30, 120}));
}

// A marker's time is a time on the timeline, from tick 0: a negative one is refused, whether the
// marker is made with it or moved to it, and nothing changes.
TEST_F(AppleScriptMarkerTest, ANegativeTimeIsRefusedAndChangesNothing) {
    project.addMarker(30, "Intro");
    QString const marker = markers().front();
    int const steps = project.undoEntries();
    QDBusMessage const made = client.make(path, "Project", "markers",
                                          {{{"time", 60.0}}, {{"time", -5.0}, {"name", QString("Early")}}});
    EXPECT_EQ(errorName(made), "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_NE(made.errorMessage().indexOf("-5"), -1) << made.errorMessage().toStdString();
    QDBusMessage const moved = client.set(marker, "Marker", "time", -1.0);
    EXPECT_EQ(errorName(moved), "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_EQ(project.markerTicks(), std::vector<long long>{30});
    EXPECT_EQ(project.undoEntries(), steps);
}

// A property the kind does not take is refused naming it and the properties it takes, so that a
// misspelt key is found from the message alone.
TEST_F(AppleScriptMarkerTest, AMisspeltPropertyIsRefusedNamingThePropertiesAMarkerTakes) {
    QDBusMessage const made = client.make(path, "Project", "markers", {{{"tiem", 30.0}}});
    EXPECT_EQ(errorName(made), "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_EQ(made.errorMessage(), "a marker has no property tiem; it takes time, name");
    EXPECT_TRUE(project.markerTicks().empty());
}

TEST_F(AppleScriptMarkerTest, DeletingRemovesExactlyThoseKeyframes) {
    project.addMarker(30, "A");
    project.addMarker(60, "B");
    project.addMarker(90, "C");
    QStringList const listed = markers();
    ASSERT_EQ(listed.size(), 3);
    ASSERT_EQ(client.remove(path, "Project", "markers", {listed[1]}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(project.markerTicks(), (std::vector<long long>{30, 90}));
    EXPECT_EQ(markers(), (QStringList{listed[0], listed[2]}));

    int const steps = project.undoEntries();
    ASSERT_EQ(client.remove(path, "Project", "markers", {listed[0], listed[2]}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(project.markerTicks().empty());
    EXPECT_EQ(project.undoEntries(), steps + 2);
    // A marker that has gone is no object any more.
    EXPECT_EQ(errorName(client.getMessage(listed[0], "Marker", "time")),
              "org.veltrano.Veltrano.Error.NoSuchObject");
}

// Markers made in one statement are found by their paths, in the order given, among markers held
// before; once their steps are undone none of their paths names an object, and after the redo the
// markers come back, each found again by its path.
TEST_F(AppleScriptMarkerTest, MarkersMadeTogetherAreFoundByTheirPathsUntilUndone) {
    project.addMarker(31, "Held");
    QString const held = markers().front();
    QList<QVariantMap> statement;
    for (int tick : {300, 30, 3000, 0})
        statement.push_back(QVariantMap{{"time", double(tick)}, {"name", "At " + QString::number(tick)}});
    QDBusMessage const made = client.make(path, "Project", "markers", statement);
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    QStringList const paths = pathsOf(made);
    ASSERT_EQ(paths.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(client.get(paths[i], "Marker", "name").toString(), statement[i]["name"].toString());
    EXPECT_EQ(markers(), (QStringList{paths[3], paths[1], held, paths[0], paths[2]}));

    // One step a marker.
    for (int i = 0; i < 4; ++i)
        project.zu->undo();
    EXPECT_EQ(project.markerTicks(), std::vector<long long>{31});
    for (QString const& gone : paths)
        EXPECT_EQ(errorName(client.getMessage(gone, "Marker", "time")),
                  "org.veltrano.Veltrano.Error.NoSuchObject")
            << gone.toStdString();
    EXPECT_EQ(client.get(held, "Marker", "name").toString(), "Held");
    for (int i = 0; i < 4; ++i)
        project.zu->redo();
    QStringList const again = markers();
    ASSERT_EQ(again.size(), 5);
    EXPECT_EQ(again[2], held);
    for (QString const& back : again)
        EXPECT_EQ(client.get(back, "Marker", "time").toDouble(), project.markerTicks()[again.indexOf(back)]);
}

} // namespace
