// The timeline times of the table-of-contents entries the marker rail shows, and the first, last,
// next and previous of them, which the commands that jump between markers go to. The entries are
// the timeline's own (at or after time 0) and those of every clip on the editor's mixer (from the
// clip's start to its end, both included). Computed from the model under its read lock; any thread.
#pragma once

#include <limits>
#include <memory>
#include <set>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class TOCEntryTimes {
public:
    // The answer when there is no such entry.
    static constexpr long long kNoEntry = std::numeric_limits<long long>::min();

    explicit TOCEntryTimes(std::set<long long> times) : m_times(std::move(times)) {}
    // The entries of the project's timeline and of the clips of its editor's mixer.
    static TOCEntryTimes ofProject(std::shared_ptr<VtMediaLib::Project const> const& project);

    long long first() const;
    long long last() const;
    // The first entry after the time.
    long long next(long long time) const;
    // The last entry before the time; none at or before the first entry, the last one after it.
    long long previous(long long time) const;

    std::set<long long> const& times() const { return m_times; }

private:
    std::set<long long> m_times;
};

} // namespace VtEditor
