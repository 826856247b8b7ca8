#include "medialib/parser/states/EdgeModState.h"

#include "medialib/parameters/Parameter.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/EdgeModFuncsState.h"

#include <cstdint>
#include <utility>

namespace VtMediaLib {

namespace {

std::shared_ptr<Parameter<double> const> parameterForSymbol(SymbolTable::Ident id, Parser* parser) {
    return parser->symbolTable()->symbolForIdent<Parameter<double>>(id);
}

std::unique_ptr<ParserState> startEdgeModFuncsState(char const** attributes, std::shared_ptr<Project> project,
                                                    std::shared_ptr<EdgeModifiable const> target,
                                                    std::string const& group, Parser* parser,
                                                    EdgeModFuncsState::Side side) {
    ParserState::AttributeMap map = ParserState::genMap<EdgeModState>(attributes);
    auto const id = readValue<std::uint32_t>(map["parameter"]);
    auto parameter = parameterForSymbol(id, parser);
    return std::make_unique<EdgeModFuncsState>(std::move(project), std::move(target), group,
                                               std::move(parameter), parser, side);
}

} // namespace

std::unique_ptr<ParserState> EdgeModState::createLeft(char const** attributes,
                                                      std::shared_ptr<Project> project,
                                                      std::shared_ptr<EdgeModifiable const> target,
                                                      std::string const& group, Parser* parser) {
    return startEdgeModFuncsState(attributes, std::move(project), std::move(target), group, parser,
                                  EdgeModFuncsState::Left);
}

std::unique_ptr<ParserState> EdgeModState::createRight(char const** attributes,
                                                       std::shared_ptr<Project> project,
                                                       std::shared_ptr<EdgeModifiable const> target,
                                                       std::string const& group, Parser* parser) {
    return startEdgeModFuncsState(attributes, std::move(project), std::move(target), group, parser,
                                  EdgeModFuncsState::Right);
}

} // namespace VtMediaLib
