/*
 * Sends each child of a text box to the state that reads it, passing along the project and the one
 * clip they all work on. Parameters go through a chain of handlers, one per parameter name, built
 * anew for each "Parameters" element. The class holds the clip as a pointer to const and changes
 * nothing on it directly.
 */
#include "medialib/parser/states/TextBoxState.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/chains/ParameterHandler.h"
#include "medialib/parser/states/EdgeModsState.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/LinkedMediaState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/TransformerState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/TextBox.h"

#include <cstring>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// "toc", "opacity", "geometryCrop", "sourceCrop" and "text", asked in that order.
std::unique_ptr<ParserState> genParametersState(std::string const& stateName,
                                                std::shared_ptr<Project> const& project,
                                                std::shared_ptr<TextBox const> const& textBox, Parser* parser,
                                                char const** /*attributes*/) {
    // pushFront puts a handler ahead of those already there, so the calls below stand in reverse:
    // "text" goes in first and is asked last, "toc" goes in last and is asked first. A handler
    // added at the end of this list would therefore be asked before all the others.
    auto state = std::make_unique<GenericParametersState>(parser, stateName);
    // One pointer to the Parametric base serves as the owner for all five handlers; each handler
    // gets its own parameter of the same text box beside it.
    std::shared_ptr<Parametric const> const owner = textBox;
    state->pushFront(std::make_unique<parser::ParameterHandler<LeftParameter<std::string>>>(
        "text", textBox->text(), owner, project, parser));
    state->pushFront(std::make_unique<parser::VectorParamHandler>("sourceCrop", textBox->sourceCropParam(),
                                                                  owner, project, parser));
    state->pushFront(std::make_unique<parser::VectorParamHandler>(
        "geometryCrop", textBox->geometryCropParam(), owner, project, parser));
    // The handler type has to fit the parameter's class: opacity is an interpolating double, the
    // two crops are vectors, and "text" and "toc" are string parameters of different classes.
    state->pushFront(std::make_unique<parser::InterpolatingParamHandler<InterpolatingParam<double>>>(
        "opacity", textBox->opacity(), owner, project, parser));
    state->pushFront(std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
        "toc", textBox->toc(), owner, project, parser));
    return state;
}

} // namespace

TextBoxState::TextBoxState(std::shared_ptr<Project> project, std::shared_ptr<TextBox const> clip,
                           Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> TextBoxState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Parameters") == 0)
        return genParametersState("TextBox Parameters", m_project, m_clip, parser(), attributes);
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_clip, parser());
    if (std::strcmp(name, "LeftEdgeMods") == 0)
        return LeftEdgeModsState::create(attributes, m_project, m_clip, parser());
    if (std::strcmp(name, "RightEdgeMods") == 0)
        return RightEdgeModsState::create(attributes, m_project, m_clip, parser());
    // The clip is passed twice because TransformerState takes two arguments that the text box
    // fills both itself.
    if (std::strcmp(name, "Transformer") == 0)
        return std::make_unique<TransformerState>(m_project, m_clip, m_clip, parser());
    if (std::strcmp(name, "LinkedMedia") == 0)
        return std::make_unique<LinkedMediaState>(m_project, m_clip, parser());
    // The text box's name, in its "Attributes", is not read back.
    return std::make_unique<NullState>(parser());
}

// Nothing is left to finish here: this state gathers no values of its own while the children are
// read.
void TextBoxState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
