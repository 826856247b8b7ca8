/*
 * Presents one open project to scripts. Reads come from the model or the window's document, while
 * edits to the model run as commands inside an AppleScriptChange, which has to be committed to
 * stay. make and remove build a whole new list and hand it to setTracks or setSources, which
 * compare its length with the model's to choose between creating and deleting. Wrappers for tracks
 * and sources are cached per model object, and tracks() and sources() bring these caches in line
 * with the model when they are read. A command observer tells the announcer what a finished
 * command may have changed; changes that run no command have to be announced by hand.
 */
#include "editor/qt/scripting/AppleScriptProject.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/preview/CanvasResizeWindowController.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptExportHandler.h"
#include "editor/qt/scripting/AppleScriptMarker.h"
#include "editor/qt/scripting/AppleScriptSource.h"
#include "editor/qt/scripting/AppleScriptStandardSuite.h"
#include "editor/qt/scripting/AppleScriptTrack.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "engine/graph/ProjectDimensions.h"
#include "export/QTVtExporterRunner.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/UnloadSourceCmd.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace VtEditor {
namespace {

// The map holds plain pointers and owns nothing: the constructor enters a project and the
// destructor takes it out, so an entry lasts as long as its object. Being a local static, it is
// made on first use, whatever order other statics are set up in.
std::map<int, AppleScriptProject*>& appleScriptProjectRegistry() {
    static std::map<int, AppleScriptProject*> registry;
    return registry;
}

// Raised before use, so the first project gets 1. A closed project's id is not given out again in
// the same run, so a path a script kept cannot come to mean another project.
int s_appleScriptProjectCounter = 0;

// Keys arrive as text from an object path. "12" gives 12; "abc", an empty key and a number too
// large for an int such as 99999999999 give -1, so callers look up -1 rather than 0 or a wrapped
// value.
int parsedKey(QString const& key) {
    bool number = false;
    int const value = key.toInt(&number);
    return number ? value : -1;
}

} // namespace

// Every command of the project, whoever ran it (a script, the window, Undo), may change what scripts
// were told. One that names the clips it changes (a split, a delete, one that only puts the selection
// into the history) has its look reach those clips alone, which in a project of thousands is most of
// a look saved; an undo or a redo names what the command it takes back or makes again names. The
// command is asked once it has run, when it knows its clips.
class AppleScriptProject::Changes : public VtMediaLib::CommandObserver {
public:
    // The project is not owned here. AppleScriptProject holds it by shared pointer and detaches
    // this observer in its destructor, which keeps the pointer good for as long as notices can
    // come.
    explicit Changes(ZuMediaLib::ZuProject* project) : m_project(project) {}

    // postCommandNotify gets no command, so the commands in question are noted here and asked
    // there. A null command stands for an undo or a redo. Clearing first drops what an earlier
    // notice may have left behind.
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override {
        m_commands.clear();
        if (command) {
            m_commands.push_back(std::move(command));
            return;
        }
        // An undo takes the newest command of the undo list back, a redo makes the newest of the redo
        // list again: which of the two is not told, so both are asked.
        VtMediaLib::CommandHistoryState const state = m_project->commandState();
        // The stacks must be read now, as the undo or redo is about to move their tops. With A, B
        // to undo and C to redo, B and C are both noted: an undo of B then announces C's clips as
        // well, which costs a wider look but misses nothing.
        if (state.undoTop())
            m_commands.push_back(state.undoTop());
        if (!state.redoStack().empty())
            m_commands.push_back(state.redoStack().back());
    }
    void postCommandNotify() override {
        // Emptying the member first means the observer keeps no command alive after the notice,
        // and a command run while announcing would start from an empty list.
        std::vector<std::shared_ptr<VtMediaLib::Command const>> const commands =
            std::exchange(m_commands, {});
        VtMediaLib::ChangedMediasTeller::MediaList clips;
        // With no commands noted the loop below would leave a true untouched and the change would
        // pass for one that concerns no clips. Starting from false sends that case to the full
        // announcement.
        bool named = !commands.empty();
        for (auto const& command : commands)
            named = named && VtMediaLib::ChangedMediasTeller::addChangedMediasOf(*command, clips);
        // One command that cannot name its clips makes the whole notice general, and whatever the
        // others put into the list is ignored. An empty list from commands that did name theirs
        // means that something other than clips changed.
        if (!named)
            AppleScriptAnnouncer::shared().changed();
        else if (clips.empty())
            AppleScriptAnnouncer::shared().changedAboveClips();
        else
            AppleScriptAnnouncer::shared().changedClips(clips);
    }

private:
    ZuMediaLib::ZuProject* m_project;
    std::vector<std::shared_ptr<VtMediaLib::Command const>> m_commands;
};

// projectWithUniqueID calls shared_from_this, which needs the object to be owned by a shared
// pointer already. Making projects through here guarantees that.
std::shared_ptr<AppleScriptProject> AppleScriptProject::create(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                               EditorDocument* document) {
    return std::shared_ptr<AppleScriptProject>(new AppleScriptProject(std::move(project), document));
}

// The initialisers depend on each other: m_changes reads m_project, so m_project has to be
// declared before it in the class, as members are set up in the order of their declaration and not
// of this list.
AppleScriptProject::AppleScriptProject(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                       EditorDocument* document)
    : m_project(std::move(project)), m_document(document), m_projectID(++s_appleScriptProjectCounter),
      m_changes(std::make_unique<Changes>(m_project.get())) {
    appleScriptProjectRegistry()[m_projectID] = this;
    // A null project is accepted: the marker manager then gets a null parameter, and no observer
    // is attached. Otherwise the markers are those of the timeline's toc parameter.
    std::shared_ptr<VtMediaLib::Timeline const> const timeline = m_project ? m_project->timeline() : nullptr;
    m_markerManager = std::make_unique<AppleScriptMarkerManager>(
        this, timeline ? AppleScriptMarker::ParameterPtr(timeline->toc()) : nullptr);
    if (m_project)
        m_project->attachCommandObserver(m_changes.get());
    AppleScriptAnnouncer::shared().changed();
}

AppleScriptProject::~AppleScriptProject() {
    // A running export no longer reports to a handler that goes with this object.
    m_exporterRunner.reset();
    // A closed project is no longer listed nor reachable by its id.
    appleScriptProjectRegistry().erase(m_projectID);
    // The project is shared and may live on after this object. Left attached, the observer would
    // be called after m_changes is destroyed.
    if (m_project)
        m_project->detachCommandObserver(m_changes.get());
    // Comes after the id has left the registry, so a look that follows this notice no longer lists
    // the project.
    AppleScriptAnnouncer::shared().changed();
}

// Path, name and modified are read from the document, and a save can change them. The observer
// hears of commands only, so the save has to be announced here.
void AppleScriptProject::documentSaved() {
    AppleScriptAnnouncer::shared().changed();
}

// In ascending id, which is the order in which the projects were made. The pointers own nothing,
// so a caller must not keep them past the closing of a project.
std::vector<AppleScriptProject*> AppleScriptProject::projects() {
    std::vector<AppleScriptProject*> all;
    for (auto const& [id, project] : appleScriptProjectRegistry())
        all.push_back(project);
    return all;
}

// Returns null for an id that was never given or whose project has closed; -1 from an unreadable
// key ends here too, as ids start at 1. The shared pointer keeps the project alive while the
// caller works with it.
std::shared_ptr<AppleScriptProject> AppleScriptProject::projectWithUniqueID(int id) {
    auto const found = appleScriptProjectRegistry().find(id);
    return found == appleScriptProjectRegistry().end() ? nullptr : found->second->shared_from_this();
}

// The timeline is the model object that owns the toc parameter the markers live in, so it is what
// their commands are addressed to.
std::shared_ptr<VtMediaLib::Parametric const> AppleScriptProject::parametric() const {
    return m_project ? m_project->timeline() : nullptr;
}

// Built from the id and not from the name or file, so the path a script holds stays good through a
// save under another name.
QString AppleScriptProject::objectPath() const {
    return AppleScriptBus::elementPath(AppleScriptBus::rootPath, "project", QString::number(m_projectID));
}

QString AppleScriptProject::path() const {
    // An untitled project's package is a scratch one of the editor's, no place of the user's: a script
    // tells it by its empty path and gives it one with saveAs.
    if (!m_document || m_document->isDocumentTemporary)
        return QString();
    return QString::fromStdString(m_document->getCurrentDocPath());
}

QString AppleScriptProject::name() const {
    return m_document ? QString::fromStdString(m_document->displayName()) : QString();
}

// Both parts become doubles before the division, so the fraction survives: 30000 over 1001 gives
// about 29.97.
double AppleScriptProject::editRate() const {
    VtMediaLib::ProjectEditRate::EditRate const rate = m_project->editRate();
    return double(rate.numerator()) / double(rate.denominator());
}

double AppleScriptProject::playhead() const {
    return m_document ? double(m_document->playheadTime()) : 0.0;
}

// The tick is checked before the window is asked for, so a negative value is an InvalidArgument
// even for a project without a window. Reading the playhead of such a project gives 0, but setting
// it throws NoSuchObject.
void AppleScriptProject::setPlayhead(double ticks) {
    if (ticks < 0)
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               "the playhead cannot be before tick 0");
    windowDocument().setPlayheadTime(float(ticks));
    // Only the window moved: no command tells of it.
    AppleScriptAnnouncer::shared().changed();
}

float AppleScriptProject::width() const {
    return m_project->timeline()->attributeWidth()->value();
}

float AppleScriptProject::height() const {
    return m_project->timeline()->attributeHeight()->value();
}

// The permitted range is checked by the property's setter in interfaces(), not here, so another
// caller has to check it first. The value is cut, not rounded: 1919.7 becomes 1919.
void AppleScriptProject::setWidth(float width) {
    AppleScriptChange change(m_project);
    change.execute(VtMediaLib::SetAttributeValueCmd<float>::create(
        VtRenderLib::ProjectDimensions::widthAttribute(m_project), std::trunc(width)));
    change.commit();
}

// Width and height are separate changes, each committed by itself. A script that sets both passes
// through a canvas with the new width and the old height, or the reverse.
void AppleScriptProject::setHeight(float height) {
    AppleScriptChange change(m_project);
    change.execute(VtMediaLib::SetAttributeValueCmd<float>::create(
        VtRenderLib::ProjectDimensions::heightAttribute(m_project), std::trunc(height)));
    change.commit();
}

// ----- tracks -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<AppleScriptTrack>> const& AppleScriptProject::tracks() {
    // A project without a unified mixer gives an empty list here and does not throw, unlike
    // setTracks, which has nothing to work on then.
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project);
    int const count = mixer ? mixer->numTracks() : 0;
    // The list follows the mixer's order, also after tracks were made or removed by hand; it is made
    // in one pass over the mixer, as every look at a project of a thousand tracks reads it.
    std::vector<std::shared_ptr<AppleScriptTrack>> list;
    list.reserve(std::size_t(count));
    // scriptableTrack adds a missing wrapper to the map, so after this loop the map holds at least
    // the listed tracks. A map of 5 against a list of 3 therefore has two entries of tracks that
    // left, and equal sizes mean there is nothing to clear out.
    for (int i = 0; i < count; ++i)
        list.push_back(scriptableTrack(mixer->trackAtIndex(unsigned(i))));
    // Tracks that left the mixer leave the map.
    if (m_appleScriptTrackMap.size() > list.size())
        for (auto entry = m_appleScriptTrackMap.begin(); entry != m_appleScriptTrackMap.end();)
            entry = isInMixer(entry->first) ? std::next(entry) : m_appleScriptTrackMap.erase(entry);
    // The next call replaces what the returned reference shows. A caller that extends the list or
    // needs the old one has to copy it, as make does.
    m_appleScriptTracks = std::move(list);
    return m_appleScriptTracks;
}

// A known track is answered without touching the mixer. For an unknown one the whole mixer is
// numbered first, so that asking for the third of three new tracks still gives the first two their
// ids before it.
int AppleScriptProject::trackID(std::shared_ptr<VtMediaLib::Track const> const& track) {
    if (std::optional<int> const known = m_trackIds.knownId(track))
        return *known;
    giveTrackIDs();
    // Returns the id the walk has just given. A track the mixer does not hold was not met in the
    // walk and gets its id here.
    return m_trackIds.idFor(track);
}

void AppleScriptProject::giveTrackIDs() {
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project);
    int const count = mixer ? mixer->numTracks() : 0;
    for (int i = 0; i < count; ++i)
        m_trackIds.idFor(mixer->trackAtIndex(unsigned(i)));
}

// Compares the track's own parent with the mixer, so the cost does not grow with the number of
// tracks. A null track, or one whose parent is gone, gives false.
bool AppleScriptProject::isInMixer(std::shared_ptr<VtMediaLib::Track const> const& track) const {
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project);
    return track && mixer && track->parentMixer().lock() == mixer;
}

std::shared_ptr<AppleScriptTrack>
AppleScriptProject::scriptableTrack(std::shared_ptr<VtMediaLib::Track const> const& track) {
    // Ids follow the mixer's order when tracks are first seen.
    trackID(track);
    // The subscript enters an empty pointer for a track not seen before, and the reference lets
    // the next lines fill that same entry. One wrapper per track means that repeated reads hand
    // out the same object.
    std::shared_ptr<AppleScriptTrack>& scriptable = m_appleScriptTrackMap[track];
    if (!scriptable)
        scriptable = std::make_shared<AppleScriptTrack>(track, this);
    return scriptable;
}

// Only the length of the list chooses the action. A shorter one deletes the mixer's tracks missing
// from it, a longer one appends new tracks, and one of equal length runs no command at all, so a
// different order does not move the mixer's tracks.
void AppleScriptProject::setTracks(std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks) {
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project);
    if (!mixer)
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the project has no unified mixer");
    // What watches the mixer (the timeline lays out every track's row, the preview's mixer gives each
    // track an input) hears of the whole statement once, not of each track: a thousand new tracks
    // would cost a thousand layouts of up to a thousand rows.
    VtMediaLib::NotifyDelay const oneNotice;
    // Declared after the delay and so destroyed before it: when something below throws, the
    // uncommitted change is dealt with while notices are still held back.
    AppleScriptChange change(m_project);
    if (int(tracks.size()) < mixer->numTracks())
        deleteTracks(tracks, change);
    else if (int(tracks.size()) > mixer->numTracks())
        createTracks(tracks, change);
    change.commit();
    m_appleScriptTracks = tracks;
}

void AppleScriptProject::deleteTracks(std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks,
                                      AppleScriptChange& change) {
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project);
    // The index moves on only past a kept track, as a removal shifts the next one into the same
    // place. With A, B, C and a list of A, C: A is kept at 0, B is removed at 1, C is then found
    // at 1 and kept, and the loop ends at 2.
    for (int i = 0; i < mixer->numTracks();) {
        std::shared_ptr<VtMediaLib::Track const> const track = mixer->trackAtIndex(unsigned(i));
        // Matched by model track and not by wrapper, so a different wrapper of the same track also
        // keeps it.
        bool const kept =
            std::any_of(tracks.begin(), tracks.end(), [&](auto const& t) { return t->track() == track; });
        if (kept) {
            ++i;
            continue;
        }
        change.execute(std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(track));
        // The wrapper is dropped with its track. If an undo brings the track back, scriptableTrack
        // makes a new one.
        m_appleScriptTrackMap.erase(track);
    }
}

void AppleScriptProject::createTracks(std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks,
                                      AppleScriptChange& change) {
    std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project);
    // Relies on the list starting with the tracks the mixer already has and the new ones
    // following. With 2 tracks in the mixer and 4 in the list, places 2 and 3 are made. The
    // starting index is taken once, so the growing mixer does not disturb it.
    for (std::size_t i = std::size_t(mixer->numTracks()); i < tracks.size(); ++i) {
        auto const command = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
        change.execute(command);
        // The command has to have run before its track is asked for. The caller's own wrapper goes
        // into the map, so later reads find that object instead of making a second one, and make
        // can read its path once it is bound.
        m_appleScriptTrackMap[command->createdTrack()] = tracks[i];
        tracks[i]->setTrack(command->createdTrack());
        tracks[i]->setProject(this);
    }
}

// A track of another project, or one already removed, gives null. Checking first also keeps such a
// track from getting an id and a cache entry here.
std::shared_ptr<AppleScriptTrack>
AppleScriptProject::trackForVtMediaLibTrack(std::shared_ptr<VtMediaLib::Track const> const& track) {
    return isInMixer(track) ? scriptableTrack(track) : nullptr;
}

// ----- sources ------------------------------------------------------------------------------------

std::vector<std::shared_ptr<AppleScriptSource>> const& AppleScriptProject::sources() {
    std::shared_ptr<VtMediaLib::SourceBin const> const bin = m_project->sourceBin();
    // Unlike the track list, this one is kept between calls: sources seen for the first time are
    // added at the end, and the second loop takes out those the bin has lost.
    for (auto const& source : *bin) {
        if (m_appleScriptSourceMap.count(source))
            continue;
        auto scriptable = std::make_shared<AppleScriptSource>(source, this);
        m_appleScriptSourceMap.emplace(source, scriptable);
        m_appleScriptSources.push_back(scriptable);
    }
    for (auto entry = m_appleScriptSourceMap.begin(); entry != m_appleScriptSourceMap.end();) {
        if (bin->containsSource(entry->first)) {
            ++entry;
            continue;
        }
        // The list goes first because it needs the wrapper held in the map entry, which the next
        // line destroys. That line also supplies the next iterator, as the current one is no
        // longer valid after the erase.
        std::erase(m_appleScriptSources, entry->second);
        entry = m_appleScriptSourceMap.erase(entry);
    }
    return m_appleScriptSources;
}

// Works by length as setTracks does: fewer elements than the bin holds unloads the missing
// sources, more loads the elements that have no source yet, and an equal number runs no command.
void AppleScriptProject::setSources(std::vector<std::shared_ptr<AppleScriptSource>> const& sources) {
    std::shared_ptr<VtMediaLib::SourceBin const> const bin = m_project->sourceBin();
    std::size_t const binCount = std::size_t(std::distance(bin->begin(), bin->end()));
    AppleScriptChange change(m_project);
    if (sources.size() < binCount) {
        // Collected before any unload, as unloading changes the bin this loop is walking through.
        std::vector<std::shared_ptr<VtMediaLib::Source const>> gone;
        for (auto const& source : *bin)
            if (std::none_of(sources.begin(), sources.end(),
                             [&](auto const& s) { return s->source() == source; }))
                gone.push_back(source);
        // A source whose clips are on the timeline stays: refused before anything is unloaded, as
        // an unload taken back would put the others at the bin's end.
        for (auto const& source : gone)
            if (m_project->timeline()->hasInstanceOf(source))
                throw AppleScriptError(AppleScriptError::Kind::ModelError,
                                       "a source whose clips are on the timeline cannot be deleted");
        for (auto const& source : gone) {
            change.execute(VtMediaLib::UnloadSourceCmd::create(source));
            m_appleScriptSourceMap.erase(source);
        }
    } else if (sources.size() > binCount) {
        for (auto const& element : sources) {
            if (element->source())
                continue;
            auto const load = VtMediaLib::LoadSourceCmd::create(element->sourcePath().toStdString());
            // A false result, a missing source and an exception all count as not loaded. The
            // element stays unbound and the loop goes on, so one bad file does not stop the others
            // of the same statement.
            try {
                // All sources one statement makes undo together.
                if (!change.tryExecute(load, true) || !load->source())
                    continue;
            } catch (std::exception const& error) {
                VtLog::info("A scripted source did not load: ", error.what());
                continue;
            }
            // Binding gives the caller's wrapper its model source. Entering it in the map keeps
            // the next sources() call from making a second wrapper for the same source.
            element->bind(load->source(), this);
            m_appleScriptSourceMap[load->source()] = element;
        }
    }
    change.commit();
    // A source whose file did not load stays out of the list: the bin does not hold it.
    m_appleScriptSources.clear();
    for (auto const& element : sources)
        if (element->source())
            m_appleScriptSources.push_back(element);
}

// ----- the bus ------------------------------------------------------------------------------------

QString AppleScriptProject::pathForMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const {
    // An object path on the bus cannot be empty, so the root path stands for no clip.
    if (!media)
        return "/";
    return AppleScriptBus::elementPath(objectPath(), "clip",
                                       QString::number(appleScriptMediaIds().idFor(media)));
}

// Needs a window, a clip on a track and a mixer controller that shows it. When one of these is
// missing the result is an empty rectangle and not an error.
QRectF AppleScriptProject::rectForMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const {
    MainEditorWindow* window = m_document ? m_document->mainEditorWindow() : nullptr;
    TimelineController* timeline = window ? window->timelineController() : nullptr;
    MixerController* mixer = timeline && media ? timeline->mixerControllerForMedia(media) : nullptr;
    std::shared_ptr<VtMediaLib::Track const> const track = media ? media->parentTrack().lock() : nullptr;
    if (!mixer || !track)
        return QRectF();
    // The track's row supplies the top and the height; the clip's time range then replaces the
    // left edge and the width.
    Rect box = mixer->trackGlobalGeometry(track);
    // The left edge moves to the clip's start (the right edge stays), then the width is the clip's.
    box.setX(timeline->globalPositionForTime(media->trackRange().start()));
    // Has to follow setX, which changes the width by keeping the right edge. A row from 100 to
    // 1000 becomes 300 to 1000 when the clip starts at 300, and a clip 50 wide then ends at 350.
    box.setWidth(timeline->lengthForDuration(media->trackRange().duration(), 0));
    Rect const screen = CocoaWidget::mapCoreScreenRectToCocoaScreenRect(box);
    return QRectF(screen.x(), screen.y(), screen.width(), screen.height());
}

// For calls that make no sense without a window, such as save, undo or close. They throw here
// before doing anything, while plain reads fall back to a default.
EditorDocument& AppleScriptProject::windowDocument() const {
    if (!m_document)
        throw AppleScriptError(AppleScriptError::Kind::NoSuchObject,
                               ("the project at " + objectPath() + " has no window").toStdString());
    return *m_document;
}

// Reads through sources() and tracks(), so the counts are current and the caches are refreshed on
// the way. A result looks like "an untitled project: 1 source, 3 tracks".
QString AppleScriptProject::description() {
    std::size_t const sourceCount = sources().size();
    std::size_t const trackCount = tracks().size();
    return QString("%1: %2 %3, %4 %5")
        .arg(path().isEmpty() ? QString("an untitled project") : path())
        .arg(sourceCount)
        .arg(sourceCount == 1 ? "source" : "sources")
        .arg(trackCount)
        .arg(trackCount == 1 ? "track" : "tracks");
}

// Each property row gives a name, a D-Bus type, a getter and a setter; an empty setter marks it
// read-only. The type must agree with what the getter returns: "d" is a double, which is why width
// and height are converted. The lambdas capture this object, so the table must not be used after
// it is gone.
std::vector<AppleScriptInterface> AppleScriptProject::interfaces() {
    AppleScriptInterface project{"Project", {}, {}};
    project.properties = {
        {"uniqueID", "i", [this] { return QVariant(m_projectID); }, {}},
        {"path", "s", [this] { return QVariant(path()); }, {}},
        {"name", "s", [this] { return QVariant(name()); }, {}},
        {"editRate", "d", [this] { return QVariant(editRate()); }, {}},
        // It moves as the project plays, with nothing to tell of it.
        {"playhead", "d", [this] { return QVariant(playhead()); },
         [this](QVariant const& value) { setPlayhead(AppleScriptValue::number(value, "playhead")); }, false},
        // The sides the Adjust Canvas window takes.
        {"width", "d", [this] { return QVariant(double(width())); },
         [this](QVariant const& value) {
             // The range is checked on the value as sent, and only then does setWidth cut off the
             // fraction.
             setWidth(
                 float(AppleScriptValue::within(value, "width", CanvasResizeWindowController::kMinimumSide,
                                                CanvasResizeWindowController::kMaximumSide)));
         }},
        {"height", "d", [this] { return QVariant(double(height())); },
         [this](QVariant const& value) {
             setHeight(
                 float(AppleScriptValue::within(value, "height", CanvasResizeWindowController::kMinimumSide,
                                                CanvasResizeWindowController::kMaximumSide)));
         }},
        {"isExporting", "b", [this] { return QVariant(isExporting()); }, {}},
        {"exportStatus", "i", [this] { return QVariant(exportStatus()); }, {}},
        {"exportError", "s", [this] { return QVariant(exportError()); }, {}},
        {"duration", "d", [this] { return QVariant(double(m_project->timeline()->duration())); }, {}},
        {"modified", "b", [this] { return QVariant(m_document && m_document->isDocumentEdited()); }, {}},
        {"tracks", "ao", [this] { return appleScriptPathsOf(tracks()); }, {}},
        {"sources", "ao", [this] { return appleScriptPathsOf(sources()); }, {}},
        {"markers", "ao", [this] { return appleScriptPathsOf(m_markerManager->markers()); }, {}},
    };
    // The second argument holds one dictionary for each object to make: with the key "tracks", two
    // empty dictionaries make two tracks. The answer lists the paths of the new objects.
    AppleScriptMethod make{
        "make", {{"key", "s"}, {"properties", "aa{sv}"}}, "ao", [this](QVariantList const& arguments) {
            return this->make(arguments[0].toString(), arguments[1].toList());
        }};
    // The bus name is "delete", a reserved word in C++, so the method behind it is called remove.
    AppleScriptMethod remove{
        "delete", {{"key", "s"}, {"objects", "ao"}}, "", [this](QVariantList const& arguments) {
            this->remove(arguments[0].toString(), arguments[1].toStringList());
            return QVariant();
        }};
    AppleScriptMethod describe{
        "description", {}, "s", [this](QVariantList const&) { return QVariant(description()); }};
    project.methods = {
        AppleScriptMethod::named("addMedia", "o",
                                 {{"file", "s", "the movie, sound or picture file to add: an absolute path"},
                                  {"atTime", "d",
                                   "where its clips start, in ticks; default: the playhead of the project's "
                                   "window (0 without a window)"}},
                                 [this](AppleScriptArguments const& arguments) {
                                     return AppleScriptValue::path(addMedia(arguments, 0));
                                 }),
        AppleScriptMethod::named("exportToFile", "",
                                 {{"file", "s",
                                   "the movie to write, an MP4 file: an absolute path ending in .mp4 or .m4v "
                                   "(InvalidArgument for another name)"},
                                  {"replacing", "b",
                                   "replaces a file of that name; default false, and a file there is refused "
                                   "with CannotWriteFile"}},
                                 [this](AppleScriptArguments const& arguments) {
                                     exportToFile(arguments);
                                     return QVariant();
                                 }),
        describe,
        make,
        remove,
        AppleScriptMethod::named("save", "", {},
                                 [this](AppleScriptArguments const&) {
                                     AppleScriptStandardSuite::save(windowDocument());
                                     return QVariant();
                                 }),
        AppleScriptMethod::named(
            "saveAs", "",
            {{"file", "s",
              "the package to save into, an absolute path in a folder that is there; .vlproj is added to a "
              "name "
              "without it"},
             {"replacing", "b",
              "replaces a file or package of that name, and saves over a package whose document changed on "
              "disk since it was opened or saved; a package another window shows is never replaced; default "
              "false"}},
            [this](AppleScriptArguments const& arguments) {
                // When the script leaves out "replacing" it counts as false, so nothing is
                // replaced unless asked for.
                AppleScriptStandardSuite::saveAs(windowDocument(), arguments.requiredFile("file"),
                                                 arguments.boolean("replacing").value_or(false));
                return QVariant();
            }),
        AppleScriptMethod::named("revert", "", {},
                                 [this](AppleScriptArguments const&) {
                                     AppleScriptStandardSuite::revert(windowDocument());
                                     return QVariant();
                                 }),
        AppleScriptMethod::named("undo", "s", {},
                                 [this](AppleScriptArguments const&) {
                                     return QVariant(AppleScriptStandardSuite::undo(windowDocument()));
                                 }),
        AppleScriptMethod::named("redo", "s", {},
                                 [this](AppleScriptArguments const&) {
                                     return QVariant(AppleScriptStandardSuite::redo(windowDocument()));
                                 }),
        AppleScriptMethod::named("close", "b",
                                 {AppleScriptStandardSuite::saveChangesKey(),
                                  AppleScriptStandardSuite::cancelExportKey(),
                                  AppleScriptStandardSuite::answerTimeoutKey()},
                                 [this](AppleScriptArguments const& arguments) {
                                     // The project object may go away along with its document, so
                                     // nothing of it is used after close returns. Keep it that way
                                     // when adding to this lambda.
                                     return QVariant(AppleScriptStandardSuite::close(
                                         windowDocument(), AppleScriptStandardSuite::saveChangesOf(arguments),
                                         AppleScriptStandardSuite::cancelExportOf(arguments),
                                         AppleScriptStandardSuite::answerTimeoutOf(arguments)));
                                 }),
    };
    return {project};
}

QVariant AppleScriptProject::make(QString const& key, QVariantList const& properties) {
    QStringList made;
    if (key == "tracks") {
        // A copy, because setTracks replaces the member that tracks() refers to. With 2 tracks and
        // 2 entries the list grows to 4, and setTracks reads the extra length as two tracks to
        // create.
        std::vector<std::shared_ptr<AppleScriptTrack>> list = tracks();
        std::vector<std::shared_ptr<AppleScriptTrack>> added;
        for (QVariant const& entry : properties) {
            // The set of allowed names is empty, as a new track takes no properties. All entries
            // are gone through before setTracks runs, so an error in the last one leaves the
            // project untouched.
            appleScriptCheckProperties(entry.toMap(), "a track", {});
            added.push_back(std::make_shared<AppleScriptTrack>());
        }
        list.insert(list.end(), added.begin(), added.end());
        setTracks(list);
        // Paths are read only now, since a wrapper has no model track, and so no id to name it by,
        // until setTracks has bound it.
        for (auto const& track : added)
            made << track->objectPath();
    } else if (key == "sources") {
        std::vector<std::shared_ptr<AppleScriptSource>> list = sources();
        std::vector<std::shared_ptr<AppleScriptSource>> added;
        for (QVariant const& entry : properties) {
            AppleScriptArguments const values(entry.toMap());
            appleScriptCheckProperties(values.values(), "a source", {"sourcePath"});
            // The wrapper holds just the file's path at this point; setSources recognises it as
            // new by its missing source and loads the file.
            added.push_back(std::make_shared<AppleScriptSource>(values.requiredFile("sourcePath")));
        }
        list.insert(list.end(), added.begin(), added.end());
        setSources(list);
        for (auto const& source : added)
            made << source->objectPath();
    } else if (key == "markers") {
        return m_markerManager->make(properties);
    } else {
        throw AppleScriptError(
            AppleScriptError::Kind::InvalidArgument,
            ("a project makes no " + key + "; it makes tracks, sources, markers").toStdString());
    }
    return AppleScriptValue::paths(made);
}

// Deleting is done by handing over a list without the named objects, whose shorter length tells
// the setter to delete. With no paths the length is unchanged and no command runs.
void AppleScriptProject::remove(QString const& key, QStringList const& paths) {
    if (key == "tracks") {
        setTracks(appleScriptListWithout(tracks(), paths, "track"));
    } else if (key == "sources") {
        setSources(appleScriptListWithout(sources(), paths, "source"));
    } else if (key == "markers") {
        m_markerManager->remove(paths);
    } else {
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               ("a project has no " + key + " to delete").toStdString());
    }
}

std::shared_ptr<AppleScriptBusObject> AppleScriptProject::element(QString const& kind, QString const& key) {
    if (kind == "track") {
        // Found by its id, not by a walk of the tracks: a look resolves every track's path. An id not
        // given yet may be one of a track nothing has asked for.
        int const id = parsedKey(key);
        std::shared_ptr<VtMediaLib::Track const> track = m_trackIds.objectFor(id);
        if (!track) {
            giveTrackIDs();
            track = m_trackIds.objectFor(id);
        }
        // An id may still be known for a track that was deleted, so belonging to the mixer is
        // checked before a wrapper is given out.
        return isInMixer(track) ? scriptableTrack(track) : nullptr;
    }
    if (kind == "source") {
        // Going through sources() first drops those the bin has lost, so the id of an unloaded
        // source finds nothing.
        int const id = parsedKey(key);
        for (auto const& source : sources())
            if (source->uniqueID() == id)
                return source;
        return nullptr;
    }
    if (kind == "marker")
        return m_markerManager->markerWithUniqueID(parsedKey(key));
    return AppleScriptBusObject::element(kind, key);
}

// These names have to match the kinds that element() resolves; a kind added to one belongs in the
// other.
QStringList AppleScriptProject::elementKinds() {
    return QStringList{"track", "source", "marker"} + AppleScriptBusObject::elementKinds();
}

// ----- adding media -------------------------------------------------------------------------------

QString AppleScriptProject::addMedia(AppleScriptArguments const& arguments, int trackIndex) {
    // The steps run from finding or loading the source, through the start tick and the check of
    // the end, to placing the clips. The commit comes last, so an error on the way leaves no
    // half-done result.
    VtLog::info("addMedia ", QVariant(arguments.values()).toString().toStdString());
    QString const file = arguments.requiredFile("file");
    std::optional<double> const atTime = arguments.time("atTime");
    // A callout asset of that name ships with the application; its picture is used in its place.
    std::filesystem::path const candidate = VtBase::platform::resourcesDirectory() / "Assets" / "1.0" /
                                            (QFileInfo(file).completeBaseName().toStdString() + ".pdf");
    // Only the base name decides, not the folder or the type: /a/Arrow.png looks for Arrow.pdf
    // among the assets. Only the last suffix is cut off, so a.b.png looks for a.b.pdf.
    std::string const path = std::filesystem::exists(candidate) ? candidate.string() : file.toStdString();

    if (!Veltrano::unifiedMixer(m_project))
        throw AppleScriptError(AppleScriptError::Kind::ModelError,
                               "the project has no tracks to place media on");
    AppleScriptChange change(m_project);
    // A file already in the bin is used again and not loaded twice.
    std::shared_ptr<VtMediaLib::Source const> source = m_project->sourceBin()->sourceForFile(path);
    // Has to be noted before the load fills in source, as it later decides whether placing the
    // clips belongs to the same undo step as the load.
    bool const loaded = !source;
    if (!source) {
        auto const load = VtMediaLib::LoadSourceCmd::create(path);
        // Stays false when the load throws, so a refusal, an exception and a load without a source
        // all end in the one CannotOpenFile error below.
        bool ok = false;
        try {
            ok = change.tryExecute(load, false);
        } catch (std::exception const& error) {
            VtLog::info("A scripted file did not load: ", error.what());
        }
        source = ok ? load->source() : nullptr;
        if (!source)
            throw AppleScriptError(
                AppleScriptError::Kind::CannotOpenFile,
                ("Unable to open file " + QUrl::fromLocalFile(file).toString()).toStdString());
    }
    // The script's time comes first, then the window's playhead, and 0 when there is neither.
    // Fractions are cut off: 99.9 becomes 99.
    long long ticks = 0;
    if (atTime)
        ticks = static_cast<long long>(std::trunc(*atTime));
    else if (m_document)
        ticks = static_cast<long long>(m_document->playheadTime());
    VtMediaLib::ProjectEditRate::EditRate const rate = m_project->editRate();
    // How long a still picture lasts, in ticks. An image duration of 5 at a rate of 30000/1001
    // gives 149.85, cut to 149.
    long long const stillTicks =
        static_cast<long long>(std::trunc(VeltranoZuPrefs::sharedPrefs().imageDuration() *
                                          double(rate.numerator()) / double(rate.denominator())));
    // The file's clips end by the last tick a script names; refused before any is placed (a load
    // this call made goes with the refusal).
    double const length =
        static_cast<double>(AddUnifiedMediasFromSourceCmd::footprintLength(*source, stillTicks));
    // The latest permitted start is the maximum less the file's length, so a file of 300 ticks may
    // start no later than maximumTicks - 300. The error names "atTime" or the playhead, whichever
    // the start came from.
    AppleScriptValue::timeWithin(static_cast<double>(ticks), atTime ? "atTime" : "the playhead", 0,
                                 AppleScriptValue::maximumTicks - length,
                                 " for a file of " + QString::number(length, 'g', 16) + " ticks");

    std::list<std::shared_ptr<VtMediaLib::Media const>> placed;
    if (MainEditorWindow* window = m_document ? m_document->mainEditorWindow() : nullptr) {
        // The window's placement joins the load's step when this call loaded the source.
        if (auto const clips = window->addSourceAtTime(source, ticks, stillTicks, loaded, trackIndex, false))
            placed = *clips;
    } else {
        std::shared_ptr<VtMediaLib::Timeline const> const timeline = m_project->timeline();
        Size const canvas(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
        auto const add = AddUnifiedMediasFromSourceCmd::create(
            source, ticks, Veltrano::unifiedMixer(m_project), trackIndex, stillTicks, canvas);
        // Joined to the load, one undo takes back both the clips and the source. When the source
        // was already in the bin there is no load to join, and the clips are a step of their own.
        if (loaded)
            change.executeCombined(add);
        else
            change.execute(add);
        placed = add->addedMedia();
    }
    // Thrown before the commit, so a source loaded by this call does not stay behind without
    // clips. The check also makes front() below valid.
    if (placed.empty())
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "no clip of the file could be placed");
    change.commit();
    // A file can place several clips; the script gets the path of the first.
    return pathForMedia(placed.front());
}

} // namespace VtEditor
