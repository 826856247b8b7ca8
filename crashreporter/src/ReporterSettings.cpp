/*
 * Finds the settings file from the environment and reads two values from it, each with a default
 * for a missing key.
 */
#include "crashreporter/ReporterSettings.h"

#include "crashreporter/CrashReportRequest.h"

#include <QSettings>
#include <QString>
#include <cstdlib>
#include <filesystem>

namespace KryCrashReporter {

std::string ReporterSettings::settingsPath() {
    namespace fs = std::filesystem;
    fs::path config;
    // Only an absolute path counts; a relative or empty one falls back to HOME.
    if (char const* chosen = std::getenv("XDG_CONFIG_HOME"); chosen && *chosen == '/') {
        config = chosen;
    } else {
        char const* home = std::getenv("HOME");
        // HOME=/home/u gives /home/u/.config; without HOME it is /.config.
        config = fs::path(home && *home ? home : "/") / ".config";
    }
    return (config / "Veltrano" / "KryCrashReporter.conf").string();
}

ReporterSettings ReporterSettings::read() {
    QSettings settings(QString::fromStdString(settingsPath()), QSettings::IniFormat);
    ReporterSettings values;
    values.baseURL =
        settings.value("CrashReportBaseURL", "https://www.ardenwick.com/").toString().toStdString();
    // Page names are appended directly, so the slash is added here; an empty address stays empty.
    if (!values.baseURL.empty() && values.baseURL.back() != '/')
        values.baseURL += '/';
    values.signingValue =
        settings.value("CrashSigningValue", QString::fromStdString(redrawCursor())).toString().toStdString();
    return values;
}

} // namespace KryCrashReporter
