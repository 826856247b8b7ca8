// The application's defaults domain: values the user stored, kept with QSettings in an INI file (the
// keys in its [General] section, where the render library's ApplicationPreferences reads them), over
// registered defaults that live only in memory. A stored value always wins over a registered one;
// only stored values reach the file. Readers convert as the platform's defaults do: a key registered
// as a bool reads as a number and the reverse. Main thread only.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace VtEditor {

class UserDefaults {
public:
    // The domain kept in the file at the path. A file that cannot be read as a whole still gives the
    // keys it holds (logged); start-up goes on.
    explicit UserDefaults(QString const& filePath);
    UserDefaults(UserDefaults const&) = delete;
    UserDefaults& operator=(UserDefaults const&) = delete;

    // $XDG_CONFIG_HOME/Veltrano/Veltrano.conf, else ~/.config/Veltrano/Veltrano.conf.
    static QString standardFilePath();
    // Where QSettings kept the file while the program had no organisation name:
    // $XDG_CONFIG_HOME/Unknown Organization/Veltrano.conf.
    static QString earlierFilePath();
    // Names the program for Qt (organisation and application "Veltrano"), so that a QSettings made
    // without a path (the region selection's) keeps its values in the standard file, and moves the
    // earlier file's values into the standard file once: the values the standard file already holds
    // win, and the earlier file goes. Call before any QSettings is made.
    static void adoptStandardFile();
    // The process's domain on the standard file, made on first use and kept.
    static UserDefaults& standard();

    QString filePath() const;

    // Adds the values to the registration domain, replacing those of the same keys.
    void registerDefaults(QVariantMap const& defaults);
    QVariantMap const& registeredDefaults() const { return m_registered; }

    // The stored value, else the registered one, else an invalid variant.
    QVariant object(QString const& key) const;
    bool hasStoredValue(QString const& key) const;
    // Stores the value (an invalid variant removes it) and tells the key's observers.
    void setObject(QString const& key, QVariant const& value);
    void removeObject(QString const& key);

    // Numbers: a bool is 0 or 1, a text "true"/"false" or a decimal number. A stored value that does
    // not read as a number gives the registered one; no value at all gives 0.
    double doubleValue(QString const& key) const;
    // The number truncated toward zero, within 64 bits.
    long long integerValue(QString const& key) const;
    // The number truncated toward zero and cut to 32 bits as the platform's int reading does.
    int intValue(QString const& key) const;
    bool boolValue(QString const& key) const;
    // Text of a text or number; empty for anything else.
    QString stringValue(QString const& key) const;
    QByteArray dataValue(QString const& key) const;
    QVariantList arrayValue(QString const& key) const;
    QVariantMap dictionaryValue(QString const& key) const;

    // Writes stored changes to the file and reads changes others made to it.
    void synchronize();

    // Called after each change of the key made through this object.
    void addObserver(QString const& key, std::function<void()> observer);

private:
    bool numberOf(QVariant const& value, double& number) const;

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
    std::map<QString, std::vector<std::function<void()>>> m_observers;
};

} // namespace VtEditor
