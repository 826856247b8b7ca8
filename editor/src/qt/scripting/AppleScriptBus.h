// The scripting object model on the session bus. Every scriptable object (the application, its
// projects and what hangs under them) is an `AppleScriptBusObject`: it names its path and lists its
// interfaces as tables of properties and methods, whose handlers read and write the model through
// plain accessors. `AppleScriptBus` resolves a message's path on demand, from the application object
// down through elements ("project/3/track/0"), answers `Introspect` (with each node's children) and
// `org.freedesktop.DBus.Properties` per path and dispatches methods, whose arguments are one `a{sv}`
// of the keys each method declares; a failure goes back as a named error
// ("org.veltrano.Veltrano.Error.<Kind>", or the bus's own UnknownProperty, UnknownInterface and
// InvalidArgs).
// Main thread only: the bus hands its messages to the application's thread.
#pragma once

#include "medialib/datatypes/DocumentRanges.h"

#include <QDBusMessage>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QDBusArgument;
class QDBusConnection;
class QRectF;

namespace VtMediaLib {
class Command;
class CommandHistoryState;
class Media;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

// A failed scripting call, answered as the named error of its kind with the message.
class AppleScriptError : public std::runtime_error {
public:
    enum class Kind {
        CannotMakeMedia,
        CannotOpenFile,
        NoSuchObject,
        InvalidArgument,
        ReadOnly,
        WriteOnly,
        ModelError,
        Busy,
        NoSuchFile,
        NotAProject,
        CannotWriteFile,
        Quitting,
        NoAnswer,
        // The bus's own: a member or interface the object lacks, a value of the wrong type, a path that
        // names nothing (introspected).
        UnknownProperty,
        UnknownInterface,
        InvalidArgs,
        UnknownObject,
    };
    AppleScriptError(Kind kind, std::string const& message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    // "org.veltrano.Veltrano.Error." and the kind's name; "org.freedesktop.DBus.Error." and the name
    // for the bus's own kinds.
    QString errorName() const;

private:
    Kind m_kind;
};

// The properties a make statement gives for one element: InvalidArgument for a key not among the
// keys the kind takes, naming it and them ("a marker has no property tiem; it takes time, name").
void appleScriptCheckProperties(QVariantMap const& properties, QString const& kind, QStringList const& keys);

// A colour "(dddd)" (components from 0 to 1) and a QuickDraw rectangle "(nnnn)" as the bus carries them.
struct AppleScriptColour {
    double red = 0, green = 0, blue = 0, alpha = 0;
};
struct AppleScriptShortQuad {
    qint16 a = 0, b = 0, c = 0, d = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, AppleScriptColour const& colour);
QDBusArgument const& operator>>(QDBusArgument const& argument, AppleScriptColour& colour);
QDBusArgument& operator<<(QDBusArgument& argument, AppleScriptShortQuad const& quad);
QDBusArgument const& operator>>(QDBusArgument const& argument, AppleScriptShortQuad& quad);

// The values of the bus as the handlers give and take them. A number arrives as any numeric type.
namespace AppleScriptValue {
// Throws InvalidArgs naming `what` when the value has another type, InvalidArgument when it has the
// type but not a value the call can take.
double number(QVariant const& value, QString const& what);
QString text(QVariant const& value, QString const& what);
bool boolean(QVariant const& value, QString const& what);
// An object path; "/" is none.
QString object(QVariant const& value, QString const& what);
QStringList objects(QVariant const& value, QString const& what);
// The last tick a script can name, the last a project holds (DocumentRanges, 2^24); the window's
// timeline counts its pixels at its closest zoom in whole numbers it can hold.
inline constexpr double maximumTicks = static_cast<double>(VtMediaLib::DocumentRanges::lastTick);
// A time in ticks, from 0 to maximumTicks: outside them InvalidArgument naming `what` and the range.
double time(QVariant const& value, QString const& what);
// A time in ticks from `first` to `last`, where a clip of some length may start or end: outside them
// InvalidArgument naming `what`, the range and what narrows it (`because`, " for a clip of 90 ticks").
double timeWithin(double ticks, QString const& what, double first, double last, QString const& because);
// A number from `minimum` to `maximum`, both taken, as the window's field for it takes it: outside
// them InvalidArgument naming `what` and the range ("opacity is from 0 to 1, not 2").
double within(QVariant const& value, QString const& what, double minimum, double maximum);
// "(dddd)" with each component from 0 to 1.
std::vector<double> colour(QVariant const& value, QString const& what);

// Values to answer with.
QVariant path(QString const& path);
QVariant paths(QStringList const& paths);
QVariant rectangle(QRectF const& rect);
QVariant reals(std::vector<double> const& values);
QVariant colourValue(std::vector<double> const& rgba);
// "(nnnn)".
QVariant shortQuad(std::vector<int> const& values);

// The bus signature of a value as it arrived ("d", "s", "ao", "(nnnn)", ...).
QString signatureOf(QVariant const& value);
// InvalidArgs naming `what` unless the value has the signature; a number of any numeric type
// serves where "d" is asked for, and a whole number of any integer type where "i" is.
void checkType(QVariant const& value, QString const& signature, QString const& what);
} // namespace AppleScriptValue

// The named arguments of one call (its `a{sv}`).
class AppleScriptArguments {
public:
    AppleScriptArguments() = default;
    explicit AppleScriptArguments(QVariantMap values) : m_values(std::move(values)) {}

    bool has(QString const& key) const { return m_values.contains(key); }
    QVariant value(QString const& key) const { return m_values.value(key); }
    QVariantMap const& values() const { return m_values; }
    // None when absent; InvalidArgument when present with another type.
    std::optional<double> number(QString const& key) const;
    // A time in ticks, from 0; InvalidArgument for a negative one.
    std::optional<double> time(QString const& key) const;
    std::optional<QString> text(QString const& key) const;
    std::optional<bool> boolean(QString const& key) const;
    // An absolute path; InvalidArgument for a relative one.
    std::optional<QString> file(QString const& key) const;
    std::optional<QString> object(QString const& key) const;
    // A nested "a{sv}".
    std::optional<AppleScriptArguments> dictionary(QString const& key) const;
    // Present, else InvalidArgument ("missing argument <key>").
    double requiredNumber(QString const& key) const;
    QString requiredFile(QString const& key) const;
    QString requiredObject(QString const& key) const;

private:
    QVariantMap m_values;
};

// One member table of an object.
struct AppleScriptProperty {
    QString name;
    // The bus signature: "i", "d", "s", "b", "o", "ao", "as", "ad", "(dddd)", "(nnnn)".
    QString signature;
    // Unset: write-only (a read is WriteOnly).
    std::function<QVariant()> read;
    // Unset: read-only (a write is ReadOnly). Takes the value as it came.
    std::function<void(QVariant const&)> write;
    // Whether a change of its value is told with PropertiesChanged. A value that moves without an edit
    // (the playhead while playing, a box on the screen) is not: introspection says so, and a script
    // reads it when it needs it. A write-only property is never told.
    bool announced = true;
};

// One key of a method's "a{sv}": its name, its value's signature and what the reference says of it
// (units, default).
struct AppleScriptKey {
    QString name;
    QString signature;
    QString note;
};

struct AppleScriptMethod {
    QString name;
    // The in-arguments as name and signature; most handlers take one "a{sv}".
    std::vector<std::pair<QString, QString>> in;
    // The answer's signature; empty for none.
    QString out;
    // Takes the arguments demarshalled ("a{sv}" as a QVariantMap, "aa{sv}" as a QVariantList of
    // maps, "ao" as a QStringList); answers the value of `out`.
    std::function<QVariant(QVariantList const&)> call;
    // The keys "a{sv}" takes; a key not among them, or a value of another type, is refused by name
    // before the handler runs. None unless given: methods of plain arguments leave it out.
    std::vector<AppleScriptKey> keys{};

    // The usual form: one "a{sv}" named "arguments".
    static AppleScriptMethod named(QString name, QString out, std::vector<AppleScriptKey> keys,
                                   std::function<QVariant(AppleScriptArguments const&)> call);
};

struct AppleScriptInterface {
    // Without the "org.veltrano.Veltrano." prefix: "Project", "Track", ...
    QString name;
    std::vector<AppleScriptProperty> properties;
    std::vector<AppleScriptMethod> methods;
};

// A scriptable object as the bus sees it. Objects that must keep their identity across calls are
// kept by their containers; others may be made per call.
class AppleScriptBusObject {
public:
    virtual ~AppleScriptBusObject() = default;

    virtual QString objectPath() const = 0;
    // The interfaces, first the object's own kind.
    virtual std::vector<AppleScriptInterface> interfaces() = 0;
    // The same tables when the object keeps them for its lifetime (made once, their handlers bound to
    // it), to be read without a copy: a look at a project of a thousand tracks reads every track's.
    // Null for an object that makes them anew each time.
    virtual std::vector<AppleScriptInterface> const* keptInterfaces() { return nullptr; }
    // The element of the kind ("track", "clip", ...) under the key; null when there is none. The
    // default asks the element kinds registered for the object's first interface.
    virtual std::shared_ptr<AppleScriptBusObject> element(QString const& kind, QString const& key);
    // The element names Introspect lists as child nodes ("track/0" lists as "track").
    virtual QStringList elementKinds();
    // An object that is one of this object's properties, at its path plus "/<name>" (an action's
    // keyframes); null when there is none.
    virtual std::shared_ptr<AppleScriptBusObject> member(QString const& name) {
        (void)name;
        return nullptr;
    }
};

// The answer of a call that comes once what the call waits for is over (the user's answer to a
// question), while the bus serves other calls meanwhile. Taken from inside the call's handler with
// AppleScriptBus::delayReply; answered once, later ones are dropped. Main thread only.
class AppleScriptDelayedReply {
public:
    AppleScriptDelayedReply(QDBusMessage message, QString connectionName)
        : m_message(std::move(message)), m_connectionName(std::move(connectionName)) {}

    // The method's answer: the value of its out-signature, none for a method without one.
    void answer(QVariant const& value);
    void fail(AppleScriptError const& error);
    // The call was answered otherwise (its handler threw): nothing more is sent.
    void drop() { m_answered = true; }
    bool answered() const { return m_answered; }

private:
    QDBusMessage m_message;
    QString m_connectionName;
    bool m_answered = false;
};

class AppleScriptBus {
public:
    // "org.veltrano.Veltrano", "/org/veltrano/Veltrano", "org.veltrano.Veltrano.".
    static QString const serviceName;
    static QString const rootPath;
    static QString const interfacePrefix;
    static QString const errorPrefix;
    // "org.freedesktop.DBus.ObjectManager", at the root path.
    static QString const objectManagerInterface;

    // The path of the element under the container's path.
    static QString elementPath(QString const& containerPath, QString const& kind, QString const& key);

    // Makes the elements of a kind under objects whose first interface is `containerInterface`.
    using ElementMaker = std::function<std::shared_ptr<AppleScriptBusObject>(AppleScriptBusObject& container,
                                                                             QString const& key)>;
    static void registerElementKind(QString const& containerInterface, QString const& kind,
                                    ElementMaker make);
    static std::shared_ptr<AppleScriptBusObject>
    makeRegisteredElement(AppleScriptBusObject& container, QString const& kind, QString const& key);
    static QStringList registeredElementKinds(QString const& containerInterface);
    // Registers the element kinds the scriptable classes add to others' objects (clips under a
    // project, ...); runs once, before the first path is resolved. Each class adds its line there.
    static void registerElementKinds();

    // The object at the path, from the application object down; null for none.
    static std::shared_ptr<AppleScriptBusObject> resolve(QString const& path);
    // Like resolve, but NoSuchObject for an unknown path and for "/".
    static std::shared_ptr<AppleScriptBusObject> objectAt(QString const& path);

    // From the moment the editor is set to quit until it has gone, every call is answered with the
    // one error that says so.
    static void setQuitting(bool quitting);
    static bool isQuitting();
    // The error reply for a call that comes while the editor quits.
    static QDBusMessage quittingReply(QDBusMessage const& message);

    // Called from a method's handler: the call is answered through the object given, not with what
    // the handler returns (an error it throws is still answered at once).
    static std::shared_ptr<AppleScriptDelayedReply> delayReply();

    // The whole answer to a message to the root path or below; false for what the bus answers
    // itself (Introspect, Peer).
    static bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection);
    // Whether the path names an object or a folder of elements that the object above it lists: what
    // can be introspected.
    static bool hasNode(QString const& path);
    // The interfaces and child nodes of the object at the path, as introspection data (the standard
    // interfaces are the connection's to add); for a folder of elements ("project/1/clip") its
    // elements.
    static QString introspect(QString const& path);
    // The ObjectManager's answer to GetManagedObjects ("a{oa{sa{sv}}}").
    static QVariant managedObjects();
    static QString interfaceXml(AppleScriptInterface const& interface);
};

// The commands of one scripted change: each executed command is a step of the history (or joins
// the one before); a change that is not committed takes its own steps back, so a failing call leaves
// the project as it found it. A command the project refuses is a ModelError.
class AppleScriptChange {
public:
    // Each step the change makes is named so in the Edit menu ("Add Marker"); without a name a step is
    // named by the kind of its command.
    explicit AppleScriptChange(std::shared_ptr<VtMediaLib::Project> project, std::string stepName = {});
    ~AppleScriptChange();
    AppleScriptChange(AppleScriptChange const&) = delete;
    AppleScriptChange& operator=(AppleScriptChange const&) = delete;

    // A step of its own.
    void execute(std::shared_ptr<VtMediaLib::Command> command);
    // Joined to the step before, or a step of its own when this change made none yet.
    void executeCombined(std::shared_ptr<VtMediaLib::Command> command);
    // Executes without throwing on refusal; true when the project recorded it.
    bool tryExecute(std::shared_ptr<VtMediaLib::Command> command, bool combine);
    int steps() const { return m_steps; }
    void commit() { m_committed = true; }

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    // The history as the call found it: a failed call puts it back, redo list included.
    std::unique_ptr<VtMediaLib::CommandHistoryState> m_before;
    int m_steps = 0;
    bool m_committed = false;
    std::string m_stepName;
};

// Process-wide ids for model objects, from 1 in each run and never given twice; an id does not
// keep its object alive, and names nothing once the object has gone.
template <class T> class AppleScriptIds {
public:
    // The first id given.
    explicit AppleScriptIds(int first = 1) : m_counter(first - 1) {}

    int idFor(std::shared_ptr<T const> const& object) {
        auto const found = m_ids.find(object);
        if (found != m_ids.end())
            return found->second;
        int const id = ++m_counter;
        m_ids.emplace(object, id);
        m_objects.emplace(id, object);
        return id;
    }
    // Null for an id never given or whose object has gone.
    std::shared_ptr<T const> objectFor(int id) const {
        auto const found = m_objects.find(id);
        return found == m_objects.end() ? nullptr : found->second.lock();
    }
    // None when the object never had an id.
    std::optional<int> knownId(std::shared_ptr<T const> const& object) const {
        auto const found = m_ids.find(object);
        return found == m_ids.end() ? std::nullopt : std::optional<int>(found->second);
    }

private:
    std::map<std::weak_ptr<T const>, int, std::owner_less<std::weak_ptr<T const>>> m_ids;
    std::map<int, std::weak_ptr<T const>> m_objects;
    int m_counter;
};

// The paths of an element list, as an "ao" answer.
template <class T> QVariant appleScriptPathsOf(std::vector<std::shared_ptr<T>> const& list) {
    QStringList paths;
    for (auto const& element : list)
        paths << element->objectPath();
    return AppleScriptValue::paths(paths);
}

// The element list without the elements at the paths (a delete); NoSuchObject for a path that names
// none of them.
template <class T>
std::vector<std::shared_ptr<T>> appleScriptListWithout(std::vector<std::shared_ptr<T>> list,
                                                       QStringList const& paths, char const* kind) {
    for (qsizetype at = 0; at < paths.size(); ++at) {
        QString const& path = paths[at];
        auto const found = std::find_if(list.begin(), list.end(),
                                        [&](auto const& element) { return element->objectPath() == path; });
        // Taken off already: the path was given twice.
        if (found == list.end() && paths.indexOf(path) < at)
            throw AppleScriptError(AppleScriptError::Kind::InvalidArgument, std::string("the ") + kind +
                                                                                " at " + path.toStdString() +
                                                                                " is named more than once");
        if (found == list.end())
            throw AppleScriptError(AppleScriptError::Kind::NoSuchObject,
                                   std::string("no ") + kind + " at " + path.toStdString());
        list.erase(found);
    }
    return list;
}

// The ids of clips (text boxes included), shared by every project of the run.
AppleScriptIds<VtMediaLib::Media>& appleScriptMediaIds();

} // namespace VtEditor

Q_DECLARE_METATYPE(VtEditor::AppleScriptColour)
Q_DECLARE_METATYPE(VtEditor::AppleScriptShortQuad)
