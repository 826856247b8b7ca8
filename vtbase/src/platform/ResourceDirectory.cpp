#include "vtbase/platform/ResourceDirectory.h"

#include <cstdlib>
#include <system_error>

namespace VtBase::platform {

std::filesystem::path resourcesDirectory() {
    if (char const* configured = std::getenv("VELTRANO_RESOURCES"); configured && *configured)
        return configured;

    auto const programDir = programDirectory();
    if (programDir.empty())
        return {};
    std::error_code error;
    // Installed, the programs sit in <prefix>/bin and the resources in <prefix>/share/veltrano; a
    // program may also carry its share folder right beside it.
    for (auto const& candidate :
         {programDir.parent_path() / "share" / "veltrano", programDir / "share" / "veltrano"}) {
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return {};
}

std::filesystem::path programDirectory() {
    // The link names the file the program was started from, with " (deleted)" after its name once the
    // file has gone: its folder is the program's either way. Resolved further, a replaced file's path
    // would lead nowhere.
    std::error_code error;
    auto const program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path();
}

} // namespace VtBase::platform
