/*
 * Routes vector parameters from the document to the components of an existing transformer. A
 * vector is reached in one of two ways: by its name inside a transformer element, or through a
 * handler in a parameter chain. Both ways end in a VectorParamState, which gives each child the
 * next component, registers that component under the child's id and returns the state that reads
 * its values. The owner and project are passed along at each step because the last state needs
 * them.
 */
#include "medialib/parser/states/TransformerState.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Transformer.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/ParameterStateInstances.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// Maps the element's name attribute to one of the transformer's vectors. The attributes are read
// against the lists of VectorParamState, the state that is returned.
std::unique_ptr<ParserState> startVectorParam(char const* /*name*/, char const** attributes, Parser* parser,
                                              std::shared_ptr<Transformer const> const& transformer,
                                              std::shared_ptr<Parametric const> const& owner,
                                              std::shared_ptr<Project> const& project) {
    ParserState::AttributeMap map = ParserState::genMap<VectorParamState>(attributes);
    std::string const& vectorName = map["name"];
    // Empty until a branch assigns it. The last else throws, so the return below is reached only
    // after one of the accessors has supplied the pointer.
    std::shared_ptr<VectorParam const> vectorParam;
    if (vectorName == "translation")
        vectorParam = transformer->translation();
    else if (vectorName == "rotation")
        vectorParam = transformer->rotation();
    else if (vectorName == "shear")
        vectorParam = transformer->shear();
    else if (vectorName == "anchor")
        vectorParam = transformer->anchor();
    else if (vectorName == "scale")
        vectorParam = transformer->scale();
    else
        throw ParserException(
            "Unexpected  VectorParam \"" + vectorName + "\" in " + TransformerState::stateName(), 0, 0);
    return std::make_unique<VectorParamState>(parser, owner, std::move(vectorParam), project);
}

} // namespace

// Owner and transformer may be the same object under two types, as they are for a visual track.
TransformerState::TransformerState(std::shared_ptr<Project> project, std::shared_ptr<Parametric const> owner,
                                   std::shared_ptr<Transformer const> transformer, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_owner(std::move(owner)),
      m_transformer(std::move(transformer)) {}

std::unique_ptr<ParserState> TransformerState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "VectorParam") != 0)
        throwUnexpectedName(name, stateName());
    return startVectorParam(name, attributes, parser(), m_transformer, m_owner, m_project);
}

void TransformerState::endElement(char const* /*name*/) {}

VectorParamState::VectorParamState(Parser* parser, std::shared_ptr<Parametric const> owner,
                                   std::shared_ptr<VectorParam const> vectorParam,
                                   std::shared_ptr<Project> project)
    : ParserState(parser), m_owner(std::move(owner)), m_vectorParam(std::move(vectorParam)),
      m_project(std::move(project)) {}

// The component is chosen by counting children, so their order in the document decides what they
// fill.
std::unique_ptr<ParserState> VectorParamState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "InterpolatingParam") != 0)
        throwUnexpectedName(name, stateName());
    // Checked before at(), so the index stays between 0 and numDimensions() - 1. With three
    // dimensions the children get 0, 1 and 2; a fourth finds m_count at 3 and throws.
    if (m_count >= m_vectorParam->numDimensions())
        throw ParserException("too many params supplied to VectorParam", 0, 0);
    std::shared_ptr<InterpolatingParam<double> const> component = m_vectorParam->at(m_count);
    // Moves on as soon as the component is taken, so the next sibling gets the one after it.
    ++m_count;
    AttributeMap map = genMap<InterpolatingParamState<double>>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    // The id is registered before the child's contents are read, so it is known while they are
    // parsed.
    parser()->symbolTable()->addParameterSymbol<InterpolatingParam<double> const>(
        static_cast<SymbolTable::Ident>(id), component);
    // The attributes are already parsed, so the map is handed on with the component.
    return std::make_unique<InterpolatingParamState<double>>(m_project, component, m_owner, parser(), map);
}

// The count is not compared with the number of dimensions here. Two children for a vector of three
// are accepted, and the third component is left as it was.
void VectorParamState::endElement(char const* /*name*/) {}

namespace parser {

VectorParamHandler::VectorParamHandler(std::string const& name,
                                       std::shared_ptr<VectorParam const> vectorParam,
                                       std::shared_ptr<Parametric const> owner,
                                       std::shared_ptr<Project> project, Parser* parser)
    : m_name(name), m_vectorParam(std::move(vectorParam)), m_owner(std::move(owner)),
      m_project(std::move(project)), m_parser(parser) {}

// Destroying a link destroys the child it owns, and so the rest of the chain below it.
VectorParamHandler::~VectorParamHandler() = default;

// Walks the chain from this link down. With a link for "scale" whose child is a link for "anchor",
// the name "anchor" fails the first test and is claimed by the child. A name that matches no link
// throws at the last one, where there is no child to ask.
std::unique_ptr<ParserState> VectorParamHandler::startParameter(AttributeMap& attributes) {
    if (parameterName(attributes) == m_name)
        return std::make_unique<VectorParamState>(m_parser, m_owner, m_vectorParam, m_project);
    if (m_childHandler)
        return m_childHandler->startParameter(attributes);
    throw VtMediaLibException("parameter handler hit a dead end");
}

ParseParameterHandler* VectorParamHandler::setChild(ParseParameterHandler* child) {
    // Takes ownership of the raw pointer, so the caller must not delete it. A child set earlier is
    // destroyed together with whatever hangs below it, and null just removes it. The return value
    // is this link, not the new child.
    m_childHandler.reset(child);
    return this;
}

} // namespace parser

} // namespace VtMediaLib
