/*
 * Reduces the spellings of a package path to one absolute form, mostly by text alone, so symbolic
 * links are not resolved.
 */
#include "editor/core/project/ProjectPackagePath.h"

#include "editor/core/project/AppPackage.h"

#include <filesystem>
#include <system_error>

namespace VtEditor {

std::string ProjectPackagePath::normalised(std::string const& given) {
    if (given.empty())
        return given;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path whole = fs::absolute(given, error);
    if (error)
        return given;
    whole = whole.lexically_normal();
    // "Take.vlproj/" normalises to "Take.vlproj/": its empty last part goes.
    if (whole.filename().empty() && whole.has_parent_path() && whole != whole.root_path())
        whole = whole.parent_path();
    // The disk decides: "/a/Take.vlproj/project.xml" becomes "/a/Take.vlproj" only if it is a
    // regular file; a folder of that name keeps its path.
    if (whole.filename() == AppPackage::projectFileName && fs::is_regular_file(whole, error) &&
        fs::is_directory(whole.parent_path(), error))
        whole = whole.parent_path();
    return whole.string();
}

} // namespace VtEditor
