// The state of an element that is not read: it skips the element and everything inside it, each
// nested element getting a NullState of its own. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

namespace VtMediaLib {

class NullState : public ParserState {
public:
    explicit NullState(Parser* parser) : ParserState(parser) {}

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;
};

} // namespace VtMediaLib
