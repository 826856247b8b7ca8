#include "editor/qt/scripting/AppleScriptAnnouncer.h"

#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptMedia.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/scripting/AppleScriptTrack.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace VtEditor {

namespace {

QString const kObjectManager = "org.freedesktop.DBus.ObjectManager";

void registerAnnouncedTypes() {
    static bool const registered = [] {
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        return true;
    }();
    (void)registered;
}

// The property's value; none when the object cannot answer it now (a text box without text, a clip
// whose project closed), which leaves it out of what is told.
std::optional<QVariant> readOrNone(AppleScriptProperty const& property) {
    try {
        return property.read();
    } catch (std::exception const& unanswered) {
        VtLog::debug("Not announced: ", property.name.toStdString(), ": ", unanswered.what());
        return std::nullopt;
    }
}

// An object's interfaces, read where the object keeps them (a track's), else as it makes them.
class InterfacesOf {
public:
    explicit InterfacesOf(AppleScriptBusObject& object) : m_kept(object.keptInterfaces()) {
        if (!m_kept)
            m_made = object.interfaces();
    }
    std::vector<AppleScriptInterface> const& operator*() const { return m_kept ? *m_kept : m_made; }

private:
    std::vector<AppleScriptInterface> const* m_kept;
    std::vector<AppleScriptInterface> m_made;
};

// Values a look has read already, by interface and property name ("Project.tracks").
using ReadValues = std::unordered_map<QString, QVariant>;

// The paths an object's path-valued properties name; the values read go to `read`.
QStringList pathsNamedBy(AppleScriptBusObject& object, ReadValues* read = nullptr) {
    QStringList paths;
    InterfacesOf const interfaces(object);
    for (AppleScriptInterface const& interface : *interfaces)
        for (AppleScriptProperty const& property : interface.properties) {
            if (!property.read || property.signature != "ao")
                continue;
            if (std::optional<QVariant> const value = readOrNone(property)) {
                for (QDBusObjectPath const& path : value->value<QList<QDBusObjectPath>>())
                    paths << path.path();
                if (read)
                    (*read)[interface.name + '.' + property.name] = *value;
            }
        }
    return paths;
}

QStringList interfacesOf(AppleScriptBusObject& object) {
    QStringList names;
    InterfacesOf const interfaces(object);
    for (AppleScriptInterface const& interface : *interfaces)
        names << AppleScriptBus::interfacePrefix + interface.name;
    return names;
}

// A clip's interfaces follow from its kind: a text box is a clip too.
QStringList const& clipInterfaces(bool textBox) {
    static QStringList const clip{AppleScriptBus::interfacePrefix + "Media"};
    static QStringList const box{AppleScriptBus::interfacePrefix + "TextBox",
                                 AppleScriptBus::interfacePrefix + "Media"};
    return textBox ? box : clip;
}

QString clipPath(QString const& projectPath, int id) {
    return AppleScriptBus::elementPath(projectPath, "clip", QString::number(id));
}

// The id a clip's path ends in; -1 for none.
int clipIdOf(QStringView path) {
    bool number = false;
    int const id = path.mid(path.lastIndexOf('/') + 1).toInt(&number);
    return number ? id : -1;
}

using ClipList = std::vector<std::pair<int, bool>>;

// The clips of the list that the project's list in `other` does not hold.
ClipList clipsMissingFrom(ClipList const& list, std::map<QString, ClipList> const& other,
                          QString const& projectPath) {
    auto const found = other.find(projectPath);
    if (found == other.end())
        return list;
    ClipList missing;
    std::set_difference(list.begin(), list.end(), found->second.begin(), found->second.end(),
                        std::back_inserter(missing));
    return missing;
}

// The objects a look resolved by path, so that it resolves each once.
using Resolved = std::unordered_map<QString, std::shared_ptr<AppleScriptBusObject>>;

// What a track tells: its place among the project's tracks, then each of its clips in start order by
// id, with 1 after a text box's id and 0 after another's. Two looks that find a track of the same shape
// find the same told values.
using TrackShapes = std::unordered_map<QString, std::vector<int>>;

// The objects below the application object that are announced: its projects with their tracks,
// sources and markers by path and interfaces, and each project's clips (those of its tracks) by id in
// id order, with whether each is a text box. Clips are known by number, so that a project of many
// clips is compared without a path or an object for each clip that neither came nor went. Without
// `withClips` the clips are not listed: the caller knows them to be as they were. With `resolved`, the
// objects found go there; with `shapes`, the tracks' shapes (with the clips only).
void announcedTree(std::map<QString, QStringList>& objects, std::map<QString, ClipList>& clips,
                   bool withClips = true, Resolved* resolved = nullptr, TrackShapes* shapes = nullptr,
                   std::unordered_map<QString, ReadValues>* read = nullptr) {
    std::shared_ptr<AppleScriptBusObject> const application =
        AppleScriptBus::resolve(AppleScriptBus::rootPath);
    for (QString const& projectPath : pathsNamedBy(*application)) {
        std::shared_ptr<AppleScriptBusObject> const project = AppleScriptBus::resolve(projectPath);
        if (!project || objects.count(projectPath))
            continue;
        objects[projectPath] = interfacesOf(*project);
        if (resolved)
            (*resolved)[projectPath] = project;
        ClipList& projectClips = clips[projectPath];
        // The project's tracks are found by their paths in one table, not each by a walk down from
        // the application object: a project may have a thousand.
        std::unordered_map<QString, std::shared_ptr<AppleScriptTrack>> tracksByPath;
        if (auto* const scriptable = dynamic_cast<AppleScriptProject*>(project.get())) {
            std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks = scriptable->tracks();
            tracksByPath.reserve(tracks.size());
            if (shapes)
                shapes->reserve(shapes->size() + tracks.size());
            for (std::shared_ptr<AppleScriptTrack> const& track : tracks)
                tracksByPath.emplace(track->objectPath(), track);
        }
        static QStringList const trackInterfaces{AppleScriptBus::interfacePrefix + "Track"};
        QString const belowProject = projectPath + '/';
        int trackIndex = 0;
        for (QString const& path : pathsNamedBy(*project, read ? &(*read)[projectPath] : nullptr)) {
            auto const knownTrack = tracksByPath.find(path);
            std::shared_ptr<AppleScriptBusObject> const element =
                knownTrack != tracksByPath.end() ? knownTrack->second
                : path.startsWith(belowProject)  ? AppleScriptBus::resolve(path)
                                                 : nullptr;
            if (!element || objects.count(path))
                continue;
            objects[path] = knownTrack != tracksByPath.end() ? trackInterfaces : interfacesOf(*element);
            // A track is found again only when it changed since the last look: most never are.
            if (resolved && knownTrack == tracksByPath.end())
                (*resolved)[path] = element;
            if (!withClips)
                continue;
            if (auto const track = std::dynamic_pointer_cast<AppleScriptTrack>(element)) {
                std::vector<int>* const shape = shapes ? &(*shapes)[path] : nullptr;
                if (shape)
                    shape->push_back(trackIndex++);
                for (auto const& clip : track->medias()) {
                    int const id = appleScriptMediaIds().idFor(clip);
                    bool const textBox = AppleScriptTrack::isTextBox(clip);
                    projectClips.emplace_back(id, textBox);
                    if (shape)
                        shape->insert(shape->end(), {id, textBox ? 1 : 0});
                }
            }
        }
        std::sort(projectClips.begin(), projectClips.end());
        projectClips.erase(std::unique(projectClips.begin(), projectClips.end()), projectClips.end());
    }
}

std::map<QString, QVariantMap> valuesOf(AppleScriptBusObject& object) {
    std::map<QString, QVariantMap> values;
    InterfacesOf const interfaces(object);
    for (AppleScriptInterface const& interface : *interfaces) {
        QVariantMap& properties = values[AppleScriptBus::interfacePrefix + interface.name];
        for (AppleScriptProperty const& property : interface.properties)
            if (property.read)
                if (std::optional<QVariant> const value = readOrNone(property))
                    properties.insert(property.name, *value);
    }
    return values;
}

// The values of the object's properties whose changes are told, by interface; the paths its
// path-valued properties name go to `named`.
void toldValuesOf(std::vector<AppleScriptInterface> const& interfaces, ToldValues& values,
                  QStringList* named = nullptr, ReadValues const* read = nullptr) {
    for (AppleScriptInterface const& interface : interfaces) {
        QVariantMap& properties = values[AppleScriptBus::interfacePrefix + interface.name];
        for (AppleScriptProperty const& property : interface.properties) {
            if (!property.read || !property.announced)
                continue;
            auto const readBefore =
                read ? read->find(interface.name + '.' + property.name) : ReadValues::const_iterator();
            std::optional<QVariant> const value = read && readBefore != read->end()
                                                      ? std::optional<QVariant>(readBefore->second)
                                                      : readOrNone(property);
            if (!value)
                continue;
            properties.insert(property.name, *value);
            if (!named)
                continue;
            if (property.signature == "ao")
                for (QDBusObjectPath const& path : value->value<QList<QDBusObjectPath>>())
                    *named << path.path();
            else if (property.signature == "o")
                *named << value->value<QDBusObjectPath>().path();
        }
    }
}

// The told values of the project and of every object its path-valued properties name below it, and
// theirs in turn: its tracks, sources and markers. Each object once, by path. The clips its tracks
// name go to `clips`, to be looked at a few at a time.
// A track whose shape is what it was at the last look tells what it told then (`before`, by path):
// its values are taken from there instead of being read again, which for a project of a thousand
// tracks is most of a look.
// Their values move over, and they leave `before`: nothing differs to be told of them.
struct TrackReuse {
    Resolved const& resolved;
    TrackShapes const& shapes;
    TrackShapes const& shapesBefore;
    std::unordered_map<QString, ToldValues>& before;
    // What the tree's walk read of each object, by path.
    std::unordered_map<QString, ReadValues> const& read;
};

void projectValues(QString const& projectPath, std::unordered_map<QString, ToldValues>& values,
                   std::vector<std::pair<std::weak_ptr<AppleScriptProject>, QString>>& clips,
                   TrackReuse const& reuse) {
    auto const resolveOnce = [&reuse](QString const& path) {
        auto const found = reuse.resolved.find(path);
        return found != reuse.resolved.end() ? found->second : AppleScriptBus::resolve(path);
    };
    auto const project = std::dynamic_pointer_cast<AppleScriptProject>(resolveOnce(projectPath));
    if (!project)
        return;
    QString const belowProject = projectPath + '/';
    QString const clipPrefix = projectPath + "/clip/";
    // A clip is taken where it is first named (the tracks name thousands), in the order of naming.
    std::unordered_set<int> clipsSeen;
    std::deque<QString> paths{projectPath};
    while (!paths.empty()) {
        QString const path = paths.front();
        paths.pop_front();
        if (values.count(path))
            continue;
        QStringList named;
        if (auto const shape = reuse.shapes.find(path); shape != reuse.shapes.end()) {
            auto const shapeBefore = reuse.shapesBefore.find(path);
            auto const told = reuse.before.find(path);
            if (shapeBefore != reuse.shapesBefore.end() && shapeBefore->second == shape->second &&
                told != reuse.before.end()) {
                values[path] = std::move(told->second);
                reuse.before.erase(told);
                for (std::size_t at = 1; at + 1 < shape->second.size(); at += 2)
                    if (clipsSeen.insert(shape->second[at]).second)
                        clips.emplace_back(project, clipPath(projectPath, shape->second[at]));
                continue;
            }
        }
        std::shared_ptr<AppleScriptBusObject> const object = resolveOnce(path);
        if (!object)
            continue;
        auto const read = reuse.read.find(path);
        toldValuesOf(*InterfacesOf(*object), values[path], &named,
                     read == reuse.read.end() ? nullptr : &read->second);
        for (QString const& below : named) {
            if (below.startsWith(clipPrefix)) {
                if (clipsSeen.insert(clipIdOf(below)).second)
                    clips.emplace_back(project, below);
            } else if (below.startsWith(belowProject) && !values.count(below)) {
                paths.push_back(below);
            }
        }
    }
}

// The told values of the clip's own properties, in the order of its class's tables, with nothing
// where the clip cannot answer now; the paths its path-valued properties name go to `named`.
ClipRecord clipRecordOf(AppleScriptMedia& media, QStringList& named) {
    ClipRecord record{&media.classInterfaces(), {}};
    // As many values as the class tells, in one allocation.
    std::size_t told = 0;
    for (AppleScriptMedia::ClassInterface const& interface : *record.tables)
        for (AppleScriptMedia::ClassProperty const& property : interface.properties)
            told += property.read && property.announced ? 1 : 0;
    record.values.reserve(told);
    for (AppleScriptMedia::ClassInterface const& interface : *record.tables)
        for (AppleScriptMedia::ClassProperty const& property : interface.properties) {
            if (!property.read || !property.announced)
                continue;
            QVariant& value = record.values.emplace_back();
            try {
                value = property.read(media);
            } catch (std::exception const& unanswered) {
                VtLog::debug("Not announced: ", property.name.toStdString(), ": ", unanswered.what());
                continue;
            }
            if (property.signature == "ao")
                for (QDBusObjectPath const& path : value.value<QList<QDBusObjectPath>>())
                    named << path.path();
            else if (property.signature == "o")
                named << value.value<QDBusObjectPath>().path();
        }
    return record;
}

// The clip's record and the told values of what its path-valued properties name below it: its
// markers, actions with their keyframes, and filters. The clip is found by its id and read through
// its class's tables, so that a project of many clips is looked at without a walk down from the
// application object, or tables, for each. False when the clip has gone.
bool clipValues(AppleScriptProject& project, QString const& clipPath, ClipRecord& record,
                std::map<QString, ToldValues>& values) {
    std::shared_ptr<VtMediaLib::Media const> const clip = appleScriptMediaIds().objectFor(clipIdOf(clipPath));
    if (!clip)
        return false;
    QStringList named;
    record = clipRecordOf(*AppleScriptMedia::forMedia(clip, project), named);
    std::deque<QString> paths(named.begin(), named.end());
    while (!paths.empty()) {
        QString const path = paths.front();
        paths.pop_front();
        if (!path.startsWith(clipPath + '/') || values.count(path))
            continue;
        std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path);
        if (!object)
            continue;
        QStringList below;
        toldValuesOf(*InterfacesOf(*object), values[path], &below);
        paths.insert(paths.end(), below.begin(), below.end());
    }
    return true;
}

// Signals, by interface in the order of their names, the clip's properties whose values differ
// from those of the record told before.
void tellClipDifferences(QDBusConnection const& connection, QString const& path, ClipRecord const& now,
                         ClipRecord const& before) {
    // A clip keeps its class while it lives; a record of another class was of another clip.
    if (now.tables != before.tables)
        return;
    std::map<QString, QVariantMap> differing;
    std::size_t at = 0;
    for (AppleScriptMedia::ClassInterface const& interface : *now.tables)
        for (AppleScriptMedia::ClassProperty const& property : interface.properties) {
            if (!property.read || !property.announced)
                continue;
            QVariant const& value = now.values[at];
            QVariant const& was = before.values[at];
            ++at;
            if (value.isValid() && (!was.isValid() || was != value))
                differing[AppleScriptBus::interfacePrefix + interface.name].insert(property.name, value);
        }
    for (auto const& [interface, properties] : differing) {
        QDBusMessage signal =
            QDBusMessage::createSignal(path, "org.freedesktop.DBus.Properties", "PropertiesChanged");
        signal << interface << properties << QStringList();
        connection.send(signal);
    }
}

// Signals, at each path, the properties whose values differ from those told before.
template <class Now, class Before>
void tellDifferences(QDBusConnection const& connection, Now const& now, Before& before) {
    for (auto const& [path, interfaces] : now) {
        auto const told = before.find(path);
        if (told == before.end())
            continue;
        for (auto const& [interface, properties] : interfaces) {
            QVariantMap const& was = told->second[interface];
            QVariantMap differing;
            for (auto property = properties.begin(); property != properties.end(); ++property)
                if (!was.contains(property.key()) || was.value(property.key()) != property.value())
                    differing.insert(property.key(), property.value());
            if (differing.isEmpty())
                continue;
            QDBusMessage signal =
                QDBusMessage::createSignal(path, "org.freedesktop.DBus.Properties", "PropertiesChanged");
            signal << interface << differing << QStringList();
            connection.send(signal);
        }
    }
}

// The id of the clip at or above a path ("project/1/clip/7/action/0" gives 7); -1 for none.
int owningClipId(QStringView path) {
    qsizetype const at = path.indexOf(u"/clip/");
    if (at < 0)
        return -1;
    QStringView const rest = path.mid(at + 6);
    return clipIdOf(rest.left(rest.indexOf('/')));
}

QMap<QString, QVariantMap> asMap(std::map<QString, QVariantMap> const& values) {
    QMap<QString, QVariantMap> map;
    for (auto const& [interface, properties] : values)
        map.insert(interface, properties);
    return map;
}

} // namespace

AppleScriptAnnouncer& AppleScriptAnnouncer::shared() {
    static AppleScriptAnnouncer announcer;
    return announcer;
}

void AppleScriptAnnouncer::announceOn(QDBusConnection const& connection) {
    if (!m_connectionName.isEmpty() || !connection.isConnected())
        return;
    m_connectionName = connection.name();
    // What the tree holds now is what a script can already find: told from here on are its changes.
    compare(false);
}

void AppleScriptAnnouncer::changed() {
    queueLook(ClipLook::All);
}

void AppleScriptAnnouncer::changedAt(QString const& path, bool propertySet) {
    int const id = owningClipId(path);
    if (id >= 0 && !m_connectionName.isEmpty())
        m_calledClips.insert(id);
    // A set of a clip's property changes what its commands tell (a linked clip, a group's clips
    // included): their looks reach as far as they ask, and this one the clip set.
    if (id >= 0 && propertySet)
        queueLook(ClipLook::Named, {id});
    else
        queueLook(ClipLook::All);
}

void AppleScriptAnnouncer::changedAboveClips() {
    queueLook(ClipLook::None);
}

void AppleScriptAnnouncer::changedClips(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips) {
    // A clip that never had an id was never told: if it lies on a track now, it came.
    std::set<int> named;
    for (auto const& clip : clips)
        if (std::optional<int> const id = appleScriptMediaIds().knownId(clip))
            named.insert(*id);
    queueLook(ClipLook::Named, std::move(named));
}

void AppleScriptAnnouncer::queueLook(ClipLook clipLook, std::set<int> named) {
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application)
        return;
    // An export's end may be reported from its runner's thread: the look is the main thread's.
    if (QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(
            application, [this, clipLook, named] { queueLook(clipLook, named); }, Qt::QueuedConnection);
        return;
    }
    if (m_connectionName.isEmpty())
        return;
    m_clipLook = std::max(m_clipLook, clipLook);
    if (m_clipLook == ClipLook::Named)
        m_namedClips.insert(named.begin(), named.end());
    else
        m_namedClips.clear();
    if (m_lookQueued)
        return;
    m_lookQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { look(false); }, Qt::QueuedConnection);
}

void AppleScriptAnnouncer::look(bool compareNow) {
    m_lookQueued = false;
    ClipLook const clipLook = std::exchange(m_clipLook, ClipLook::None);
    std::set<int> const named = std::exchange(m_namedClips, {});
    std::set<int> const called = std::exchange(m_calledClips, {});
    if (m_connectionName.isEmpty())
        return;
    // The clips scripts called are told before the tree is compared, which in a project of a thousand
    // tracks or clips takes far longer than their own look; the compare then finds them as told.
    tellCalledClips(called);
    if (compareNow) {
        compare(true, clipLook, named);
        return;
    }
    // What the change posted before this look (the preview's wake for its new frame, the window's
    // repaint) goes first: the frame is drawn on the render thread while the tree is compared here,
    // and the next edit waits for neither one after the other.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, clipLook, named] { compare(true, clipLook, named); },
        Qt::QueuedConnection);
}

void AppleScriptAnnouncer::compare(bool tell, ClipLook clipLook, std::set<int> const& named) {
    bool const withClips = clipLook != ClipLook::None;
    registerAnnouncedTypes();
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected())
        return;

    std::map<QString, QStringList> objects;
    std::map<QString, ClipList> clips;
    Resolved resolved;
    TrackShapes shapes;
    std::unordered_map<QString, ReadValues> read;
    announcedTree(objects, clips, withClips, &resolved, &shapes, &read);
    // No clip came or went with a change that leaves the clips alone.
    if (!withClips)
        for (auto const& [projectPath, projectClips] : m_clips)
            if (objects.count(projectPath))
                clips[projectPath] = projectClips;
    auto const removed = [&](QString const& path, QStringList const& interfaces) {
        QDBusMessage signal =
            QDBusMessage::createSignal(AppleScriptBus::rootPath, kObjectManager, "InterfacesRemoved");
        signal << QVariant::fromValue(QDBusObjectPath(path)) << interfaces;
        connection.send(signal);
    };
    auto const added = [&](QString const& path) {
        std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path);
        if (!object)
            return;
        QDBusMessage signal =
            QDBusMessage::createSignal(AppleScriptBus::rootPath, kObjectManager, "InterfacesAdded");
        signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(asMap(valuesOf(*object)));
        connection.send(signal);
    };

    // Objects that went, then those that came; the clips of each project compared in id order.
    if (tell) {
        for (auto const& [path, interfaces] : m_objects)
            if (!objects.count(path))
                removed(path, interfaces);
        for (auto const& [projectPath, before] : m_clips)
            for (auto const& [id, textBox] : clipsMissingFrom(before, clips, projectPath))
                removed(clipPath(projectPath, id), clipInterfaces(textBox));
        for (auto const& [path, interfaces] : objects)
            if (!m_objects.count(path))
                added(path);
    }
    // A clip that came is told with its values, which are what a script knows of it from then on: they
    // are its record at once, so that a change made before a look reaches it is told against them.
    std::unordered_set<int> recorded;
    for (auto const& [projectPath, after] : clips) {
        ClipList const came = tell ? clipsMissingFrom(after, m_clips, projectPath) : ClipList();
        if (came.empty())
            continue;
        auto const project =
            std::dynamic_pointer_cast<AppleScriptProject>(AppleScriptBus::resolve(projectPath));
        for (auto const& clip : came) {
            QString const path = clipPath(projectPath, clip.first);
            added(path);
            if (project) {
                lookAtClip(connection, *project, path, false);
                recorded.insert(clip.first);
            }
        }
    }
    bool const clipsCameOrWent = clips != m_clips;
    // The clips that came are looked at by any look that reaches clips: what they tell is not known yet.
    std::unordered_set<int> came;
    if (clipLook == ClipLook::Named && clipsCameOrWent)
        for (auto const& [projectPath, after] : clips)
            for (auto const& clip : clipsMissingFrom(after, m_clips, projectPath))
                came.insert(clip.first);
    m_objects = std::move(objects);
    m_clips = std::move(clips);

    // The properties of every object, from the application down; the clips' a few at a time after.
    std::unordered_map<QString, ToldValues> values;
    std::vector<std::pair<std::weak_ptr<AppleScriptProject>, QString>> clipPaths;
    if (std::shared_ptr<AppleScriptBusObject> const application =
            AppleScriptBus::resolve(AppleScriptBus::rootPath))
        toldValuesOf(application->interfaces(), values[AppleScriptBus::rootPath]);
    TrackReuse const reuse{resolved, shapes, m_trackShapes, m_values, read};
    for (auto const& [path, interfaces] : m_objects)
        if (interfaces.contains(AppleScriptBus::interfacePrefix + "Project"))
            projectValues(path, values, clipPaths, reuse);
    if (tell)
        tellDifferences(connection, values, m_values);
    m_values = std::move(values);
    // A look without the clips knows no shapes: the next one reads every track.
    m_trackShapes = std::move(shapes);

    // What was told of clips that went is forgotten; the others are looked at anew.
    if (clipsCameOrWent) {
        std::unordered_set<int> present;
        for (auto const& entry : clipPaths)
            present.insert(clipIdOf(entry.second));
        for (auto entry = m_clipValues.begin(); entry != m_clipValues.end();)
            entry = present.count(owningClipId(entry->first)) ? std::next(entry) : m_clipValues.erase(entry);
        for (auto entry = m_clipRecords.begin(); entry != m_clipRecords.end();)
            entry = present.count(entry->first) ? std::next(entry) : m_clipRecords.erase(entry);
    }
    // A look that leaves the clips alone lets one still under way go on as it was.
    if (!withClips && !clipsCameOrWent)
        return;
    // Those the last look did not reach yet come first: edits in quick succession on a large project
    // leave no clip unlooked at.
    std::unordered_set<QString> waiting;
    for (auto const& entry : m_clipsToLookAt)
        waiting.insert(entry.second);
    // A look at the clips named reaches those, the clips that came and those still waiting, in the
    // order a look at every clip would take them.
    if (clipLook == ClipLook::Named)
        clipPaths.erase(std::remove_if(clipPaths.begin(), clipPaths.end(),
                                       [&](auto const& entry) {
                                           int const id = clipIdOf(entry.second);
                                           return !named.count(id) && !came.count(id) &&
                                                  (waiting.empty() || !waiting.count(entry.second));
                                       }),
                        clipPaths.end());
    // Those that came were looked at as they were told.
    if (!recorded.empty())
        clipPaths.erase(
            std::remove_if(clipPaths.begin(), clipPaths.end(),
                           [&](auto const& entry) { return recorded.count(clipIdOf(entry.second)); }),
            clipPaths.end());
    if (!waiting.empty())
        std::stable_partition(clipPaths.begin(), clipPaths.end(),
                              [&](auto const& entry) { return waiting.count(entry.second) > 0; });
    m_clipsToLookAt.assign(clipPaths.begin(), clipPaths.end());
    m_tellClips = tell;
    lookAtClips();
}

void AppleScriptAnnouncer::lookAtClip(QDBusConnection const& connection, AppleScriptProject& project,
                                      QString const& path, bool tell) {
    int const id = clipIdOf(path);
    ClipRecord record;
    std::map<QString, ToldValues> now;
    bool const present = clipValues(project, path, record, now);
    if (tell && connection.isConnected()) {
        auto const told = m_clipRecords.find(id);
        if (present && told != m_clipRecords.end())
            tellClipDifferences(connection, path, record, told->second);
        tellDifferences(connection, now, m_clipValues);
    }
    if (present)
        m_clipRecords[id] = std::move(record);
    // What lies below the clip is told as it is now: an action that went is forgotten.
    for (auto entry = m_clipValues.lower_bound(path + '/');
         entry != m_clipValues.end() && entry->first.startsWith(path + '/');)
        entry = m_clipValues.erase(entry);
    for (auto& [below, told] : now)
        m_clipValues[below] = std::move(told);
}

void AppleScriptAnnouncer::tellCalledClips(std::set<int> const& called) {
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected())
        return;
    for (int const id : called) {
        // Only a clip told before, on a track of a project: one that came is told with its project.
        std::shared_ptr<VtMediaLib::Media const> const clip = appleScriptMediaIds().objectFor(id);
        if (!clip || !m_clipRecords.count(id))
            continue;
        std::shared_ptr<VtMediaLib::Track const> const track = clip->parentTrack().lock();
        for (AppleScriptProject* const project : AppleScriptProject::projects())
            if (project->isInMixer(track)) {
                lookAtClip(connection, *project, clipPath(project->objectPath(), id), true);
                break;
            }
    }
}

void AppleScriptAnnouncer::lookAtClips() {
    m_clipLookQueued = false;
    QDBusConnection connection(m_connectionName);
    // A turn of the event loop looks at this many clips: a project of thousands stays responsive.
    constexpr int kClipsPerTurn = 25;
    for (int looked = 0; looked < kClipsPerTurn && !m_clipsToLookAt.empty(); ++looked) {
        auto const [weakProject, path] = m_clipsToLookAt.front();
        m_clipsToLookAt.pop_front();
        if (std::shared_ptr<AppleScriptProject> const project = weakProject.lock())
            lookAtClip(connection, *project, path, m_tellClips);
    }
    if (!m_clipsToLookAt.empty() && !m_clipLookQueued) {
        m_clipLookQueued = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { lookAtClips(); }, Qt::QueuedConnection);
    }
}

std::map<QString, std::map<QString, QVariantMap>> AppleScriptAnnouncer::managedObjects() {
    std::map<QString, QStringList> paths;
    std::map<QString, ClipList> clips;
    announcedTree(paths, clips);
    for (auto const& [projectPath, projectClips] : clips)
        for (auto const& clip : projectClips)
            paths[clipPath(projectPath, clip.first)] = clipInterfaces(clip.second);
    std::map<QString, std::map<QString, QVariantMap>> objects;
    for (auto const& [path, interfaces] : paths)
        if (std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path))
            objects[path] = valuesOf(*object);
    return objects;
}

} // namespace VtEditor
