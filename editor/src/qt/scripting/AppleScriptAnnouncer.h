// Tells the bus what changed in the scripting tree, as D-Bus services do: PropertiesChanged for the
// properties of every object (the application, its projects and everything below them) whose value
// differs from what was last told, except those introspection says are not told, and the
// ObjectManager's InterfacesAdded and InterfacesRemoved at the application object for the projects,
// tracks, sources, markers and clips that appeared or went. Whatever made the change (a script, the
// window, Undo, the recorder, an export's end) only asks for a look; the looks asked for within one
// turn of the event loop are one, made after it, and it looks at the clips unless every change that
// asked for it is one no clip tells. Looks start when the editor takes its name on the bus, so that
// a script that only listens hears every change from then on; an editor at rest asks for none. Main
// thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QDBusConnection;

namespace VtEditor {

class AppleScriptProject;

// An object's told property values by interface.
using ToldValues = std::map<QString, QVariantMap>;

class AppleScriptAnnouncer {
public:
    static AppleScriptAnnouncer& shared();

    // The editor answers scripts on this connection: from now on changes are told there.
    void announceOn(QDBusConnection const& connection);
    // Something may have changed: a look after this turn of the event loop.
    void changed();
    // Something changed that no clip tells (the selection): the look after this turn leaves the clips
    // as last told, unless something else in the same turn asks for a whole look.
    void changedAboveClips();
    // Compares the tree with what was last told and tells the differences now; those of the clips
    // beyond the first few in the turns of the event loop that follow.
    void look();

    // Every object below the application object with its interfaces' properties, as the
    // ObjectManager's GetManagedObjects answers: path, interface, property, value.
    static std::map<QString, std::map<QString, QVariantMap>> managedObjects();

private:
    AppleScriptAnnouncer() = default;
    // Brings what was last told up to the tree; with `tell`, signals the differences. With `withClips`,
    // the clips are looked at after it, a few in each turn of the event loop; without, a look at them
    // still under way goes on.
    void compare(bool tell, bool withClips = true);
    // Queues one look for this turn of the event loop, at the clips too if any change asks for them.
    void queueLook(bool clips);
    void lookAtClips();

    QString m_connectionName;
    bool m_lookQueued = false;
    // Whether the queued look is to look at the clips too.
    bool m_clipsChanged = false;
    // What was last told: the projects, tracks, sources and markers with their interfaces, each
    // project's clips by id in id order (with whether each is a text box), and the told property
    // values of every object by path.
    std::map<QString, QStringList> m_objects;
    std::map<QString, std::vector<std::pair<int, bool>>> m_clips;
    std::unordered_map<QString, ToldValues> m_values;
    // The same for the clips and what lies below them, in path order; the clips still to look at.
    std::map<QString, ToldValues> m_clipValues;
    std::deque<std::pair<std::weak_ptr<AppleScriptProject>, QString>> m_clipsToLookAt;
    bool m_tellClips = false;
    bool m_clipLookQueued = false;
};

} // namespace VtEditor
