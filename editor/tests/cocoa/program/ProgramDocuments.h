// A project package's document as the program would read it back, for the program's tests that
// check what a save wrote.
#pragma once

#include <filesystem>
#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace ProgramDocuments {

// The project of the document, its media found under the package; null when it does not read.
std::shared_ptr<ZuMediaLib::ZuProject> readPackageProject(std::filesystem::path const& document,
                                                          std::filesystem::path const& package);

} // namespace ProgramDocuments
