// The one link of a generic effect's parameter chain: it finds the effect's parameter by the
// element's "name" and lets the parameter state generator pick the state by the parameter's value
// type. It never asks a next link. Owns its next link like every link.
#pragma once

#include "medialib/parser/chains/ParseParameterHandler.h"

#include <memory>

namespace VtMediaLib {

class GenericEffect;
class Parser;
class Project;

namespace parser {

class EffectParameterHandler : public ParseParameterHandler {
public:
    EffectParameterHandler(std::shared_ptr<GenericEffect> effect, std::shared_ptr<Project> project,
                           Parser* parser);
    ~EffectParameterHandler() override;

    // ParserException `Generic Effect:<effect> does not have a parameter:<name>` for a name the
    // effect lacks; the generator's refusal for a value type that is not read.
    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) override;
    ParseParameterHandler* child() override { return m_childHandler.get(); }
    ParseParameterHandler* setChild(ParseParameterHandler* child) override;

private:
    std::shared_ptr<GenericEffect> m_effect;
    std::shared_ptr<Project> m_project;
    Parser* m_parser;
    std::unique_ptr<ParseParameterHandler> m_childHandler;
};

} // namespace parser
} // namespace VtMediaLib
