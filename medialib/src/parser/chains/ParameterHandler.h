// The typed links of a parameter handler chain. Each stands for one parameter of the owner, known by
// its name: an element whose "name" equals it byte for byte is claimed, its "id" handed to the
// parser's symbol table, and a new state made that reads the element into that very parameter; any
// other element goes to the next link. A link owns its next link.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/chains/ParseParameterHandler.h"
#include "medialib/parser/states/ParameterState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class Project;

namespace parser {

// Hands the parameter to the symbol table under the element's "id" (an empty entry is added when the
// map lacks it). The id must be a whole unsigned number (boost::bad_lexical_cast otherwise), also for
// the parameter classes that the table does not keep.
template <class P>
void addParameterSymbolTableEntry(ParserState::AttributeMap& attributes, std::shared_ptr<P const> parameter,
                                  Parser* parser) {
    auto const id = readValue<std::uint32_t>(attributes.valueAddingEmpty("id"));
    parser->symbolTable()->addParameterSymbol<P const>(id, std::move(parameter));
}

template <class P>
void addInterpolatingParamSymbolTableEntry(ParserState::AttributeMap& attributes,
                                           std::shared_ptr<P const> parameter, Parser* parser) {
    addParameterSymbolTableEntry<P>(attributes, std::move(parameter), parser);
}

// What the name-matching links share: the name, the owner, the project, the parser and the next link.
template <class P> class NamedParameterHandler : public ParseParameterHandler {
public:
    ~NamedParameterHandler() override { m_childHandler.reset(); }

    ParseParameterHandler* child() override { return m_childHandler.get(); }
    ParseParameterHandler* setChild(ParseParameterHandler* child) override {
        m_childHandler.reset(child);
        return this;
    }

    // The claim, or the next link's answer; without a next link VtMediaLibException
    // "parameter handler hit a dead end".
    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) override {
        if (parameterName(attributes) == m_name)
            return claim(attributes);
        if (m_childHandler)
            return m_childHandler->startParameter(attributes);
        throw VtMediaLibException("parameter handler hit a dead end");
    }

protected:
    NamedParameterHandler(std::string const& name, std::shared_ptr<P const> parameter,
                          std::shared_ptr<Parametric const> parametric, std::shared_ptr<Project> project,
                          Parser* parser)
        : m_name(name), m_parameter(std::move(parameter)), m_parametric(std::move(parametric)),
          m_project(std::move(project)), m_parser(parser) {}

    virtual std::unique_ptr<ParserState> claim(AttributeMap& attributes) = 0;

    std::string m_name;
    std::shared_ptr<P const> m_parameter;
    std::shared_ptr<Parametric const> m_parametric;
    std::shared_ptr<Project> m_project;
    Parser* m_parser;

private:
    std::unique_ptr<ParseParameterHandler> m_childHandler;
};

// A parameter that does not interpolate; its element is read by ParameterState<P>.
template <class P> class ParameterHandler : public NamedParameterHandler<P> {
public:
    ParameterHandler(std::string const& name, std::shared_ptr<P const> parameter,
                     std::shared_ptr<Parametric const> parametric, std::shared_ptr<Project> project,
                     Parser* parser)
        : NamedParameterHandler<P>(name, std::move(parameter), std::move(parametric), std::move(project),
                                   parser) {}

protected:
    std::unique_ptr<ParserState> claim(ParserState::AttributeMap& attributes) override {
        addParameterSymbolTableEntry<P>(attributes, this->m_parameter, this->m_parser);
        return std::make_unique<ParameterState<P>>(this->m_project, this->m_parameter, this->m_parametric,
                                                   this->m_parser);
    }
};

} // namespace parser
} // namespace VtMediaLib
