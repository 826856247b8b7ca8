/*
 * Text and path handling for converting a project: one function picks a free name for the copy,
 * the other two read what external tools printed. Nothing is created on disk here, and the
 * functions share no state. Output that cannot be used gives an empty value.
 */
#include "editor/core/project/ProjectConversion.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

std::string proposedConvertedPackagePath(std::string const& oldPackagePath, std::string const& prefix) {
    fs::path const old = fs::path(oldPackagePath).lexically_normal();
    // A path ending in a separator has no file name, so "/a/Demo.vlproj/" is first cut to
    // "/a/Demo.vlproj".
    fs::path const package = old.has_filename() ? old : old.parent_path();
    fs::path const folder = package.parent_path();
    std::string const name = prefix + package.filename().string();
    fs::path proposed = folder / name;
    std::error_code ignored;
    fs::path const stem = fs::path(name).stem();
    std::string const extension = fs::path(name).extension().string();
    // exists() follows links and misses a dangling one, so is_symlink() keeps that name from being
    // proposed too.
    for (int n = 1; fs::exists(proposed, ignored) || fs::is_symlink(proposed, ignored); ++n)
        proposed = folder / (stem.string() + " " + std::to_string(n) + extension);
    return proposed.string();
}

std::string convertedPackagePathFromOutput(std::string const& output) {
    std::string::size_type const at = output.find("vlproj");
    return at == std::string::npos ? std::string() : output.substr(0, at + 6);
}

std::optional<std::uint64_t> sizeFromOutput(std::string const& output) {
    std::string::size_type const start = output.find_first_not_of(" \t\r\n");
    // strtoull would accept "-1" and wrap it to a huge value.
    if (start == std::string::npos || output[start] == '-')
        return std::nullopt;
    char const* const text = output.c_str() + start;
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose: "0x10" gives 16, "010" gives 8, "10" gives 10.
    unsigned long long const value = std::strtoull(text, &end, 0);
    if (end == text || errno == ERANGE)
        return std::nullopt;
    for (char const* rest = end; *rest; ++rest)
        if (*rest != ' ' && *rest != '\t' && *rest != '\r' && *rest != '\n')
            return std::nullopt;
    return std::uint64_t(value);
}

} // namespace VtEditor
