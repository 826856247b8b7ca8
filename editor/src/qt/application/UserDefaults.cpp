/*
 * Keeps preferences in an INI file through QSettings, over a map of registered defaults that is
 * held in memory only. Readers look at the stored value first and then at the registered one; the
 * typed readers convert or refuse what they find. All writes go through setObject, which then
 * calls the key's observers. adoptStandardFile brings the values of an earlier file into the
 * standard one.
 */
#include "editor/qt/application/UserDefaults.h"

#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <cmath>
#include <cstdint>
#include <limits>

namespace VtEditor {

UserDefaults::UserDefaults(QString const& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
    if (m_settings->status() == QSettings::FormatError)
        VtLog::warn("UserDefaults: the preferences file ", filePath.toStdString(),
                    " is damaged; the values it still holds are used and the rest come from the defaults");
    else if (m_settings->status() == QSettings::AccessError)
        VtLog::warn("UserDefaults: the preferences file ", filePath.toStdString(), " cannot be read");
}

namespace {

QString configFolder() {
    // A variable that is set but empty counts as unset.
    QByteArray const config = qgetenv("XDG_CONFIG_HOME");
    return !config.isEmpty() ? QString::fromLocal8Bit(config) : QDir::homePath() + "/.config";
}

} // namespace

QString UserDefaults::standardFilePath() {
    return configFolder() + "/Veltrano/Veltrano.conf";
}

QString UserDefaults::earlierFilePath() {
    return configFolder() + "/Unknown Organization/Veltrano.conf";
}

void UserDefaults::adoptStandardFile() {
    QCoreApplication::setOrganizationName("Veltrano");
    QCoreApplication::setApplicationName("Veltrano");
    QString const earlier = earlierFilePath();
    if (!QFileInfo::exists(earlier))
        return;
    QString const standard = standardFilePath();
    QDir().mkpath(QFileInfo(standard).absolutePath());
    // Without a standard file the earlier one is moved whole. If that fails, or both files exist,
    // the keys are merged one by one below.
    if (!QFileInfo::exists(standard)) {
        if (QFile::rename(earlier, standard)) {
            // Removes the folder only if it is empty, so files of other programs keep it in place.
            QDir().rmdir(QFileInfo(earlier).absolutePath());
            return;
        }
    }
    {
        QSettings const from(earlier, QSettings::IniFormat);
        QSettings to(standard, QSettings::IniFormat);
        // A key already in the standard file wins; the earlier file only fills gaps.
        for (QString const& key : from.allKeys())
            if (!to.contains(key))
                to.setValue(key, from.value(key));
        // Writes now instead of later, so that status() tells whether the values reached the disk
        // before the earlier file is removed.
        to.sync();
        if (to.status() != QSettings::NoError) {
            // The earlier file stays, so that its values are not lost; the next start tries again.
            VtLog::warn("UserDefaults: the preferences in ", earlier.toStdString(), " could not be moved to ",
                        standard.toStdString());
            return;
        }
    }
    if (!QFile::remove(earlier))
        VtLog::warn("UserDefaults: the earlier preferences file ", earlier.toStdString(),
                    " could not be removed");
    // The folder held only our file unless another program without a name wrote there too.
    QDir().rmdir(QFileInfo(earlier).absolutePath());
}

UserDefaults& UserDefaults::standard() {
    // Never deleted, so it stays usable while other statics are destroyed at exit. Pending changes
    // thus reach the file through QSettings' event loop or synchronize(), not through its
    // destructor.
    static UserDefaults* defaults = new UserDefaults(standardFilePath());
    return *defaults;
}

QString UserDefaults::filePath() const {
    return m_settings->fileName();
}

// A key registered again takes the newer default. Nothing is written to the file and no observer
// is called.
void UserDefaults::registerDefaults(QVariantMap const& defaults) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariant UserDefaults::object(QString const& key) const {
    QVariant const stored = m_settings->value(key);
    if (stored.isValid())
        return stored;
    return m_registered.value(key);
}

bool UserDefaults::hasStoredValue(QString const& key) const {
    return m_settings->contains(key);
}

// An invalid value removes the key, which uncovers its registered default. Observers are called
// even when the new value equals the old one, as the two are not compared.
void UserDefaults::setObject(QString const& key, QVariant const& value) {
    if (value.isValid())
        m_settings->setValue(key, value);
    else
        m_settings->remove(key);
    auto const observers = m_observers.find(key);
    if (observers == m_observers.end())
        return;
    // An observer may add observers: call a copy.
    std::vector<std::function<void()>> const calls = observers->second;
    for (auto const& call : calls)
        call();
}

void UserDefaults::removeObject(QString const& key) {
    setObject(key, QVariant());
}

// False means that the value has no finite numeric reading, and the caller then tries its next
// source.
bool UserDefaults::numberOf(QVariant const& value, double& number) const {
    switch (value.typeId()) {
    case QMetaType::Bool:
        number = value.toBool() ? 1.0 : 0.0;
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble();
        return true;
    // An INI file gives plain values back as text, so a stored number or switch is read here: "
    // Yes " gives 1, "2.5" gives 2.5 and "12abc" is refused.
    case QMetaType::QString: {
        QString const text = value.toString().trimmed();
        if (text.compare("true", Qt::CaseInsensitive) == 0 || text.compare("yes", Qt::CaseInsensitive) == 0) {
            number = 1.0;
            return true;
        }
        if (text.compare("false", Qt::CaseInsensitive) == 0 || text.compare("no", Qt::CaseInsensitive) == 0) {
            number = 0.0;
            return true;
        }
        bool ok = false;
        number = text.toDouble(&ok);
        return ok && std::isfinite(number);
    }
    default:
        return false;
    }
}

double UserDefaults::doubleValue(QString const& key) const {
    double number = 0.0;
    // A stored value that is not a number does not hide the default: "abc" over a registered 5
    // gives 5.
    if (QVariant const stored = m_settings->value(key); stored.isValid() && numberOf(stored, number))
        return number;
    if (numberOf(m_registered.value(key), number))
        return number;
    // Not the variable, which may hold a refused value: "inf" is parsed into it before the finite
    // test fails.
    return 0.0;
}

long long UserDefaults::integerValue(QString const& key) const {
    // Whole numbers keep all 64 bits; others are truncated toward zero.
    auto exact = [](QVariant const& value, long long& whole) {
        // The detour through double would lose digits: 9007199254740993 would come back as
        // 9007199254740992. Text such as "3.9" fails here and is cut to 3 at the end.
        bool ok = false;
        if (value.typeId() == QMetaType::QString)
            whole = value.toString().trimmed().toLongLong(&ok);
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                 value.typeId() == QMetaType::UInt)
            whole = value.toLongLong(&ok);
        return ok;
    };
    long long whole = 0;
    QVariant const stored = m_settings->value(key);
    if (stored.isValid() && exact(stored, whole))
        return whole;
    double number = 0.0;
    if (!(stored.isValid() && numberOf(stored, number))) {
        if (exact(m_registered.value(key), whole))
            return whole;
        if (!numberOf(m_registered.value(key), number))
            return 0;
    }
    // The largest long long rounds up to 2^63 as a double, which no longer fits, so equality must
    // be caught too; casting a number out of range is undefined.
    if (number >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    if (number <= static_cast<double>(std::numeric_limits<long long>::min()))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(number);
}

int UserDefaults::intValue(QString const& key) const {
    // Keeps the low 32 bits instead of clamping: 4294967297 gives 1 and 3000000000 gives
    // -1294967296.
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(integerValue(key))));
}

bool UserDefaults::boolValue(QString const& key) const {
    // Every number but zero is true, and the words yes, no, true and false count through numberOf.
    return doubleValue(key) != 0.0;
}

QString UserDefaults::stringValue(QString const& key) const {
    QVariant const value = object(key);
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toString();
    default:
        return {};
    }
}

QByteArray UserDefaults::dataValue(QString const& key) const {
    // Unlike the number readers, a stored value of another type hides the registered default, and
    // the result is empty.
    QVariant const value = object(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QVariantList UserDefaults::arrayValue(QString const& key) const {
    QVariant const value = object(key);
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    // QSettings gives a list of several texts from an INI file back as a QStringList, so this type
    // is accepted as well.
    if (value.typeId() == QMetaType::QStringList)
        return value.toList();
    return {};
}

QVariantMap UserDefaults::dictionaryValue(QString const& key) const {
    QVariant const value = object(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

void UserDefaults::synchronize() {
    m_settings->sync();
}

// Observers of a key run in the order they were added. Adding one does not call it with the
// present value.
void UserDefaults::addObserver(QString const& key, std::function<void()> observer) {
    m_observers[key].push_back(std::move(observer));
}

} // namespace VtEditor
