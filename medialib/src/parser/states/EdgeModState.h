// The attribute lists of an "EdgeMod" element and the making of its state: the element names, by
// its "parameter" id, a double parameter read earlier in the document, which the function elements
// inside animate. No state of its own is ever pushed; an EdgeModFuncsState reads the element.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable;
class Project;

class EdgeModState {
public:
    EdgeModState() = delete;

    static char const* stateName() { return "edge mod"; }
    static char const* requiredAttributes() { return "parameter"; }
    static char const* optionalAttributes() { return ""; }

    // The state of an "EdgeMod" in a group of the start edge, or of the end edge. An id that names
    // no double parameter read so far throws ValueException<unsigned int>.
    static std::unique_ptr<ParserState> createLeft(char const** attributes, std::shared_ptr<Project> project,
                                                   std::shared_ptr<EdgeModifiable const> target,
                                                   std::string const& group, Parser* parser);
    static std::unique_ptr<ParserState> createRight(char const** attributes, std::shared_ptr<Project> project,
                                                    std::shared_ptr<EdgeModifiable const> target,
                                                    std::string const& group, Parser* parser);
};

} // namespace VtMediaLib
