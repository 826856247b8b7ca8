#include "editor/core/project/PackageFiles.h"

#include "vtbase/platform/BinaryPlistCheck.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <plist/plist.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VtEditor::PackageFiles {

namespace fs = std::filesystem;

namespace {

struct FileClose {
    void operator()(int* fd) const {
        if (*fd >= 0)
            ::close(*fd);
        delete fd;
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t const written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

void syncFolder(fs::path const& folder) {
    int const fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void PlistFree::operator()(void* node) const {
    plist_free(node);
}

PlistRef readPlist(std::string const& path) {
    // Only a plain file is read: opening a pipe or a device put in its place would wait forever.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::string const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty() || bytes.size() > UINT32_MAX)
        return nullptr;
    // libplist would abort the editor on the first string or key holding U+0000.
    if (VtBase::platform::binaryPlistHoldsNulInString(bytes.data(), bytes.size())) {
        VtLog::warn("property list ", path, " refused: a string or key holds the character U+0000");
        return nullptr;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    return PlistRef(root);
}

std::string stringOf(void* node) {
    // Through the length: libplist's copying getter asserts on a string holding U+0000.
    std::uint64_t length = 0;
    char const* text = plist_get_string_ptr(static_cast<plist_t>(node), &length);
    return text ? std::string(text, length) : std::string();
}

bool writePlist(std::string const& path, void* root) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    if (!xml)
        return false;
    std::string const bytes(xml, length);
    plist_to_xml_free(xml);
    return writeFileAtomically(path, bytes);
}

namespace {

bool isNumber(plist_t node) {
    plist_type const type = plist_get_node_type(node);
    return type == PLIST_UINT || type == PLIST_REAL;
}

// The integer a number node holds, a real truncated; none for a real beyond what a 64-bit integer
// holds or not a number at all, which no setting is stored as: a damaged file.
std::optional<std::int64_t> integerOf(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return std::int64_t(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        // -2^63 is the least integer and 2^63 the first past the greatest; NaN fails both.
        if (!(value >= -0x1p63 && value < 0x1p63))
            return std::nullopt;
        return std::int64_t(value);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// The process's file mode mask, read without changing it: autosaves are written on threads of their
// own, and setting the mask for a moment would give another thread's new files the wrong mode.
static mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

std::string writeTemporaryBeside(std::string const& path, std::string_view bytes) {
    return writeTemporaryBeside(path, std::vector<std::string_view>{bytes});
}

namespace {

// Why the last write of this thread failed, in the system's words.
thread_local std::string t_lastWriteFailure;

void noteFailure(int error) {
    t_lastWriteFailure = std::strerror(error);
}

// A temporary file is locked from its making until it has replaced its file or gone: the lock tells
// a later opening or saving of the package, in this process or another, that the file is being
// written and is no leftover of a writer that died. The descriptors that hold the locks, by path;
// autosaves write on threads of their own.
std::mutex& heldLocksMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, int>& heldLocks() {
    static std::map<std::string, int> held;
    return held;
}

void holdLock(std::string const& path, int fd) {
    std::lock_guard const guard(heldLocksMutex());
    heldLocks()[path] = fd;
}

void releaseLock(std::string const& path) {
    std::lock_guard const guard(heldLocksMutex());
    auto const found = heldLocks().find(path);
    if (found == heldLocks().end())
        return;
    ::close(found->second);
    heldLocks().erase(found);
}

} // namespace

std::string writeTemporaryBeside(std::string const& path, std::vector<std::string_view> const& pieces) {
    std::string temporary = path + temporaryMarker + "XXXXXX";
    t_lastWriteFailure.clear();
    std::unique_ptr<int, FileClose> fd(new int(::mkostemp(temporary.data(), O_CLOEXEC)));
    if (*fd < 0) {
        noteFailure(errno);
        VtLog::error("Could not make a temporary file beside ", path, ": ", t_lastWriteFailure);
        return {};
    }
    ::flock(*fd, LOCK_EX);
    // mkstemp makes the file private; a package's files are as readable as the user's others.
    fchmod(*fd, 0666 & ~currentUmask());
    bool const flushed = std::all_of(pieces.begin(), pieces.end(),
                                     [&fd](std::string_view piece) { return writeAll(*fd, piece); }) &&
                         ::fsync(*fd) == 0;
    if (!flushed) {
        noteFailure(errno);
        VtLog::error("Could not write ", path, ": ", t_lastWriteFailure);
        std::remove(temporary.c_str());
        return {};
    }
    // The descriptor stays open only to hold the lock, until the file has taken its place or gone.
    holdLock(temporary, *fd);
    *fd = -1;
    return temporary;
}

bool replaceWithTemporary(std::string const& temporaryPath, std::string const& path) {
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        noteFailure(errno);
        VtLog::error("Could not replace ", path, ": ", t_lastWriteFailure);
        discardTemporary(temporaryPath);
        return false;
    }
    releaseLock(temporaryPath);
    syncFolder(fs::path(path).parent_path());
    return true;
}

std::string lastWriteFailure() {
    return t_lastWriteFailure;
}

void discardTemporary(std::string const& temporaryPath) {
    std::remove(temporaryPath.c_str());
    releaseLock(temporaryPath);
}

bool isHeldByAWriter(std::string const& path) {
    int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool const held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::vector<std::string> removeLeftoverTemporaries(std::string const& folder) {
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string const name = it->path().filename().string();
        std::string::size_type const marker = name.rfind(temporaryMarker);
        std::error_code kind;
        if (marker == std::string::npos || marker == 0 ||
            name.size() != marker + std::strlen(temporaryMarker) + 6 || !it->is_regular_file(kind) ||
            isHeldByAWriter(it->path().string()))
            continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) {
            VtLog::info("Removed ", it->path().string(), ", left by a save that did not end");
            removed.push_back(it->path().string());
        }
    }
    return removed;
}

bool writeFileAtomically(std::string const& path, std::string_view bytes) {
    std::string const temporary = writeTemporaryBeside(path, bytes);
    return !temporary.empty() && replaceWithTemporary(temporary, path);
}

std::optional<PlistDictionary> readDictionary(std::string const& path) {
    PlistRef const root = readPlist(path);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return std::nullopt;
    PlistDictionary dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root.get(), &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t node = nullptr;
        plist_dict_next_item(root.get(), iterator, &key, &node);
        if (!key)
            break;
        std::string const name(key);
        std::free(key);
        switch (plist_get_node_type(node)) {
        case PLIST_UINT:
            dictionary[name] = *integerOf(node);
            break;
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            if (std::isfinite(value))
                dictionary[name] = value;
            break;
        }
        case PLIST_STRING: {
            dictionary[name] = stringOf(node);
            break;
        }
        case PLIST_ARRAY: {
            // A number no integer holds leaves the whole array out: without it the numbers after it
            // would stand for the wrong things (the track heights for the tracks below theirs).
            std::vector<std::int64_t> numbers;
            bool whole = true;
            for (uint32_t i = 0; i < plist_array_get_size(node) && whole; ++i) {
                plist_t const item = plist_array_get_item(node, i);
                if (auto const number = integerOf(item))
                    numbers.push_back(*number);
                else
                    whole = !isNumber(item);
            }
            if (whole)
                dictionary[name] = std::move(numbers);
            break;
        }
        default:
            break;
        }
    }
    std::free(iterator);
    return dictionary;
}

bool writeDictionary(std::string const& path, PlistDictionary const& dictionary) {
    PlistRef const root(plist_new_dict());
    for (auto const& [key, value] : dictionary) {
        plist_t node = nullptr;
        if (auto const* integer = std::get_if<std::int64_t>(&value)) {
            node = plist_new_uint(uint64_t(*integer));
        } else if (auto const* real = std::get_if<double>(&value)) {
            node = plist_new_real(*real);
        } else if (auto const* text = std::get_if<std::string>(&value)) {
            node = plist_new_string(text->c_str());
        } else {
            node = plist_new_array();
            for (std::int64_t const number : std::get<std::vector<std::int64_t>>(value))
                plist_array_append_item(node, plist_new_uint(uint64_t(number)));
        }
        plist_dict_set_item(root.get(), key.c_str(), node);
    }
    return writePlist(path, root.get());
}

std::optional<std::vector<std::string>> readStringArray(std::string const& path) {
    PlistRef const root = readPlist(path);
    if (!root || plist_get_node_type(root.get()) != PLIST_ARRAY)
        return std::nullopt;
    std::vector<std::string> strings;
    for (uint32_t i = 0; i < plist_array_get_size(root.get()); ++i) {
        plist_t const node = plist_array_get_item(root.get(), i);
        if (plist_get_node_type(node) != PLIST_STRING)
            continue;
        strings.push_back(stringOf(node));
    }
    return strings;
}

bool writeStringArray(std::string const& path, std::vector<std::string> const& strings) {
    PlistRef const root(plist_new_array());
    for (std::string const& text : strings)
        plist_array_append_item(root.get(), plist_new_string(text.c_str()));
    return writePlist(path, root.get());
}

std::optional<double> numberValue(PlistDictionary const& dictionary, std::string const& key) {
    auto const found = dictionary.find(key);
    if (found == dictionary.end())
        return std::nullopt;
    if (auto const* integer = std::get_if<std::int64_t>(&found->second))
        return double(*integer);
    if (auto const* real = std::get_if<double>(&found->second))
        return std::isfinite(*real) ? std::optional<double>(*real) : std::nullopt;
    if (auto const* text = std::get_if<std::string>(&found->second)) {
        // "nan" and "inf" read as numbers, which no setting is.
        char* end = nullptr;
        double const value = std::strtod(text->c_str(), &end);
        if (end != text->c_str() && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

} // namespace VtEditor::PackageFiles
