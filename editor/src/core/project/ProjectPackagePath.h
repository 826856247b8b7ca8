// How a project's path is written does not change which project it names: a package named relative to
// the working folder, with "." or ".." in it, with a trailing separator, or by the project document
// inside it ("Take.vlproj/project.xml") is the one package, named by its whole, normalised path. Every
// way into the editor (its first start, a later start that hands its projects over, File > Open, a
// script) names packages through this, and its messages name the path so. Any thread.
#pragma once

#include <string>

namespace VtEditor {

class ProjectPackagePath {
public:
    // The whole path, relative to the working folder, with no "." or ".." parts and no trailing
    // separator; a package's (or a recording bundle's) project document stands for its folder. A path
    // that names nothing keeps its normalised spelling, for the message that says so.
    static std::string normalised(std::string const& given);
};

} // namespace VtEditor
