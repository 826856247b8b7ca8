// Replacing a file whole: the bytes go to a new file beside the target (same folder, mkstemp), are
// flushed to the disk and renamed over the target, so a reader sees the old file or the new one,
// never half of one, and a link planted under the target's name is replaced, never followed. Any
// thread may call; concurrent writers of one target leave one complete file.
#pragma once

#include <filesystem>
#include <string_view>

namespace VtBase::platform {

enum class FileAccess {
    // Readable by this user only (the mode mkstemp gives).
    Private,
    // The permissions of any new file (0666 less the umask).
    Shared,
};

// False when the file could not be written; the target is then unchanged, no temporary file is left
// behind and errno tells why.
bool writeFileAtomically(std::filesystem::path const& path, std::string_view bytes, FileAccess access);

} // namespace VtBase::platform
