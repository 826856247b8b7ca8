// The pieces of converting a project of the older format that need no user: the name proposed for
// the converted copy, the converted package's path in the converter's output, the size script's
// answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VtEditor {

// In the old package's folder: the prefix and the package's name, then, while a file of that name
// exists, the name without its extension, a blank and 1, 2, 3 ... with the extension ("Updated
// Demo.vlproj", "Updated Demo 1.vlproj", ...).
std::string proposedConvertedPackagePath(std::string const& oldPackagePath, std::string const& prefix);
// The output up to and including the first "vlproj"; empty when it holds none.
std::string convertedPackagePathFromOutput(std::string const& output);
// A size printed in decimal or with a "0x" or "0" prefix, blanks and line breaks around it allowed.
std::optional<std::uint64_t> sizeFromOutput(std::string const& output);

} // namespace VtEditor
