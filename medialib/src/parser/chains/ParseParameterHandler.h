// One link of the chain that a parameters element asks, first link first, to turn a parameter
// element's attribute map into the state that reads the parameter. A link answers for the
// parameters it knows by their "name" and passes any other map to its next link. A link owns its
// next link; the holder of the chain owns the first one. Used on the parse's thread only.
#pragma once

#include "medialib/parser/ParserState.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {
namespace parser {

class ParseParameterHandler {
public:
    using AttributeMap = ParserState::AttributeMap;

    ParseParameterHandler() = default;
    ParseParameterHandler(ParseParameterHandler const&) = delete;
    ParseParameterHandler& operator=(ParseParameterHandler const&) = delete;
    virtual ~ParseParameterHandler() = default;

    // The new state of the parameter whose element carries `attributes`, owned by the caller, or
    // what the next link returns. A link may add an empty "name" or "id" entry to the map.
    virtual std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) = 0;
    virtual ParseParameterHandler* child() = 0;
    // The link takes `child` as its next link (a next link held before is destroyed) and returns
    // itself, so that a holder can put the link in front of its chain in one step.
    virtual ParseParameterHandler* setChild(ParseParameterHandler* child) = 0;
};

// The value of "name", an empty entry being added when the map lacks it.
inline std::string const& parameterName(ParseParameterHandler::AttributeMap& attributes) {
    return attributes.valueAddingEmpty("name");
}

} // namespace parser
} // namespace VtMediaLib
