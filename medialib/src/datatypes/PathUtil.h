// Path helpers of the project-document writer: relative media paths inside a
// project package. Stateless free functions; any thread.
#pragma once

#include <string>

namespace VtMediaLib::PathUtil {

// True when the path has a root directory, i.e. begins with "/".
bool isAbsolutePath(std::string const& path);

// Removes the first occurrence of the directory's text from an absolute path
// and puts "." in front of the rest ("/d/media/a.mov", "/d" -> "./media/a.mov").
// A relative path gives the empty string.
std::string absolutePathToRelative(std::string const& path, std::string const& directory);

// True when the path is the directory itself or lies below it, compared by
// whole path components ("/d/x" is below "/d" and "/d/", "/dx/y" is not).
bool isPathInsideDirectory(std::string const& path, std::string const& directory);

} // namespace VtMediaLib::PathUtil
