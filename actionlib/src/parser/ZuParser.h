// Reads a project document into a ZuProject: either the "ZuProject" wrapper holding the model's
// "Project" element followed by the action bins, or a plain "Project" document, which gives a
// project with empty action bins. The model's reader does the Project element; the states here add
// the action layer. One reader per document, used by one thread.
#pragma once

#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"

#include <istream>
#include <memory>
#include <string>

namespace VtMediaLib {
class AssetParser;
class Parser;
} // namespace VtMediaLib

namespace ZuMediaLib {

class ZuProject;
class ZuStartState;

class ZuParser {
public:
    // Either handler may be null; neither is owned.
    ZuParser(VtMediaLib::MissingFileHandler* missingFileHandler,
             VtMediaLib::ChangedFileHandler* changedFileHandler);
    ZuParser(ZuParser const&) = delete;
    ZuParser& operator=(ZuParser const&) = delete;
    virtual ~ZuParser();

    // The folder relative media paths of the document are resolved against.
    std::string pathPrefix() const;
    void setPathPrefix(std::string const& prefix);
    // False when the project read is only checked and let go: its commands are not kept for undo.
    void setKeepsCommands(bool keeps);

    // The project read; empty when the document held no Project element. Errors end the parse
    // with no project: ParserException (with line and column) for what the document's structure
    // breaks, the number reader's boost::bad_lexical_cast for unreadable numbers, the action
    // layer's ZuException for ranges that do not fit their action and for bad descriptions.
    std::shared_ptr<ZuProject> parseProject(std::istream& stream);
    std::shared_ptr<ZuProject> parseProject(std::string const& path);

    // Lets an asset reader take the clips' entries for their action bins as this reader does: the
    // entries are made again as the clips are placed in an extended project.
    static void readActionBinEntries(VtMediaLib::AssetParser& parser);

    void postParsingOperations(std::shared_ptr<ZuProject> const& /*project*/) {}

private:
    std::unique_ptr<VtMediaLib::Parser> m_parser;
    std::shared_ptr<ZuStartState> m_startState;
};

} // namespace ZuMediaLib
