// The last link of a parameter handler chain: a parameter that no link before it claimed is refused
// with a message naming the parameter and the owner. Owned by the link before it or the chain holder.
#pragma once

#include "medialib/parser/chains/ParseParameterHandler.h"

#include <memory>
#include <string>

namespace VtMediaLib {
namespace parser {

class ParameterErrorHandler : public ParseParameterHandler {
public:
    explicit ParameterErrorHandler(std::string const& stateName) : m_stateName(stateName) {}
    ~ParameterErrorHandler() override;

    // Always ParserException `Unexpected parameter "<name>" in <owner>`, line and column 0; the next
    // link is never asked.
    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) override;
    ParseParameterHandler* child() override { return m_childHandler.get(); }
    ParseParameterHandler* setChild(ParseParameterHandler* child) override;

private:
    std::unique_ptr<ParseParameterHandler> m_childHandler;
    std::string m_stateName;
};

} // namespace parser
} // namespace VtMediaLib
