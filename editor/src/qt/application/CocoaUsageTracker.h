// The usage counters: a permanent set that only grows and a weekly set that the weekly report
// empties, each written whole to its property list ("usage.plist", "usageWeekly.plist") in the
// application's support folder at every change, so the counts survive crashes and restarts. The
// folder is not made here: until the application has made it, writes change nothing on disk and the
// counts in memory stay right. The editor-object factory makes the process's one; main thread only.
#pragma once

#include "editor/core/application/UsageTracker.h"
#include "export/PropertyList.h"

#include <string>

namespace VtEditor {

class CocoaUsageTracker : public UsageTracker {
public:
    // The weekly set's entry holding the start of the period, seconds since 1970.
    static std::string const reportDateKey;

    // On the support folder ($XDG_DATA_HOME, else ~/.local/share, then "Veltrano").
    CocoaUsageTracker();
    explicit CocoaUsageTracker(std::string folder);

    static std::string standardFolder();
    // The factory's tracker when it is one of these; null otherwise.
    static CocoaUsageTracker* instance();

    // Adds to both sets (an absent counter counts as 0) and writes both files.
    void increaseCountForKey(std::string const& key, long long amount) override;
    // Empties the weekly set, writes its file, then starts a new period (in memory until the next
    // change).
    void resetWeeklyCounts() override;

    VtRenderLib::PlistDictionary const& permanentCounts() const { return m_counts; }
    VtRenderLib::PlistDictionary const& weeklyCounts() const { return m_weeklyCounts; }
    void updateWeeklyTimeStamp();

    std::string permanentFilePath() const;
    std::string weeklyFilePath() const;

private:
    std::string m_folder;
    VtRenderLib::PlistDictionary m_counts;
    VtRenderLib::PlistDictionary m_weeklyCounts;
};

} // namespace VtEditor
