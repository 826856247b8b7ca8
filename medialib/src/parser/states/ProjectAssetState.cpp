/*
 * Reads a project asset by handing each child element to a state of its own. The two bins play
 * different parts: m_sourceBin is only searched for a source of the same file, while the load
 * command and the metadata go to m_project. A source found there is entered in the symbol table
 * under the number the document gives it, so sources have to be read before the elements that
 * refer to them by number.
 */
#include "medialib/parser/states/ProjectAssetState.h"

#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/SourceState.h"
#include "medialib/parser/states/TimelineState.h"
#include "medialib/project/Project.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace VtMediaLib {

ProjectAssetState::ProjectAssetState(std::shared_ptr<ProjectAsset> asset, std::shared_ptr<Project> project,
                                     std::shared_ptr<SourceBin const> sourceBin, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_sourceBin(std::move(sourceBin)),
      m_asset(std::move(asset)) {}

std::unique_ptr<ParserState> ProjectAssetState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "SourceBin") == 0)
        return startSourceBin(name, attributes);
    if (std::strcmp(name, "Timeline") == 0)
        return startTimeline(name, attributes);
    if (std::strcmp(name, "Author") == 0 || std::strcmp(name, "Comment") == 0 ||
        std::strcmp(name, "System") == 0)
        return std::make_unique<NullState>(parser());
    throwUnexpectedName(name, stateName());
}

// This state gathers nothing that the end tag would have to complete.
void ProjectAssetState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> ProjectAssetState::startSourceBin(char const* /*name*/,
                                                               char const** /*attributes*/) {
    return std::make_unique<SourceBinAssetState>(m_project, m_sourceBin, parser());
}

std::unique_ptr<ParserState> ProjectAssetState::startTimeline(char const* /*name*/,
                                                              char const** /*attributes*/) {
    return std::make_unique<TimelineState>(m_project, parser());
}

SourceBinAssetState::SourceBinAssetState(std::shared_ptr<Project> project,
                                         std::shared_ptr<SourceBin const> sourceBin, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_sourceBin(std::move(sourceBin)) {}

std::unique_ptr<ParserState> SourceBinAssetState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Source") == 0)
        return startSource(name, attributes);
    // The metadata goes to the bin that m_project returns, not to m_sourceBin, which is const
    // here.
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_project->sourceBin(), m_project, parser());
    throwUnexpectedName(name, stateName());
}

void SourceBinAssetState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> SourceBinAssetState::startSource(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<SourceState>(attributes);
    std::string const path = SourceState::constructPath(map["src"], parser());
    // The search uses the path built from "src", whereas the SourceState below is given the raw
    // "src" text. m_sourceBin must not be null once a "Source" opens.
    auto const shared = m_sourceBin->sourceForFile(path);
    if (!shared)
        return std::make_unique<SourceState>(m_project, map["src"], map["id"], map["rect"], map["lastMod"],
                                             parser());
    // For a "Source" with id="7" whose file is found, the existing object itself is loaded into
    // m_project and becomes symbol 7, with no second Source made. "rect" and "lastMod" are not
    // consulted in this case.
    m_project->execute(LoadSourceCmd::create(shared));
    auto const id = readValue<std::uint32_t>(map["id"]);
    parser()->symbolTable()->addSymbol<Source const>(id, shared);
    // The source already exists, so the children of its element have nothing to add and are passed
    // over.
    return std::make_unique<NullState>(parser());
}

} // namespace VtMediaLib
