// A usage tracker that keeps in memory what the platform's tracker would store, for the window's
// tests. One test thread.
#pragma once

#include "editor/core/application/UsageTracker.h"

#include <map>
#include <string>
#include <vector>

namespace VtEditorTest {

class RecordingUsageTracker : public VtEditor::UsageTracker {
public:
    void increaseCountForKey(std::string const& key, long long amount) override {
        counts[key] += amount;
        order.push_back(key);
    }
    void resetWeeklyCounts() override {}

    // The key's count; -1 when it was never counted.
    long long count(std::string const& key) const {
        auto const found = counts.find(key);
        return found == counts.end() ? -1 : found->second;
    }

    std::map<std::string, long long> counts;
    // The keys in the order they were counted.
    std::vector<std::string> order;
};

} // namespace VtEditorTest
