/*
 * Ends a parameter chain by throwing for whatever parameter reaches it, so that an unclaimed name
 * is reported instead of skipped.
 */
#include "medialib/parser/chains/ParameterErrorHandler.h"

#include "medialib/exceptions/ParserException.h"

namespace VtMediaLib {
namespace parser {

ParameterErrorHandler::~ParameterErrorHandler() {
    m_childHandler.reset();
}

std::unique_ptr<ParserState> ParameterErrorHandler::startParameter(AttributeMap& attributes) {
    throw ParserException("Unexpected parameter \"" + parameterName(attributes) + "\" in " + m_stateName, 0,
                          0);
}

// Takes ownership of the child, though startParameter never consults it.
ParseParameterHandler* ParameterErrorHandler::setChild(ParseParameterHandler* child) {
    m_childHandler.reset(child);
    return this;
}

} // namespace parser
} // namespace VtMediaLib
