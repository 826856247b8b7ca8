/*
 * Reads the children of a clip's list of links. The id in each MediaLink is handed, together with
 * the clip, to the parser's symbol table, and a NullState takes over the inside of the element.
 */
#include "medialib/parser/states/LinkedMediaState.h"

#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/timeline/Media.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace VtMediaLib {

LinkedMediaState::LinkedMediaState(std::shared_ptr<Project> project, std::shared_ptr<Media const> clip,
                                   Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> LinkedMediaState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "MediaLink") != 0)
        throwUnexpectedName(name, stateName());
    AttributeMap map = genMap<MediaLink>(attributes);
    auto const link = static_cast<SymbolTable::Ident>(readValue<std::int32_t>(map["link"]));
    SymbolTable const& symbols = *parser()->symbolTable();
    // An id with no symbol yet skips the lookup and still reaches addLink below. For a known id
    // the looked-up clip itself is not used.
    if (symbols.hasSymbolForIdent(link))
        (void)symbols.symbolForIdent<Media>(link);
    parser()->symbolTable()->addLink(m_clip, link);
    return std::make_unique<NullState>(parser());
}

void LinkedMediaState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
