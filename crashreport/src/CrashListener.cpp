#include "crashreport/CrashListener.h"

#include "vtlog/Log.h"

#include <atomic>
#include <cassert>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <openssl/evp.h>
#include <system_error>
#include <vector>

namespace VtCrashReport {

namespace fs = std::filesystem;

namespace {

int const kCrashSignals[] = {SIGILL, SIGTRAP, SIGFPE, SIGBUS, SIGSEGV, SIGSYS, SIGXCPU, SIGXFSZ};

// The listener's state. The handler reads the responder through a plain pointer: taking a shared
// pointer's copy inside a signal is not safe, and the shared pointers below keep every responder ever
// given alive for the process's life.
struct ListenerState {
    std::mutex lock;
    bool enabled = false;
    std::vector<std::shared_ptr<CrashResponder>> responders;
};

ListenerState& state() {
    static ListenerState* const shared = new ListenerState;
    return *shared;
}

std::atomic<CrashResponder*> g_responder{nullptr};
std::atomic<bool> g_handling{false};

void crashSignalHandler(int signal) {
    // A second crash inside the handler (or on another thread meanwhile) goes straight to the default.
    if (!g_handling.exchange(true))
        CrashListener::launchCrashResponder(signal);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Pending until the handler returns, so that a signal sent with kill ends the process as surely as a
    // failing instruction that runs again.
    ::raise(signal);
}

// The handler runs on a stack of its own when the crash is a stack overflow.
void ensureAlternateStack() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    static std::vector<char> stack(1 << 16);
    stack_t mine{};
    mine.ss_sp = stack.data();
    mine.ss_size = stack.size();
    ::sigaltstack(&mine, nullptr);
}

std::string supportFolder() {
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return (fs::path(data) / "Veltrano").string();
    char const* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : "/") / ".local" / "share" / "Veltrano").string();
}

} // namespace

void CrashListener::enableCrashCatching(std::shared_ptr<CrashResponder> responder) {
    ListenerState& listener = state();
    std::lock_guard guard(listener.lock);
    if (listener.enabled)
        return;
    listener.enabled = true;
    listener.responders.push_back(responder);
    g_responder.store(responder.get());
    ensureAlternateStack();
    struct sigaction action {};
    action.sa_handler = crashSignalHandler;
    action.sa_flags = SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (int signal : kCrashSignals)
        ::sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGABRT, &ignore, nullptr);
}

void CrashListener::setCrashResponder(std::shared_ptr<CrashResponder> responder) {
    ListenerState& listener = state();
    std::lock_guard guard(listener.lock);
    if (!listener.enabled)
        return;
    listener.responders.push_back(responder);
    g_responder.store(responder.get());
}

bool CrashListener::isEnabled() {
    ListenerState& listener = state();
    std::lock_guard guard(listener.lock);
    return listener.enabled;
}

void CrashListener::launchCrashResponder(int signal) {
    if (CrashResponder* responder = g_responder.load()) {
        responder->writeCrashLog(signal);
        responder->launchCrashReporter();
    }
}

std::string CrashListener::crashLogFolder() {
    return (fs::path(supportFolder()) / "CrashLogs").string();
}

std::optional<std::string> CrashListener::findCrashFile(std::string const& folder,
                                                        std::string const& lookupKey,
                                                        Clock::time_point dateOfCrash) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    std::optional<std::string> newest;
    fs::file_time_type newestTime;
    auto const earliest = dateOfCrash - std::chrono::seconds(10);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        fs::directory_entry const& entry = *walk;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.path().extension() != ".crash")
            continue;
        std::string const relative = fs::relative(entry.path(), folder, entryError).string();
        if (entryError || relative.find(lookupKey) == std::string::npos)
            continue;
        fs::file_time_type const modified = entry.last_write_time(entryError);
        if (entryError)
            continue;
        auto const modifiedDate = std::chrono::file_clock::to_sys(modified);
        if (modifiedDate <= earliest)
            continue;
        if (!newest || modified > newestTime) {
            newest = entry.path().string();
            newestTime = modified;
        }
    }
    return newest;
}

std::optional<std::string> CrashListener::pathOfCrashFile(std::string const& lookupKey,
                                                          Clock::time_point threshold) {
    assert(!lookupKey.empty() && "Need an application name for the crash lookup");
    if (lookupKey.empty()) {
        VtLog::error("Need an application name for the crash lookup");
        return std::nullopt;
    }
    return findCrashFile(crashLogFolder(), lookupKey, threshold);
}

std::string CrashListener::sha256Hex(std::string const& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static char const digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xF];
    }
    return hex;
}

std::string CrashListener::stringBySHA256HashingString(std::string const& utf8) {
    // The length in UTF-16 units: one per character, two for characters beyond the basic plane (four
    // UTF-8 bytes); continuation bytes count nothing.
    size_t units = 0;
    for (unsigned char byte : utf8) {
        if ((byte & 0xC0) != 0x80)
            ++units;
        if (byte >= 0xF0)
            ++units;
    }
    return sha256Hex(utf8.substr(0, units));
}

} // namespace VtCrashReport
