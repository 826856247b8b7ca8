#include "editor/cocoa/applescript/AppleScriptAnnouncer.h"

#include "editor/cocoa/applescript/AppleScriptBus.h"
#include "editor/cocoa/applescript/AppleScriptTrack.h"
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

// The paths an object's path-valued properties name.
QStringList pathsNamedBy(AppleScriptBusObject& object) {
    QStringList paths;
    for (AppleScriptInterface const& interface : object.interfaces())
        for (AppleScriptProperty const& property : interface.properties) {
            if (!property.read || property.signature != "ao")
                continue;
            if (std::optional<QVariant> const value = readOrNone(property))
                for (QDBusObjectPath const& path : value->value<QList<QDBusObjectPath>>())
                    paths << path.path();
        }
    return paths;
}

QStringList interfacesOf(AppleScriptBusObject& object) {
    QStringList names;
    for (AppleScriptInterface const& interface : object.interfaces())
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

// The objects below the application object that are announced: its projects with their tracks,
// sources and markers by path and interfaces, and each project's clips (those of its tracks) by id in
// id order, with whether each is a text box. Clips are known by number, so that a project of many
// clips is compared without a path or an object for each clip that neither came nor went.
void announcedTree(std::map<QString, QStringList>& objects, std::map<QString, ClipList>& clips) {
    std::shared_ptr<AppleScriptBusObject> const application =
        AppleScriptBus::resolve(AppleScriptBus::rootPath);
    for (QString const& projectPath : pathsNamedBy(*application)) {
        std::shared_ptr<AppleScriptBusObject> const project = AppleScriptBus::resolve(projectPath);
        if (!project || objects.count(projectPath))
            continue;
        objects[projectPath] = interfacesOf(*project);
        ClipList& projectClips = clips[projectPath];
        for (QString const& path : pathsNamedBy(*project)) {
            std::shared_ptr<AppleScriptBusObject> const element =
                path.startsWith(projectPath + '/') ? AppleScriptBus::resolve(path) : nullptr;
            if (!element || objects.count(path))
                continue;
            objects[path] = interfacesOf(*element);
            if (auto const track = std::dynamic_pointer_cast<AppleScriptTrack>(element))
                for (auto const& clip : track->medias())
                    projectClips.emplace_back(appleScriptMediaIds().idFor(clip),
                                              AppleScriptTrack::isTextBox(clip));
        }
        std::sort(projectClips.begin(), projectClips.end());
        projectClips.erase(std::unique(projectClips.begin(), projectClips.end()), projectClips.end());
    }
}

std::map<QString, QVariantMap> valuesOf(AppleScriptBusObject& object) {
    std::map<QString, QVariantMap> values;
    for (AppleScriptInterface const& interface : object.interfaces()) {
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
void toldValuesOf(AppleScriptBusObject& object, std::map<QString, QVariantMap>& values,
                  QStringList* named = nullptr) {
    for (AppleScriptInterface const& interface : object.interfaces()) {
        QVariantMap& properties = values[AppleScriptBus::interfacePrefix + interface.name];
        for (AppleScriptProperty const& property : interface.properties) {
            if (!property.read || !property.announced)
                continue;
            std::optional<QVariant> const value = readOrNone(property);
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
// theirs in turn: its tracks, sources and markers, the clips of its tracks, and under each clip its
// markers, actions with their keyframes, and filters. Each object once, by path.
void projectValues(QString const& projectPath, std::map<QString, std::map<QString, QVariantMap>>& values) {
    std::deque<QString> paths{projectPath};
    while (!paths.empty()) {
        QString const path = paths.front();
        paths.pop_front();
        if (values.count(path))
            continue;
        std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path);
        if (!object)
            continue;
        QStringList named;
        toldValuesOf(*object, values[path], &named);
        for (QString const& below : named)
            if (below.startsWith(projectPath + '/') && !values.count(below))
                paths.push_back(below);
    }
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
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application)
        return;
    // An export's end may be reported from its runner's thread: the look is the main thread's.
    if (QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(
            application, [this] { changed(); }, Qt::QueuedConnection);
        return;
    }
    if (m_connectionName.isEmpty() || m_lookQueued)
        return;
    m_lookQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { look(); }, Qt::QueuedConnection);
}

void AppleScriptAnnouncer::look() {
    m_lookQueued = false;
    if (!m_connectionName.isEmpty())
        compare(true);
}

void AppleScriptAnnouncer::compare(bool tell) {
    registerAnnouncedTypes();
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected())
        return;

    std::map<QString, QStringList> objects;
    std::map<QString, ClipList> clips;
    announcedTree(objects, clips);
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
        for (auto const& [projectPath, after] : clips)
            for (auto const& clip : clipsMissingFrom(after, m_clips, projectPath))
                added(clipPath(projectPath, clip.first));
    }
    m_objects = std::move(objects);
    m_clips = std::move(clips);

    // The properties of every object, from the application down.
    std::map<QString, std::map<QString, QVariantMap>> values;
    if (std::shared_ptr<AppleScriptBusObject> const application =
            AppleScriptBus::resolve(AppleScriptBus::rootPath))
        toldValuesOf(*application, values[AppleScriptBus::rootPath]);
    for (auto const& [path, interfaces] : m_objects)
        if (interfaces.contains(AppleScriptBus::interfacePrefix + "Project"))
            projectValues(path, values);
    if (tell)
        for (auto const& [path, now] : values) {
            auto const told = m_values.find(path);
            if (told == m_values.end())
                continue;
            for (auto const& [interface, properties] : now) {
                QVariantMap const& before = told->second[interface];
                QVariantMap differing;
                for (auto property = properties.begin(); property != properties.end(); ++property)
                    if (!before.contains(property.key()) || before.value(property.key()) != property.value())
                        differing.insert(property.key(), property.value());
                if (differing.isEmpty())
                    continue;
                QDBusMessage signal =
                    QDBusMessage::createSignal(path, "org.freedesktop.DBus.Properties", "PropertiesChanged");
                signal << interface << differing << QStringList();
                connection.send(signal);
            }
        }
    m_values = std::move(values);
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
