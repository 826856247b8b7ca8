// Helpers of the recorder process tests: a private temporary folder for the error file and the reader
// of that file as the editor reads it. Test thread only.
#pragma once

#include "support/TestFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <plist/plist.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <vector>

namespace VtRecorderTest {

// Points TMPDIR at a fresh folder of its own, which nobody else may enter, while it lives: the folder
// the editor hands the recorder, where the recorder leaves its error file.
class PrivateTemporaryFolder {
public:
    explicit PrivateTemporaryFolder(std::string const& name)
        : m_path(KryCaptureTest::freshTestFolder("process-tmp-" + name).string()) {
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
        if (char const* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", m_path.c_str(), 1);
    }
    ~PrivateTemporaryFolder() {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    PrivateTemporaryFolder(PrivateTemporaryFolder const&) = delete;
    PrivateTemporaryFolder& operator=(PrivateTemporaryFolder const&) = delete;

    std::string const& path() const { return m_path; }
    std::string errorFile() const { return m_path + "/recorderError.txt"; }

private:
    std::string m_path;
    std::optional<std::string> m_old;
};

struct ErrorFileContent {
    std::optional<std::int64_t> errorCode;
    std::string localizedError;
    std::string localizedRecovery;
    // Keys the editor does not know.
    std::vector<std::string> otherKeys = {};

    bool operator==(ErrorFileContent const&) const = default;
};

inline void PrintTo(ErrorFileContent const& content, std::ostream* out) {
    *out << "{errorCode " << (content.errorCode ? std::to_string(*content.errorCode) : "absent") << ", \""
         << content.localizedError << "\", \"" << content.localizedRecovery << "\", "
         << content.otherKeys.size() << " other keys}";
}

// The dictionary of the error file; nothing when the file is missing or no XML property list.
inline std::optional<ErrorFileContent> readErrorFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string const xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    if (root == nullptr)
        return std::nullopt;
    std::optional<ErrorFileContent> result;
    if (plist_get_node_type(root) == PLIST_DICT) {
        result.emplace();
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(root, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(root, iterator, &key, &value);
            if (key == nullptr)
                break;
            std::string const name = key;
            free(key);
            if (name == "errorCode" && plist_get_node_type(value) == PLIST_UINT) {
                uint64_t number = 0;
                plist_get_uint_val(value, &number);
                result->errorCode = static_cast<std::int64_t>(number);
            } else if ((name == "localizedError" || name == "localizedRecovery") &&
                       plist_get_node_type(value) == PLIST_STRING) {
                char* text = nullptr;
                plist_get_string_val(value, &text);
                (name == "localizedError" ? result->localizedError : result->localizedRecovery) = text;
                free(text);
            } else {
                result->otherKeys.push_back(name);
            }
        }
        free(iterator);
    }
    plist_free(root);
    return result;
}

// Moves this process (and what it starts later) into a mount namespace of its own, once, so tests can
// mount small and read-only file systems. False with the reason when the system does not allow it.
inline bool privateMountNamespace(std::string* why) {
    static std::string const failure = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no private mount namespace: ") + std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return std::string();
    }();
    if (why)
        *why = failure;
    return failure.empty();
}

// A tmpfs of that size on `folder` (inside the private namespace), read-only on request.
inline bool mountTmpfs(std::string const& folder, unsigned long long sizeBytes, bool readOnly,
                       std::string* why) {
    std::string const options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0) {
        *why = "cannot mount a tmpfs on " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Gives this process (and the recorders it starts) a /dev/shm of its own, once: the recorder's command
// queue has one name per user, and two test runs at the same time must not hear each other's commands.
// Without a private mount namespace the shared folder serves.
inline void privateCommandChannel() {
    static bool const done = [] {
        std::string why;
        return privateMountNamespace(&why) &&
               ::mount("tmpfs", "/dev/shm", "tmpfs", 0, "size=64m,mode=1777") == 0;
    }();
    (void)done;
}

} // namespace VtRecorderTest

// Skips the test when no private mount namespace can be made.
#define VT_REQUIRE_MOUNT_NAMESPACE()                                                                         \
    do {                                                                                                     \
        std::string whyNot;                                                                                  \
        if (!::VtRecorderTest::privateMountNamespace(&whyNot))                                               \
            GTEST_SKIP() << whyNot;                                                                          \
    } while (0)
