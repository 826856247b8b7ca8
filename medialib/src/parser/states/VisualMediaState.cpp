/*
 * Finds the state for a child element of a visual clip by asking a chain of named links, starting
 * at the head. The constructor builds the common links, derived states add theirs through
 * pushFront, and startElement turns an empty answer from the whole chain into an error. The
 * factories capture the project, the clip and the parser, and run only when their element starts.
 * The "Parameters" element gets a second chain of the same kind, made by genParametersState with
 * one handler for each parameter.
 */
#include "medialib/parser/states/VisualMediaState.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/effects/Effectable.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Transformer.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/chains/ParameterHandler.h"
#include "medialib/parser/states/EdgeModsState.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/LinkedMediaState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/TransformerState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/VisualMedia.h"

#include <utility>

namespace VtMediaLib {

namespace {

// The clip seen through one of the interfaces a child state works on. Every visual clip kind has
// them all; a clip that lacks one is refused rather than handed on empty.
template <class Face> std::shared_ptr<Face const> face(std::shared_ptr<VisualMedia const> const& clip) {
    auto seen = crossPointerCast<Face const>(clip);
    if (!seen)
        throw ParserException("visual clip lacks a part its element holds", 0, 0);
    return seen;
}

using Factory = ElementChain::Factory;

// Makes one link that owns the rest of the chain behind it. An empty next marks the last link.
std::unique_ptr<ElementChain> link(char const* name, Factory factory, std::unique_ptr<ElementChain> next) {
    auto made = std::make_unique<ElementChain>(name, std::move(factory));
    if (next)
        made->setChild(std::move(next));
    return made;
}

} // namespace

// The chain is built from its tail, since each link takes ownership of the next one. Names are
// therefore tried in the reverse of the order below: "LinkedMedia" first, "MetaData" last. The
// face() calls sit inside the factories, so a clip lacking an interface is refused only when the
// element that needs it turns up, not while this constructor runs.
VisualMediaState::VisualMediaState(std::shared_ptr<Project> project, std::shared_ptr<VisualMedia> clip,
                                   Parser* parser)
    : ParserState(parser) {
    std::shared_ptr<VisualMedia const> const seen = clip;
    auto metaData = link(
        "MetaData",
        [project, seen, parser](char const**) -> std::unique_ptr<ParserState> {
            return std::make_unique<MetaDataState>(face<SubProject>(seen), project, parser);
        },
        nullptr);
    auto effects = link(
        "Effects",
        [project, seen, parser](char const**) -> std::unique_ptr<ParserState> {
            return std::make_unique<EffectsState>(project, face<Effectable>(seen), parser);
        },
        std::move(metaData));
    // The two edge links pass the start tag's attributes on to create(); the other factories here
    // ignore them.
    auto rightEdge = link(
        "RightEdgeMods",
        [project, seen, parser](char const** attributes) {
            return RightEdgeModsState::create(attributes, project, face<EdgeModifiable>(seen), parser);
        },
        std::move(effects));
    auto leftEdge = link(
        "LeftEdgeMods",
        [project, seen, parser](char const** attributes) {
            return LeftEdgeModsState::create(attributes, project, face<EdgeModifiable>(seen), parser);
        },
        std::move(rightEdge));
    // This state works on the same clip through two interfaces, and lacking either one is enough
    // to refuse the element.
    auto transformer = link(
        "Transformer",
        [project, seen, parser](char const**) -> std::unique_ptr<ParserState> {
            return std::make_unique<TransformerState>(project, face<Parametric>(seen),
                                                      face<Transformer>(seen), parser);
        },
        std::move(leftEdge));
    m_head = link(
        "LinkedMedia",
        [project, seen, parser](char const**) -> std::unique_ptr<ParserState> {
            return std::make_unique<LinkedMediaState>(project, seen, parser);
        },
        std::move(transformer));
}

VisualMediaState::~VisualMediaState() = default;

std::unique_ptr<ParserState> VisualMediaState::startElement(char const* name, char const** attributes) {
    auto state = m_head->startElement(name, attributes);
    // An empty state means that no link, neither of the clip kind nor of the base, answers to the
    // name.
    if (!state)
        throwUnexpectedName(name, visualMediaStateName());
    return state;
}

void VisualMediaState::endElement(char const* /*name*/) {}

// The old head has to move into the new link before m_head is overwritten, or the rest of the
// chain would be destroyed. The returned pointer does not own the link; the chain does.
ElementChain* VisualMediaState::pushFront(std::unique_ptr<ElementChain> link) {
    link->setChild(std::move(m_head));
    m_head = std::move(link);
    return m_head.get();
}

std::unique_ptr<GenericParametersState>
VisualMediaState::genParametersState(std::string const& stateName, std::shared_ptr<Project> const& project,
                                     std::shared_ptr<VisualMedia const> const& clip, Parser* parser,
                                     char const** /*attributes*/) {
    // The handlers get the parameters the clip already has, so values are read into the clip's own
    // objects. The handler pushed last stands first, which puts "toc" at the front.
    auto state = std::make_unique<GenericParametersState>(parser, stateName);
    std::shared_ptr<Parametric const> const owner = clip;
    state->pushFront(std::make_unique<parser::VectorParamHandler>("sourceCrop", clip->sourceCropParam(),
                                                                  owner, project, parser));
    state->pushFront(std::make_unique<parser::VectorParamHandler>("geometryCrop", clip->geometryCropParam(),
                                                                  owner, project, parser));
    state->pushFront(std::make_unique<parser::InterpolatingParamHandler<InterpolatingParam<double>>>(
        "opacity", clip->opacity(), owner, project, parser));
    // Unlike the factories in the constructor, face() runs right away here. A clip without
    // MediaFaces is refused as soon as "Parameters" starts, even if no "toc" follows.
    state->pushFront(std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
        "toc", face<MediaFaces>(clip)->toc(), owner, project, parser));
    return state;
}

} // namespace VtMediaLib
