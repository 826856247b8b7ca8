// The states of a visual object's placement: "Transformer" picks one of the five vector parameters by
// name, "VectorParam" hands its "InterpolatingParam" children to the components in document order
// (by position, not by name). VectorParamHandler is the parameter chain's link for a vector parameter
// standing in a "Parameters" element. States belong to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"
#include "medialib/parser/chains/ParseParameterHandler.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Parametric;
class Project;
class Transformer;
class VectorParam;

class TransformerState : public ParserState {
public:
    TransformerState(std::shared_ptr<Project> project, std::shared_ptr<Parametric const> owner,
                     std::shared_ptr<Transformer const> transformer, Parser* parser);

    static char const* stateName() { return "Transformer State"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Parametric const> m_owner;
    std::shared_ptr<Transformer const> m_transformer;
};

class VectorParamState : public ParserState {
public:
    VectorParamState(Parser* parser, std::shared_ptr<Parametric const> owner,
                     std::shared_ptr<VectorParam const> vectorParam, std::shared_ptr<Project> project);

    static char const* stateName() { return "VectorParam"; }
    static char const* requiredAttributes() { return "id name"; }
    static char const* optionalAttributes() { return ""; }

    // The next component's state; one child more than there are components is refused.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Parametric const> m_owner;
    std::shared_ptr<VectorParam const> m_vectorParam;
    std::shared_ptr<Project> m_project;
    int m_count = 0;
};

namespace parser {

// Claims the parameter element named like its vector parameter; registers nothing itself (the
// components register as they are read).
class VectorParamHandler : public ParseParameterHandler {
public:
    VectorParamHandler(std::string const& name, std::shared_ptr<VectorParam const> vectorParam,
                       std::shared_ptr<Parametric const> owner, std::shared_ptr<Project> project,
                       Parser* parser);
    ~VectorParamHandler() override;

    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) override;
    ParseParameterHandler* child() override { return m_childHandler.get(); }
    ParseParameterHandler* setChild(ParseParameterHandler* child) override;

private:
    std::string m_name;
    std::shared_ptr<VectorParam const> m_vectorParam;
    std::shared_ptr<Parametric const> m_owner;
    std::shared_ptr<Project> m_project;
    Parser* m_parser;
    std::unique_ptr<ParseParameterHandler> m_childHandler;
};

} // namespace parser

} // namespace VtMediaLib
