// Figures the benchmarks that run whole programs share: the median of their rounds, the machine's
// load while they ran, the CPU and system seconds in a resource usage, a running process's memory and
// the milliseconds a step took.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>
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

// A running process's user and system time in seconds, all its threads together (to the clock tick);
// nothing once it has gone.
inline std::optional<double> processCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text))
        return std::nullopt;
    // The fields after the command's name, which may hold spaces, in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
        if (index >= 14)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The processor time of each thread a running process has now, in nanoseconds by thread id (the
// scheduler's own count, far finer than the clock ticks of `processCpuSeconds`); empty once it has gone.
inline std::map<pid_t, std::uint64_t> threadCpuNanoseconds(pid_t pid) {
    std::map<pid_t, std::uint64_t> threads;
    std::error_code error;
    for (auto const& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        std::uint64_t ran = 0;
        if (in >> ran)
            threads[pid_t(std::stol(task.path().filename().string()))] = ran;
    }
    return threads;
}

// A kilobyte field of a running process's /proc status ("VmRSS", "VmHWM", ...) in MiB; 0 when it
// cannot be read.
inline double processStatusMiB(pid_t pid, std::string const& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

// Milliseconds on the steady clock since the time point.
inline double millisecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

} // namespace VtBench
