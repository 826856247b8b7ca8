// The scriptable track through a real private session bus, on projects of the model's real clip kinds:
// its clips and text boxes as paths, deleting clips in one statement, moving a clip (its start kept, a
// collision refused before anything changes), duplicating into another project, the refusal to
// make clips, each clip's kind, track paths that stay with their tracks, and the changes of any clip of
// a project of many told to a script that listens, also beside a command that only saves the
// selection, a split, a delete and an undo of one cut of a project of many told for the clips they
// changed and for no other, and clips of every kind listed and told with their own values.
#include "editor/qt/scripting/AppleScriptTrack.h"

#include "AppleScriptBusTestSupport.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

using AppleScriptBusTest::errorName;
using AppleScriptBusTest::pathOf;
using AppleScriptBusTest::pathsOf;
using AppleScriptBusTest::ScriptClient;
using VtTest::ClipKind;

QVariant objectPath(QString const& path) {
    return QVariant::fromValue(QDBusObjectPath(path));
}

class AppleScriptTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_SCRIPTING_BUS();
        project.addUnifiedMixer(3);
        scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
        path = scriptable->objectPath();
    }

    QString track(int index) const { return path + "/track/" + QString::number(index); }
    QStringList medias(int index) { return pathsOf(client.get(track(index), "Track", "medias")); }

    VtEditorTest::EditorProject project;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    QString path;
    ScriptClient client;
};

TEST_F(AppleScriptTrackTest, ClipsAndTextBoxesAreListedAsTheSamePathsInStartOrder) {
    auto const late = project.placeOnUnified(ClipKind::Video, 0, 300, 60);
    auto const box = project.placeOnUnified(ClipKind::Callout, 0, 100, 60);
    auto const early = project.placeOnUnified(ClipKind::Audio, 0, 0, 60);
    QStringList const all = medias(0);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all, (QStringList{scriptable->pathForMedia(early), scriptable->pathForMedia(box),
                                scriptable->pathForMedia(late)}));
    EXPECT_EQ(medias(0), all);
    EXPECT_EQ(pathsOf(client.get(track(0), "Track", "textBoxs")), QStringList{scriptable->pathForMedia(box)});
    EXPECT_EQ(client.get(track(2), "Track", "index").toInt(), 2);
    EXPECT_TRUE(medias(1).isEmpty());
}

TEST_F(AppleScriptTrackTest, ThreeClipsDeletedInOneStatementAreOneUndoStep) {
    project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    project.placeOnUnified(ClipKind::Image, 0, 100, 60);
    project.placeOnUnified(ClipKind::Audio, 0, 200, 60);
    auto const keep = project.placeOnUnified(ClipKind::Video, 0, 300, 60);
    auto const before = project.snapshot();
    QStringList gone = medias(0);
    ASSERT_EQ(gone.size(), 4);
    gone.removeLast();
    QDBusMessage const reply = client.remove(track(0), "Track", "medias", gone);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(medias(0), QStringList{scriptable->pathForMedia(keep)});
    project.expectOneUndoStep(before);
}

TEST_F(AppleScriptTrackTest, DeletingTextBoxesNeverTakesAnotherClip) {
    auto const movie = project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const box = project.placeOnUnified(ClipKind::Callout, 0, 100, 60);
    std::string const before = project.document();
    EXPECT_EQ(errorName(client.remove(track(0), "Track", "textBoxs", {scriptable->pathForMedia(movie)})),
              "org.veltrano.Veltrano.Error.NoSuchObject");
    EXPECT_EQ(project.document(), before);
    EXPECT_EQ(client.remove(track(0), "Track", "textBoxs", {scriptable->pathForMedia(box)}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(medias(0), QStringList{scriptable->pathForMedia(movie)});
}

TEST_F(AppleScriptTrackTest, AMoveKeepsTheStartInOneStepAndACollisionChangesNothing) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 0, 120, 60);
    project.placeOnUnified(ClipKind::Video, 2, 150, 60);
    QString const clipPath = scriptable->pathForMedia(clip);

    auto const before = project.snapshot();
    QDBusMessage const collides =
        client.command(track(0), "Track", "moveMediaToTrack",
                       {{"directParameter", objectPath(clipPath)}, {"ToLocation", objectPath(track(2))}});
    EXPECT_EQ(errorName(collides), "org.veltrano.Veltrano.Error.ModelError");
    project.expectUnchanged(before);
    EXPECT_EQ(clip->parentTrack().lock(), project.unifiedTrack(0));

    QDBusMessage const moved =
        client.command(track(0), "Track", "moveMediaToTrack",
                       {{"directParameter", objectPath(clipPath)}, {"ToLocation", objectPath(track(1))}});
    ASSERT_EQ(moved.type(), QDBusMessage::ReplyMessage) << moved.errorMessage().toStdString();
    EXPECT_EQ(clip->parentTrack().lock(), project.unifiedTrack(1));
    EXPECT_EQ(clip->trackRange().start(), 120);
    EXPECT_EQ(medias(1), QStringList{clipPath});
    project.expectOneUndoStep(before);

    // Arguments that name nothing, or name it wrongly, to the track the clip now lies on.
    struct Case {
        char const* what;
        QVariantMap arguments;
        char const* error;
    };
    std::vector<Case> const cases = {
        {"no clip", {{"ToLocation", objectPath(track(0))}}, "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"a clip of no track",
         {{"directParameter", objectPath(path + "/clip/999999")}, {"ToLocation", objectPath(track(0))}},
         "org.veltrano.Veltrano.Error.NoSuchObject"},
        {"a project as target",
         {{"directParameter", objectPath(clipPath)}, {"ToLocation", objectPath(path)}},
         "org.veltrano.Veltrano.Error.InvalidArgument"},
        {"a track of nowhere",
         {{"directParameter", objectPath(clipPath)}, {"ToLocation", objectPath(track(9))}},
         "org.veltrano.Veltrano.Error.NoSuchObject"},
        {"text for a path",
         {{"directParameter", clipPath}, {"ToLocation", objectPath(track(0))}},
         "org.freedesktop.DBus.Error.InvalidArgs"},
    };
    for (Case const& one : cases)
        EXPECT_EQ(errorName(client.command(track(1), "Track", "moveMediaToTrack", one.arguments)), one.error)
            << one.what;
    EXPECT_EQ(clip->parentTrack().lock(), project.unifiedTrack(1));
}

TEST_F(AppleScriptTrackTest, ADuplicateIntoAnotherProjectGoesAtTheStartOrTheTimeGiven) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 1, 90, 60);
    VtEditorTest::EditorProject other;
    other.addUnifiedMixer(2);
    other.placeOnUnified(ClipKind::Image, 1, 80, 40);
    auto const target = VtEditor::AppleScriptProject::create(other.zu, nullptr);
    QString const targetTrack = target->objectPath() + "/track/1";
    int const steps = other.undoEntries();

    QDBusMessage const copied =
        client.command(track(1), "Track", "cloneMedia",
                       {{"directParameter", objectPath(scriptable->pathForMedia(clip))},
                        {"ToLocation", objectPath(targetTrack)}});
    ASSERT_EQ(copied.type(), QDBusMessage::ReplyMessage) << copied.errorMessage().toStdString();
    QString const copyPath = pathOf(copied);
    EXPECT_TRUE(copyPath.startsWith(target->objectPath() + "/clip/")) << copyPath.toStdString();
    // Track 1 is taken there at tick 90: the copy goes to the next free track above.
    EXPECT_EQ(other.unifiedLayout(), "[][80..120 ][90..150 ]");
    EXPECT_EQ(other.undoEntries(), steps + 1);

    QDBusMessage const timed =
        client.command(track(1), "Track", "cloneMedia",
                       {{"directParameter", objectPath(scriptable->pathForMedia(clip))},
                        {"ToLocation", objectPath(target->objectPath())},
                        {"WithProperties", QVariant::fromValue(QVariantMap{{"time", 400}})}});
    ASSERT_EQ(timed.type(), QDBusMessage::ReplyMessage) << timed.errorMessage().toStdString();
    EXPECT_EQ(other.unifiedLayout(), "[400..460 ][80..120 ][90..150 ]");
}

TEST_F(AppleScriptTrackTest, ATextBoxIsADefaultTextCalloutWithTheScriptsTextOnTheTrackItIsMadeOn) {
    project.placeOnUnified(ClipKind::Video, 0, 80, 120);
    int const steps = project.undoEntries();
    QDBusMessage const made =
        client.make(track(2), "Track", "textBoxs",
                    {{{"time", 90.6}, {"duration", 150}, {"value", QString("Hello there")}}});
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    // Made on track 2, the box is on track 2, from tick 90 for 150 ticks.
    EXPECT_EQ(project.unifiedLayout(), "[80..200 ][][90..240 ]");
    EXPECT_EQ(pathsOf(made), pathsOf(client.get(track(2), "Track", "textBoxs")));
    EXPECT_EQ(project.undoEntries(), steps + 1);
    EXPECT_NE(project.document().find("Hello there"), std::string::npos);

    // Track 0 is taken at tick 90: a box made on it goes on the first track below it with room.
    QDBusMessage const below = client.make(track(0), "Track", "textBoxs", {{{"time", 90}, {"duration", 30}}});
    ASSERT_EQ(below.type(), QDBusMessage::ReplyMessage) << below.errorMessage().toStdString();
    EXPECT_EQ(project.unifiedLayout(), "[80..200 ][90..120 ][90..240 ]");

    std::string const before = project.document();
    QDBusMessage const misspelt =
        client.make(track(0), "Track", "textBoxs", {{{"time", 10}}, {{"colour", 1}}});
    EXPECT_EQ(errorName(misspelt), "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_EQ(misspelt.errorMessage(),
              "a text box has no property colour; it takes value, richValue, time, duration");
    EXPECT_EQ(errorName(client.make(track(0), "Track", "textBoxs", {{{"time", -1}}})),
              "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_EQ(project.document(), before);
}

// What the track's interface lists, each call does: there is no method that makes nothing.
TEST_F(AppleScriptTrackTest, ATrackListsNoMethodThatDoesNothing) {
    QString const xml = AppleScriptBusTest::gdbus(
        {"introspect", "--session", "--dest", "org.veltrano.Veltrano", "--object-path", track(0), "--xml"});
    EXPECT_NE(xml.indexOf("<method name=\"addMedia\">"), -1) << xml.toStdString();
    EXPECT_EQ(xml.indexOf("newMedia"), -1) << xml.toStdString();
    EXPECT_EQ(errorName(client.command(track(0), "Track", "newMedia")),
              "org.freedesktop.DBus.Error.UnknownMethod");
}

TEST_F(AppleScriptTrackTest, ClipsAreNotMadeButAddedFromFiles) {
    std::string const before = project.document();
    QDBusMessage const reply = client.make(track(0), "Track", "medias", {QVariantMap()});
    EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.CannotMakeMedia");
    EXPECT_EQ(reply.errorMessage(), "Cannot make new media: add a file with addMedia instead.");
    EXPECT_EQ(project.document(), before);
}

} // namespace

namespace {

// Each kind of clip says what it is, whatever its interfaces (a caption has neither picture nor sound,
// a text box answers as one).
TEST_F(AppleScriptTrackTest, EveryClipSaysItsKind) {
    struct Case {
        ClipKind kind;
        char const* name;
    };
    Case const cases[] = {
        {ClipKind::Audio, "sound"},     {ClipKind::Video, "movie"},
        {ClipKind::Image, "still"},     {ClipKind::ScreenRecording, "recording"},
        {ClipKind::Callout, "callout"}, {ClipKind::Caption, "caption"},
        {ClipKind::TextBox, "textBox"}, {ClipKind::Unified, "movie"},
    };
    long long start = 0;
    for (Case const& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto const clip = project.placeOnUnified(entry.kind, 0, start, 60);
        start += 100;
        EXPECT_EQ(client.get(scriptable->pathForMedia(clip), "Media", "kind").toString().toStdString(),
                  entry.name);
    }
}

// A track taken out by an edit that is not a script's (here a command through the project, as the
// window runs it) leaves the other tracks at their paths; its own path names nothing until Undo brings
// it back there.
TEST_F(AppleScriptTrackTest, ATracksPathStaysWithItWhenATrackAboveGoesAndComesBack) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 2, 0, 60);
    QStringList const paths = pathsOf(client.get(path, "Project", "tracks"));
    EXPECT_EQ(paths, (QStringList{track(0), track(1), track(2)}));

    ASSERT_TRUE(project.zu->execute(
        std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(project.unifiedTrack(1))));
    EXPECT_EQ(pathsOf(client.get(path, "Project", "tracks")), (QStringList{track(0), track(2)}));
    EXPECT_EQ(medias(2), QStringList{scriptable->pathForMedia(clip)});
    EXPECT_EQ(client.get(track(2), "Track", "index").toInt(), 1);
    EXPECT_EQ(errorName(client.getMessage(track(1), "Track", "medias")),
              "org.veltrano.Veltrano.Error.NoSuchObject");

    project.zu->undo();
    EXPECT_EQ(pathsOf(client.get(path, "Project", "tracks")), paths);
    EXPECT_EQ(client.get(track(1), "Track", "index").toInt(), 1);
    EXPECT_EQ(client.get(track(2), "Track", "index").toInt(), 2);
    // A new track takes an id never given.
    EXPECT_EQ(pathsOf(client.make(path, "Project", "tracks", {QVariantMap()})), QStringList{track(3)});
}

// Nothing has listed the tracks yet (no look of the announcer ran): whichever track is asked for first,
// by its path or by its model track, the ids follow the mixer's order.
TEST_F(AppleScriptTrackTest, TrackIdsFollowTheMixerWhicheverTrackIsAskedForFirst) {
    struct Case {
        char const* what;
        std::function<void(VtEditor::AppleScriptProject&, VtEditorTest::EditorProject&)> first;
    };
    std::vector<Case> const cases = {
        {"the last track's path",
         [](auto& scripted, auto&) { EXPECT_NE(scripted.element("track", "2"), nullptr); }},
        {"the last model track",
         [](auto& scripted, auto& model) { EXPECT_EQ(scripted.trackID(model.unifiedTrack(2)), 2); }},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        VtEditorTest::EditorProject model;
        model.addUnifiedMixer(3);
        auto const scripted = VtEditor::AppleScriptProject::create(model.zu, nullptr);
        each.first(*scripted, model);
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(scripted->trackForVtMediaLibTrack(model.unifiedTrack(index))->objectPath(),
                      scripted->objectPath() + "/track/" + QString::number(index));
    }
}

} // namespace

namespace {

// Runs the event loop until the condition holds or a minute has passed; whether it holds.
bool spinUntil(std::function<bool()> const& condition) {
    QDeadlineTimer const deadline(60000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return condition();
}

// What `gdbus monitor` hears of the editor's signals at one path (at every path when empty), from the
// start on.
class PathMonitor {
public:
    explicit PathMonitor(QString const& path) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", AppleScriptBusTest::busAddress());
        m_monitor.setProcessEnvironment(environment);
        QObject::connect(&m_monitor, &QProcess::readyReadStandardOutput,
                         [this] { m_heard += QString::fromUtf8(m_monitor.readAllStandardOutput()); });
        QStringList arguments{"monitor", "--session", "--dest", "org.veltrano.Veltrano"};
        if (!path.isEmpty())
            arguments << "--object-path" << path;
        m_monitor.start("gdbus", arguments);
    }
    ~PathMonitor() {
        m_monitor.kill();
        m_monitor.waitForFinished();
    }
    PathMonitor(PathMonitor const&) = delete;
    PathMonitor& operator=(PathMonitor const&) = delete;

    bool started() {
        return spinUntil([&] { return m_heard.contains("is owned by"); });
    }
    QString const& heard() const { return m_heard; }

private:
    QProcess m_monitor;
    QString m_heard;
};

// A change of the last of a few hundred clips reaches a script that listens at the clip's path, as
// a change of the first would.
TEST_F(AppleScriptTrackTest, AChangeOfAnyClipOfAProjectOfManyIsAnnouncedAtItsPath) {
    std::vector<std::shared_ptr<VtMediaLib::Media>> clips;
    for (int i = 0; i < 450; ++i)
        clips.push_back(project.placeOnUnified(ClipKind::Video, 0, i * 10, 10));
    QString const last = scriptable->pathForMedia(clips.back());
    EXPECT_EQ(client.get(last, "Media", "time").toDouble(), 4490.0);

    PathMonitor monitor(last);
    ASSERT_TRUE(monitor.started()) << monitor.heard().toStdString();

    ASSERT_EQ(client.set(last, "Media", "time", 6000.0).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(spinUntil([&] {
        return monitor.heard().contains(last + ": org.freedesktop.DBus.Properties.PropertiesChanged") &&
               monitor.heard().contains("'time': <6000.0>");
    })) << monitor.heard().toStdString();
}

// A click on a clip only puts the selection into the history, which no clip tells: the look after it
// leaves the clips alone. An edit of a clip beside it is still told, whether made in the same turn of
// the event loop as the selection's command or told by a look of the many clips still under way when
// the selection's command comes.
TEST_F(AppleScriptTrackTest, AClipEditIsToldBesideACommandThatOnlySavesTheSelection) {
    struct Case {
        char const* name;
        // Turns of the event loop between the edit and the selection's command.
        int turnsBetween;
    };
    for (Case const& each : {Case{"in the same turn", 0}, Case{"while the look goes on", 2}}) {
        SCOPED_TRACE(each.name);
        VtEditorTest::EditorProject edited;
        edited.addUnifiedMixer(1);
        auto const scripted = VtEditor::AppleScriptProject::create(edited.zu, nullptr);
        std::vector<std::shared_ptr<VtMediaLib::Media>> clips;
        for (int i = 0; i < 450; ++i)
            clips.push_back(edited.placeOnUnified(ClipKind::Video, 0, i * 10, 10));
        QString const last = scripted->pathForMedia(clips.back());
        EXPECT_EQ(client.get(last, "Media", "time").toDouble(), 4490.0);
        PathMonitor monitor(last);
        ASSERT_TRUE(monitor.started()) << monitor.heard().toStdString();

        edited.zu->execute(
            VtMediaLib::MoveCmd::create(clips.back()->parentTrack().lock(), clips.back(), 1510));
        for (int turn = 0; turn < each.turnsBetween; ++turn)
            QCoreApplication::processEvents();
        edited.zu->execute(SaveSelectionCmd::create(edited.selection, SaveSelectionCmd::RestoreOnRedo));
        EXPECT_TRUE(spinUntil([&] {
            return monitor.heard().contains(last + ": org.freedesktop.DBus.Properties.PropertiesChanged") &&
                   monitor.heard().contains("'time': <6000.0>");
        })) << monitor.heard().toStdString();
    }
}

// The paths of the clips below the prefix that a stretch of what the monitor heard tells of: those whose
// properties changed, those added and those removed.
struct ToldClips {
    std::set<std::string> changed;
    std::set<std::string> added;
    std::set<std::string> removed;
};

ToldClips toldClips(QString const& heard, QString const& prefix) {
    static QRegularExpression const signal(
        "^(\\S+): org\\.freedesktop\\.DBus\\.(Properties\\.PropertiesChanged|ObjectManager\\.InterfacesAdded|"
        "ObjectManager\\.InterfacesRemoved) \\((objectpath '([^']+)')?");
    ToldClips told;
    for (QString const& line : heard.split('\n')) {
        QRegularExpressionMatch const match = signal.match(line);
        if (!match.hasMatch())
            continue;
        QString const member = match.captured(2);
        QString const found = member.startsWith("Properties") ? match.captured(1) : match.captured(4);
        if (!found.startsWith(prefix))
            continue;
        std::string const path = found.toStdString();
        if (member.endsWith("PropertiesChanged"))
            told.changed.insert(path);
        else if (member.endsWith("InterfacesAdded"))
            told.added.insert(path);
        else
            told.removed.insert(path);
    }
    return told;
}

// A clip of a project of its own, made before the clips of the projects a test edits: two splits of it
// say, once told, that all of what came before them has been told. A look takes the projects in the
// order of their paths, which is not the order they opened in once their ids differ in length
// ("project/10" before "project/9"), so the first split may be told before an edit's clips in the same
// look; the second is made once the first was told, and a look takes the clips an earlier look has not
// reached yet first. Its splits name its own clips, so their looks find nothing an edit's look left out.
class EndMarker {
public:
    EndMarker() {
        m_project.addUnifiedMixer(1);
        m_scripted = VtEditor::AppleScriptProject::create(m_project.zu, nullptr);
        m_clip = m_project.placeOnUnified(ClipKind::Video, 0, 0, m_duration);
        m_path = m_scripted->pathForMedia(m_clip);
        // The first look at a clip takes in what it tells without telling it: the marker is looked at
        // once before anything else.
        QCoreApplication::processEvents();
    }
    QString const& path() const { return m_path; }

    // Everything the monitor heard of the clips below the prefix since the last call, once both of the
    // marker's splits after it have been told; none when one was not told.
    std::optional<ToldClips> toldSinceLast(PathMonitor const& monitor, QString const& prefix) {
        qsizetype end = m_toldUpTo;
        if (!splitTold(monitor, end) || !splitTold(monitor, end))
            return std::nullopt;
        m_heard = monitor.heard().mid(m_toldUpTo, end - m_toldUpTo);
        m_toldUpTo = end;
        return toldClips(m_heard, prefix);
    }
    // What the last call took in.
    QString const& heard() const { return m_heard; }

private:
    // Splits a tick off the marker's end and waits until its new duration is told after `end`, which
    // then is where that signal's line ends.
    bool splitTold(PathMonitor const& monitor, qsizetype& end) {
        --m_duration;
        m_project.zu->execute(VtMediaLib::SplitCmd::create(m_clip->parentTrack().lock(), m_duration));
        QString const signal = m_path + ": org.freedesktop.DBus.Properties.PropertiesChanged";
        QString const split = QString("'duration': <%1.0>").arg(m_duration);
        qsizetype const from = end;
        return spinUntil([&] {
            for (qsizetype at = monitor.heard().indexOf(signal, from); at >= 0;
                 at = monitor.heard().indexOf(signal, at + 1)) {
                qsizetype const lineEnd = monitor.heard().indexOf('\n', at);
                if (lineEnd >= 0 && monitor.heard().mid(at, lineEnd - at).contains(split)) {
                    end = lineEnd;
                    return true;
                }
            }
            return false;
        });
    }

    VtEditorTest::EditorProject m_project;
    std::shared_ptr<VtEditor::AppleScriptProject> m_scripted;
    std::shared_ptr<VtMediaLib::Media> m_clip;
    QString m_path;
    long long m_duration = 80;
    qsizetype m_toldUpTo = 0;
    QString m_heard;
};

// Cuts of ten ticks one after another, each a picture on the first track linked with its sound on the
// second: the pictures and the sounds in their order.
std::pair<std::vector<std::shared_ptr<VtMediaLib::Media>>, std::vector<std::shared_ptr<VtMediaLib::Media>>>
placeLinkedCuts(VtEditorTest::EditorProject& cuts, int count) {
    std::vector<std::shared_ptr<VtMediaLib::Media>> pictures;
    std::vector<std::shared_ptr<VtMediaLib::Media>> sounds;
    for (int i = 0; i < count; ++i) {
        pictures.push_back(cuts.placeOnUnified(ClipKind::Video, 0, i * 10, 10));
        sounds.push_back(cuts.placeOnUnified(ClipKind::Audio, 1, i * 10, 10));
        cuts.link(pictures.back(), sounds.back());
    }
    return {pictures, sounds};
}

// A split at the playhead, a delete and an undo of one cut of many (a picture and its linked sound
// each), made as the window makes them, are told for the clips they changed: the cut's two clips end
// at the split, the two new ones come, go and come back. No other clip of the project is told of,
// however the announcer finds the clips that changed. Another project's clip, split twice after each
// edit, says when all of an edit has been told; its splits name its own clips, so their looks find
// nothing the edit's look left out.
TEST_F(AppleScriptTrackTest, ASplitADeleteAndAnUndoOfOneCutOfManyAreToldForTheClipsTheyChanged) {
    VtEditorTest::EditorProject cuts;
    cuts.addUnifiedMixer(2);
    auto const scripted = VtEditor::AppleScriptProject::create(cuts.zu, nullptr);
    EndMarker marker;
    auto const [pictures, sounds] = placeLinkedCuts(cuts, 300);
    ASSERT_EQ(client.get(marker.path(), "Media", "time").toDouble(), 0.0);

    PathMonitor monitor("");
    ASSERT_TRUE(monitor.started()) << monitor.heard().toStdString();
    QString const cutsClips = scripted->objectPath() + "/clip/";
    auto const toldUntilMarker = [&] { return marker.toldSinceLast(monitor, cutsClips); };
    // What the clips' own making told.
    ASSERT_TRUE(toldUntilMarker()) << monitor.heard().toStdString();

    std::shared_ptr<VtMediaLib::Track const> const pictureTrack = cuts.unifiedTrack(0);
    std::shared_ptr<VtMediaLib::Track const> const soundTrack = cuts.unifiedTrack(1);
    constexpr int kCut = 150;
    long long const splitAt = kCut * 10 + 4;
    cuts.selection->selectMedia(pictures[kCut]);
    VtEditor::SelectedObjectSplitter::splitListedMediaAtTime({pictures[kCut]}, splitAt, cuts.zu,
                                                             cuts.selection);
    auto const pictureRight = pictureTrack->mediaAtTime(splitAt).second;
    auto const soundRight = soundTrack->mediaAtTime(splitAt).second;
    ASSERT_NE(pictureRight, pictures[kCut]);
    ASSERT_NE(soundRight, sounds[kCut]);
    std::set<std::string> const cutClips{scripted->pathForMedia(pictures[kCut]).toStdString(),
                                         scripted->pathForMedia(sounds[kCut]).toStdString()};
    std::set<std::string> const newClips{scripted->pathForMedia(pictureRight).toStdString(),
                                         scripted->pathForMedia(soundRight).toStdString()};
    EXPECT_EQ(client.get(scripted->pathForMedia(pictures[kCut]), "Media", "duration").toDouble(), 4.0);

    std::optional<ToldClips> const split = toldUntilMarker();
    ASSERT_TRUE(split) << monitor.heard().toStdString();
    EXPECT_EQ(split->changed, cutClips) << monitor.heard().toStdString();
    EXPECT_EQ(split->added, newClips);
    EXPECT_TRUE(split->removed.empty());
    for (std::string const& path : cutClips) {
        QString const told =
            monitor.heard().section(QString::fromStdString(path) + ": org.freedesktop.DBus.Properties", -1);
        EXPECT_TRUE(told.section('\n', 0, 0).contains("'duration': <4.0>")) << told.toStdString();
    }

    cuts.selection->deselectAll();
    cuts.selection->selectMedia(pictureRight);
    VtEditor::SelectedObjectDeletor deletor(cuts.zu, cuts.selection, false);
    cuts.selection->applyOperatorToSelectedObjects(deletor);
    ASSERT_EQ(pictureTrack->mediaAtTime(splitAt).second, nullptr);
    std::optional<ToldClips> const deleted = toldUntilMarker();
    ASSERT_TRUE(deleted) << monitor.heard().toStdString();
    EXPECT_TRUE(deleted->changed.empty()) << monitor.heard().toStdString();
    EXPECT_TRUE(deleted->added.empty());
    EXPECT_EQ(deleted->removed, newClips);

    cuts.zu->undo();
    ASSERT_EQ(pictureTrack->mediaAtTime(splitAt).second, pictureRight);
    std::optional<ToldClips> const undone = toldUntilMarker();
    ASSERT_TRUE(undone) << monitor.heard().toStdString();
    EXPECT_TRUE(undone->changed.empty()) << monitor.heard().toStdString();
    EXPECT_EQ(undone->added, newClips);
    EXPECT_TRUE(undone->removed.empty());
}

// A script's set of a property of one cut of many (a picture and its linked sound each) is told for
// the clips it changed: an opacity for the picture alone, a start for the picture and for the sound
// its link moves with it. No other clip of the project is told of.
TEST_F(AppleScriptTrackTest, AScriptsSetOfOneCutOfManyIsToldForTheClipsItChangedItsLinkedSoundIncluded) {
    VtEditorTest::EditorProject cuts;
    cuts.addUnifiedMixer(2);
    auto const scripted = VtEditor::AppleScriptProject::create(cuts.zu, nullptr);
    EndMarker marker;
    auto const [pictures, sounds] = placeLinkedCuts(cuts, 300);
    ASSERT_EQ(client.get(marker.path(), "Media", "time").toDouble(), 0.0);

    PathMonitor monitor("");
    ASSERT_TRUE(monitor.started()) << monitor.heard().toStdString();
    QString const cutsClips = scripted->objectPath() + "/clip/";
    ASSERT_TRUE(marker.toldSinceLast(monitor, cutsClips)) << monitor.heard().toStdString();

    constexpr int kCut = 150;
    QString const picture = scripted->pathForMedia(pictures[kCut]);
    QString const sound = scripted->pathForMedia(sounds[kCut]);
    ASSERT_EQ(client.set(picture, "Media", "opacity", 0.5).type(), QDBusMessage::ReplyMessage);
    std::optional<ToldClips> const faded = marker.toldSinceLast(monitor, cutsClips);
    ASSERT_TRUE(faded) << monitor.heard().toStdString();
    EXPECT_EQ(faded->changed, std::set<std::string>{picture.toStdString()}) << marker.heard().toStdString();
    EXPECT_TRUE(marker.heard().contains("'opacity': <0.5>")) << marker.heard().toStdString();

    ASSERT_EQ(client.set(picture, "Media", "time", 5000.0).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(sounds[kCut]->trackRange().start(), 5000);
    std::optional<ToldClips> const moved = marker.toldSinceLast(monitor, cutsClips);
    ASSERT_TRUE(moved) << monitor.heard().toStdString();
    EXPECT_EQ(moved->changed, (std::set<std::string>{picture.toStdString(), sound.toStdString()}))
        << marker.heard().toStdString();
    EXPECT_TRUE(moved->added.empty());
    EXPECT_TRUE(moved->removed.empty());
    EXPECT_TRUE(marker.heard().contains(sound + ": org.freedesktop.DBus.Properties.PropertiesChanged"))
        << marker.heard().toStdString();
}

// Clips of every kind, a few hundred of them, answer and are told through their kind's interfaces
// with their own values: what GetManagedObjects lists of each clip is that clip's (its id, its start,
// its kind, a text box's text under TextBox and no TextBox for the others), and a move of one clip of
// each kind and a script's new text for one text box are told at those clips' paths alone, the text
// under TextBox and the start under Media.
TEST_F(AppleScriptTrackTest, ClipsOfEveryKindAreListedAndToldWithTheirOwnValues) {
    struct Kind {
        ClipKind kind;
        char const* name;
        bool textBox;
    };
    Kind const kinds[] = {
        {ClipKind::Audio, "sound", false},    {ClipKind::Video, "movie", false},
        {ClipKind::Image, "still", false},    {ClipKind::ScreenRecording, "recording", false},
        {ClipKind::Callout, "callout", true}, {ClipKind::Caption, "caption", false},
        {ClipKind::TextBox, "textBox", true}, {ClipKind::Unified, "movie", false},
    };
    constexpr int kEach = 25;
    VtEditorTest::EditorProject many;
    many.addUnifiedMixer(1);
    auto const scripted = VtEditor::AppleScriptProject::create(many.zu, nullptr);
    EndMarker marker;
    struct Placed {
        std::shared_ptr<VtMediaLib::Media> clip;
        Kind kind;
        long long start;
    };
    std::vector<Placed> placed;
    for (int round = 0; round < kEach; ++round)
        for (Kind const& kind : kinds) {
            long long const start = static_cast<long long>(placed.size()) * 100;
            placed.push_back({many.placeOnUnified(kind.kind, 0, start, 60), kind, start});
        }
    ASSERT_EQ(client.get(marker.path(), "Media", "time").toDouble(), 0.0);

    QString const media = "org.veltrano.Veltrano.Media";
    QString const textBox = "org.veltrano.Veltrano.TextBox";
    auto const listed = VtEditor::AppleScriptAnnouncer::managedObjects();
    for (Placed const& each : placed) {
        QString const path = scripted->pathForMedia(each.clip);
        SCOPED_TRACE(path.toStdString() + " (" + each.kind.name + ")");
        auto const object = listed.find(path);
        ASSERT_NE(object, listed.end());
        QVariantMap const& values = object->second.at(media);
        EXPECT_EQ(values.value("uniqueID").toInt(), path.section('/', -1).toInt());
        EXPECT_EQ(values.value("time").toDouble(), static_cast<double>(each.start));
        EXPECT_EQ(values.value("endTime").toDouble(), static_cast<double>(each.start + 60));
        EXPECT_EQ(values.value("kind").toString().toStdString(), each.kind.name);
        EXPECT_EQ(object->second.count(textBox), each.kind.textBox ? 1u : 0u);
        EXPECT_EQ(object->second.size(), each.kind.textBox ? 2u : 1u);
        if (each.kind.textBox)
            EXPECT_EQ(object->second.at(textBox).value("value"), client.get(path, "TextBox", "value"));
    }

    PathMonitor monitor("");
    ASSERT_TRUE(monitor.started()) << monitor.heard().toStdString();
    QString const clips = scripted->objectPath() + "/clip/";
    ASSERT_TRUE(marker.toldSinceLast(monitor, clips)) << monitor.heard().toStdString();

    // One clip of each kind, from the last round back, moves past the end: each is told its new start.
    std::map<std::string, long long> moved;
    long long end = static_cast<long long>(placed.size()) * 100;
    for (std::size_t at = placed.size() - std::size(kinds); at < placed.size(); ++at) {
        Placed const& each = placed[at];
        many.zu->execute(
            VtMediaLib::MoveCmd::create(each.clip->parentTrack().lock(), each.clip, end - each.start));
        moved[scripted->pathForMedia(each.clip).toStdString()] = end;
        end += 100;
    }
    Placed const& boxed = placed[6];
    ASSERT_TRUE(boxed.kind.kind == ClipKind::TextBox);
    QString const boxPath = scripted->pathForMedia(boxed.clip);
    ASSERT_EQ(client.set(boxPath, "TextBox", "value", QString("Told once")).type(),
              QDBusMessage::ReplyMessage);

    std::optional<ToldClips> const told = marker.toldSinceLast(monitor, clips);
    ASSERT_TRUE(told) << monitor.heard().toStdString();
    std::set<std::string> expected{boxPath.toStdString()};
    for (auto const& [path, start] : moved)
        expected.insert(path);
    EXPECT_EQ(told->changed, expected) << marker.heard().toStdString();
    EXPECT_TRUE(told->added.empty());
    EXPECT_TRUE(told->removed.empty());
    // Each signal names one interface and holds what changed in it.
    auto const linesAt = [&](QString const& path, QString const& interface) {
        QStringList lines;
        for (QString const& line : marker.heard().split('\n'))
            if (line.startsWith(path + ": org.freedesktop.DBus.Properties.PropertiesChanged ('" + interface +
                                "'"))
                lines << line;
        return lines;
    };
    for (auto const& [path, start] : moved) {
        SCOPED_TRACE(path);
        QStringList const lines = linesAt(QString::fromStdString(path), media);
        ASSERT_EQ(lines.size(), 1) << marker.heard().toStdString();
        EXPECT_TRUE(lines.front().contains(QString("'time': <%1.0>").arg(start)))
            << lines.front().toStdString();
        EXPECT_TRUE(lines.front().contains(QString("'endTime': <%1.0>").arg(start + 60)))
            << lines.front().toStdString();
        EXPECT_FALSE(lines.front().contains("'name'")) << lines.front().toStdString();
        EXPECT_TRUE(linesAt(QString::fromStdString(path), textBox).isEmpty());
    }
    QStringList const text = linesAt(boxPath, textBox);
    ASSERT_EQ(text.size(), 1) << marker.heard().toStdString();
    EXPECT_TRUE(text.front().contains("'value': <'Told once'>")) << text.front().toStdString();
    EXPECT_FALSE(text.front().contains("'time'")) << text.front().toStdString();
}

} // namespace
