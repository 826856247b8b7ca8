/*
 * Answers script requests about one timeline track: listing its clips, and adding, deleting,
 * moving and duplicating them. Requests come in through the handlers of a table that is built
 * once; these unpack the arguments and call the methods above them. Clips go out as paths and come
 * back through a lookup that also demands that the clip is on this track. The edits made here
 * check their arguments first, then open an AppleScriptChange on the project being altered, run
 * commands in it and end with commit, so a wrong argument is refused before a command has run.
 */
#include "editor/qt/scripting/AppleScriptTrack.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddMediaAtTimeCmd.h"
#include "editor/core/commands/CloneMediaFromProjectCmd.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/scripting/AppleScriptSource.h"
#include "editor/qt/scripting/AppleScriptTextBox.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "vtlog/Log.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace VtEditor {

AppleScriptTrack::AppleScriptTrack(std::shared_ptr<VtMediaLib::Track const> track,
                                   AppleScriptProject* project)
    : m_project(project), m_track(std::move(track)) {}

// Looked up at each call and not kept, because the position shifts when tracks above come or go. A
// missing track, project or mixer gives -1.
int AppleScriptTrack::index() const {
    if (!m_track || !m_project)
        return -1;
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project->zuProject());
    return mixer ? mixer->indexForTrack(m_track) : -1;
}

// The mixer test comes before the kept path at each call, so a track that has left the mixer
// answers "/" at once, and answers its former path again if it returns. The path is built from the
// project's path and the track's id, which is why setTrack and setProject clear it.
QString AppleScriptTrack::objectPath() const {
    if (!m_project || !m_project->isInMixer(m_track))
        return QString("/");
    if (m_path.isEmpty())
        m_path = AppleScriptBus::elementPath(m_project->objectPath(), "track",
                                             QString::number(m_project->trackID(m_track)));
    return m_path;
}

std::vector<std::shared_ptr<VtMediaLib::Media const>> AppleScriptTrack::medias() const {
    std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
    if (m_track)
        for (auto const& clip : m_track->allMedias())
            clips.push_back(clip);
    return clips;
}

// Filters medias(), so the boxes keep the track's order, and a box is listed under the same path
// in both lists.
std::vector<std::shared_ptr<VtMediaLib::Media const>> AppleScriptTrack::textBoxs() const {
    std::vector<std::shared_ptr<VtMediaLib::Media const>> boxes;
    for (auto const& clip : medias())
        if (isTextBox(clip))
            boxes.push_back(clip);
    return boxes;
}

// A Callout, or a class derived from it, counts as a text box whatever it holds; a null clip does
// not.
bool AppleScriptTrack::isTextBox(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (!clip)
        return false;
    // The clip's class decides, so each class is tested once: every look of the announcer asks this of
    // every clip of a project, which may hold thousands.
    thread_local std::vector<std::pair<std::type_info const*, bool>> known;
    // typeid gives the class of the object itself only when applied to a reference to it; applied
    // to the shared pointer it would name the pointer's type, the same for all clips.
    VtMediaLib::Media const& media = *clip;
    std::type_info const& kind = typeid(media);
    // Comparing addresses is the quick test. Comparing the type_info objects covers a class that
    // has more than one of them, as can happen across shared libraries. The list gains one entry
    // per class and not per clip, so the walk stays short.
    for (auto const& [type, textBox] : known)
        if (type == &kind || *type == kind)
            return textBox;
    bool const textBox = dynamic_cast<VtMediaLib::Callout const*>(clip.get()) != nullptr;
    // A type_info lives until the program ends, so its address can be kept.
    known.emplace_back(&kind, textBox);
    return textBox;
}

// Needs a bound project. Only the project's path, "/clip/" and a whole number will do: for a
// project at "/p/1", "/p/1/clip/12" asks for id 12, while "/p/1/clip/12/x" is no number and ends
// in the throw, as does a path under another project.
std::shared_ptr<VtMediaLib::Media const> AppleScriptTrack::mediaAtPath(QString const& path) const {
    QString const prefix = m_project->objectPath() + "/clip/";
    if (path.startsWith(prefix)) {
        bool number = false;
        int const id = path.mid(prefix.size()).toInt(&number);
        // A known id is not enough. The path does not name the track, so one that a script kept
        // from before the clip moved still yields the clip, and hasMedia is what refuses it here.
        if (number)
            if (auto const clip = appleScriptMediaIds().objectFor(id);
                clip && m_track && m_track->hasMedia(clip))
                return clip;
    }
    throw AppleScriptError(AppleScriptError::Kind::NoSuchObject,
                           ("no clip of this track at " + path).toStdString());
}

// Walks the track's clips and not the given list, so a clip named twice is removed once and a clip
// of another track is left alone. For a track holding A, B and C and the list C, A, A, it removes
// A, then C.
void AppleScriptTrack::deleteMedia(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips) {
    // The loop below runs over the copy that medias() returns, since each removal changes the
    // track's own list.
    AppleScriptChange change(m_project->zuProject());
    // In start order, one undo step for the statement.
    for (auto const& clip : medias())
        if (std::find(clips.begin(), clips.end(), clip) != clips.end())
            change.executeCombined(
                VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(clip->parentTrack().lock(), clip));
    change.commit();
}

// The clip keeps its start and length; only its track changes. Every throw written here stands
// before the change is opened.
void AppleScriptTrack::moveMediaToTrack(AppleScriptArguments const& arguments) {
    std::shared_ptr<VtMediaLib::Media const> const clip =
        mediaAtPath(arguments.requiredObject("directParameter"));
    QString const targetPath = arguments.requiredObject("ToLocation");
    // A path may name any scriptable object, so the cast decides whether it is a track; the next
    // test also turns away a track that is still unbound.
    auto const target = std::dynamic_pointer_cast<AppleScriptTrack>(AppleScriptBus::objectAt(targetPath));
    if (!target || !target->track())
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument, "\"ToLocation\" must be a track");
    if (target->project() != m_project)
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               "a clip moves only to a track of its own project");
    // A clip that is already there counts as moved: no change is opened and no command is run.
    if (target->track() == m_track)
        return;
    // The target must have room first: a refused add would leave the clip on no track.
    long long const start = clip->trackRange().start();
    // The message takes a start and an end, not a length: a clip at 100 lasting 50 is reported as
    // 100 to 150.
    if (auto const inTheWay = target->track()->mediasIntersectingRange(clip->trackRange(), clip);
        !inTheWay->empty())
        throw AppleScriptError(AppleScriptError::Kind::ModelError,
                               AppleScriptMedia::overlapMessage(
                                   *m_project, start, start + clip->trackRange().duration(), *inTheWay) +
                                   " on the target track");
    AppleScriptChange change(m_project->zuProject(), "Move");
    // The clip leaves its old track before it joins the new one, and executeCombined ties the
    // second command to the first, so undo cannot stop with the clip on neither track.
    change.execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(m_track, clip));
    change.executeCombined(VtMediaLib::AddMediaCmd::create(target->track(), clip, start));
    change.commit();
}

QStringList AppleScriptTrack::makeTextBoxes(QVariantList const& properties) {
    // Every box of the statement is read before any is made: a wrong value makes none.
    std::vector<AppleScriptTextBox::Initial> boxes;
    for (QVariant const& entry : properties)
        boxes.push_back(AppleScriptTextBox::initialFromProperties(entry.toMap()));
    // One change spans all the boxes and is committed after the last. The index is only where the
    // search for room begins: of two boxes at time 0, the first may take this track and the second
    // then lands on one below. The paths keep the order of the entries.
    AppleScriptChange change(m_project->zuProject(), "Add Text Box");
    QStringList paths;
    for (AppleScriptTextBox::Initial const& box : boxes)
        paths << AppleScriptTextBox::make(*m_project, box, change, index())->objectPath();
    change.commit();
    return paths;
}

// Works in stages: find the clip, settle the target project and first track, settle the start,
// then clone and place. The change is opened on the target's project, which may differ from this
// track's.
QString AppleScriptTrack::cloneMedia(AppleScriptArguments const& arguments) {
    std::shared_ptr<VtMediaLib::Media const> const clip =
        mediaAtPath(arguments.requiredObject("directParameter"));
    std::shared_ptr<AppleScriptBusObject> const target =
        AppleScriptBus::objectAt(arguments.requiredObject("ToLocation"));
    AppleScriptProject* targetProject = nullptr;
    int firstTrack = 0;
    if (auto const track = std::dynamic_pointer_cast<AppleScriptTrack>(target); track && track->track()) {
        targetProject = track->project();
        firstTrack = track->index();
    } else if (auto const project = std::dynamic_pointer_cast<AppleScriptProject>(target)) {
        // A project names no track, so firstTrack stays 0 and placing starts from the first track.
        targetProject = project.get();
    } else {
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               "\"ToLocation\" must be a track or a project");
    }
    long long start = clip->trackRange().start();
    std::optional<AppleScriptArguments> const properties = arguments.dictionary("WithProperties");
    if (properties)
        appleScriptCheckProperties(properties->values(), "a duplicated clip", {"time"});
    if (properties)
        if (std::optional<double> const time = properties->time("time")) {
            // The copy keeps the clip's length and ends by the last tick.
            double const length = static_cast<double>(clip->trackRange().duration());
            // The latest start is maximumTicks less the length: a clip of 300 ticks may start at
            // maximumTicks - 300 at most, which puts its end exactly on maximumTicks.
            AppleScriptValue::timeWithin(*time, "\"time\"", 0, AppleScriptValue::maximumTicks - length,
                                         " for a clip of " + QString::number(length, 'g', 16) + " ticks");
            // The cast drops a fraction: 10.7 becomes tick 10.
            start = static_cast<long long>(std::int32_t(*time));
        }
    std::shared_ptr<ZuMediaLib::ZuProject> const to = targetProject->zuProject();
    if (!Veltrano::unifiedMixer(to))
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the target project has no tracks");
    AppleScriptChange change(to);
    auto const copy = CloneMediaFromProjectCmd::create(m_project->zuProject(), clip, to);
    change.execute(copy);
    // The copy exists only after the command has run, so this test cannot come earlier. Without a
    // copy there is nothing to place, and the throw leaves before commit.
    if (!copy->clonedMedia())
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "this clip cannot be duplicated");
    // The copy and its placement are one step of the target project.
    change.executeCombined(
        AddMediaAtTimeCmd::create(copy->clonedMedia(), Veltrano::unifiedMixer(to), firstTrack, start));
    change.commit();
    // The path is asked of the target project because it begins with that project's path. It names
    // no track, so it holds wherever the copy found room.
    return targetProject->pathForMedia(copy->clonedMedia());
}

// The keys are the names of the table's list properties. Should refuseToMakeMedia return, "medias"
// still ends in the last throw, as no other branch takes it.
QVariant AppleScriptTrack::make(QString const& key, QVariantList const& properties) {
    if (key == "medias")
        refuseToMakeMedia();
    if (key == "textBoxs")
        return AppleScriptValue::paths(makeTextBoxes(properties));
    throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                           ("a track makes no " + key + "; it makes textBoxs").toStdString());
}

// All paths are resolved before anything is deleted, so one bad path among several throws with
// every clip still in place.
void AppleScriptTrack::remove(QString const& key, QStringList const& paths) {
    if (key != "medias" && key != "textBoxs")
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               ("a track has no " + key + " to delete").toStdString());
    std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
    for (QString const& path : paths) {
        auto const clip = mediaAtPath(path);
        // Deleting text boxes never takes another clip.
        if (key == "textBoxs" && !isTextBox(clip))
            throw AppleScriptError(AppleScriptError::Kind::NoSuchObject,
                                   ("no text box at " + path).toStdString());
        clips.push_back(clip);
    }
    deleteMedia(clips);
}

// The copied table's handlers still hold this object's address, so the copy must not be used once
// the track is gone.
std::vector<AppleScriptInterface> AppleScriptTrack::interfaces() {
    return *keptInterfaces();
}

// An empty m_interfaces means the table is not built yet. Callers get a pointer to the member
// itself, so the table must not be rebuilt or cleared while one of them may hold it.
std::vector<AppleScriptInterface> const* AppleScriptTrack::keptInterfaces() {
    if (!m_interfaces.empty())
        return &m_interfaces;
    // The project's path once for all the clips: a track may hold thousands.
    auto const clipPaths = [this](std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips) {
        // Must give the same beginning that mediaAtPath tests for, or scripts could not hand back
        // the paths they were given. The numbers come from the same ids that mediaAtPath looks up.
        QString const prefix = AppleScriptBus::elementPath(m_project->objectPath(), "clip", QString());
        QStringList paths;
        paths.reserve(qsizetype(clips.size()));
        for (auto const& clip : clips)
            paths << prefix + QString::number(appleScriptMediaIds().idFor(clip));
        return AppleScriptValue::paths(paths);
    };
    AppleScriptInterface track{"Track", {}, {}};
    // The getters take clipPaths by value: it is a local of this call, while they live on in
    // m_interfaces.
    track.properties = {
        {"index", "i", [this] { return QVariant(index()); }, {}},
        {"trackRect",
         "ad",
         [this] {
             // Any link from project to mixer controller may be missing, for instance when the
             // project has no window. A null is carried down the chain and ends as an empty
             // rectangle, not an error.
             EditorDocument* document = m_project ? m_project->document() : nullptr;
             MainEditorWindow* window = document ? document->mainEditorWindow() : nullptr;
             TimelineController* timeline = window ? window->timelineController() : nullptr;
             MixerController* mixer = timeline ? timeline->mixerController() : nullptr;
             if (!mixer || !m_track)
                 return AppleScriptValue::rectangle(QRectF());
             Rect const rect = mixer->trackGlobalGeometry(m_track);
             return AppleScriptValue::rectangle(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
         },
         {},
         false},
        {"medias", "ao", [this, clipPaths] { return clipPaths(medias()); }, {}},
        {"textBoxs", "ao", [this, clipPaths] { return clipPaths(textBoxs()); }, {}},
    };
    track.methods = {
        AppleScriptMethod::named("addMedia", "o",
                                 {{"file", "s", "the movie, sound or picture file to add: an absolute path"},
                                  {"atTime", "d",
                                   "where its clips start, in ticks; default: the playhead of the project's "
                                   "window (0 without a window)"}},
                                 [this](AppleScriptArguments const& arguments) {
                                     return AppleScriptValue::path(m_project->addMedia(arguments, index()));
                                 }),
        AppleScriptMethod::named(
            "moveMediaToTrack", "",
            {{"directParameter", "o", "the clip, one of this track's"},
             {"ToLocation", "o",
              "the track of the same project to move it to, which must have room at its time"}},
            [this](AppleScriptArguments const& arguments) {
                moveMediaToTrack(arguments);
                // The empty variant goes with the empty result signature: the method answers
                // nothing.
                return QVariant();
            }),
        AppleScriptMethod::named(
            "cloneMedia", "o",
            {{"directParameter", "o", "the clip, one of this track's"},
             {"ToLocation", "o", "the track (the first track tried) or the project to copy it to"},
             {"WithProperties", "a{sv}",
              "\"time\": where the copy starts, in ticks; default: the clip's own start"}},
            [this](AppleScriptArguments const& arguments) {
                return AppleScriptValue::path(cloneMedia(arguments));
            }),
        AppleScriptMethod{"make",
                          {{"key", "s"}, {"properties", "aa{sv}"}},
                          "ao",
                          [this](QVariantList const& arguments) {
                              // The positions follow the parameter list above, key first and then
                              // the property maps, so the two must change together.
                              return make(arguments[0].toString(), arguments[1].toList());
                          }},
        AppleScriptMethod{"delete",
                          {{"key", "s"}, {"objects", "ao"}},
                          "",
                          [this](QVariantList const& arguments) {
                              remove(arguments[0].toString(), arguments[1].toStringList());
                              return QVariant();
                          }},
    };
    // Filled last, with the table complete, because a non-empty m_interfaces is taken as ready.
    m_interfaces = {std::move(track)};
    return &m_interfaces;
}

} // namespace VtEditor
