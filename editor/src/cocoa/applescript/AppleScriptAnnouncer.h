// Tells the bus what changed in the scripting tree, as D-Bus services do: PropertiesChanged for the
// application's and each project's properties whose value differs from what was last told, and the
// ObjectManager's InterfacesAdded and InterfacesRemoved at the application object for the projects,
// tracks, sources, markers and clips that appeared or went. Whatever made the change (a script, the
// window, Undo, an export's end) only asks for a look; the looks asked for within one turn of the
// event loop are one, made after it. Looks start with the first message a script sends to the
// tree, so that an editor no script talks to does no work for scripts. Main thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <map>

class QDBusConnection;

namespace VtEditor {

class AppleScriptAnnouncer {
public:
    static AppleScriptAnnouncer& shared();

    // A script has spoken on this connection: from now on changes are told there.
    void listenOn(QDBusConnection const& connection);
    // Something may have changed: a look after this turn of the event loop.
    void changed();
    // Compares the tree with what was last told and tells the differences now.
    void look();
    // A recording was asked to start or stop: the recorder changes its state on its own after a
    // countdown or its last frames, so the application is looked at again for a while.
    void watchRecording();

    // Every object below the application object with its interfaces' properties, as the
    // ObjectManager's GetManagedObjects answers: path, interface, property, value.
    static std::map<QString, std::map<QString, QVariantMap>> managedObjects();

private:
    AppleScriptAnnouncer() = default;
    // Brings what was last told up to the tree; with `tell`, signals the differences.
    void compare(bool tell);

    QString m_connectionName;
    bool m_lookQueued = false;
    // What was last told: each object's interfaces, and the watched objects' property values.
    std::map<QString, QStringList> m_objects;
    std::map<QString, std::map<QString, QVariantMap>> m_values;
    bool m_recordingWatched = false;
    std::chrono::steady_clock::time_point m_watchRecordingUntil;
};

} // namespace VtEditor
