/*
 * Keeps two sets of usage counters in memory, loads them from their property lists at construction
 * and writes both back at each increase. The weekly set also carries the start of its period as an
 * ordinary entry under reportDateKey, so code that walks the weekly counts meets that entry too.
 * The stamp is set when no weekly file could be read and again after each reset.
 */
#include "editor/qt/application/CocoaUsageTracker.h"

#include "export/platform/PlistFile.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace VtEditor {

std::string const CocoaUsageTracker::reportDateKey = "reportDate";

namespace {

std::int64_t secondsSince1970() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void addTo(VtRenderLib::PlistDictionary& counts, std::string const& key, long long amount) {
    std::int64_t const current = counts.integerValue(key).value_or(0);
    counts.set(key, static_cast<std::int64_t>(current + amount));
}

} // namespace

CocoaUsageTracker::CocoaUsageTracker() : CocoaUsageTracker(standardFolder()) {}

CocoaUsageTracker::CocoaUsageTracker(std::string folder) : m_folder(std::move(folder)) {
    // A null answer leaves the permanent set empty, so counting starts from 0.
    if (VtRenderLib::PlistDictionaryRef const counts =
            VtRenderLib::platform::readPlistFile(permanentFilePath()))
        m_counts = *counts;
    // A weekly file that is there, even empty after a report, keeps its period.
    if (VtRenderLib::PlistDictionaryRef const weekly = VtRenderLib::platform::readPlistFile(weeklyFilePath()))
        m_weeklyCounts = *weekly;
    else
        updateWeeklyTimeStamp();
}

std::string CocoaUsageTracker::standardFolder() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the folder is
    // /data/Veltrano.
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/Veltrano";
    char const* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/Veltrano";
}

CocoaUsageTracker* CocoaUsageTracker::instance() {
    // The cast gives null both when there is no tracker and when the current one is of another
    // class, so callers must check.
    return dynamic_cast<CocoaUsageTracker*>(UsageTracker::instance());
}

std::string CocoaUsageTracker::permanentFilePath() const {
    return m_folder + "/usage.plist";
}

std::string CocoaUsageTracker::weeklyFilePath() const {
    return m_folder + "/usageWeekly.plist";
}

void CocoaUsageTracker::increaseCountForKey(std::string const& key, long long amount) {
    addTo(m_counts, key, amount);
    addTo(m_weeklyCounts, key, amount);
    // A file that cannot be written stays as it was; the next change writes the counts again.
    VtRenderLib::platform::writePlistFileAtomically(permanentFilePath(), m_counts);
    VtRenderLib::platform::writePlistFileAtomically(weeklyFilePath(), m_weeklyCounts);
}

void CocoaUsageTracker::resetWeeklyCounts() {
    m_weeklyCounts = VtRenderLib::PlistDictionary();
    VtRenderLib::platform::writePlistFileAtomically(weeklyFilePath(), m_weeklyCounts);
    // The emptying above dropped the old stamp along with the counts, so a new one has to be set.
    updateWeeklyTimeStamp();
}

void CocoaUsageTracker::updateWeeklyTimeStamp() {
    m_weeklyCounts.set(reportDateKey, secondsSince1970());
}

} // namespace VtEditor
