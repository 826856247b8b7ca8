/*
 * Answers D-Bus calls for the scripting tree. handleMessage brings a message to the application
 * thread, asks the announcer for a look when the call may change something, and lets answer()
 * resolve the path, build the object's interface table and run the handler found there.
 * AppleScriptValue and AppleScriptArguments check what scripts send, and a thrown error becomes an
 * error reply. A handler may put its answer off; the call in hand is kept in file-wide state,
 * which nested calls set aside and restore. AppleScriptChange takes back the commands of a change
 * that was not committed.
 */
#include "editor/qt/scripting/AppleScriptBus.h"

#include "editor/core/project/StepNames.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptApplication.h"
#include "editor/qt/scripting/AppleScriptPropertySet.h"
#include "medialib/commands/Command.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QList>
#include <QMetaObject>
#include <QRectF>
#include <QThread>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

namespace VtEditor {

// The order of the fields is the wire format (dddd): red, green, blue, alpha. The reading operator
// below must take them in the same order, or colours would come back with their components
// swapped.
QDBusArgument& operator<<(QDBusArgument& argument, AppleScriptColour const& colour) {
    argument.beginStructure();
    argument << colour.red << colour.green << colour.blue << colour.alpha;
    argument.endStructure();
    return argument;
}
QDBusArgument const& operator>>(QDBusArgument const& argument, AppleScriptColour& colour) {
    argument.beginStructure();
    argument >> colour.red >> colour.green >> colour.blue >> colour.alpha;
    argument.endStructure();
    return argument;
}
// Goes out as one structure of four shorts, (nnnn). The begin and end calls are what make it a
// structure; without them the four values would be separate arguments.
QDBusArgument& operator<<(QDBusArgument& argument, AppleScriptShortQuad const& quad) {
    argument.beginStructure();
    argument << quad.a << quad.b << quad.c << quad.d;
    argument.endStructure();
    return argument;
}
QDBusArgument const& operator>>(QDBusArgument const& argument, AppleScriptShortQuad& quad) {
    argument.beginStructure();
    argument >> quad.a >> quad.b >> quad.c >> quad.d;
    argument.endStructure();
    return argument;
}

namespace {

// Qt can put these types into a message, or name their signature, only once they are registered.
// The static makes the registration happen once, even if two threads come here together, so the
// functions below call this freely before they build or read such a value.
void registerBusTypes() {
    static bool const registered = [] {
        qDBusRegisterMetaType<AppleScriptColour>();
        qDBusRegisterMetaType<AppleScriptShortQuad>();
        qDBusRegisterMetaType<QList<double>>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        qDBusRegisterMetaType<QList<QVariantMap>>();
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        qDBusRegisterMetaType<QMap<QDBusObjectPath, QMap<QString, QVariantMap>>>();
        return true;
    }();
    (void)registered;
}

// For a value of the right type that is out of bounds or malformed: the error carries the editor's
// own InvalidArgument name. A value of the wrong type goes through appleScriptWrongType instead,
// so a script can tell the two apart by the error's name.
AppleScriptError appleScriptInvalid(QString const& what, char const* expected) {
    return AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                            (what + " must be " + expected).toStdString());
}

// Uses InvalidArgs, which errorName() puts under the standard D-Bus error prefix.
AppleScriptError appleScriptWrongType(QString const& what, char const* expected) {
    return AppleScriptError(AppleScriptError::Kind::InvalidArgs,
                            (what + " must be " + expected).toStdString());
}

// The outer key is the container's first interface name without the prefix, the inner key the
// element kind. Being a static inside a function, the table exists whenever the first registration
// comes. The maps are ordered, so the kinds are listed alphabetically.
std::map<QString, std::map<QString, AppleScriptBus::ElementMaker>>& elementKindsTable() {
    static std::map<QString, std::map<QString, AppleScriptBus::ElementMaker>> table;
    return table;
}

QString xmlEscaped(QString const& text) {
    return text.toHtmlEscaped();
}

// Takes the full name as it stands in a message, prefix included. The pointer leads into the
// caller's vector and is good only as long as that vector lives unchanged.
AppleScriptInterface const* findInterface(std::vector<AppleScriptInterface> const& interfaces,
                                          QString const& name) {
    for (AppleScriptInterface const& interface : interfaces)
        if (AppleScriptBus::interfacePrefix + interface.name == name)
            return &interface;
    return nullptr;
}

AppleScriptProperty const* findProperty(std::vector<AppleScriptInterface> const& interfaces,
                                        QString const& interfaceName, QString const& name) {
    for (AppleScriptInterface const& interface : interfaces) {
        // An empty interface name matches any interface; if two interfaces have a property of the
        // same name, the earlier one is found.
        if (!interfaceName.isEmpty() && AppleScriptBus::interfacePrefix + interface.name != interfaceName)
            continue;
        for (AppleScriptProperty const& property : interface.properties)
            if (property.name == name)
                return &property;
    }
    return nullptr;
}

// Joins the argument types without separators, as a message's signature is written: arguments of
// types "o" and "d" give "od". answer() compares the result with the message's own signature.
QString signatureOf(AppleScriptMethod const& method) {
    QString signature;
    for (auto const& [name, type] : method.in)
        signature += type;
    return signature;
}

// The message's arguments in the forms the handlers take.
QVariantList demarshalled(QVariantList const& arguments, AppleScriptMethod const& method) {
    QVariantList out;
    for (int i = 0; i < arguments.size(); ++i) {
        // The position in the message picks the declared type. answer() has compared the
        // signatures before, so there are exactly as many arguments as entries in method.in.
        QString const& type = method.in[std::size_t(i)].second;
        QVariant const& argument = arguments[i];
        // A dictionary arrives still marshalled, and the wrapper made by AppleScriptMethod::named
        // calls toMap() on it, which needs a real QVariantMap.
        if (type == "a{sv}") {
            out << QVariant(qdbus_cast<QVariantMap>(argument));
        } else if (type == "aa{sv}") {
            QVariantList maps;
            // The list is read map by map so that each becomes a QVariant of its own in a plain
            // QVariantList, which a handler can use without knowing D-Bus types. The argument is
            // const because reading an array uses the const overloads.
            QDBusArgument const list = argument.value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QVariantMap map;
                list >> map;
                maps << QVariant(map);
            }
            list.endArray();
            out << QVariant(maps);
        } else if (type == "ao") {
            out << QVariant(AppleScriptValue::objects(argument, method.in[std::size_t(i)].first));
        } else if (type == "o") {
            out << QVariant(AppleScriptValue::object(argument, method.in[std::size_t(i)].first));
        } else {
            out << argument;
        }
    }
    return out;
}

QVariant readProperty(AppleScriptProperty const& property) {
    // A property may have a write handler alone; calling its empty read function would throw
    // std::bad_function_call instead of an error with a useful name.
    if (!property.read)
        throw AppleScriptError(AppleScriptError::Kind::WriteOnly,
                               (property.name + " can only be set").toStdString());
    return property.read();
}

QDBusMessage errorReply(QDBusMessage const& message, AppleScriptError const& error) {
    return message.createErrorReply(error.errorName(), QString::fromStdString(error.what()));
}

// The object's property of the name in the interface (any of its interfaces for an empty name):
// UnknownInterface for an interface it lacks, UnknownProperty for a name none of them has.
AppleScriptProperty const& propertyOf(std::vector<AppleScriptInterface> const& interfaces,
                                      QString const& interfaceName, QString const& name,
                                      QString const& path) {
    // The interface is tested before the property, so that a wrong interface name is not reported
    // as a missing property.
    if (!interfaceName.isEmpty() && !findInterface(interfaces, interfaceName))
        throw AppleScriptError(AppleScriptError::Kind::UnknownInterface,
                               ("no interface " + interfaceName + " at " + path).toStdString());
    AppleScriptProperty const* property = findProperty(interfaces, interfaceName, name);
    if (!property)
        throw AppleScriptError(
            AppleScriptError::Kind::UnknownProperty,
            ("no property " + name + (interfaceName.isEmpty() ? QString() : " in " + interfaceName))
                .toStdString());
    return *property;
}

// The name of the interface that holds the property.
QString interfaceOf(std::vector<AppleScriptInterface> const& interfaces,
                    AppleScriptProperty const& property) {
    for (AppleScriptInterface const& interface : interfaces)
        for (AppleScriptProperty const& one : interface.properties)
            if (&one == &property)
                return interface.name;
    return QString();
}

// The values of every property of the object a script can both read and set, in the interfaces'
// order; nothing when one of them cannot be read now.
std::optional<QVariantList> editableValues(std::vector<AppleScriptInterface> const& interfaces) {
    QVariantList values;
    for (AppleScriptInterface const& interface : interfaces)
        for (AppleScriptProperty const& property : interface.properties) {
            if (!property.read || !property.write)
                continue;
            try {
                values << property.read();
            } catch (std::exception const& unread) {
                VtLog::debug("no value of ", property.name.toStdString(), " to compare: ", unread.what());
                // One unreadable value spoils the whole list. A list with a gap could compare
                // equal to another by chance, and the caller would take a real change for none.
                return std::nullopt;
            }
        }
    return values;
}

AppleScriptError wrongArguments(QString const& member, char const* expected, QString const& given) {
    return AppleScriptError(AppleScriptError::Kind::InvalidArgs,
                            (member + " takes (" + expected + "), not (" + given + ")").toStdString());
}

// Tries the interfaces in turn: Properties at whatever object the path names, ObjectManager at the
// root alone, then the object's own methods. The table is built once and kept in a local, because
// the property references found below point into it. Failures are either returned as error replies
// or thrown, and handleMessage makes replies of the thrown ones.
QDBusMessage answer(QDBusMessage const& message) {
    std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::objectAt(message.path());
    std::vector<AppleScriptInterface> const interfaces = object->interfaces();
    QVariantList const arguments = message.arguments();
    if (message.interface() == "org.freedesktop.DBus.Properties") {
        QString const member = message.member();
        if (member == "Get") {
            // The signature is checked before any argument is indexed; a call with too few
            // arguments would otherwise read past the end of the list.
            if (message.signature() != "ss")
                throw wrongArguments(member, "ss", message.signature());
            AppleScriptProperty const& property =
                propertyOf(interfaces, arguments[0].toString(), arguments[1].toString(), message.path());
            return message.createReply(QVariant::fromValue(QDBusVariant(readProperty(property))));
        }
        if (member == "Set") {
            if (message.signature() != "ssv")
                throw wrongArguments(member, "ssv", message.signature());
            AppleScriptProperty const& property =
                propertyOf(interfaces, arguments[0].toString(), arguments[1].toString(), message.path());
            if (!property.write)
                throw AppleScriptError(AppleScriptError::Kind::ReadOnly,
                                       (property.name + " can only be read").toStdString());
            // The value of a Set comes wrapped in a D-Bus variant; checkType and the write handler
            // need what is inside.
            QVariant const value = arguments[2].value<QDBusVariant>().variant();
            // Checked before the property set is opened, so a value of the wrong type begins no
            // step at all.
            AppleScriptValue::checkType(value, property.signature, property.name);
            // Lives across the write, so that each AppleScriptChange made by the handler can find
            // it through current() and join its one step. It is given the short interface name,
            // without the prefix.
            AppleScriptPropertySet set(interfaceOf(interfaces, property), property.name);
            // What a script can set of the object tells whether the set changed anything: a text box's
            // text set again refits the box, which moves it.
            std::optional<QVariantList> const before =
                property.read ? editableValues(interfaces) : std::nullopt;
            property.write(value);
            std::optional<QVariantList> const after = before ? editableValues(interfaces) : std::nullopt;
            // The set counts as having changed nothing only when both snapshots could be taken and
            // are equal. A property that cannot be read has no snapshot before, so its set is
            // passed on as a possible change. If the write throws, this line is not reached.
            set.finish(before && after && *before == *after);
            return message.createReply();
        }
        if (member == "GetAll") {
            if (message.signature() != "s")
                throw wrongArguments(member, "s", message.signature());
            QString const interfaceName = arguments[0].toString();
            if (!interfaceName.isEmpty() && !findInterface(interfaces, interfaceName))
                throw AppleScriptError(
                    AppleScriptError::Kind::UnknownInterface,
                    ("no interface " + interfaceName + " at " + message.path()).toStdString());
            // With an empty interface name the properties of all the object's interfaces go into
            // one map. Those that can only be set are left out instead of failing the call, but a
            // read that throws fails the whole GetAll.
            QVariantMap all;
            for (AppleScriptInterface const& interface : interfaces) {
                if (!interfaceName.isEmpty() &&
                    AppleScriptBus::interfacePrefix + interface.name != interfaceName)
                    continue;
                for (AppleScriptProperty const& property : interface.properties)
                    if (property.read)
                        all.insert(property.name, property.read());
            }
            return message.createReply(QVariant::fromValue(all));
        }
        return message.createErrorReply(QDBusError::UnknownMethod, "No method " + member + " in " +
                                                                       message.interface() + " at " +
                                                                       message.path());
    }
    // At any other path the call falls through to the end, where the object is found to lack this
    // interface and UnknownInterface is answered.
    if (message.interface() == AppleScriptBus::objectManagerInterface &&
        message.path() == AppleScriptBus::rootPath) {
        if (message.member() != "GetManagedObjects")
            return message.createErrorReply(QDBusError::UnknownMethod, "No method " + message.member() +
                                                                           " in " + message.interface() +
                                                                           " at " + message.path());
        if (!message.signature().isEmpty())
            throw wrongArguments(message.member(), "", message.signature());
        return message.createReply(AppleScriptBus::managedObjects());
    }
    for (AppleScriptInterface const& interface : interfaces) {
        // D-Bus lets a caller leave the interface out; the method is then looked for by name in
        // each interface in turn.
        if (!message.interface().isEmpty() &&
            AppleScriptBus::interfacePrefix + interface.name != message.interface())
            continue;
        for (AppleScriptMethod const& method : interface.methods) {
            if (method.name != message.member())
                continue;
            // The first method of the name decides. A second one of the same name with other
            // argument types would not be reached, so methods cannot be overloaded by signature.
            if (message.signature() != signatureOf(method))
                throw AppleScriptError(
                    AppleScriptError::Kind::InvalidArgs,
                    (method.name + " takes (" + signatureOf(method) + "), not (" + message.signature() + ")")
                        .toStdString());
            QVariant const result = method.call(demarshalled(arguments, method));
            // A method without a declared result gets an empty reply, whatever its handler
            // returned, so the reply agrees with what introspection says.
            return method.out.isEmpty() ? message.createReply() : message.createReply(result);
        }
    }
    // Getting here means no method matched. An interface the object lacks is reported as such;
    // with a known interface, or none given, it is the method that is unknown.
    if (!message.interface().isEmpty() && !findInterface(interfaces, message.interface()))
        return message.createErrorReply(QDBusError::UnknownInterface,
                                        "No interface " + message.interface() + " at " + message.path());
    return message.createErrorReply(
        QDBusError::UnknownMethod,
        "No method " + message.member() +
            (message.interface().isEmpty() ? QString() : " in " + message.interface()) + " at " +
            message.path());
}

} // namespace

QString AppleScriptError::errorName() const {
    // Indexed by the number of the error's kind, so the names must stand in the order of the Kind
    // enumeration, and a new kind needs its name at the same place.
    static char const* const names[] = {
        "CannotMakeMedia", "CannotOpenFile", "NoSuchObject", "InvalidArgument", "ReadOnly",
        "WriteOnly",       "ModelError",     "Busy",         "NoSuchFile",      "NotAProject",
        "CannotWriteFile", "Quitting",       "NoAnswer",     "UnknownProperty", "UnknownInterface",
        "InvalidArgs",     "UnknownObject"};
    // These four are standard errors that D-Bus clients know by name. NoSuchObject thus becomes
    // "org.veltrano.Veltrano.Error.NoSuchObject", while UnknownObject becomes
    // "org.freedesktop.DBus.Error.UnknownObject".
    bool const bus = m_kind == Kind::UnknownProperty || m_kind == Kind::UnknownInterface ||
                     m_kind == Kind::InvalidArgs || m_kind == Kind::UnknownObject;
    return (bus ? QString("org.freedesktop.DBus.Error.") : AppleScriptBus::errorPrefix) + names[int(m_kind)];
}

// Refuses a dictionary at the first key that is not in the list and tells the script which keys
// there are. Only the names are judged, not the values; an empty dictionary passes.
void appleScriptCheckProperties(QVariantMap const& properties, QString const& kind, QStringList const& keys) {
    for (auto entry = properties.begin(); entry != properties.end(); ++entry)
        if (!keys.contains(entry.key()))
            throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                                   (kind + " has no property " + entry.key() + "; it takes " +
                                    (keys.isEmpty() ? QString("none") : keys.join(", ")))
                                       .toStdString());
}

// ----- values -------------------------------------------------------------------------------------

namespace AppleScriptValue {

double number(QVariant const& value, QString const& what) {
    // Booleans and texts are refused although QVariant could convert them, so that true is not
    // read as 1 or "12" as 12.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Double:
    case QMetaType::Float: {
        double const number = value.toDouble();
        // Infinity and NaN end here. within() depends on it: a NaN compares false with both bounds
        // and would pass them.
        if (!std::isfinite(number))
            throw appleScriptInvalid(what, "a finite number");
        return number;
    }
    default:
        throw appleScriptWrongType(what, "a number");
    }
}

double time(QVariant const& value, QString const& what) {
    return timeWithin(number(value, what), what, 0, maximumTicks, QString());
}

double timeWithin(double ticks, QString const& what, double first, double last, QString const& because) {
    // Written as the negation of "inside" so that a NaN is refused as well, since this function
    // can be handed a plain double that number() has not seen. Both ends are allowed. The text of
    // `because` follows the last bound directly, so it has to bring its own space or comma.
    if (!(ticks >= first && ticks <= last))
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               (what + " is a time in ticks from " + QString::number(first, 'g', 16) +
                                " to " + QString::number(last, 'g', 16) + because + ", not " +
                                QString::number(ticks, 'g', 16))
                                   .toStdString());
    return ticks;
}

double within(QVariant const& value, QString const& what, double minimum, double maximum) {
    double const given = number(value, what);
    // Both bounds belong to the range: from 0 to 1, the value 1 passes and 1.5 is refused with "is
    // from 0 to 1, not 1.5".
    if (given < minimum || given > maximum)
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               (what + " is from " + QString::number(minimum, 'g', 12) + " to " +
                                QString::number(maximum, 'g', 12) + ", not " +
                                QString::number(given, 'g', 12))
                                   .toStdString());
    return given;
}

QString text(QVariant const& value, QString const& what) {
    // Asks for the exact type, because toString() would also turn a number into a text.
    if (value.metaType().id() != QMetaType::QString)
        throw appleScriptWrongType(what, "a text");
    return value.toString();
}

bool boolean(QVariant const& value, QString const& what) {
    if (value.metaType().id() != QMetaType::Bool)
        throw appleScriptWrongType(what, "a boolean");
    return value.toBool();
}

QString object(QVariant const& value, QString const& what) {
    // A text that looks like a path is not accepted; the script has to send a real D-Bus object
    // path.
    if (value.canConvert<QDBusObjectPath>() && value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    throw appleScriptWrongType(what, "an object path");
}

// The list comes in two forms: still marshalled, as it arrives in a message, or already a list of
// object paths. The marshalled form is read only if its signature is "ao"; another signature falls
// through to the type error.
QStringList objects(QVariant const& value, QString const& what) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QDBusArgument const argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == "ao") {
            QStringList paths;
            for (QDBusObjectPath const& path : qdbus_cast<QList<QDBusObjectPath>>(argument))
                paths << path.path();
            return paths;
        }
    }
    if (value.metaType() == QMetaType::fromType<QList<QDBusObjectPath>>()) {
        QStringList paths;
        for (QDBusObjectPath const& path : value.value<QList<QDBusObjectPath>>())
            paths << path.path();
        return paths;
    }
    throw appleScriptWrongType(what, "a list of object paths");
}

std::vector<double> colour(QVariant const& value, QString const& what) {
    registerBusTypes();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QDBusArgument const argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == "(dddd)") {
            AppleScriptColour const colour = qdbus_cast<AppleScriptColour>(argument);
            std::vector<double> const rgba{colour.red, colour.green, colour.blue, colour.alpha};
            // The negated comparison also refuses a NaN component. Both 0 and 1 are allowed.
            for (double const component : rgba)
                if (!(component >= 0.0 && component <= 1.0))
                    throw appleScriptInvalid(what, "a colour of four components from 0 to 1");
            return rgba;
        }
    }
    throw appleScriptWrongType(what, "a colour (dddd)");
}

QVariant path(QString const& path) {
    // An empty text is no valid object path and could not be sent, so "/" stands for "no object".
    // objectAt() reads it the same way and finds nothing there.
    return QVariant::fromValue(QDBusObjectPath(path.isEmpty() ? QString("/") : path));
}

// Each empty entry becomes "/" and is not dropped, so the list keeps its length and order.
QVariant paths(QStringList const& paths) {
    registerBusTypes();
    QList<QDBusObjectPath> list;
    for (QString const& path : paths)
        list << QDBusObjectPath(path.isEmpty() ? QString("/") : path);
    return QVariant::fromValue(list);
}

QVariant rectangle(QRectF const& rect) {
    // The last two numbers are a size, not the far corner: a rectangle from (10, 20) to (40, 60)
    // is told as 10, 20, 30, 40.
    return reals({rect.x(), rect.y(), rect.width(), rect.height()});
}

QVariant reals(std::vector<double> const& values) {
    registerBusTypes();
    return QVariant::fromValue(QList<double>(values.begin(), values.end()));
}

QVariant colourValue(std::vector<double> const& rgba) {
    registerBusTypes();
    AppleScriptColour colour;
    // Components the vector does not have become 0, alpha included, so a short vector is never
    // read past its end. Values beyond the fourth are ignored.
    colour.red = rgba.size() > 0 ? rgba[0] : 0;
    colour.green = rgba.size() > 1 ? rgba[1] : 0;
    colour.blue = rgba.size() > 2 ? rgba[2] : 0;
    colour.alpha = rgba.size() > 3 ? rgba[3] : 0;
    return QVariant::fromValue(colour);
}

QVariant shortQuad(std::vector<int> const& values) {
    registerBusTypes();
    AppleScriptShortQuad quad;
    // Missing values become 0. The cast keeps 16 bits, so callers have to stay within -32768 to
    // 32767.
    quad.a = qint16(values.size() > 0 ? values[0] : 0);
    quad.b = qint16(values.size() > 1 ? values[1] : 0);
    quad.c = qint16(values.size() > 2 ? values[2] : 0);
    quad.d = qint16(values.size() > 3 ? values[3] : 0);
    return QVariant::fromValue(quad);
}

// Tells the D-Bus type of a value in any of the forms met here: still marshalled, a variant inside
// a variant, or an ordinary Qt type. A type Qt has no signature for gives an empty text, which
// checkType words as "that".
QString signatureOf(QVariant const& value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return "v";
    char const* const signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QString(signature) : QString();
}

void checkType(QVariant const& value, QString const& signature, QString const& what) {
    QString const given = signatureOf(value);
    if (given == signature)
        return;
    // A number may be sent in whatever integer type the script's language picks: for "d" an "i" or
    // a "y" will do. The reverse is refused, so a "d" given for "i" is an error and no fraction is
    // cut off silently. Only the type is judged here, not the range.
    if (signature == "d" && QStringList{"y", "n", "q", "i", "u", "x", "t"}.contains(given))
        return;
    if (signature == "i" && QStringList{"y", "n", "q", "u", "x", "t"}.contains(given))
        return;
    throw AppleScriptError(
        AppleScriptError::Kind::InvalidArgs,
        (what + " takes " + signature + ", not " + (given.isEmpty() ? "that" : given)).toStdString());
}

} // namespace AppleScriptValue

// ----- arguments ----------------------------------------------------------------------------------

std::optional<double> AppleScriptArguments::number(QString const& key) const {
    // An absent key is not an error here and gives nothing; a key that is present with a wrong
    // value throws. The number, text, boolean, object, time and dictionary readers share this
    // rule, and the required ones add the error for absence.
    if (!has(key))
        return std::nullopt;
    return AppleScriptValue::number(value(key), '"' + key + '"');
}

std::optional<QString> AppleScriptArguments::text(QString const& key) const {
    if (!has(key))
        return std::nullopt;
    return AppleScriptValue::text(value(key), '"' + key + '"');
}

std::optional<bool> AppleScriptArguments::boolean(QString const& key) const {
    if (!has(key))
        return std::nullopt;
    return AppleScriptValue::boolean(value(key), '"' + key + '"');
}

std::optional<QString> AppleScriptArguments::file(QString const& key) const {
    std::optional<QString> const path = text(key);
    // A relative path is refused because the editor's working directory is not the script's.
    // Whether the file exists is not looked at here.
    if (path && !QDir::isAbsolutePath(*path))
        throw appleScriptInvalid('"' + key + '"', "an absolute path");
    return path;
}

std::optional<QString> AppleScriptArguments::object(QString const& key) const {
    if (!has(key))
        return std::nullopt;
    return AppleScriptValue::object(value(key), '"' + key + '"');
}

std::optional<AppleScriptArguments> AppleScriptArguments::dictionary(QString const& key) const {
    if (!has(key))
        return std::nullopt;
    QVariant const found = value(key);
    // A dictionary inside a dictionary may still be marshalled or be a map already; both end as
    // arguments that can be read with the same functions.
    if (found.metaType() == QMetaType::fromType<QDBusArgument>() &&
        found.value<QDBusArgument>().currentSignature() == "a{sv}")
        return AppleScriptArguments(qdbus_cast<QVariantMap>(found.value<QDBusArgument>()));
    if (found.metaType() == QMetaType::fromType<QVariantMap>())
        return AppleScriptArguments(found.toMap());
    throw appleScriptWrongType('"' + key + '"', "a dictionary a{sv}");
}

namespace {
AppleScriptError appleScriptMissing(QString const& key) {
    return AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                            ("missing argument \"" + key + '"').toStdString());
}
} // namespace

std::optional<double> AppleScriptArguments::time(QString const& key) const {
    if (!has(key))
        return std::nullopt;
    // Beyond what number() asks, the value must lie from 0 to maximumTicks.
    return AppleScriptValue::time(value(key), '"' + key + '"');
}

double AppleScriptArguments::requiredNumber(QString const& key) const {
    // Tests whether a value was found, not whether it is nonzero, so a given 0 is returned and not
    // taken for missing.
    if (std::optional<double> const found = number(key))
        return *found;
    throw appleScriptMissing(key);
}

QString AppleScriptArguments::requiredFile(QString const& key) const {
    if (std::optional<QString> const found = file(key))
        return *found;
    throw appleScriptMissing(key);
}

QString AppleScriptArguments::requiredObject(QString const& key) const {
    if (std::optional<QString> const found = object(key))
        return *found;
    throw appleScriptMissing(key);
}

// Makes a method that takes a single dictionary of named arguments. The handler given is wrapped
// in a check of every entry against the known keys and their types, and runs only when all have
// passed, so a misspelt key is reported before anything has changed.
AppleScriptMethod AppleScriptMethod::named(QString name, QString out, std::vector<AppleScriptKey> keys,
                                           std::function<QVariant(AppleScriptArguments const&)> call) {
    AppleScriptMethod method;
    method.name = std::move(name);
    method.in = {{"arguments", "a{sv}"}};
    method.out = std::move(out);
    method.keys = std::move(keys);
    // The closure keeps its own copies of the name and the keys, since it outlives this call. They
    // are taken from the method because the parameters have been moved from by now.
    method.call = [call = std::move(call), name = method.name,
                   keys = method.keys](QVariantList const& arguments) {
        // front() needs the one argument to be there; answer() has made sure of it by comparing
        // the signature with "a{sv}".
        QVariantMap const values = arguments.front().toMap();
        for (auto entry = values.begin(); entry != values.end(); ++entry) {
            auto const key = std::find_if(keys.begin(), keys.end(), [&](AppleScriptKey const& known) {
                return known.name == entry.key();
            });
            if (key == keys.end()) {
                QStringList taken;
                for (AppleScriptKey const& known : keys)
                    taken << known.name;
                throw AppleScriptError(
                    AppleScriptError::Kind::InvalidArgument,
                    (name + " takes no argument \"" + entry.key() + "\"; " +
                     (taken.isEmpty() ? QString("it takes none") : "it takes " + taken.join(", ")))
                        .toStdString());
            }
            AppleScriptValue::checkType(entry.value(), key->signature, '"' + entry.key() + '"');
        }
        return call(AppleScriptArguments(values));
    };
    return method;
}

// ----- objects and paths --------------------------------------------------------------------------

std::shared_ptr<AppleScriptBusObject> AppleScriptBusObject::element(QString const& kind, QString const& key) {
    std::vector<AppleScriptInterface> const own = interfaces();
    // An object with no interfaces has no name to look up kinds by, so it has no elements.
    if (own.empty())
        return nullptr;
    return AppleScriptBus::makeRegisteredElement(*this, kind, key);
}

// Must offer the kinds that element() can make. Both go by the first interface's name, so the
// order of an object's interfaces matters.
QStringList AppleScriptBusObject::elementKinds() {
    std::vector<AppleScriptInterface> const own = interfaces();
    return own.empty() ? QStringList() : AppleScriptBus::registeredElementKinds(own.front().name);
}

QString const AppleScriptBus::serviceName = "org.veltrano.Veltrano";
QString const AppleScriptBus::rootPath = "/org/veltrano/Veltrano";
// Ends in a dot, so that an interface's short name can be appended as it is; errorPrefix does the
// same for error names.
QString const AppleScriptBus::interfacePrefix = "org.veltrano.Veltrano.";
QString const AppleScriptBus::errorPrefix = "org.veltrano.Veltrano.Error.";
QString const AppleScriptBus::objectManagerInterface = "org.freedesktop.DBus.ObjectManager";

// The reverse of one step in resolve(): kind "project" and key "3" below the root give
// "/org/veltrano/Veltrano/project/3". Neither part may contain a slash, as resolve() splits the
// path there.
QString AppleScriptBus::elementPath(QString const& containerPath, QString const& kind, QString const& key) {
    return containerPath + '/' + kind + '/' + key;
}

// Registering the same kind again for the same interface replaces the earlier maker. The interface
// is named without its prefix.
void AppleScriptBus::registerElementKind(QString const& containerInterface, QString const& kind,
                                         ElementMaker make) {
    elementKindsTable()[containerInterface][kind] = std::move(make);
}

std::shared_ptr<AppleScriptBusObject> AppleScriptBus::makeRegisteredElement(AppleScriptBusObject& container,
                                                                            QString const& kind,
                                                                            QString const& key) {
    std::vector<AppleScriptInterface> const own = container.interfaces();
    if (own.empty())
        return nullptr;
    // Uses find and not the index operator, which would add an empty entry for each container that
    // is merely asked.
    auto const kinds = elementKindsTable().find(own.front().name);
    if (kinds == elementKindsTable().end())
        return nullptr;
    auto const maker = kinds->second.find(kind);
    return maker == kinds->second.end() ? nullptr : maker->second(container, key);
}

QStringList AppleScriptBus::registeredElementKinds(QString const& containerInterface) {
    QStringList kinds;
    auto const found = elementKindsTable().find(containerInterface);
    if (found != elementKindsTable().end())
        for (auto const& [kind, maker] : found->second)
            kinds << kind;
    return kinds;
}

// Walks from the root object one element at a time and gives null, without throwing, as soon as a
// step finds nothing. The element kinds are registered at the first call, before any step can need
// them.
std::shared_ptr<AppleScriptBusObject> AppleScriptBus::resolve(QString const& path) {
    static bool const registered = [] {
        registerElementKinds();
        return true;
    }();
    (void)registered;
    std::shared_ptr<AppleScriptBusObject> object = AppleScriptApplication::shared();
    if (path == rootPath)
        return object;
    // The slash is part of the test, so that a name which only begins like the root, such as
    // "/org/veltrano/VeltranoX", is not taken for something below it.
    if (!path.startsWith(rootPath + '/'))
        return nullptr;
    QStringList const segments = path.mid(rootPath.size() + 1).split('/');
    int i = 0;
    // Takes the segments in pairs of kind and key. "project/1/track/2" is two steps: project 1,
    // then its track 2. "action/0/start" is one pair, after which i is 2 and one segment is left
    // over for member().
    for (; object && i + 1 < segments.size(); i += 2)
        object = object->element(segments[i], segments[i + 1]);
    // A last name alone is an object held as a property ("action/0/start").
    if (object && i < segments.size())
        object = object->member(segments[i]);
    return object;
}

// For callers that need an object: what resolve() answers with null is an error here.
std::shared_ptr<AppleScriptBusObject> AppleScriptBus::objectAt(QString const& path) {
    std::shared_ptr<AppleScriptBusObject> object = path == "/" ? nullptr : resolve(path);
    if (!object)
        throw AppleScriptError(AppleScriptError::Kind::NoSuchObject, ("no object at " + path).toStdString());
    return object;
}

namespace {
// Atomic because handleMessage reads it before it has moved to the application thread.
std::atomic<bool> s_quitting = false;
// The call being handled on the main thread, and the answer its handler put off.
QDBusMessage const* s_handledMessage = nullptr;
// With the message this is what a put-off answer needs to go out later on the same connection. The
// three variables describe the innermost call only; handleMessage restores the outer call's when
// it is done.
QString s_handledConnection;
std::shared_ptr<AppleScriptDelayedReply> s_delayedReply;
} // namespace

void AppleScriptDelayedReply::answer(QVariant const& value) {
    if (m_answered)
        return;
    // Marked before sending, so whichever of answer() and fail() comes first wins and a caller
    // gets one reply at most. An invalid value gives a reply without arguments, for methods that
    // return nothing.
    m_answered = true;
    QDBusConnection(m_connectionName)
        .send(value.isValid() ? m_message.createReply(value) : m_message.createReply());
}

void AppleScriptDelayedReply::fail(AppleScriptError const& error) {
    if (m_answered)
        return;
    m_answered = true;
    QDBusConnection(m_connectionName).send(errorReply(m_message, error));
}

// May be called only while a handler runs. Asking twice within one call gives the same object, so
// the call still has a single answer. handleMessage notices that it exists and sends no ordinary
// reply.
std::shared_ptr<AppleScriptDelayedReply> AppleScriptBus::delayReply() {
    if (!s_handledMessage)
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "no call waits for an answer");
    if (!s_delayedReply)
        s_delayedReply = std::make_shared<AppleScriptDelayedReply>(*s_handledMessage, s_handledConnection);
    return s_delayedReply;
}

void AppleScriptBus::setQuitting(bool quitting) {
    s_quitting = quitting;
}

bool AppleScriptBus::isQuitting() {
    return s_quitting;
}

QDBusMessage AppleScriptBus::quittingReply(QDBusMessage const& message) {
    return errorReply(message, AppleScriptError(AppleScriptError::Kind::Quitting,
                                                "the editor is quitting: it answers no more calls"));
}

// Returns true when the message has been dealt with here, which includes an answer put off, and
// false to leave it to the caller. The order of the tests matters: Peer and introspection come
// before the refusal while quitting, and nothing touches the objects before the change of thread.
bool AppleScriptBus::handleMessage(QDBusMessage const& message, QDBusConnection const& connection) {
    if (message.interface() == "org.freedesktop.DBus.Peer")
        return false;
    // Introspect sent without an interface counts as well; the other members of that interface are
    // left to the caller.
    bool const introspection =
        message.member() == "Introspect" &&
        (message.interface() == "org.freedesktop.DBus.Introspectable" || message.interface().isEmpty());
    if (message.interface() == "org.freedesktop.DBus.Introspectable" && !introspection)
        return false;
    // Tested before the change of thread, so a call that comes while the editor quits is refused
    // without waiting for the application thread.
    if (s_quitting && !introspection) {
        connection.send(quittingReply(message));
        return true;
    }
    registerBusTypes();
    // The model is the application thread's.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread() != application->thread()) {
        bool handled = false;
        // The lambda starts handleMessage over on the application thread, so quitting is tested
        // again there. Its references stay valid because this thread waits for the result. The
        // thread test above is essential: a blocking call to one's own thread would never return.
        QMetaObject::invokeMethod(
            application, [&] { handled = handleMessage(message, connection); }, Qt::BlockingQueuedConnection);
        return handled;
    }
    // The bus answers the introspection of what is there; a path that names nothing is an error, as
    // for any other call to it.
    if (introspection) {
        if (hasNode(message.path()))
            return false;
        connection.send(
            errorReply(message, AppleScriptError(AppleScriptError::Kind::UnknownObject,
                                                 ("no object at " + message.path()).toStdString())));
        return true;
    }
    // A call or a set may change what scripts were told (a read makes no change).
    bool const properties = message.interface() == "org.freedesktop.DBus.Properties";
    bool const reads = properties && message.member() != "Set";
    // Asked before the handler runs, so that a call that fails halfway is looked at too. The
    // second argument tells a property's Set from a method call, for which the announcer looks
    // less far.
    if (!reads)
        AppleScriptAnnouncer::shared().changedAt(message.path(), properties);
    QDBusMessage reply;
    // A handler may put its answer off (a question the user answers first); an earlier call's that
    // waits in a nested event loop is kept aside meanwhile.
    QDBusMessage const* const outerMessage = std::exchange(s_handledMessage, &message);
    QString const outerConnection = std::exchange(s_handledConnection, connection.name());
    std::shared_ptr<AppleScriptDelayedReply> const outerDelayed = std::exchange(s_delayedReply, nullptr);
    try {
        reply = answer(message);
    } catch (AppleScriptError const& error) {
        reply = errorReply(message, error);
    } catch (std::exception const& error) {
        // What the model refused, in its own words.
        reply = errorReply(message, AppleScriptError(AppleScriptError::Kind::ModelError, error.what()));
    }
    // Takes what this handler put off and gives the outer call its own back in one step. It
    // follows the catch blocks, so it is done after a failure as well.
    std::shared_ptr<AppleScriptDelayedReply> const delayed = std::exchange(s_delayedReply, outerDelayed);
    s_handledMessage = outerMessage;
    s_handledConnection = outerConnection;
    // The handler has taken over the answer and sends it later through the delayed reply, so
    // nothing goes out now.
    if (delayed && reply.type() != QDBusMessage::ErrorMessage)
        return true;
    // The handler put its answer off and then failed. The error goes out below, so the put-off
    // answer is dropped first to keep the call at one reply.
    if (delayed)
        delayed->drop();
    if (message.isReplyRequired() || reply.type() == QDBusMessage::ErrorMessage)
        connection.send(reply);
    return true;
}

namespace {

// The object paths an object names in its path-valued properties (its elements, its keyframes, its
// project); an object that went while being read names none.
QStringList namedPaths(AppleScriptBusObject& object) {
    QStringList paths;
    for (AppleScriptInterface const& interface : object.interfaces())
        for (AppleScriptProperty const& property : interface.properties) {
            // Only properties that hold paths can lead further down the tree; those that can only
            // be set have nothing to read.
            if (!property.read || (property.signature != "o" && property.signature != "ao"))
                continue;
            QVariant value;
            try {
                value = property.read();
            } catch (std::exception const& gone) {
                VtLog::debug("Introspection skips ", property.name.toStdString(), ": ", gone.what());
                // One property that fails costs only its own paths; the rest are still listed.
                continue;
            }
            if (property.signature == "o")
                paths << value.value<QDBusObjectPath>().path();
            else
                for (QDBusObjectPath const& path : value.value<QList<QDBusObjectPath>>())
                    paths << path.path();
        }
    return paths;
}

// The names of the nodes directly under the path: the next segment of every object path found
// within two steps of the object at `from` (a project names its tracks, whose clips are the project's
// "clip" elements). Element kinds an object always offers are listed too, even while empty.
QStringList childNodes(QString const& path, AppleScriptBusObject& from) {
    // `path` and `from` differ for a folder: for "project/1/track" the paths are gathered from
    // project 1, but only those below "project/1/track/" count.
    QStringList names;
    QString const prefix = path + '/';
    auto const note = [&](QString const& found) {
        if (!found.startsWith(prefix))
            return;
        // Keeps one segment: below "project/1", the path "project/1/clip/7" gives "clip", and
        // further clips add nothing as the name is already there.
        QString const name = found.mid(prefix.size()).section('/', 0, 0);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    QString const fromPrefix = from.objectPath() + '/';
    for (QString const& near : namedPaths(from)) {
        note(near);
        // Only what lies below the object: its project answers to no one under it.
        if (!near.startsWith(fromPrefix))
            continue;
        // The element may have gone since its path was read, in which case resolve() gives null
        // and only its own path has been noted.
        if (std::shared_ptr<AppleScriptBusObject> const next = AppleScriptBus::resolve(near))
            for (QString const& far : namedPaths(*next))
                note(far);
    }
    return names;
}

} // namespace

// True for an object and also for a folder such as "project/1/track", which no object answers for.
// A folder exists if the level above it lists its name.
bool AppleScriptBus::hasNode(QString const& path) {
    if (resolve(path))
        return true;
    QString const above = path.section('/', 0, -2);
    if (!above.startsWith(rootPath))
        return false;
    // Searches the XML for the exact text introspect() writes, so the two must keep the same
    // spelling, quotes and escaping of a node.
    return introspect(above).contains("<node name=\"" + xmlEscaped(path.section('/', -1)) + "\"/>");
}

// Gives only what stands inside the node element: interfaces and child nodes. An unknown path
// gives an empty text, not an error.
QString AppleScriptBus::introspect(QString const& path) {
    QString xml;
    std::shared_ptr<AppleScriptBusObject> object = resolve(path);
    if (object) {
        for (AppleScriptInterface const& interface : object->interfaces())
            xml += interfaceXml(interface);
        // Described by hand because it is in no object's table. It has to agree with answer(),
        // which accepts this interface at the root path alone.
        if (path == rootPath)
            xml += "<interface name=\"" + objectManagerInterface +
                   "\"><method name=\"GetManagedObjects\"><arg name=\"objects\" type=\"a{oa{sa{sv}}}\" "
                   "direction=\"out\"/></method><signal name=\"InterfacesAdded\"><arg name=\"object\" "
                   "type=\"o\"/><arg name=\"interfaces\" type=\"a{sa{sv}}\"/></signal><signal "
                   "name=\"InterfacesRemoved\"><arg name=\"object\" type=\"o\"/><arg name=\"interfaces\" "
                   "type=\"as\"/></signal></interface>";
        // The kinds an object offers come first, then the names found through its properties that
        // are not among them, so no node is listed twice.
        QStringList nodes = object->elementKinds();
        for (QString const& name : childNodes(path, *object))
            if (!nodes.contains(name))
                nodes << name;
        for (QString const& name : nodes)
            xml += "<node name=\"" + xmlEscaped(name) + "\"/>";
        return xml;
    }
    // A folder of elements ("project/1/track"): its elements, found from the object above it.
    QString const above = path.section('/', 0, -2);
    // The object above the folder is resolved into the same variable, and its paths are narrowed
    // to those below the folder: for "project/1/track" the names are the tracks' keys.
    if (above.startsWith(rootPath) && (object = resolve(above)))
        for (QString const& name : childNodes(path, *object))
            xml += "<node name=\"" + xmlEscaped(name) + "\"/>";
    return xml;
}

QVariant AppleScriptBus::managedObjects() {
    registerBusTypes();
    QMap<QDBusObjectPath, QMap<QString, QVariantMap>> all;
    for (auto const& [path, interfaces] : AppleScriptAnnouncer::managedObjects()) {
        // The nested Qt maps are the form registered for the signature a{oa{sa{sv}}}; the standard
        // maps of the announcer could not be put into a message. Indexing makes the entry, so an
        // object without interfaces is still listed.
        QMap<QString, QVariantMap>& entry = all[QDBusObjectPath(path)];
        for (auto const& [interface, properties] : interfaces)
            entry.insert(interface, properties);
    }
    return QVariant::fromValue(all);
}

QString AppleScriptBus::interfaceXml(AppleScriptInterface const& interface) {
    QString xml = "<interface name=\"" + interfacePrefix + interface.name + "\">";
    for (AppleScriptProperty const& property : interface.properties) {
        char const* access = property.read && property.write ? "readwrite" : property.read ? "read" : "write";
        // Said of every property, so that a client need not know the default; one that is only set has
        // no value to tell.
        xml += "<property name=\"" + property.name + "\" type=\"" + xmlEscaped(property.signature) +
               "\" access=\"" + access +
               "\"><annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"" +
               (property.read && property.announced ? "true" : "false") + "\"/></property>";
    }
    for (AppleScriptMethod const& method : interface.methods) {
        xml += "<method name=\"" + method.name + "\">";
        // A method made by AppleScriptMethod::named shows one argument here, "arguments" of type
        // a{sv}. Its keys do not appear in the XML; a script learns them from the error for an
        // unknown key.
        for (auto const& [name, type] : method.in)
            xml += "<arg name=\"" + name + "\" type=\"" + xmlEscaped(type) + "\" direction=\"in\"/>";
        if (!method.out.isEmpty())
            xml += "<arg name=\"result\" type=\"" + xmlEscaped(method.out) + "\" direction=\"out\"/>";
        xml += "</method>";
    }
    xml += "</interface>";
    return xml;
}

// ----- changes ------------------------------------------------------------------------------------

AppleScriptChange::AppleScriptChange(std::shared_ptr<VtMediaLib::Project> project, std::string stepName)
    : m_project(std::move(project)),
      m_before(m_project ? std::make_unique<VtMediaLib::CommandHistoryState>(m_project->commandState())
                         : nullptr),
      m_stepName(std::move(stepName)) {
    // A change a property set makes is a part of the set's one step.
    if (AppleScriptPropertySet* const set = AppleScriptPropertySet::current()) {
        // A name given to the change itself wins over the set's. The history's state was taken in
        // the initialisers above, before the change could execute a command.
        if (m_stepName.empty())
            m_stepName = set->stepName();
        set->changeBegins(m_project, m_stepName);
    }
}

// Runs when a handler throws between two commands as well, so the project is not left with half of
// a call. With no step executed there is nothing to restore, and the history is not touched.
AppleScriptChange::~AppleScriptChange() {
    if (m_committed || !m_project || m_steps == 0)
        return;
    // Undone as the history's own undo would, and the redo list as it was: nothing of the call stays.
    m_project->restoreCommandState(*m_before);
}

bool AppleScriptChange::tryExecute(std::shared_ptr<VtMediaLib::Command> command, bool combine) {
    // A refusal changes neither the step count nor any name, so the caller may try another
    // command.
    if (!m_project->execute(std::move(command)))
        return false;
    if (combine && m_steps > 0)
        m_project->combineLastCommands();
    else
        ++m_steps;
    // Done after combining, which leaves a new newest step; naming it earlier would name only the
    // part that was merged.
    if (!m_stepName.empty())
        StepNames::nameNewestStep(*m_project->commandHistory(), m_stepName);
    return true;
}

// Keeps the command as a step of its own. When it throws, the change normally goes out of scope
// uncommitted, and its destructor takes back the steps before it.
void AppleScriptChange::execute(std::shared_ptr<VtMediaLib::Command> command) {
    if (!tryExecute(std::move(command), false))
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the project refused the change");
}

// Merges the command into the newest step of this change, so that one Undo takes them back
// together.
void AppleScriptChange::executeCombined(std::shared_ptr<VtMediaLib::Command> command) {
    if (!tryExecute(std::move(command), true))
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the project refused the change");
}

// One table for the whole process, so that the parts of the scripting code that ask for a clip's
// id draw on the same numbers.
AppleScriptIds<VtMediaLib::Media>& appleScriptMediaIds() {
    static AppleScriptIds<VtMediaLib::Media> ids;
    return ids;
}

} // namespace VtEditor
