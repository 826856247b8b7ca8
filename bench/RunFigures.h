// Figures the benchmarks that run whole programs share: the median of their rounds, the machine's
// load while they ran, the CPU and system seconds in a resource usage and the milliseconds a step took.
#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sys/resource.h>
#include <vector>

namespace VtBench {

// The middle value (the upper one of an even count); 0 without values.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The one-minute load average.
inline double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

inline double secondsOf(timeval const& time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// System seconds alone: the kernel's part of `cpuSeconds`.
inline double systemSeconds(rusage const& usage) {
    return secondsOf(usage.ru_stime);
}

// User and system seconds together.
inline double cpuSeconds(rusage const& usage) {
    return secondsOf(usage.ru_utime) + systemSeconds(usage);
}

// Milliseconds on the steady clock since the time point.
inline double millisecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

} // namespace VtBench
