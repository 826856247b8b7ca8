// Where the application's read-only resources (settings property lists) live: the folder named by
// $VELTRANO_RESOURCES, or share/veltrano beside the running program. Any thread may ask.
#pragma once

#include <filesystem>

namespace VtBase::platform {

// Empty when no resources folder can be found.
std::filesystem::path resourcesDirectory();

} // namespace VtBase::platform
