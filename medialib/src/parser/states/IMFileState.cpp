#include "medialib/parser/states/IMFileState.h"

#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/IMFile.h"

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <utility>

namespace VtMediaLib {

IMFileState::IMFileState(std::shared_ptr<Project> project, std::shared_ptr<IMFile> clip, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> IMFileState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void IMFileState::endElement(char const* /*name*/) {}

std::shared_ptr<IMFile> IMFileState::createIMFile(std::weak_ptr<ThreadSafe const> lock, Parser* parser,
                                                  AttributeMap& attributes) {
    SafeRational const mediaStart = RationalUtil::fromString(attributes["mediaStart"]);
    auto const src = boost::lexical_cast<std::uint32_t>(attributes["src"]);
    auto const trackNumber = boost::lexical_cast<std::uint32_t>(attributes["trackNumber"]);
    auto const source = parser->symbolTable()->symbolForIdent<Source>(src);
    return std::make_shared<IMFile>(RationalUtil::toVtTime(mediaStart), 1, std::move(lock), source,
                                    trackNumber);
}

} // namespace VtMediaLib
