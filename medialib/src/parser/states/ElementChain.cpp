#include "medialib/parser/states/ElementChain.h"

#include <utility>

namespace VtMediaLib {

ElementChain::ElementChain(std::string name, Factory factory)
    : m_name(std::move(name)), m_factory(std::move(factory)) {}

ElementChain::~ElementChain() = default;

ElementChain* ElementChain::setChild(std::unique_ptr<ElementChain> child) {
    m_next = std::move(child);
    return this;
}

std::unique_ptr<ParserState> ElementChain::startElement(char const* name, char const** attributes) {
    if (m_name == name)
        return m_factory(attributes);
    if (m_next)
        return m_next->startElement(name, attributes);
    return nullptr;
}

} // namespace VtMediaLib
