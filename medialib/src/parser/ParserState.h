// The base of every element state of a document read: the parser pushes the state that a start tag's
// `startElement` returns, hands it its children and pops it after its own `endElement`. It also holds
// the attribute check that every state runs on its element (`genMap`), the value reading of optional
// attributes and the refusal of a child element. States belong to the parser's stack and run on the
// thread of the parse.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class Parser;

class ParserState : public VtObject {
public:
    // Attribute name to value, both as the document holds them (values unescaped).
    using AttributeMap = std::map<std::string, std::string>;

    explicit ParserState(Parser* parser) : m_parser(parser) {}
    ParserState(ParserState const&) = delete;
    ParserState& operator=(ParserState const&) = delete;
    ~ParserState() override = default;

    // `attributes` is the tokenizer's null-terminated array of alternating names and values. Returns
    // the new state of the child element, never null; refuses a child by throwing ParserException.
    virtual std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) = 0;
    // Called with this state's own element name when its end tag is read.
    virtual void endElement(char const* name) = 0;

    Parser* parser() const { return m_parser; }

    // ParserException `Unexpected name "<name>" in <where>`, line and column 0.
    [[noreturn]] static void throwUnexpectedName(char const* name, char const* where);

    // Checks the attributes against the blank-separated lists and stores each one in `map`. The first
    // attribute in neither list is refused with `Unexpected <state> attribute "<name>".`; when a
    // required one is missing, `<state> missing attributes.` follows once all have been looked at.
    static void genMap(char const* stateName, char const* required, char const* optional,
                       char const** attributes, AttributeMap& map);
    // The same with the lists of a state class T (its static stateName, requiredAttributes and
    // optionalAttributes).
    template <class T> static AttributeMap genMap(char const** attributes) {
        AttributeMap map;
        genMap(T::stateName(), T::requiredAttributes(), T::optionalAttributes(), attributes, map);
        return map;
    }

    // The attribute's value read with readValue (the whole text, no white space skipped), or
    // `defaultValue` when the map does not hold it. A value that does not convert throws
    // UnreadableValue, a boost::bad_lexical_cast. Instantiated for int and bool.
    template <class T> static T getAttr(AttributeMap const& map, std::string const& name, T defaultValue);

    // The names of an attribute list: the text cut at white space and punctuation.
    static std::vector<std::string> parseAttrs(std::string const& text);

private:
    Parser* const m_parser;
};

extern template int ParserState::getAttr<int>(AttributeMap const&, std::string const&, int);
extern template bool ParserState::getAttr<bool>(AttributeMap const&, std::string const&, bool);

} // namespace VtMediaLib
