/*
 * Turns a parameter element into a checked attribute map and lets a linked chain of handlers
 * choose the state that reads on. The element's name serves only to pick an attribute list; the
 * chain is given the map alone and cannot tell the kinds apart by name. GenericParametersState
 * owns the head link and grows the chain at its front.
 */
#include "medialib/parser/states/ParametersState.h"

#include "medialib/parser/chains/ParameterErrorHandler.h"
#include "medialib/parser/chains/ParseParameterHandler.h"

#include <cstring>

namespace VtMediaLib {

namespace {

ParserState::AttributeMap parameterAttributes(char const* name, char const** attributes) {
    if (std::strcmp(name, "Parameter") == 0 || std::strcmp(name, "VectorParam") == 0)
        return ParserState::genMap<ParametersState::ParameterTemplate>(attributes);
    if (std::strcmp(name, "InterpolatingParam") == 0)
        return ParserState::genMap<ParametersState::InterpolatingParamTemplate>(attributes);
    // An element of this kind with only "id" and "name" does not pass, for its list requires
    // "srcParam" too.
    if (std::strcmp(name, "DiffParameter") == 0)
        return ParserState::genMap<ParametersState::DiffParameterTemplate>(attributes);
    ParserState::throwUnexpectedName(name, ParametersState::stateName());
}

} // namespace

std::unique_ptr<ParserState> ParametersState::startElement(char const* name, char const** attributes) {
    AttributeMap map = parameterAttributes(name, attributes);
    return startParameter(map);
}

void ParametersState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> ParametersState::startParameter(AttributeMap& attributes) {
    return parameterHandler()->startParameter(attributes);
}

GenericParametersState::GenericParametersState(Parser* parser, std::string const& stateName)
    : ParametersState(parser), m_head(std::make_unique<parser::ParameterErrorHandler>(stateName)) {}

GenericParametersState::~GenericParametersState() {
    m_head.reset();
}

void GenericParametersState::pushFront(std::unique_ptr<parser::ParseParameterHandler> handler) {
    parser::ParseParameterHandler* const front = handler.release();
    // release() empties m_head before reset() runs, so the old chain is handed to the new link and
    // not destroyed; what setChild returns becomes the head.
    m_head.reset(front->setChild(m_head.release()));
}

} // namespace VtMediaLib
