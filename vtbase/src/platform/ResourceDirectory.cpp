#include "vtbase/platform/ResourceDirectory.h"

#include <cstdlib>
#include <system_error>

namespace VtBase::platform {

std::filesystem::path resourcesDirectory() {
    if (char const* configured = std::getenv("VELTRANO_RESOURCES"); configured && *configured)
        return configured;

    std::error_code error;
    auto const program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    auto const programDir = program.parent_path();
    // Installed, the programs sit in <prefix>/bin and the resources in <prefix>/share/veltrano; a
    // program may also carry its share folder right beside it.
    for (auto const& candidate :
         {programDir.parent_path() / "share" / "veltrano", programDir / "share" / "veltrano"}) {
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace VtBase::platform
