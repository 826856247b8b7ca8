#include "medialib/parser/states/ExtraDataCallerState.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/Parser.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The state of an "Entry": every element inside goes to its own clone of the registered prototype.
class ExtraDataEntryState : public ParserState {
public:
    ExtraDataEntryState(Parser* parser, std::string key, std::string parentName,
                        std::shared_ptr<SubProject> parent)
        : ParserState(parser), m_key(std::move(key)), m_parentName(std::move(parentName)),
          m_parent(std::move(parent)) {}

    static char const* stateName() { return "ExtraDataEntryState"; }
    static char const* requiredAttributes() { return "key"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        ExtraDataState const* prototype = parser()->extraDataState(m_parentName, name);
        if (!prototype)
            throw ParserException(std::string("unknown extra data ") + name + " for parent " + m_parentName,
                                  0, 0);
        std::unique_ptr<ExtraDataState> state = prototype->clone();
        state->setParent(m_parent);
        state->setKey(m_key);
        state->setAttributes(attributes);
        return state;
    }

    void endElement(char const* /*name*/) override {}

private:
    std::string m_key;
    std::string m_parentName;
    std::shared_ptr<SubProject> m_parent;
};

} // namespace

ExtraDataCallerState::ExtraDataCallerState(Parser* parser, std::string const& parentName,
                                           std::shared_ptr<SubProject> parent)
    : ParserState(parser), m_parentName(parentName), m_parent(std::move(parent)) {}

std::unique_ptr<ParserState> ExtraDataCallerState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Entry") != 0)
        throwUnexpectedName(name, stateName());
    AttributeMap map = genMap<ExtraDataEntryState>(attributes);
    return std::make_unique<ExtraDataEntryState>(parser(), std::move(map["key"]), m_parentName, m_parent);
}

void ExtraDataCallerState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
