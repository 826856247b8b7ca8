/*
 * Answers D-Bus messages sent to the scripting tree. A message is brought to the application's
 * thread, its path is walked from the application object in kind and key pairs, and the property
 * or method it names is looked up in the tables the object found there returns; thrown errors
 * become error replies. Between the wire and those tables stand the value converters, which refuse
 * a wrong type by throwing, and the argument dictionary built on them. Element kinds live in one
 * process-wide table, filled at the first path lookup. Commands run through a change guard, which
 * restores the project's history unless the change is committed.
 */
#include "editor/cocoa/applescript/AppleScriptBus.h"

#include "editor/cocoa/applescript/AppleScriptApplication.h"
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
#include <cmath>

namespace VtEditor {

// Qt derives the registered D-Bus signature from what this operator writes, so the fields' order
// and types are the wire format; the reading operator below must take them in the same order.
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

// Runs its body once, at the first call. Qt can marshal or cast these types only after
// registration, so the functions here that make or unpack such values call this first, and it does
// not matter which of them comes first.
void registerBusTypes() {
    static bool const registered = [] {
        qDBusRegisterMetaType<AppleScriptColour>();
        qDBusRegisterMetaType<AppleScriptShortQuad>();
        qDBusRegisterMetaType<QList<double>>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        qDBusRegisterMetaType<QList<QVariantMap>>();
        return true;
    }();
    (void)registered;
}

// Builds the error and leaves the throw to the caller. With what given as "start" in quotes and
// expected as a number, the text reads: "start" must be a number.
AppleScriptError appleScriptInvalid(QString const& what, char const* expected) {
    return AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                            (what + " must be " + expected).toStdString());
}

// The outer key is a container's interface name without the prefix, the inner key the element
// kind. Being local to the function, the table exists as soon as anyone registers, whatever the
// order of static initialisation.
std::map<QString, std::map<QString, AppleScriptBus::ElementMaker>>& elementKindsTable() {
    static std::map<QString, std::map<QString, AppleScriptBus::ElementMaker>> table;
    return table;
}

QString xmlEscaped(QString const& text) {
    return text.toHtmlEscaped();
}

// The pointer returned points into the caller's vector and is valid no longer than that vector.
AppleScriptInterface const* findInterface(std::vector<AppleScriptInterface> const& interfaces,
                                          QString const& name) {
    for (AppleScriptInterface const& interface : interfaces)
        if (AppleScriptBus::interfacePrefix + interface.name == name)
            return &interface;
    return nullptr;
}

// An empty interface name matches any interface, as the Properties interface permits; the first
// property of that name in table order is then taken. The result points into the vector passed in.
AppleScriptProperty const* findProperty(std::vector<AppleScriptInterface> const& interfaces,
                                        QString const& interfaceName, QString const& name) {
    for (AppleScriptInterface const& interface : interfaces) {
        if (!interfaceName.isEmpty() && AppleScriptBus::interfacePrefix + interface.name != interfaceName)
            continue;
        for (AppleScriptProperty const& property : interface.properties)
            if (property.name == name)
                return &property;
    }
    return nullptr;
}

// Joins the argument types in order, so that arguments of types o and d give "od", the form in
// which a message states its own signature.
QString signatureOf(AppleScriptMethod const& method) {
    QString signature;
    for (auto const& [name, type] : method.in)
        signature += type;
    return signature;
}

// The message's arguments in the forms the handlers take.
QVariantList demarshalled(QVariantList const& arguments, AppleScriptMethod const& method) {
    // The caller must have compared the message's signature with the method's: method.in is
    // indexed by the argument's position, without a check of its length.
    QVariantList out;
    for (int i = 0; i < arguments.size(); ++i) {
        QString const& type = method.in[std::size_t(i)].second;
        QVariant const& argument = arguments[i];
        // Qt hands over containers it does not unpack itself as a QDBusArgument, a cursor over the
        // raw data. The cast makes a plain map of it, which the handler can read by key.
        if (type == "a{sv}") {
            out << QVariant(qdbus_cast<QVariantMap>(argument));
        } else if (type == "aa{sv}") {
            QVariantList maps;
            // Const, because endArray has a reading and a writing overload and the const one
            // reads.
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
            // The argument's declared name goes along, so that a refusal can say which one was
            // wrong.
            out << QVariant(AppleScriptValue::objects(argument, method.in[std::size_t(i)].first));
        } else if (type == "o") {
            out << QVariant(AppleScriptValue::object(argument, method.in[std::size_t(i)].first));
        } else {
            // Other types go to the handler as Qt delivered them.
            out << argument;
        }
    }
    return out;
}

QVariant readProperty(AppleScriptProperty const& property) {
    if (!property.read)
        throw AppleScriptError(AppleScriptError::Kind::WriteOnly,
                               (property.name + " can only be set").toStdString());
    return property.read();
}

QDBusMessage errorReply(QDBusMessage const& message, AppleScriptError const& error) {
    return message.createErrorReply(error.errorName(), QString::fromStdString(error.what()));
}

// Reports failure in two ways: unknown interfaces and members come back as standard D-Bus error
// replies, while the rest is thrown for handleMessage to turn into a reply.
QDBusMessage answer(QDBusMessage const& message) {
    std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::objectAt(message.path());
    // Kept for the whole call, since the property pointers found below point into this vector.
    std::vector<AppleScriptInterface> const interfaces = object->interfaces();
    QVariantList const arguments = message.arguments();
    if (message.interface() == "org.freedesktop.DBus.Properties") {
        QString const member = message.member();
        // The signature is tested before the arguments are indexed. A Get with any other signature
        // ends at the unknown method reply below, and so do Set and GetAll.
        if (member == "Get" && message.signature() == "ss") {
            AppleScriptProperty const* property =
                findProperty(interfaces, arguments[0].toString(), arguments[1].toString());
            if (!property)
                throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                                       ("no property " + arguments[1].toString()).toStdString());
            return message.createReply(QVariant::fromValue(QDBusVariant(readProperty(*property))));
        }
        if (member == "Set" && message.signature() == "ssv") {
            AppleScriptProperty const* property =
                findProperty(interfaces, arguments[0].toString(), arguments[1].toString());
            if (!property)
                throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                                       ("no property " + arguments[1].toString()).toStdString());
            if (!property->write)
                throw AppleScriptError(AppleScriptError::Kind::ReadOnly,
                                       (property->name + " can only be read").toStdString());
            // The value travels inside a D-Bus variant and is unwrapped here, so the writer gets
            // its content. A structure or array in it may still be a QDBusArgument, which the
            // converters for colours and object lists accept.
            property->write(arguments[2].value<QDBusVariant>().variant());
            return message.createReply();
        }
        if (member == "GetAll" && message.signature() == "s") {
            QVariantMap all;
            for (AppleScriptInterface const& interface : interfaces) {
                // An empty name asks for the properties of all interfaces in one map; where two
                // share a property name, the later interface's value stays. A name the object does
                // not have gives an empty map.
                if (!arguments[0].toString().isEmpty() &&
                    AppleScriptBus::interfacePrefix + interface.name != arguments[0].toString())
                    continue;
                // Properties that can only be set are left out here, whereas Get answers them with
                // an error. A read that throws turns the whole GetAll into an error reply.
                for (AppleScriptProperty const& property : interface.properties)
                    if (property.read)
                        all.insert(property.name, property.read());
            }
            return message.createReply(QVariant::fromValue(all));
        }
        return message.createErrorReply(QDBusError::UnknownMethod, "Unknown method " + member);
    }
    for (AppleScriptInterface const& interface : interfaces) {
        // D-Bus lets a caller omit the interface; the first method of that name in table order
        // then takes the message.
        if (!message.interface().isEmpty() &&
            AppleScriptBus::interfacePrefix + interface.name != message.interface())
            continue;
        for (AppleScriptMethod const& method : interface.methods) {
            if (method.name != message.member())
                continue;
            // A mismatch throws at once instead of looking further, so methods cannot be
            // overloaded by signature: two of the same name in one interface would leave the
            // second out of reach.
            if (message.signature() != signatureOf(method))
                throw AppleScriptError(
                    AppleScriptError::Kind::InvalidArgument,
                    (method.name + " takes (" + signatureOf(method) + "), not (" + message.signature() + ")")
                        .toStdString());
            // The method runs whether or not it declares a result; without a declared one, what it
            // returned is dropped and the reply is empty.
            QVariant const result = method.call(demarshalled(arguments, method));
            return method.out.isEmpty() ? message.createReply() : message.createReply(result);
        }
    }
    // Reached when no method matched. Telling the two cases apart lets a script see whether the
    // interface or just the member name is wrong.
    if (!message.interface().isEmpty() && !findInterface(interfaces, message.interface()))
        return message.createErrorReply(QDBusError::UnknownInterface,
                                        "No interface " + message.interface() + " at " + message.path());
    return message.createErrorReply(QDBusError::UnknownMethod, "No method " + message.member());
}

} // namespace

// The kind's number is the index into the names, so they must stand in the order of the
// enumeration, and a new kind needs its name at the same position. Number 0 gives the error prefix
// followed by CannotMakeMedia.
QString AppleScriptError::errorName() const {
    static char const* const names[] = {
        "CannotMakeMedia", "CannotOpenFile", "NoSuchObject", "InvalidArgument",
        "ReadOnly",        "WriteOnly",      "ModelError",   "Busy"};
    return AppleScriptBus::errorPrefix + names[int(m_kind)];
}

// ----- values -------------------------------------------------------------------------------------

namespace AppleScriptValue {

double number(QVariant const& value, QString const& what) {
    // Accepts numeric types by name instead of asking whether the value converts, because QVariant
    // would also turn the text "12" or a boolean into a number. Here both are refused.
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
        // Integers of 64 bits pass through a double, which is exact up to 2^53: 9007199254740993
        // becomes 9007199254740992.
        double const number = value.toDouble();
        // NaN and the infinities are valid doubles on the wire but are stopped here, so callers
        // can calculate with the result without testing for them.
        if (!std::isfinite(number))
            throw appleScriptInvalid(what, "a finite number");
        return number;
    }
    default:
        throw appleScriptInvalid(what, "a number");
    }
}

// The type must be a string already: the number 5 is refused, not turned into "5". An empty text
// passes.
QString text(QVariant const& value, QString const& what) {
    if (value.metaType().id() != QMetaType::QString)
        throw appleScriptInvalid(what, "a text");
    return value.toString();
}

// No conversion, so 1 is not taken for true.
bool boolean(QVariant const& value, QString const& what) {
    if (value.metaType().id() != QMetaType::Bool)
        throw appleScriptInvalid(what, "a boolean");
    return value.toBool();
}

// Demands the object path type itself; a plain string is refused even when its content looks like
// a path.
QString object(QVariant const& value, QString const& what) {
    if (value.canConvert<QDBusObjectPath>() && value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    throw appleScriptInvalid(what, "an object path");
}

// Takes the list in both forms it can have: still packed in a QDBusArgument, as a nested value
// arrives, or already a list of paths. An empty list is valid and gives no paths.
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
    throw appleScriptInvalid(what, "a list of object paths");
}

// Accepts the packed form that arrives from the bus, and that with four doubles exactly; a
// structure of three is refused.
std::vector<double> colour(QVariant const& value, QString const& what) {
    registerBusTypes();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QDBusArgument const argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == "(dddd)") {
            AppleScriptColour const colour = qdbus_cast<AppleScriptColour>(argument);
            std::vector<double> const rgba{colour.red, colour.green, colour.blue, colour.alpha};
            // Written as a negation so that NaN, for which both comparisons are false, is refused
            // too. The bounds belong to the range: 0 and 1 pass, 1.01 does not.
            for (double const component : rgba)
                if (!(component >= 0.0 && component <= 1.0))
                    throw appleScriptInvalid(what, "a colour of four components from 0 to 1");
            return rgba;
        }
    }
    throw appleScriptInvalid(what, "a colour (dddd)");
}

// D-Bus has no empty object path, so "no object" is sent as "/". A script that then calls "/" gets
// NoSuchObject from objectAt.
QVariant path(QString const& path) {
    return QVariant::fromValue(QDBusObjectPath(path.isEmpty() ? QString("/") : path));
}

// An empty entry becomes "/" instead of being dropped, so the list keeps its length and positions.
QVariant paths(QStringList const& paths) {
    registerBusTypes();
    QList<QDBusObjectPath> list;
    for (QString const& path : paths)
        list << QDBusObjectPath(path.isEmpty() ? QString("/") : path);
    return QVariant::fromValue(list);
}

// Sent as four numbers in the order x, y, width, height: the third and fourth are sizes, not the
// far corner.
QVariant rectangle(QRectF const& rect) {
    return reals({rect.x(), rect.y(), rect.width(), rect.height()});
}

QVariant reals(std::vector<double> const& values) {
    registerBusTypes();
    return QVariant::fromValue(QList<double>(values.begin(), values.end()));
}

// Missing components become 0, alpha included, so {1, 0.5} is sent as (1, 0.5, 0, 0); those after
// the fourth are ignored. The range is not checked here, as it is when a colour comes in.
QVariant colourValue(std::vector<double> const& rgba) {
    registerBusTypes();
    AppleScriptColour colour;
    colour.red = rgba.size() > 0 ? rgba[0] : 0;
    colour.green = rgba.size() > 1 ? rgba[1] : 0;
    colour.blue = rgba.size() > 2 ? rgba[2] : 0;
    colour.alpha = rgba.size() > 3 ? rgba[3] : 0;
    return QVariant::fromValue(colour);
}

// Pads with zeros and ignores extra values: {3, 4} gives 3, 4, 0, 0. The cast to 16 bits leaves
// values from -32768 to 32767 unchanged.
QVariant shortQuad(std::vector<int> const& values) {
    registerBusTypes();
    AppleScriptShortQuad quad;
    quad.a = qint16(values.size() > 0 ? values[0] : 0);
    quad.b = qint16(values.size() > 1 ? values[1] : 0);
    quad.c = qint16(values.size() > 2 ? values[2] : 0);
    quad.d = qint16(values.size() > 3 ? values[3] : 0);
    return QVariant::fromValue(quad);
}

} // namespace AppleScriptValue

// ----- arguments ----------------------------------------------------------------------------------

std::optional<double> AppleScriptArguments::number(QString const& key) const {
    // An absent key gives none, while a present key of the wrong type throws; a caller may
    // therefore take none to mean that the script left the argument out. The other optional
    // getters keep the same rule.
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
    // A relative path would be resolved against this process's working directory, which the script
    // does not know. Whether the file exists is not looked at here.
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
    // A dictionary inside another one is still packed. The cast opens one level, and what lies
    // deeper is opened by calling this again on the result.
    if (found.metaType() == QMetaType::fromType<QDBusArgument>() &&
        found.value<QDBusArgument>().currentSignature() == "a{sv}")
        return AppleScriptArguments(qdbus_cast<QVariantMap>(found.value<QDBusArgument>()));
    if (found.metaType() == QMetaType::fromType<QVariantMap>())
        return AppleScriptArguments(found.toMap());
    throw appleScriptInvalid('"' + key + '"', "a dictionary a{sv}");
}

namespace {
// For an absent key; a key with an unfit value gets the text of appleScriptInvalid instead, under
// the same error kind.
AppleScriptError appleScriptMissing(QString const& key) {
    return AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                            ("missing argument \"" + key + '"').toStdString());
}
} // namespace

// Tests whether a number was given, not its value, so 0 counts as found. A wrong type has already
// thrown inside number, and the missing argument error is left for an absent key.
double AppleScriptArguments::requiredNumber(QString const& key) const {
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

// Makes a method that takes one dictionary, so a script names its arguments and can leave optional
// ones out without a change of signature.
AppleScriptMethod AppleScriptMethod::named(QString name, QString out,
                                           std::function<QVariant(AppleScriptArguments const&)> call) {
    AppleScriptMethod method;
    method.name = std::move(name);
    method.in = {{"arguments", "a{sv}"}};
    method.out = std::move(out);
    // Taking the front without a test relies on the signature check in answer: "a{sv}" means
    // exactly one argument, which demarshalled has already made a plain map. An empty dictionary
    // passes, and a required getter then reports what is missing.
    method.call = [call = std::move(call)](QVariantList const& arguments) {
        return call(AppleScriptArguments(arguments.front().toMap()));
    };
    return method;
}

// ----- objects and paths --------------------------------------------------------------------------

std::shared_ptr<AppleScriptBusObject> AppleScriptBusObject::element(QString const& kind, QString const& key) {
    // An object that presents no interfaces has no elements, since the table is keyed by the
    // interface name.
    std::vector<AppleScriptInterface> const own = interfaces();
    if (own.empty())
        return nullptr;
    return AppleScriptBus::makeRegisteredElement(*this, kind, key);
}

// Asks by the first interface, the same key under which makeRegisteredElement looks for the maker,
// so the kinds listed are those it can look up.
QStringList AppleScriptBusObject::elementKinds() {
    std::vector<AppleScriptInterface> const own = interfaces();
    return own.empty() ? QStringList() : AppleScriptBus::registeredElementKinds(own.front().name);
}

QString const AppleScriptBus::serviceName = "org.veltrano.Veltrano";
QString const AppleScriptBus::rootPath = "/org/veltrano/Veltrano";
// Ends in a dot because it is put directly before an interface's bare name, such as Media. The
// root path has no closing slash, so code that extends it adds one.
QString const AppleScriptBus::interfacePrefix = "org.veltrano.Veltrano.";
QString const AppleScriptBus::errorPrefix = "org.veltrano.Veltrano.Error.";

// The counterpart of resolve: container "/x", kind "clip" and key "7" give "/x/clip/7". A key must
// not contain a slash, for resolve would split it into two segments.
QString AppleScriptBus::elementPath(QString const& containerPath, QString const& kind, QString const& key) {
    return containerPath + '/' + kind + '/' + key;
}

// The interface is given without the prefix, as the lookup uses the bare name. Registering the
// same pair again replaces the earlier maker.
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
    // The first interface alone decides. An object that lists TextBox before Media is looked up
    // under TextBox, so a kind registered just for Media is not found on it.
    auto const kinds = elementKindsTable().find(own.front().name);
    if (kinds == elementKindsTable().end())
        return nullptr;
    auto const maker = kinds->second.find(kind);
    return maker == kinds->second.end() ? nullptr : maker->second(container, key);
}

// The kinds come in the map's sorted order, not in the order of registration; an interface without
// entries gives an empty list.
QStringList AppleScriptBus::registeredElementKinds(QString const& containerInterface) {
    QStringList kinds;
    auto const found = elementKindsTable().find(containerInterface);
    if (found != elementKindsTable().end())
        for (auto const& [kind, maker] : found->second)
            kinds << kind;
    return kinds;
}

std::shared_ptr<AppleScriptBusObject> AppleScriptBus::resolve(QString const& path) {
    // The kinds are registered before the first walk needs them. registerElementKinds must not
    // itself call resolve, which would enter this initialiser a second time.
    static bool const registered = [] {
        registerElementKinds();
        return true;
    }();
    (void)registered;
    std::shared_ptr<AppleScriptBusObject> object = AppleScriptApplication::shared();
    if (path == rootPath)
        return object;
    // The slash is part of the test, so a sibling path that merely begins with the same letters is
    // not taken for one below the root.
    if (!path.startsWith(rootPath + '/'))
        return nullptr;
    QStringList const segments = path.mid(rootPath.size() + 1).split('/');
    // Below the root a path is made of pairs. "clip/7" has two segments and takes one step; "clip"
    // alone, or "clip/7/" with its empty third segment, leaves a kind without a key and names
    // nothing.
    if (segments.size() % 2 != 0)
        return nullptr;
    // Each step asks the object found so far for its element; the walk stops at the first that is
    // not there, and null is returned.
    for (int i = 0; object && i < segments.size(); i += 2)
        object = object->element(segments[i], segments[i + 1]);
    return object;
}

// For callers that need an object: it throws where resolve returns null, so the result is never
// null.
std::shared_ptr<AppleScriptBusObject> AppleScriptBus::objectAt(QString const& path) {
    std::shared_ptr<AppleScriptBusObject> object = path == "/" ? nullptr : resolve(path);
    if (!object)
        throw AppleScriptError(AppleScriptError::Kind::NoSuchObject, ("no object at " + path).toStdString());
    return object;
}

// Returns false for the interfaces it leaves to the caller and true once it has dealt with the
// message, even when the answer was an error.
bool AppleScriptBus::handleMessage(QDBusMessage const& message, QDBusConnection const& connection) {
    if (message.interface() == "org.freedesktop.DBus.Introspectable" ||
        message.interface() == "org.freedesktop.DBus.Peer")
        return false;
    registerBusTypes();
    // The model is the application thread's.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread() != application->thread()) {
        // The blocking call keeps this thread waiting, so the references the lambda captures stay
        // valid until it has run. The thread test above is needed for that reason too: a blocking
        // call from the application's thread to itself would deadlock. The second entry finds
        // itself on the right thread and goes on below.
        bool handled = false;
        QMetaObject::invokeMethod(
            application, [&] { handled = handleMessage(message, connection); }, Qt::BlockingQueuedConnection);
        return handled;
    }
    QDBusMessage reply;
    try {
        // Anything thrown here becomes a reply instead of escaping into the event loop. The
        // handler for AppleScriptError comes first so that its kind reaches the script as the
        // error's name; other standard exceptions are sent as ModelError.
        reply = answer(message);
    } catch (AppleScriptError const& error) {
        reply = errorReply(message, error);
    } catch (std::exception const& error) {
        // What the model refused, in its own words.
        reply = errorReply(message, AppleScriptError(AppleScriptError::Kind::ModelError, error.what()));
    }
    // A caller that wants no reply hears nothing of a success but is still sent an error.
    if (message.isReplyRequired() || reply.type() == QDBusMessage::ErrorMessage)
        connection.send(reply);
    return true;
}

// Gives the interfaces and child nodes without an enclosing node element; an empty string means
// that no object is at the path.
QString AppleScriptBus::introspect(QString const& path) {
    std::shared_ptr<AppleScriptBusObject> const object = resolve(path);
    if (!object)
        return QString();
    QString xml;
    for (AppleScriptInterface const& interface : object->interfaces()) {
        xml += "<interface name=\"" + interfacePrefix + interface.name + "\">";
        for (AppleScriptProperty const& property : interface.properties) {
            char const* access = property.read && property.write ? "readwrite"
                                 : property.read                 ? "read"
                                                                 : "write";
            xml += "<property name=\"" + property.name + "\" type=\"" + xmlEscaped(property.signature) +
                   "\" access=\"" + access + "\"/>";
        }
        for (AppleScriptMethod const& method : interface.methods) {
            xml += "<method name=\"" + method.name + "\">";
            for (auto const& [name, type] : method.in)
                xml += "<arg name=\"" + name + "\" type=\"" + xmlEscaped(type) + "\" direction=\"in\"/>";
            // A method without a result declares no out argument, to match the empty reply answer
            // gives for it.
            if (!method.out.isEmpty())
                xml += "<arg name=\"result\" type=\"" + xmlEscaped(method.out) + "\" direction=\"out\"/>";
            xml += "</method>";
        }
        xml += "</interface>";
    }
    // The objects' own tables do not hold this interface, because answer handles it itself, so it
    // is written out here. Its members and argument types must agree with the signatures tested
    // there: ss, ssv and s.
    xml += "<interface name=\"org.freedesktop.DBus.Properties\">"
           "<method name=\"Get\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
           "<arg name=\"property_name\" type=\"s\" direction=\"in\"/>"
           "<arg name=\"value\" type=\"v\" direction=\"out\"/></method>"
           "<method name=\"Set\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
           "<arg name=\"property_name\" type=\"s\" direction=\"in\"/>"
           "<arg name=\"value\" type=\"v\" direction=\"in\"/></method>"
           "<method name=\"GetAll\"><arg name=\"interface_name\" type=\"s\" direction=\"in\"/>"
           "<arg name=\"values\" type=\"a{sv}\" direction=\"out\"/></method></interface>";
    // Names the kinds, which are the first half of a kind and key pair; the keys present are not
    // listed.
    for (QString const& kind : object->elementKinds())
        xml += "<node name=\"" + kind + "\"/>";
    return xml;
}

// ----- changes ------------------------------------------------------------------------------------

AppleScriptChange::AppleScriptChange(std::shared_ptr<VtMediaLib::Project> project)
    : m_project(std::move(project)),
      m_before(m_project ? std::make_unique<VtMediaLib::CommandHistoryState>(m_project->commandState())
                         : nullptr) {}

// The history's state was copied at construction, so a change must be made before its first
// command runs. Leaving the scope without a commit, by a throw or an early return, goes back to
// that state; when no step was taken the history is not touched.
AppleScriptChange::~AppleScriptChange() {
    if (m_committed || !m_project || m_steps == 0)
        return;
    // Undone as the history's own undo would, and the redo list as it was: nothing of the call stays.
    m_project->restoreCommandState(*m_before);
}

// Needs a project, though a change can be constructed without one. A refused command returns false
// and is not counted as a step.
bool AppleScriptChange::tryExecute(std::shared_ptr<VtMediaLib::Command> command, bool combine) {
    if (!m_project->execute(std::move(command)))
        return false;
    // Combines only when this change has already added a step; otherwise the command would be
    // joined to one that was in the history before the call. Execute A, then B combined, then C:
    // the count goes 1, 1, 2.
    if (combine && m_steps > 0)
        m_project->combineLastCommands();
    else
        ++m_steps;
    return true;
}

// Throws on refusal, so that the exception leaves the caller's scope and the destructor takes back
// the steps made before it.
void AppleScriptChange::execute(std::shared_ptr<VtMediaLib::Command> command) {
    if (!tryExecute(std::move(command), false))
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the project refused the change");
}

void AppleScriptChange::executeCombined(std::shared_ptr<VtMediaLib::Command> command) {
    if (!tryExecute(std::move(command), true))
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the project refused the change");
}

// One table for the whole process: the announcer builds clip paths from its numbers and compares
// clips by them, so code that names a clip by number must take the number from here.
AppleScriptIds<VtMediaLib::Media>& appleScriptMediaIds() {
    static AppleScriptIds<VtMediaLib::Media> ids;
    return ids;
}

} // namespace VtEditor
