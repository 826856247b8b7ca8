/*
 * Works on the path text alone and never asks the file system, so links and ".." are not resolved.
 */
#include "medialib/datatypes/PathUtil.h"

#include <boost/algorithm/string/find.hpp>
#include <boost/algorithm/string/replace.hpp>

namespace VtMediaLib::PathUtil {

bool isAbsolutePath(std::string const& path) {
    return !path.empty() && path.front() == '/';
}

std::string absolutePathToRelative(std::string const& path, std::string const& directory) {
    if (!isAbsolutePath(path))
        return std::string();
    std::string rest = path;
    if (!boost::algorithm::find_first(rest, directory).empty())
        boost::algorithm::replace_first(rest, directory, "");
    if (rest.empty())
        return ".";
    // "/d/a" without "/d" leaves "/a", and without "/d/" leaves "a"; both branches arrive at
    // "./a".
    if (rest.front() == '/')
        return "." + rest;
    return "./" + rest;
}

bool isPathInsideDirectory(std::string const& path, std::string const& directory) {
    if (directory.empty() || path.compare(0, directory.size(), directory) != 0)
        return false;
    // The equal-size test comes first, so the index stays inside the path.
    return path.size() == directory.size() || directory.back() == '/' || path[directory.size()] == '/';
}

} // namespace VtMediaLib::PathUtil
