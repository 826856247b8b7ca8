// Reading parameter elements through the real document parser: the test's start state answers the
// root element with a parameters state whose chain the test fills with links to parameters of a real
// project, so each document is tokenized, checked and applied exactly as in a project read.
// Header-only, test threads only.
#pragma once

#include "medialib/parser/Parser.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace VtParamTest {

using namespace VtMediaLib;

// Pushes the links of one test's chain.
using Links = std::function<void(GenericParametersState& state, Parser* parser)>;

class ChainStartState : public StartState {
public:
    ChainStartState(Parser* parser, std::shared_ptr<Project> project, std::string owner, Links links)
        : StartState(parser), m_project(std::move(project)), m_owner(std::move(owner)),
          m_links(std::move(links)) {}

    std::unique_ptr<ParserState> startElement(char const* /*name*/, char const** /*attributes*/) override {
        auto state = std::make_unique<GenericParametersState>(parser(), m_owner);
        m_links(*state, parser());
        return state;
    }
    void endElement(char const* /*name*/) override {}
    std::shared_ptr<Project> project() override { return m_project; }

private:
    std::shared_ptr<Project> m_project;
    std::string m_owner;
    Links m_links;
};

// The root element around the parameter elements.
inline std::string document(std::string const& parameters) {
    return "<Project version=\"2.0\">\n" + parameters + "</Project>\n";
}

// Reads the parameter elements with the given parser; failures pass out.
inline void read(Parser& parser, std::shared_ptr<Project> const& project, std::string const& parameters,
                 Links links, std::string const& owner = "Owner") {
    parser.setStartState(std::make_shared<ChainStartState>(&parser, project, owner, std::move(links)));
    std::istringstream stream(document(parameters));
    parser.parseProject(stream);
}

// The failure's text, or "" when the document was read.
inline std::string readError(std::shared_ptr<Project> const& project, std::string const& parameters,
                             Links links, std::string const& owner = "Owner") {
    Parser parser(nullptr, nullptr);
    try {
        read(parser, project, parameters, std::move(links), owner);
    } catch (std::exception const& error) {
        return error.what();
    }
    return "";
}

// One link of class L for the parameter.
template <class L, class P>
Links link(std::string const& name, std::shared_ptr<P> parameter, std::shared_ptr<Parametric const> owner,
           std::shared_ptr<Project> project) {
    return [=](GenericParametersState& state, Parser* parser) {
        state.pushFront(std::make_unique<L>(name, parameter, owner, project, parser));
    };
}

} // namespace VtParamTest
