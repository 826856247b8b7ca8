// The state of an "ExtraData" element inside a model object's element: each "Entry" child (exactly one
// attribute, "key") hands every element inside it to a clone of the extra-data state registered with
// the Parser for (the object's element name, that element's name). Data nobody registered is refused.
// Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class SubProject;

class ExtraDataCallerState : public ParserState {
public:
    ExtraDataCallerState(Parser* parser, std::string const& parentName, std::shared_ptr<SubProject> parent);

    static char const* stateName() { return "ExtraDataCallerState"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::string m_parentName;
    std::shared_ptr<SubProject> m_parent;
};

} // namespace VtMediaLib
