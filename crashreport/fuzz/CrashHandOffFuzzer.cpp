// Feeds arbitrary bytes as the crash hand-off a crashed program left (kryCrashInfo.plist) to the
// reporter's reader: it must give the hand-off or say what is missing, and a hand-off it accepts must
// write out and read back the same (unless a text holds U+0000, which the writer ends the text at). The same
// bytes, one line a name, become the files of a crash-log folder that the log lookup searches for the first
// line's key: it must find a log of that key or none, and never leave the folder.
#include "FuzzSupport.h"
#include "crashreport/CrashHandOff.h"
#include "crashreport/CrashListener.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxLogFiles = 8;

void writeFile(fs::path const& path, std::string const& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

bool operator==(VtCrashReport::CrashHandOff const& a, VtCrashReport::CrashHandOff const& b) {
    return a.appName == b.appName && a.appIcon == b.appIcon && a.appLookupKey == b.appLookupKey &&
           a.appIDForRedirects == b.appIDForRedirects && a.appVersion == b.appVersion;
}

void readHandOff(fs::path const& folder, std::string const& bytes) {
    fs::path const path = folder / VtCrashReport::kHandOffFileName;
    writeFile(path, bytes);
    std::string failure;
    std::optional<VtCrashReport::CrashHandOff> const handOff =
        VtCrashReport::CrashHandOff::read(path, &failure);
    if (!handOff)
        return;
    // A text with U+0000 in it cannot be written as it was read (the writer ends a text there).
    for (std::string const* text :
         {&handOff->appName, &handOff->appLookupKey, &handOff->appIDForRedirects, &handOff->appVersion})
        if (text->find('\0') != std::string::npos)
            return;
    writeFile(path, handOff->toXml());
    std::optional<VtCrashReport::CrashHandOff> const again =
        VtCrashReport::CrashHandOff::read(path, &failure);
    if (!again || !(*again == *handOff))
        __builtin_trap();
}

// A name of the input that can be a file of the folder: no folder separators, nothing that names the
// folder itself or its parent.
std::string fileName(std::string line) {
    for (char& c : line)
        if (c == '/' || c == '\0')
            c = '_';
    return line == "." || line == ".." ? std::string() : line;
}

void findLog(fs::path const& folder, std::string const& bytes) {
    fs::path const logs = folder / "CrashLogs";
    fs::remove_all(logs);
    fs::create_directories(logs / "older");
    std::istringstream lines(bytes);
    std::string key;
    std::getline(lines, key);
    std::string line;
    for (std::size_t i = 0; i < kMaxLogFiles && std::getline(lines, line); ++i) {
        std::string const name = fileName(line);
        if (name.empty() || name.size() > 200)
            continue;
        writeFile((i % 2 ? logs / "older" : logs) / name, line);
    }
    if (key.empty())
        return;
    std::optional<std::string> const found =
        VtCrashReport::CrashListener::findCrashFile(logs.string(), key, std::chrono::system_clock::now());
    if (found) {
        fs::path const relative = fs::path(*found).lexically_relative(logs);
        if (relative.empty() || *relative.begin() == "..")
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static fs::path const& folder = VtFuzz::scratchFolder();
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    readHandOff(folder, bytes);
    findLog(folder, bytes);
    return 0;
}
