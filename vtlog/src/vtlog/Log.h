// The diagnostics channel of every library: a message carries a level and goes to standard error as
// one line, "Veltrano [level] " and the message, when its level reaches the threshold. The threshold
// comes from the environment variable VT_LOG ("debug", "info", "warn", "error", "off"), read once at
// the first message; without it only warnings and errors are written. Any thread may log; lines of
// different threads never interleave.
#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace VtLog {

enum class Level { debug, info, warn, error, off };

inline constexpr Level kDefaultThreshold = Level::warn;

inline constexpr std::string_view levelName(Level level) {
    switch (level) {
    case Level::debug:
        return "debug";
    case Level::info:
        return "info";
    case Level::warn:
        return "warn";
    case Level::error:
        return "error";
    case Level::off:
        return "off";
    }
    return "off";
}

// The level a VT_LOG value names, in any letter case; nothing for any other text.
inline std::optional<Level> parseLevel(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (Level level : {Level::debug, Level::info, Level::warn, Level::error, Level::off})
        if (lower == levelName(level))
            return level;
    return std::nullopt;
}

namespace Detail {

// A missing or unreadable VT_LOG keeps the default: a typo must not silence the warnings.
inline Level thresholdFromEnvironment() {
    char const* value = std::getenv("VT_LOG");
    if (value == nullptr)
        return kDefaultThreshold;
    return parseLevel(value).value_or(kDefaultThreshold);
}

inline std::atomic<Level>& threshold() {
    static std::atomic<Level> current{thresholdFromEnvironment()};
    return current;
}

inline std::mutex& writeMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace Detail

inline Level threshold() {
    return Detail::threshold().load(std::memory_order_relaxed);
}

// For programs (and tests) that choose the threshold themselves; VT_LOG is then no longer consulted.
inline void setThreshold(Level level) {
    Detail::threshold().store(level, std::memory_order_relaxed);
}

// Sets a threshold for as long as it lives and puts the previous one back; for a test or a stretch of
// a program that wants to hear more (or less).
class ScopedThreshold {
public:
    explicit ScopedThreshold(Level level) : m_previous(threshold()) { setThreshold(level); }
    ~ScopedThreshold() { setThreshold(m_previous); }
    ScopedThreshold(ScopedThreshold const&) = delete;
    ScopedThreshold& operator=(ScopedThreshold const&) = delete;

private:
    Level m_previous;
};

inline bool enabled(Level level) {
    return level != Level::off && level >= threshold();
}

// Writes one line made of the parts as an output stream prints them; below the threshold the parts
// are not even formatted.
template <class... Parts> void write(Level level, Parts const&... parts) {
    if (!enabled(level))
        return;
    std::ostringstream line;
    line << "Veltrano [" << levelName(level) << "] ";
    (line << ... << parts);
    line << '\n';
    std::string const text = std::move(line).str();
    std::lock_guard<std::mutex> lock(Detail::writeMutex());
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

template <class... Parts> void debug(Parts const&... parts) {
    write(Level::debug, parts...);
}

template <class... Parts> void info(Parts const&... parts) {
    write(Level::info, parts...);
}

template <class... Parts> void warn(Parts const&... parts) {
    write(Level::warn, parts...);
}

template <class... Parts> void error(Parts const&... parts) {
    write(Level::error, parts...);
}

} // namespace VtLog
