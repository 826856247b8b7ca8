#include "medialib/parser/states/ScreenIMFileState.h"

#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenIMFile.h"

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <utility>

namespace VtMediaLib {

ScreenIMFileState::ScreenIMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenIMFile> clip,
                                     Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> ScreenIMFileState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void ScreenIMFileState::endElement(char const* /*name*/) {}

std::shared_ptr<ScreenIMFile> ScreenIMFileState::createScreenIMFile(std::weak_ptr<ThreadSafe const> lock,
                                                                    Parser* parser,
                                                                    AttributeMap& attributes) {
    SafeRational const mediaStart = RationalUtil::fromString(attributes["mediaStart"]);
    auto const src = boost::lexical_cast<std::uint32_t>(attributes["src"]);
    auto const trackNumber = boost::lexical_cast<std::uint32_t>(attributes["trackNumber"]);
    auto const source = parser->symbolTable()->symbolForIdent<Source>(src);
    return std::make_shared<ScreenIMFile>(RationalUtil::toVtTime(mediaStart), 1, std::move(lock), source,
                                          trackNumber);
}

} // namespace VtMediaLib
