/*
 * Keeps named lists of durations and computes statistics from them on request. A counter reads the
 * clock when it is built and again when it is destroyed, and passes the difference to whichever
 * manager the global slot then holds. The statistics share one lookup that treats an unknown name
 * and an emptied list alike, add up or compare the raw values, and convert to the requested unit
 * last.
 */
#include "rendering/core/PerformanceCounter.h"

#include "vtlog/Log.h"

#include <algorithm>
#include <chrono>

namespace VtRenderLib {

namespace {

// The slot is built on first use, so it is ready even for callers that run during static
// initialization. It is returned by reference so that installing and removing a manager change
// this one pointer.
std::shared_ptr<PerformanceCounterManager>& globalSlot() {
    static std::shared_ptr<PerformanceCounterManager> manager;
    return manager;
}

} // namespace

std::shared_ptr<PerformanceCounterManager> PerformanceCounterManager::globalPerformanceManager() {
    return globalSlot();
}

void PerformanceCounterManager::setGlobalPerformanceManager(
    std::shared_ptr<PerformanceCounterManager> manager) {
    globalSlot() = std::move(manager);
}

void PerformanceCounterManager::destroyGlobalPerformanceManager() {
    globalSlot().reset();
}

void PerformanceCounterManager::addResult(std::string const& name, std::uint64_t rawDuration) {
    std::list<std::uint64_t>& list = m_durations[name];
    list.push_back(rawDuration);
    // A loop, because the limit may have been lowered since the last call: with five entries and a
    // new limit of 2, the sixth is appended and the four oldest go. A limit of 0 drops the new
    // entry too.
    while (list.size() > m_maxEntries)
        list.pop_front();
}

void PerformanceCounterManager::logStatisticsAndReset(std::string const& name, char const* heading) {
    VtLog::info(heading, numEntries(name));
    VtLog::info("    Total render time: ", totalTime(name, kPerfMilliseconds), " ms");
    VtLog::info("   Avg time per frame: ", averageTime(name, kPerfMilliseconds), " ms");
    VtLog::info("   Max time per frame: ", maximumTime(name, kPerfMilliseconds), " ms");
    // Must come last, since the lines above read the durations that this clears.
    resetCounter(name);
}

std::size_t PerformanceCounterManager::numEntries(std::string const& name) const {
    std::list<std::uint64_t> const* list = durations(name);
    return list ? list->size() : 0;
}

void PerformanceCounterManager::resetCounter(std::string const& name) {
    // Looks the name up with find, because operator[] would add an unknown name to the map.
    auto it = m_durations.find(name);
    if (it != m_durations.end())
        it->second.clear();
}

double PerformanceCounterManager::rawToNano(std::uint64_t rawDuration) {
    // The raw clock already counts nanoseconds: the time base is 1/1.
    return static_cast<double>(rawDuration);
}

double PerformanceCounterManager::convertToTimeBase(double nanoseconds, perfTimeBase_t unit) {
    switch (unit) {
    case kPerfMicroseconds:
        return nanoseconds * 0.001;
    case kPerfMilliseconds:
        return nanoseconds * 0.000001;
    case kPerfSeconds:
        return nanoseconds * 0.000000001;
    default:
        return nanoseconds;
    }
}

std::list<std::uint64_t> const* PerformanceCounterManager::durations(std::string const& name) const {
    auto it = m_durations.find(name);
    // Null for an empty list too, which keeps averageTime from dividing by zero and the extremes
    // from dereferencing end().
    if (it == m_durations.end() || it->second.empty())
        return nullptr;
    return &it->second;
}

double PerformanceCounterManager::totalTime(std::string const& name, perfTimeBase_t unit) const {
    std::list<std::uint64_t> const* list = durations(name);
    if (!list)
        return 0;
    double total = 0;
    for (std::uint64_t d : *list)
        total += rawToNano(d);
    return convertToTimeBase(total, unit);
}

double PerformanceCounterManager::averageTime(std::string const& name, perfTimeBase_t unit) const {
    std::list<std::uint64_t> const* list = durations(name);
    if (!list)
        return 0;
    // Divides in nanoseconds and converts once: 2000000 and 4000000 average to 3000000, which is 3
    // ms.
    return convertToTimeBase(totalTime(name, kPerfNanoseconds) / static_cast<double>(list->size()), unit);
}

double PerformanceCounterManager::maximumTime(std::string const& name, perfTimeBase_t unit) const {
    std::list<std::uint64_t> const* list = durations(name);
    if (!list)
        return 0;
    return convertToTimeBase(rawToNano(*std::max_element(list->begin(), list->end())), unit);
}

double PerformanceCounterManager::minimumTime(std::string const& name, perfTimeBase_t unit) const {
    std::list<std::uint64_t> const* list = durations(name);
    if (!list)
        return 0;
    return convertToTimeBase(rawToNano(*std::min_element(list->begin(), list->end())), unit);
}

std::uint64_t PerformanceCounterManager::rawClock() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

PerformanceCounter::PerformanceCounter(std::string name)
    : m_start(PerformanceCounterManager::rawClock()), m_name(std::move(name)) {}

PerformanceCounter::~PerformanceCounter() {
    // The manager is looked up at the end of the measurement, so one installed after the counter
    // started still gets the result. The copied pointer keeps it alive during addResult.
    std::shared_ptr<PerformanceCounterManager> manager =
        PerformanceCounterManager::globalPerformanceManager();
    if (manager)
        manager->addResult(m_name, PerformanceCounterManager::rawClock() - m_start);
}

} // namespace VtRenderLib
