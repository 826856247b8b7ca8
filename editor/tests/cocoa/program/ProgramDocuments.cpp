/*
 * Parses a project document from disk, turning a missing file or a standard exception in the parse
 * into null, so callers need no try block.
 */
#include "ProgramDocuments.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/MissingFileHandlers.h"

#include <fstream>

namespace ProgramDocuments {

std::shared_ptr<ZuMediaLib::ZuProject> readPackageProject(std::filesystem::path const& document,
                                                          std::filesystem::path const& package) {
    std::error_code error;
    // With the error code, a failed file status gives false instead of throwing outside the try.
    if (!std::filesystem::is_regular_file(document, error))
        return nullptr;
    try {
        // Declared before the parser, which holds its address, so it is destroyed after it.
        VtEditor::VerifyXMLMacMissingFileHandler missing;
        ZuMediaLib::ZuParser parser(&missing, nullptr);
        parser.setPathPrefix(package.string());
        std::ifstream stream(document, std::ios::binary);
        return parser.parseProject(stream);
    } catch (std::exception const&) {
        return nullptr;
    }
}

} // namespace ProgramDocuments
