#include "editor/cocoa/applescript/AppleScriptAnnouncer.h"

#include "editor/cocoa/applescript/AppleScriptBus.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMetaObject>
#include <QThread>
#include <optional>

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

// The property's paths of an object (none when it has no such property).
QStringList pathsOf(AppleScriptBusObject& object, QString const& name) {
    for (AppleScriptInterface const& interface : object.interfaces())
        for (AppleScriptProperty const& property : interface.properties)
            if (property.name == name && property.read && property.signature == "ao")
                if (std::optional<QVariant> const value = readOrNone(property)) {
                    QStringList paths;
                    for (QDBusObjectPath const& path : value->value<QList<QDBusObjectPath>>())
                        paths << path.path();
                    return paths;
                }
    return {};
}

QStringList interfacesOf(AppleScriptBusObject& object) {
    QStringList names;
    for (AppleScriptInterface const& interface : object.interfaces())
        names << AppleScriptBus::interfacePrefix + interface.name;
    return names;
}

// The objects below the application object that are announced, with their interfaces: its projects,
// their tracks, sources and markers, and the clips of the tracks. A clip's interfaces are known from
// its track's lists (a text box is in textBoxs too), so that a project of many clips is listed
// without making an object for each.
std::map<QString, QStringList> announcedObjects() {
    std::map<QString, QStringList> all;
    std::shared_ptr<AppleScriptBusObject> const application =
        AppleScriptBus::resolve(AppleScriptBus::rootPath);
    for (QString const& projectPath : pathsNamedBy(*application)) {
        std::shared_ptr<AppleScriptBusObject> const project = AppleScriptBus::resolve(projectPath);
        if (!project || all.count(projectPath))
            continue;
        all[projectPath] = interfacesOf(*project);
        for (QString const& path : pathsNamedBy(*project)) {
            std::shared_ptr<AppleScriptBusObject> const element =
                path.startsWith(projectPath + '/') ? AppleScriptBus::resolve(path) : nullptr;
            if (!element || all.count(path))
                continue;
            all[path] = interfacesOf(*element);
            if (!path.startsWith(projectPath + "/track/"))
                continue;
            QStringList const boxes = pathsOf(*element, "textBoxs");
            for (QString const& clip : pathsOf(*element, "medias"))
                all[clip] = boxes.contains(clip) ? QStringList{AppleScriptBus::interfacePrefix + "TextBox",
                                                               AppleScriptBus::interfacePrefix + "Media"}
                                                 : QStringList{AppleScriptBus::interfacePrefix + "Media"};
        }
    }
    return all;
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

    // Objects that went, then those that came.
    std::map<QString, QStringList> const now = announcedObjects();
    for (auto entry = m_objects.begin(); entry != m_objects.end();) {
        if (now.count(entry->first)) {
            ++entry;
            continue;
        }
        QDBusMessage removed =
            QDBusMessage::createSignal(AppleScriptBus::rootPath, kObjectManager, "InterfacesRemoved");
        removed << QVariant::fromValue(QDBusObjectPath(entry->first)) << entry->second;
        if (tell)
            connection.send(removed);
        m_values.erase(entry->first);
        entry = m_objects.erase(entry);
    }
    for (auto const& [path, interfaces] : now) {
        if (m_objects.count(path))
            continue;
        m_objects[path] = interfaces;
        if (!tell)
            continue;
        std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path);
        if (!object)
            continue;
        QDBusMessage added =
            QDBusMessage::createSignal(AppleScriptBus::rootPath, kObjectManager, "InterfacesAdded");
        added << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(asMap(valuesOf(*object)));
        connection.send(added);
    }

    // The application's and the projects' properties.
    QStringList watched{AppleScriptBus::rootPath};
    for (auto const& [path, interfaces] : now)
        if (interfaces.contains(AppleScriptBus::interfacePrefix + "Project"))
            watched << path;
    for (QString const& path : watched) {
        std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path);
        if (!object)
            continue;
        std::map<QString, QVariantMap> const values = valuesOf(*object);
        auto const told = m_values.find(path);
        if (tell && told != m_values.end()) {
            for (auto const& [interface, properties] : values) {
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
        m_values[path] = values;
    }
}

std::map<QString, std::map<QString, QVariantMap>> AppleScriptAnnouncer::managedObjects() {
    std::map<QString, std::map<QString, QVariantMap>> objects;
    for (auto const& [path, interfaces] : announcedObjects())
        if (std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path))
            objects[path] = valuesOf(*object);
    return objects;
}

} // namespace VtEditor
