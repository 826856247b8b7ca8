// Where the running program and the application's read-only resources (settings property lists) live:
// the program's own folder, and the folder named by $VELTRANO_RESOURCES or share/veltrano beside the
// program. Any thread may ask.
#pragma once

#include <filesystem>

namespace VtBase::platform {

// Empty when no resources folder can be found.
std::filesystem::path resourcesDirectory();

// The folder of the file the running program was started from, where the programs it starts lie. It
// holds also once an update or a build has replaced or removed that file, which leaves the program's
// own path unresolvable. Empty when the system does not tell.
std::filesystem::path programDirectory();

} // namespace VtBase::platform
