// The states that other libraries register with the Parser for the extra data they write into model
// objects, under the object's element name and the name of the element inside an "Entry". The parser
// keeps one prototype per pair; for each such element the prototype is cloned, told its owner, key
// and attributes, and the clone is pushed for that element. Run on the parse's thread.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class SubProject;

class ExtraDataState : public ParserState {
public:
    explicit ExtraDataState(Parser* parser) : ParserState(parser) {}

    // The model object that owns the extra data.
    virtual void setParent(std::shared_ptr<SubProject> parent) = 0;
    // The "key" of the enclosing "Entry".
    virtual void setKey(std::string const& key) = 0;
    // The attribute array of the element this state is made for.
    virtual void setAttributes(char const** attributes) = 0;
    // A new state of the same class, made with the same parser.
    virtual std::unique_ptr<ExtraDataState> clone() const = 0;
};

} // namespace VtMediaLib
