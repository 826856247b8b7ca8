// Timing of rendering steps: a PerformanceCounter measures its own lifetime and hands the duration,
// under its name, to the process-wide PerformanceCounterManager, which keeps the durations per name
// and answers statistics. Nothing is recorded while no manager is installed (the default); profiling
// builds and tests install one. The manager takes no lock: install it before rendering starts and
// read it after rendering stops.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace VtRenderLib {

// The unit of a statistic.
enum perfTimeBase_t : int {
    kPerfNanoseconds = 0,
    kPerfMicroseconds = 1,
    kPerfMilliseconds = 2,
    kPerfSeconds = 3
};

class PerformanceCounterManager {
public:
    PerformanceCounterManager() = default;

    // A copy of the installed manager; empty while none is installed.
    static std::shared_ptr<PerformanceCounterManager> globalPerformanceManager();
    static void setGlobalPerformanceManager(std::shared_ptr<PerformanceCounterManager> manager);
    static void destroyGlobalPerformanceManager();

    // Appends a raw clock duration to the name's list, dropping the oldest beyond the maximum.
    void addResult(std::string const& name, std::uint64_t rawDuration);
    // Longer lists are cut at their next addResult.
    void setMaxNumEntries(std::uint32_t maxEntries) { m_maxEntries = maxEntries; }
    std::size_t numEntries(std::string const& name) const;
    // Empties the name's list; the name stays known.
    void resetCounter(std::string const& name);
    // Logs the name's count after the heading, then its total, average and maximum in milliseconds, one
    // line each, and resets the counter: what a renderer reports of its frames as it goes.
    void logStatisticsAndReset(std::string const& name, char const* heading);

    static double rawToNano(std::uint64_t rawDuration);
    static double convertToTimeBase(double nanoseconds, perfTimeBase_t unit);

    // 0 for a name never added and for one without durations.
    double totalTime(std::string const& name, perfTimeBase_t unit) const;
    double averageTime(std::string const& name, perfTimeBase_t unit) const;
    double maximumTime(std::string const& name, perfTimeBase_t unit) const;
    double minimumTime(std::string const& name, perfTimeBase_t unit) const;

    // The raw clock: steady, in nanoseconds.
    static std::uint64_t rawClock();

private:
    std::list<std::uint64_t> const* durations(std::string const& name) const;

    std::map<std::string, std::list<std::uint64_t>> m_durations;
    std::uint32_t m_maxEntries = 2147483647u;
};

class PerformanceCounter {
public:
    explicit PerformanceCounter(std::string name);
    ~PerformanceCounter();
    PerformanceCounter(PerformanceCounter const&) = delete;
    PerformanceCounter& operator=(PerformanceCounter const&) = delete;

private:
    std::uint64_t m_start;
    std::string m_name;
};

} // namespace VtRenderLib
