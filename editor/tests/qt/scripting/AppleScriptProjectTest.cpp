// The scriptable project through a real private session bus: its id and the application's list, the
// canvas size, the tracks and sources made and deleted in one statement, adding media files written
// with FFmpeg, the named errors of bad calls (the project document compares equal before and after)
// and introspection.
#include "editor/qt/scripting/AppleScriptProject.h"

#include "AppleScriptBusTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::errorName;
using AppleScriptBusTest::pathOf;
using AppleScriptBusTest::pathsOf;
using AppleScriptBusTest::ScriptClient;

// The paths of open projects hang below this one as "/project/" and the id, so a project with id 4
// answers at /org/veltrano/Veltrano/project/4.
QString const applicationPath = "/org/veltrano/Veltrano";

// Each test gets its own project, scriptable object and bus client. The tests act through the
// client and check both the reply and the model behind it, since a call can answer well and still
// leave the wrong state.
class AppleScriptProjectTest : public ::testing::Test {
protected:
    // Gives every test a project with two tracks, which answer at /track/0 and /track/1, and a
    // canvas of 320 by 240. The tests rest on these numbers: new tracks are expected at 2 and 3,
    // the description counts 2 tracks, and a width read without a set before it is 320.
    void SetUp() override {
        VT_REQUIRE_SCRIPTING_BUS();
        project.addUnifiedMixer(2);
        auto const timeline = project.zu->timeline();
        // The canvas is set through the project's commands and not straight on the attributes, so
        // work has been done on the project before a test starts. Tests therefore take their own
        // count of undo entries first and check the difference, never an absolute number.
        project.zu->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 320.0f));
        project.zu->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 240.0f));
        // Creating the scriptable object is what gives the project an id and a path on the bus, so
        // the path can be read only after it.
        scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
        path = scriptable->objectPath();
    }

    // Writes a small movie into the scratch folder and returns its full path; the project does not
    // know of it until a call names it. It has one video and one audio stream, which is why a
    // source loaded from it describes itself with 2 tracks. Use a different name for each file a
    // test needs at the same time.
    std::string movie(std::string const& name) {
        std::string const file = scratch.file(name);
        VtMediaLibTest::writeMedia(file, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}},
                                   {VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"}});
        return file;
    }

    // Counts the sources in the model's own bin by walking it, so that a test can check a load or
    // a delete without trusting the list the bus gives.
    int sourceCount() const {
        auto const bin = project.zu->sourceBin();
        return int(std::distance(bin->begin(), bin->end()));
    }

    // Members are destroyed in reverse order, so the order here matters: the scriptable object
    // goes before the project it wraps, and the project goes before the scratch folder that its
    // sources were loaded from.
    VtMediaLibTest::ScratchFolder scratch;
    VtEditorTest::EditorProject project;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    QString path;
    ScriptClient client;
};

// An id belongs to the scriptable object and not to the project behind it: both objects here wrap
// the same project and still get ids and paths of their own.
TEST_F(AppleScriptProjectTest, IdsFollowCreationAndTheApplicationListsOnlyOpenProjects) {
    auto second = VtEditor::AppleScriptProject::create(project.zu, nullptr);
    EXPECT_EQ(second->uniqueID(), scriptable->uniqueID() + 1);
    EXPECT_EQ(path, applicationPath + "/project/" + QString::number(scriptable->uniqueID()));
    EXPECT_EQ(client.get(path, "Project", "uniqueID").toInt(), scriptable->uniqueID());

    QStringList const listed = pathsOf(client.get(applicationPath, "Application", "projects"));
    ASSERT_GE(listed.size(), 2);
    // The list is in order of creation, so the two newest are at its end. Looking at the last two
    // alone keeps the check valid if other projects are listed before them.
    EXPECT_EQ(listed.mid(listed.size() - 2), (QStringList{path, second->objectPath()}));

    // A closed project is neither listed nor reachable.
    QString const closed = second->objectPath();
    // This is the test's one reference to the second object. The project it wraps stays open
    // through the fixture, so it is the end of the scriptable object that takes the path off the
    // bus.
    second.reset();
    EXPECT_FALSE(pathsOf(client.get(applicationPath, "Application", "projects")).contains(closed));
    EXPECT_EQ(errorName(client.getMessage(closed, "Project", "uniqueID")),
              "org.veltrano.Veltrano.Error.NoSuchObject");
    // An id never given.
    EXPECT_EQ(errorName(client.getMessage(applicationPath + "/project/99999", "Project", "width")),
              "org.veltrano.Veltrano.Error.NoSuchObject");
}

// The fraction is dropped, not rounded: 640.9 becomes 640, where rounding would give 641.
TEST_F(AppleScriptProjectTest, TheCanvasWidthIsTruncatedToWholePixelsInOneUndoStep) {
    auto const before = project.snapshot();
    QDBusMessage const reply = client.set(path, "Project", "width", 640.9);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(client.get(path, "Project", "width").toDouble(), 640.0);
    // Reads the model as well as the bus, so a getter that truncated a stored 640.9 would not
    // pass.
    EXPECT_EQ(project.zu->timeline()->attributeWidth()->value(), 640.0f);
    // Any number type is taken in.
    EXPECT_EQ(client.set(path, "Project", "height", 480).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(client.get(path, "Project", "height").toDouble(), 480.0);
    // The width and the height are one step each. The two undos below therefore take the canvas
    // back to 320 by 240, and the document must then equal the first one in full.
    EXPECT_EQ(project.undoEntries(), before.undoEntries + 2);
    project.zu->undo();
    project.zu->undo();
    EXPECT_EQ(project.document(), before.document);
}

// A table of calls that must fail, each with the error it answers. Errors under
// org.freedesktop.DBus are the bus's standard ones, for a wrong type or an unknown property or
// interface; those under org.veltrano.Veltrano are the editor's own, for a call that is well
// formed but cannot be carried out.
TEST_F(AppleScriptProjectTest, BadCallsAnswerTheirNamedErrorAndChangeNothing) {
    std::string const before = project.document();
    struct Case {
        char const* what;
        QDBusMessage reply;
        char const* error;
    };
    // The calls are made while this list is built, in the order written, so each row holds a
    // finished reply. The project has tracks 0 and 1, which makes /track/7 and /track/9 paths to
    // nothing. The rows with a wrong time or key name a movie that does exist, so that the file
    // cannot be the reason for the refusal.
    std::vector<Case> const cases = {
        {"text for a number", client.set(path, "Project", "width", QString("wide")),
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {"a read-only property", client.set(path, "Project", "uniqueID", 5),
         "org.veltrano.Veltrano.Error.ReadOnly"},
        {"an unknown path", client.getMessage(path + "/track/7", "Track", "index"),
         "org.veltrano.Veltrano.Error.NoSuchObject"},
        {"addMedia without a file", client.command(path, "Project", "addMedia", {{"atTime", 3}}),
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"addMedia with a relative path",
         client.command(path, "Project", "addMedia", {{"file", "movie.mov"}}),
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        // The editor's working folder is not the caller's: a relative path is refused, never taken
        // against a folder the script did not mean.
        {"exportToFile with a relative path",
         client.command(path, "Project", "exportToFile", {{"file", "o.mp4"}}),
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"exportToFile with a path from the working folder",
         client.command(path, "Project", "exportToFile", {{"file", "./o.mp4"}}),
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"addMedia with a mistyped time",
         client.command(path, "Project", "addMedia",
                        {{"file", QString::fromStdString(movie("a.mov"))}, {"atTime", "soon"}}),
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {"addMedia with a misspelled key",
         client.command(path, "Project", "addMedia",
                        {{"file", QString::fromStdString(movie("b.mov"))}, {"attime", 30}}),
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"an unknown property", client.getMessage(path, "Project", "colour"),
         "org.freedesktop.DBus.Error.UnknownProperty"},
        {"a set of an unknown property", client.set(path, "Project", "colour", 3),
         "org.freedesktop.DBus.Error.UnknownProperty"},
        {"a property of an interface the object lacks", client.getMessage(path, "Track", "index"),
         "org.freedesktop.DBus.Error.UnknownInterface"},
        {"all properties of an interface the object lacks",
         client.call(path, "org.freedesktop.DBus.Properties", "GetAll",
                     {QString("org.veltrano.Veltrano.Track")}),
         "org.freedesktop.DBus.Error.UnknownInterface"},
        {"a make of an unknown key", client.make(path, "Project", "clips", {QVariantMap()}),
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"a delete of a track of nowhere", client.remove(path, "Project", "tracks", {path + "/track/9"}),
         "org.veltrano.Veltrano.Error.NoSuchObject"},
        {"a handler without its a{sv}",
         client.call(path, "org.veltrano.Veltrano.Project", "addMedia", {QString("x")}),
         "org.freedesktop.DBus.Error.InvalidArgs"},
    };
    for (Case const& one : cases) {
        EXPECT_EQ(errorName(one.reply), one.error)
            << one.what << ": " << one.reply.errorMessage().toStdString();
        // By now all the calls above have run, so this compares the document as it is after the
        // last of them.
        EXPECT_EQ(project.document(), before) << one.what;
    }
}

// A key a method does not take is named in the refusal with the keys it takes, for every method that
// takes named arguments; a wrong type is named too.
TEST_F(AppleScriptProjectTest, AMisspelledKeyIsRefusedByNameWithTheKeysTheMethodTakes) {
    std::string const before = project.document();
    // The error name alone does not tell a script which key was wrong, so each row also lists the
    // pieces of text that the message must contain.
    struct Case {
        QString path;
        char const* interface;
        char const* method;
        QVariantMap arguments;
        char const* error;
        QStringList named;
    };
    // One good file serves all the rows, and the call at the end of the test places it. That shows
    // the refusals came from the keys and types and not from the file.
    QString const file = QString::fromStdString(movie("c.mov"));
    // Keys are matched by case: "attime" and "File" are refused where "atTime" and "file" are
    // taken. An unknown key is an InvalidArgument of the editor, while a known key with a value of
    // the wrong type is the bus's InvalidArgs and names the type wanted as a D-Bus signature, "b"
    // for a boolean and "s" for a string.
    std::vector<Case> const cases = {
        {path,
         "Project",
         "addMedia",
         {{"file", file}, {"attime", 0}},
         "org.veltrano.Veltrano.Error.InvalidArgument",
         {"\"attime\"", "file, atTime"}},
        {path + "/track/0",
         "Track",
         "addMedia",
         {{"File", file}},
         "org.veltrano.Veltrano.Error.InvalidArgument",
         {"\"File\"", "file, atTime"}},
        {path,
         "Project",
         "exportToFile",
         {{"file", file}, {"format", "mp4"}},
         "org.veltrano.Veltrano.Error.InvalidArgument",
         {"\"format\"", "file"}},
        {applicationPath,
         "Application",
         "stopRecording",
         {{"now", true}},
         "org.veltrano.Veltrano.Error.InvalidArgument",
         {"\"now\"", "it takes none"}},
        {applicationPath,
         "Application",
         "startRecording",
         {{"camera", 1}},
         "org.freedesktop.DBus.Error.InvalidArgs",
         {"\"camera\"", "b"}},
        {path,
         "Project",
         "addMedia",
         {{"file", 7}},
         "org.freedesktop.DBus.Error.InvalidArgs",
         {"\"file\"", "s"}},
    };
    for (Case const& one : cases) {
        // Here the call is made inside the loop, one row at a time, so the table holds requests
        // and not replies.
        QDBusMessage const reply = client.command(one.path, one.interface, one.method, one.arguments);
        EXPECT_EQ(errorName(reply), one.error) << one.method << ": " << reply.errorMessage().toStdString();
        for (QString const& word : one.named)
            EXPECT_TRUE(reply.errorMessage().contains(word))
                << one.method << " does not name " << word.toStdString() << ": "
                << reply.errorMessage().toStdString();
    }
    EXPECT_EQ(project.document(), before);
    // A whole number serves where a number is asked for.
    QDBusMessage const placed = client.command(path, "Project", "addMedia", {{"file", file}, {"atTime", 30}});
    EXPECT_EQ(placed.type(), QDBusMessage::ReplyMessage) << placed.errorMessage().toStdString();
}

TEST_F(AppleScriptProjectTest, TracksAreTheSameObjectsOnTwoReadsAndMadeOrDeletedAtTheEnd) {
    QStringList const first = pathsOf(client.get(path, "Project", "tracks"));
    EXPECT_EQ(first, (QStringList{path + "/track/0", path + "/track/1"}));
    // Holding these pointers keeps the objects alive, so a new object cannot turn up at an old
    // address and pass for the same one in the comparisons below.
    std::vector<std::shared_ptr<VtEditor::AppleScriptTrack>> const objects = scriptable->tracks();
    EXPECT_EQ(pathsOf(client.get(path, "Project", "tracks")), first);
    EXPECT_EQ(scriptable->tracks(), objects);

    // Two tracks made: two undo steps, at the end.
    int const steps = project.undoEntries();
    // Each map in the list asks for one track, and an empty map is a valid request because a track
    // can be made without any property.
    QDBusMessage const made = client.make(path, "Project", "tracks", {QVariantMap(), QVariantMap()});
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    EXPECT_EQ(pathsOf(made), (QStringList{path + "/track/2", path + "/track/3"}));
    EXPECT_EQ(project.unifiedMixer()->numTracks(), 4);
    EXPECT_EQ(project.undoEntries(), steps + 2);
    EXPECT_EQ(client.get(path + "/track/3", "Track", "index").toInt(), 3);
    // Making tracks must not rebuild the objects of those already there: a script may still hold
    // them.
    EXPECT_EQ(scriptable->tracks()[0], objects[0]);

    // Deleting track 1 removes exactly that track.
    auto const kept = {project.unifiedTrack(0), project.unifiedTrack(2), project.unifiedTrack(3)};
    // The tracks to keep were noted before this call, because the delete shifts the positions that
    // unifiedTrack looks up.
    QDBusMessage const removed = client.remove(path, "Project", "tracks", {path + "/track/1"});
    ASSERT_EQ(removed.type(), QDBusMessage::ReplyMessage) << removed.errorMessage().toStdString();
    // Must stop the test on failure, since the loop below reads three tracks by position.
    ASSERT_EQ(project.unifiedMixer()->numTracks(), 3);
    int i = 0;
    // The former tracks 0, 2 and 3 are expected at positions 0, 1 and 2: the same track objects,
    // in the same order, with the gap closed.
    for (auto const& track : kept)
        EXPECT_EQ(project.unifiedTrack(i++), track);
    EXPECT_EQ(pathsOf(client.get(path, "Project", "tracks")).size(), 3);
}

// Unlike tracks, where each one made is a step, the sources of one statement load together as a
// single step, however many of them succeed.
TEST_F(AppleScriptProjectTest, ThreeSourcesMadeInOneStatementLoadAsOneStepSkippingABadPath) {
    std::string const a = movie("a.mov"), b = movie("b.mov");
    int const steps = project.undoEntries();
    std::string const document = project.document();
    // The middle file is never written, so it cannot load. It stands between two good ones to show
    // that the statement goes on after a failure.
    QDBusMessage const made = client.make(path, "Project", "sources",
                                          {{{"sourcePath", QString::fromStdString(a)}},
                                           {{"sourcePath", scratch.file("missing.mov").c_str()}},
                                           {{"sourcePath", QString::fromStdString(b)}}});
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    QStringList const paths = pathsOf(made);
    // The reply keeps one path for each source asked for, in the order asked, so a script can
    // match them by position. The one that did not load is "/", because D-Bus has no empty object
    // path. Three asked and one missing gives three paths but two sources.
    ASSERT_EQ(paths.size(), 3);
    EXPECT_NE(paths[0], "/");
    EXPECT_EQ(paths[1], "/");
    EXPECT_NE(paths[2], "/");
    EXPECT_EQ(sourceCount(), 2);
    EXPECT_EQ(project.undoEntries(), steps + 1);
    // Listed once each, under the paths the make answered.
    EXPECT_EQ(pathsOf(client.get(path, "Project", "sources")), (QStringList{paths[0], paths[2]}));
    // The description is a method of the interface and not a property, so it is called by the full
    // interface name.
    QDBusMessage const description = client.call(paths[0], "org.veltrano.Veltrano.Source", "description");
    ASSERT_EQ(description.type(), QDBusMessage::ReplyMessage) << description.errorMessage().toStdString();
    EXPECT_EQ(description.arguments().front().toString(), QString::fromStdString(a) + ": online, 2 tracks");
    project.zu->undo();
    // One undo takes both sources away, as they came in one step.
    EXPECT_EQ(sourceCount(), 0);
    EXPECT_EQ(project.document(), document);

    // Deleting a source unloads it.
    project.zu->redo();
    // The paths are read again after the redo and not taken from the make's reply, so the delete
    // below works on what the project lists now.
    QStringList const listed = pathsOf(client.get(path, "Project", "sources"));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(client.remove(path, "Project", "sources", {listed[0]}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(sourceCount(), 1);
    EXPECT_EQ(pathsOf(client.get(path, "Project", "sources")), QStringList{listed[1]});
}

// Loading the file and placing its clip are one step together when the source is new. When the bin
// has the source already, the step holds the placement alone.
TEST_F(AppleScriptProjectTest, AddMediaPlacesAtTheTruncatedTimeAndDoesNotReloadASourceOfTheBin) {
    std::string const file = movie("clip.mov");
    int const steps = project.undoEntries();
    QDBusMessage const added = client.command(path, "Project", "addMedia",
                                              {{"file", QString::fromStdString(file)}, {"atTime", 45.9}});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    QString const clip = pathOf(added);
    EXPECT_TRUE(clip.startsWith(path + "/clip/")) << clip.toStdString();
    EXPECT_EQ(sourceCount(), 1);
    EXPECT_EQ(project.undoEntries(), steps + 1);
    // This is a copy of the track's clips after the first add, and its size is the count that the
    // undo at the end must come back to.
    auto const placed = project.unifiedTrack(0)->allMedias();
    ASSERT_FALSE(placed.empty());
    // The time 45.9 is cut to tick 45, not rounded to 46.
    EXPECT_EQ(placed.front()->trackRange().start(), 45);
    // The path in the reply and the path in the track's list must be the same text, since a clip
    // has one path however it is reached.
    EXPECT_EQ(pathsOf(client.get(path + "/track/0", "Track", "medias")).front(), clip);

    // The same file again: no second source, a step of its own.
    QDBusMessage const again = client.command(path, "Project", "addMedia",
                                              {{"file", QString::fromStdString(file)}, {"atTime", 200}});
    ASSERT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
    EXPECT_EQ(sourceCount(), 1);
    EXPECT_EQ(project.undoEntries(), steps + 2);
    // Undoes the second placement alone. The source came with the first step, so it stays in the
    // bin together with the first clip.
    project.zu->undo();
    EXPECT_EQ(sourceCount(), 1);
    EXPECT_EQ(project.unifiedTrack(0)->allMedias().size(), placed.size());
}

// A delete of several sources is all or nothing: one source that cannot go keeps the others too.
TEST_F(AppleScriptProjectTest, ASourceWhoseClipsAreOnTheTimelineIsNotDeleted) {
    std::string const used = movie("used.mov"), spare = movie("spare.mov");
    // The spare source is loaded first so that it comes first in the list. The delete then has
    // something to put back when it reaches the used one; in the other order it would be refused
    // before it had removed anything.
    ASSERT_EQ(
        client.make(path, "Project", "sources", {{{"sourcePath", QString::fromStdString(spare)}}}).type(),
        QDBusMessage::ReplyMessage);
    ASSERT_EQ(
        client.command(path, "Project", "addMedia", {{"file", QString::fromStdString(used)}, {"atTime", 0}})
            .type(),
        QDBusMessage::ReplyMessage);
    QStringList const listed = pathsOf(client.get(path, "Project", "sources"));
    ASSERT_EQ(listed.size(), 2);
    auto const before = project.snapshot();
    // In the bin's order the spare source goes first, then the used one is refused: the spare comes back.
    QDBusMessage const reply = client.remove(path, "Project", "sources", listed);
    EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.ModelError")
        << reply.errorMessage().toStdString();
    // The snapshot holds the undo count as well as the document, so the removal of the spare may
    // not leave a step behind.
    project.expectUnchanged(before);
    EXPECT_EQ(pathsOf(client.get(path, "Project", "sources")).size(), 2);
}

TEST_F(AppleScriptProjectTest, AProjectWithoutTracksToPlaceOnRefusesMediaAndLoadsNothing) {
    // A project without the editor's unified mixer has no track to place on: nothing is loaded.
    VtEditorTest::EditorProject bare;
    // The fixture's own project is open at the same time, so the call has to go to this object's
    // path and not to the fixture's.
    auto const scriptableBare = VtEditor::AppleScriptProject::create(bare.zu, nullptr);
    auto const before = bare.snapshot();
    QDBusMessage const reply =
        client.command(scriptableBare->objectPath(), "Project", "addMedia",
                       {{"file", QString::fromStdString(movie("lost.mov"))}, {"atTime", 0}});
    EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.ModelError")
        << reply.errorMessage().toStdString();
    bare.expectUnchanged(before);
    // Loading the source and then undoing it would give the same document back, but would leave a
    // step to redo. An empty redo list shows that nothing was loaded in the first place.
    EXPECT_EQ(bare.redoEntries(), 0);
}

// The file exists but is no media, so the failure comes from opening it and not from finding it. A
// single addMedia answers with an error here, where a make of several sources answers "/" for the
// bad one and goes on.
TEST_F(AppleScriptProjectTest, AFileThatDoesNotLoadIsCannotOpenFileWithItsAddress) {
    std::string const garbage = scratch.file("garbage.mov");
    VtMediaLibTest::writeText(garbage, "not a movie");
    std::string const before = project.document();
    QDBusMessage const reply =
        client.command(path, "Project", "addMedia", {{"file", QString::fromStdString(garbage)}});
    EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.CannotOpenFile");
    // The message gives the file as a URL and not as the plain path that was sent, so the expected
    // text is built through QUrl too, which takes care of any escaping in the folder's name.
    EXPECT_EQ(reply.errorMessage(),
              "Unable to open file " + QUrl::fromLocalFile(QString::fromStdString(garbage)).toString());
    EXPECT_EQ(project.document(), before);
    EXPECT_EQ(sourceCount(), 0);
}

// Uses the gdbus tool as a second client, so that what the object publishes is read by something
// other than the test's own Qt client.
TEST_F(AppleScriptProjectTest, IntrospectionListsMembersWithTheirAccessAndDescriptionCountsElements) {
    QString const xml = AppleScriptBusTest::gdbus(
        {"introspect", "--session", "--dest", "org.veltrano.Veltrano", "--object-path", path, "--xml"});
    EXPECT_NE(xml.indexOf("interface name=\"org.veltrano.Veltrano.Project\""), -1) << xml.toStdString();
    // In D-Bus signatures "d" is a double and "i" a 32-bit integer. The checks look for pieces of
    // the XML, so other members and their order do not matter.
    EXPECT_NE(xml.indexOf("<property name=\"width\" type=\"d\" access=\"readwrite\""), -1)
        << xml.toStdString();
    EXPECT_NE(xml.indexOf("<property name=\"uniqueID\" type=\"i\" access=\"read\""), -1);
    EXPECT_NE(xml.indexOf("<method name=\"addMedia\">"), -1);
    EXPECT_NE(xml.indexOf("<node name=\"track\""), -1);

    QDBusMessage const description = client.call(path, "org.veltrano.Veltrano.Project", "description");
    ASSERT_EQ(description.type(), QDBusMessage::ReplyMessage) << description.errorMessage().toStdString();
    // The counts come from the fixture: no source is loaded and the mixer has two tracks.
    EXPECT_EQ(description.arguments().front().toString(), "an untitled project: 0 sources, 2 tracks");

    // Every readable property at once.
    QDBusMessage const all =
        client.call(path, "org.freedesktop.DBus.Properties", "GetAll", {"org.veltrano.Veltrano.Project"});
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    // A map arrives from the bus still packed in a QDBusArgument, so it needs qdbus_cast before
    // its values can be looked up by name.
    QVariantMap const values = qdbus_cast<QVariantMap>(all.arguments().front());
    EXPECT_EQ(values.value("width").toDouble(), 320.0);
    EXPECT_EQ(values.value("isExporting").toBool(), false);
    EXPECT_TRUE(values.contains("tracks"));

    // gdbus reads a property as any script does.
    EXPECT_EQ(AppleScriptBusTest::gdbus(
                  {"call", "--session", "--dest", "org.veltrano.Veltrano", "--object-path", path, "--method",
                   "org.freedesktop.DBus.Properties.Get", "org.veltrano.Veltrano.Project", "width"}),
              "(<320.0>,)");
}

} // namespace
