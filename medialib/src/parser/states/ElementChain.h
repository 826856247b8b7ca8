// One link of a list of (child element name, state factory) pairs with which a state picks the state
// of a child element: the first link whose name matches answers. Not a state itself. A link owns the
// rest of the chain; the state that asks it owns the first link.
#pragma once

#include "medialib/parser/ParserState.h"

#include <functional>
#include <memory>
#include <string>

namespace VtMediaLib {

class ElementChain {
public:
    // Makes the state of the named child from its attribute array; the owner binds the project, the
    // model object and the parser into it.
    using Factory = std::function<std::unique_ptr<ParserState>(char const** attributes)>;

    ElementChain(std::string name, Factory factory);
    ElementChain(ElementChain const&) = delete;
    ElementChain& operator=(ElementChain const&) = delete;
    virtual ~ElementChain();

    ElementChain* next() const { return m_next.get(); }
    // Makes `child` the rest of the chain; a chain held before goes with it. Returns this link.
    ElementChain* setChild(std::unique_ptr<ElementChain> child);

    // The state of the first link, from this one on, that answers to `name`; null when none does.
    virtual std::unique_ptr<ParserState> startElement(char const* name, char const** attributes);

private:
    std::string m_name;
    Factory m_factory;
    std::unique_ptr<ElementChain> m_next;
};

// A link's factory that calls `handler` with the bound objects (the project, the model object, the
// parser, as a state's handlers take them) and then the attribute array.
template <class Handler, class... Bound>
std::function<std::unique_ptr<ParserState>(char const**)> bindFactory(Handler handler, Bound... bound) {
    return [handler, bound...](char const** attributes) { return handler(bound..., attributes); };
}

} // namespace VtMediaLib
