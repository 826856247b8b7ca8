/*
 * Reads and writes single settings in an INI file named by path, with no state kept between calls.
 * Each function opens its own QSettings on the file, and those that write sync before returning,
 * so the values are on disk for the next reader.
 */
#include "ProgramDefaults.h"

#include <QSettings>
#include <QString>
#include <QVariantMap>

namespace ProgramDefaults {

void addUnfinishedRecording(std::filesystem::path const& defaultsFile, std::filesystem::path const& bundle) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // A missing key gives an empty map, so the first recording needs no special case; a bundle
    // already listed keeps one entry.
    QVariantMap unfinished = defaults.value("UnifinishedRecordings").toMap();
    unfinished.insert(QString::fromStdString(bundle.string()), "Project");
    defaults.setValue("UnifinishedRecordings", unfinished);
    defaults.sync();
}

bool hasUnfinishedRecordings(std::filesystem::path const& defaultsFile) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // Only the key's presence counts: a stored map with no entries still gives true.
    return defaults.contains("UnifinishedRecordings");
}

void startWithUntitledProjectUnlessSet(std::filesystem::path const& defaultsFile) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    // A value already stored stays, even one other than 1.
    if (!defaults.contains("OnStartupOpenIndex"))
        defaults.setValue("OnStartupOpenIndex", 1);
    defaults.sync();
}

void setText(std::filesystem::path const& defaultsFile, char const* key, std::string const& value) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    defaults.setValue(key, QString::fromStdString(value));
    defaults.sync();
}

} // namespace ProgramDefaults

namespace ProgramDefaults {

void setText(std::filesystem::path const& defaultsFile, std::string const& key, std::string const& value) {
    QSettings defaults(QString::fromStdString(defaultsFile.string()), QSettings::IniFormat);
    defaults.setValue(QString::fromStdString(key), QString::fromStdString(value));
    defaults.sync();
}

} // namespace ProgramDefaults
