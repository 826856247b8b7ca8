// The state at the bottom of the parser's stack: it receives the document's root element and, after
// the parse, hands out the project read. Readers of other documents install their own.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;

class StartState : public ParserState {
public:
    explicit StartState(Parser* parser) : ParserState(parser) {}

    // Empty until a root element has been read.
    virtual std::shared_ptr<Project> project() = 0;
};

} // namespace VtMediaLib
