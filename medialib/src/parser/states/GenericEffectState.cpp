/*
 * Sends a known child of an effect's element to a state that works on the effect given at
 * construction. The effect and the project are handed on as copies of shared pointers, so this
 * state keeps its own for the next child. Parameters are looked up through a handler that the
 * parameters state owns, while the two edge children come from static factories that also receive
 * the element's attributes.
 */
#include "medialib/parser/states/GenericEffectState.h"

#include "medialib/effects/GenericEffect.h"
#include "medialib/parser/chains/EffectParameterHandler.h"
#include "medialib/parser/states/EdgeModsState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The effect's "Parameters": its one link finds each parameter by name in the effect.
class EffectParameters : public ParametersState {
public:
    EffectParameters(std::shared_ptr<GenericEffect> effect, std::shared_ptr<Project> project, Parser* parser)
        : ParametersState(parser), m_handler(std::make_unique<parser::EffectParameterHandler>(
                                       std::move(effect), std::move(project), parser)) {}

    // The handler stays owned by this state, so the returned pointer is valid only as long as the
    // state lives.
    parser::ParseParameterHandler* parameterHandler() override { return m_handler.get(); }

private:
    std::unique_ptr<parser::EffectParameterHandler> m_handler;
};

} // namespace

GenericEffectState::GenericEffectState(std::shared_ptr<Project> project,
                                       std::shared_ptr<GenericEffect> effect, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_effect(std::move(effect)) {}

std::unique_ptr<ParserState> GenericEffectState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Parameters") == 0)
        return std::make_unique<EffectParameters>(m_effect, m_project, parser());
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_effect, m_project, parser());
    if (std::strcmp(name, "LeftEdgeMods") == 0)
        return LeftEdgeModsState::create(attributes, m_project, m_effect, parser());
    if (std::strcmp(name, "RightEdgeMods") == 0)
        return RightEdgeModsState::create(attributes, m_project, m_effect, parser());
    throwUnexpectedName(name, stateName());
}

// The closing tag has nothing to finish, because the changes are made by the child states.
void GenericEffectState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
