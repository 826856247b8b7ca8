/*
 * Resolves a parameter element against the effect itself instead of walking a chain of names. The
 * name finds the parameter, an interpolating double is entered in the symbol table, and the
 * parameter then calls back into a generator that makes the matching parser state.
 */
#include "medialib/parser/chains/EffectParameterHandler.h"

#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/ParamStateGenerator.h"
#include "medialib/parser/states/ParameterStateInstances.h"

#include <utility>

namespace VtMediaLib {
namespace parser {

EffectParameterHandler::EffectParameterHandler(std::shared_ptr<GenericEffect> effect,
                                               std::shared_ptr<Project> project, Parser* parser)
    : m_effect(std::move(effect)), m_project(std::move(project)), m_parser(parser) {}

EffectParameterHandler::~EffectParameterHandler() {
    m_childHandler.reset();
}

// Takes ownership of the raw pointer and returns this link, not the child.
ParseParameterHandler* EffectParameterHandler::setChild(ParseParameterHandler* child) {
    m_childHandler.reset(child);
    return this;
}

std::unique_ptr<ParserState> EffectParameterHandler::startParameter(AttributeMap& attributes) {
    std::string const name = parameterName(attributes);
    std::shared_ptr<ParameterInterface> const parameter = m_effect->parameterWithName(name);
    if (!parameter)
        throw ParserException("Generic Effect:" + m_effect->name() + " does not have a parameter:" + name, 0,
                              0);
    // For other parameter types the "id" is not read here, so a malformed one raises no error at
    // this step.
    if (auto doubles = std::dynamic_pointer_cast<InterpolatingParam<double>>(parameter))
        addParameterSymbolTableEntry<InterpolatingParam<double>>(attributes, std::move(doubles), m_parser);
    std::shared_ptr<Parametric const> const owner = m_effect;
    ParamStateGenerator generator(m_project, owner, m_parser, attributes);
    // This call must come before grabParserState(), since the state is made during the dispatch.
    parameter->receiveDispatcher(&generator);
    return generator.grabParserState();
}

} // namespace parser
} // namespace VtMediaLib
