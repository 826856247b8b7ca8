// The state of a "Parameters" element: each parameter element in it is checked against the attribute
// lists of its kind and its attribute map is handed to the owner's chain of parameter handlers, whose
// claiming link returns the state that reads the parameter. Which parameters exist is the chain's
// business alone. Belongs to the parser's stack; the subclass owns its chain.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

namespace parser {
class ParseParameterHandler;
}

class ParametersState : public ParserState {
public:
    // Attribute lists of the parameter element kinds; every kind reports itself as "Parameter".
    // "VectorParam" uses the lists of "Parameter".
    class ParameterTemplate {
    public:
        ParameterTemplate() = delete;
        static char const* stateName() { return "Parameter"; }
        static char const* requiredAttributes() { return "id name"; }
        static char const* optionalAttributes() { return ""; }
    };
    class InterpolatingParamTemplate {
    public:
        InterpolatingParamTemplate() = delete;
        static char const* stateName() { return "Parameter"; }
        static char const* requiredAttributes() { return "id name"; }
        static char const* optionalAttributes() { return "value interp"; }
    };
    class DiffParameterTemplate {
    public:
        DiffParameterTemplate() = delete;
        static char const* stateName() { return "Parameter"; }
        static char const* requiredAttributes() { return "id name srcParam"; }
        static char const* optionalAttributes() { return ""; }
    };

    explicit ParametersState(Parser* parser) : ParserState(parser) {}

    static char const* stateName() { return "Parameters"; }

    // "Parameter", "InterpolatingParam", "VectorParam" and "DiffParameter" go to the chain once their
    // attributes pass; any other child is refused.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes);
    // The first link of the chain; never null.
    virtual parser::ParseParameterHandler* parameterHandler() = 0;
};

// A parameters state whose chain the owner's state fills: it starts as the error link alone, made with
// the owner's name, and each link pushed goes in front, so that links pushed later are asked first.
class GenericParametersState : public ParametersState {
public:
    GenericParametersState(Parser* parser, std::string const& stateName);
    ~GenericParametersState() override;

    // Takes `handler`, which must have no next link, and makes it the head of the chain.
    void pushFront(std::unique_ptr<parser::ParseParameterHandler> handler);
    parser::ParseParameterHandler* parameterHandler() override { return m_head.get(); }

private:
    std::unique_ptr<parser::ParseParameterHandler> m_head;
};

} // namespace VtMediaLib
