// Tells the bus what changed in the scripting tree, as D-Bus services do: PropertiesChanged for the
// properties of every object (the application, its projects and everything below them) whose value
// differs from what was last told, except those introspection says are not told, and the
// ObjectManager's InterfacesAdded and InterfacesRemoved at the application object for the projects,
// tracks, sources, markers and clips that appeared or went. Whatever made the change (a script, the
// window, Undo, the recorder, an export's end) only asks for a look; the looks asked for within one
// turn of the event loop are one, made after it. It looks at every clip, unless each change that asked
// for it named the clips it changed (a split, a delete, a parameter's change, their undo): then at
// those and at the clips that came alone, or at none when no change named any (a click that only
// saves the selection). The clip a script's call was made to is told first, before the rest is
// compared. Looks
// start when the editor takes its name on the bus, so that a script that only listens hears every
// change from then on; an editor at rest asks for none. Main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptMedia.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class QDBusConnection;

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class AppleScriptProject;

// An object's told property values by interface.
using ToldValues = std::map<QString, QVariantMap>;

// A clip's told values: those of its class's announced properties in the order of the class's tables,
// nothing (an invalid value) where the clip could not answer. The names stay in the tables, shared by
// every clip of the class.
struct ClipRecord {
    std::vector<AppleScriptMedia::ClassInterface> const* tables = nullptr;
    std::vector<QVariant> values;
};

class AppleScriptAnnouncer {
public:
    static AppleScriptAnnouncer& shared();

    // The editor answers scripts on this connection: from now on changes are told there.
    void announceOn(QDBusConnection const& connection);
    // Something may have changed: a look after this turn of the event loop.
    void changed();
    // A call to the object at the path may have changed anything: a look at everything, which tells
    // the clip at or above the path first. A property set at or below a clip changes the model only
    // through commands, which ask for their own looks: its look reaches that clip and what those
    // commands ask for, which is every clip only when one of them cannot name what it changed.
    void changedAt(QString const& path, bool propertySet = false);
    // Something changed that no clip tells (the selection): the look after this turn leaves the clips
    // as last told, unless something else in the same turn asks for a whole look.
    void changedAboveClips();
    // Something changed these clips alone, besides what lies above the clips: the look after this turn
    // looks at them and at the clips that came instead of at every clip, unless something else in the
    // same turn asks for a whole look.
    void changedClips(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips);
    // Tells the clips scripts called, then compares the tree with what was last told and tells the
    // differences: now, or (`compareNow` false) after what waits in the event loop already; those of
    // the clips beyond the first few in the turns of the event loop that follow.
    void look(bool compareNow = true);

    // Every object below the application object with its interfaces' properties, as the
    // ObjectManager's GetManagedObjects answers: path, interface, property, value.
    static std::map<QString, std::map<QString, QVariantMap>> managedObjects();

private:
    AppleScriptAnnouncer() = default;
    // How far a look goes below the projects, tracks, sources and markers: to no clip, to the clips
    // named (by id) and those that came, or to every clip.
    enum class ClipLook { None, Named, All };

    // Brings what was last told up to the tree; with `tell`, signals the differences. The clips the
    // look reaches are looked at after it, a few in each turn of the event loop, after those a look
    // still under way has not reached yet.
    void compare(bool tell, ClipLook clipLook = ClipLook::All, std::set<int> const& named = {});
    // Queues one look for this turn of the event loop, reaching as far as the farthest change asks.
    void queueLook(ClipLook clipLook, std::set<int> named = {});
    void lookAtClips();
    // Looks at one clip of the project and what lies below it; with `tell`, signals the differences.
    void lookAtClip(QDBusConnection const& connection, AppleScriptProject& project, QString const& path,
                    bool tell);
    // Looks at the clips of the ids now, those that were told before.
    void tellCalledClips(std::set<int> const& called);

    QString m_connectionName;
    bool m_lookQueued = false;
    // How far the queued look is to reach, with the ids of the clips named.
    ClipLook m_clipLook = ClipLook::None;
    std::set<int> m_namedClips;
    // The clips at or above the objects scripts called in this turn, told before the look's compare.
    std::set<int> m_calledClips;
    // What was last told: the projects, tracks, sources and markers with their interfaces, each
    // project's clips by id in id order (with whether each is a text box), and the told property
    // values of every object by path.
    std::map<QString, QStringList> m_objects;
    std::map<QString, std::vector<std::pair<int, bool>>> m_clips;
    std::unordered_map<QString, ToldValues> m_values;
    // The tracks' shapes at the last look that reached the clips (see announcedTree).
    std::unordered_map<QString, std::vector<int>> m_trackShapes;
    // The same for the clips by id, and for what lies below them in path order; the clips still to
    // look at.
    std::unordered_map<int, ClipRecord> m_clipRecords;
    std::map<QString, ToldValues> m_clipValues;
    std::deque<std::pair<std::weak_ptr<AppleScriptProject>, QString>> m_clipsToLookAt;
    bool m_tellClips = false;
    bool m_clipLookQueued = false;
};

} // namespace VtEditor
