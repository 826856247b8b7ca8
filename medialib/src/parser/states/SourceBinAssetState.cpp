/*
 * Reads the children of a project asset's source bin and decides for each "Source" between reuse
 * and a fresh read. The stored path is resolved first, and the result is looked up in the bin of
 * shared sources. A hit is loaded and registered on the spot; a miss goes to a SourceState, which
 * does both when its element ends.
 */
#include "medialib/parser/states/SourceBinAssetState.h"

#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/SourceState.h"
#include "medialib/project/Project.h"

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <cstring>
#include <utility>

namespace VtMediaLib {

SourceBinAssetState::SourceBinAssetState(std::shared_ptr<Project> project,
                                         std::shared_ptr<SourceBin const> sharedSources, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_sharedSources(std::move(sharedSources)) {}

std::unique_ptr<ParserState> SourceBinAssetState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Source") == 0)
        return startSource(name, attributes);
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_project->sourceBin(), m_project, parser());
    throwUnexpectedName(name, stateName());
}

void SourceBinAssetState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> SourceBinAssetState::startSource(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<SourceState>(attributes);
    std::string const path = SourceState::constructPath(map["src"], parser());
    std::shared_ptr<Source const> const shared =
        m_sharedSources ? m_sharedSources->sourceForFile(path) : nullptr;
    // A null m_sharedSources ends up here too, so every source is then read afresh. SourceState
    // gets the raw "src" and not the resolved path, because its constructor calls constructPath
    // itself and would otherwise put the prefix in front a second time.
    if (!shared)
        return std::make_unique<SourceState>(m_project, map["src"], map["id"], map["rect"], map["lastMod"],
                                             parser());
    // The receiving project has the file already: the asset uses that source, whatever the element says.
    m_project->execute(LoadSourceCmd::create(shared));
    // The id must convert to an unsigned 32-bit number; anything else leaves this method as
    // boost::bad_lexical_cast.
    auto const id = boost::lexical_cast<std::uint32_t>(map["id"]);
    parser()->symbolTable()->addSymbol<Source const>(id, shared);
    return std::make_unique<NullState>(parser());
}

} // namespace VtMediaLib
