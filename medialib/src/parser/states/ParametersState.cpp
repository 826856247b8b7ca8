#include "medialib/parser/states/ParametersState.h"

#include "medialib/parser/chains/ParameterErrorHandler.h"
#include "medialib/parser/chains/ParseParameterHandler.h"

#include <cstring>

namespace VtMediaLib {

std::unique_ptr<ParserState> ParametersState::startElement(char const* name, char const** attributes) {
    AttributeMap map;
    if (std::strcmp(name, "Parameter") == 0 || std::strcmp(name, "VectorParam") == 0)
        map = genMap<ParameterTemplate>(attributes);
    else if (std::strcmp(name, "InterpolatingParam") == 0)
        map = genMap<InterpolatingParamTemplate>(attributes);
    else if (std::strcmp(name, "DiffParameter") == 0)
        map = genMap<DiffParameterTemplate>(attributes);
    else
        throwUnexpectedName(name, stateName());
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
    m_head.reset(front->setChild(m_head.release()));
}

} // namespace VtMediaLib
