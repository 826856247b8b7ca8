/*
 * Routes each child of an AMFile element to the state that reads it and refuses a child it does
 * not know. For "Parameters" it builds a chain of handlers that share the clip, the project and
 * the parser, and a parameter travels along the chain until a handler knows its name. For
 * "Attributes" it returns a nested reader that keeps a plain pointer back to this state and sets
 * one property of the clip per item, through the project. The order of the children in the
 * document is the order in which their changes are made.
 */
#include "medialib/parser/states/AMFileState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/states/EdgeModsState.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/LinkedMediaState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AMFile.h"

#include <cstring>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// The clip makes its captions parameter on first use and writes it only once made, so it is made
// here only for a document that names it; otherwise reading would add an empty one.
class CaptionsHandler : public parser::ParseParameterHandler {
public:
    CaptionsHandler(std::shared_ptr<AMFile const> clip, std::shared_ptr<Project> project, Parser* parser)
        : m_clip(std::move(clip)), m_project(std::move(project)), m_parser(parser) {}

    // The inner ParameterHandler is a temporary that lives for this call only, and what remains is
    // the state it returns. So m_clip->captions() is called once for each element named "captions"
    // and not at all for other names.
    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) override {
        if (parser::parameterName(attributes) == "captions")
            return parser::ParameterHandler<LeftParameter<CaptionData>>("captions", m_clip->captions(),
                                                                        m_clip, m_project, m_parser)
                .startParameter(attributes);
        if (m_child)
            return m_child->startParameter(attributes);
        // Reached when this link is the last of its chain. In genParametersState the "toc" and
        // "volume" links are put in first and so stand behind it, and an unknown name travels on
        // to them.
        throw VtMediaLibException("parameter handler hit a dead end");
    }
    ParseParameterHandler* child() override { return m_child.get(); }
    ParseParameterHandler* setChild(ParseParameterHandler* child) override {
        m_child.reset(child);
        return this;
    }

private:
    std::shared_ptr<AMFile const> m_clip;
    std::shared_ptr<Project> m_project;
    Parser* m_parser;
    std::unique_ptr<ParseParameterHandler> m_child;
};

// Looked up "captions", "toc", "volume", then refused with the state's name.
std::unique_ptr<ParserState> genParametersState(char const* stateName,
                                                std::shared_ptr<Project> const& project,
                                                std::shared_ptr<AMFile const> const& clip, Parser* parser,
                                                char const** /*attributes*/) {
    auto state = std::make_unique<GenericParametersState>(parser, stateName);
    std::shared_ptr<Parametric const> const owner = clip;
    // Each push places its link before those already there, so the pushes run in the reverse of
    // the order of asking. volume() and toc() are called now, as the element opens, while
    // captions() waits for a parameter of that name.
    state->pushFront(std::make_unique<parser::InterpolatingParamHandler<InterpolatingParam<double>>>(
        "volume", clip->volume(), owner, project, parser));
    state->pushFront(std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
        "toc", clip->toc(), owner, project, parser));
    state->pushFront(std::make_unique<CaptionsHandler>(clip, project, parser));
    return state;
}

} // namespace

AMFileState::AMFileState(std::shared_ptr<Project> project, std::shared_ptr<AMFile> clip, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

// Names are compared whole and with case, so "effects" would be refused where "Effects" is
// accepted.
std::unique_ptr<ParserState> AMFileState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Parameters") == 0)
        return genParametersState("AMFile Parameters", m_project, m_clip, parser(), attributes);
    if (std::strcmp(name, "Attributes") == 0)
        return startAttributes(name, attributes);
    if (std::strcmp(name, "LinkedMedia") == 0)
        return std::make_unique<LinkedMediaState>(m_project, m_clip, parser());
    if (std::strcmp(name, "LeftEdgeMods") == 0)
        return LeftEdgeModsState::create(attributes, m_project, m_clip, parser());
    if (std::strcmp(name, "RightEdgeMods") == 0)
        return RightEdgeModsState::create(attributes, m_project, m_clip, parser());
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_clip, parser());
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_clip, m_project, parser());
    // The text handed over is "AMFile", which differs from stateName(), "AMFile State", the text
    // used in the refusal below.
    if (std::strcmp(name, "ExtraData") == 0)
        return std::make_unique<ExtraDataCallerState>(parser(), "AMFile", m_clip);
    throwUnexpectedName(name, stateName());
}

void AMFileState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> AMFileState::startAttributes(char const* /*name*/, char const** /*attributes*/) {
    return std::make_unique<Attributes>(this);
}

// --- attribute items ---

AMFileState::Attributes::Attributes(AMFileState* owner) : AttributesState(owner->parser()), m_owner(owner) {}

// The value is applied while the start of the item is handled, so the state returned for its
// inside has no work left. An unknown name throws before a command is made for it, but the items
// read earlier have already been executed on the project.
std::unique_ptr<ParserState> AMFileState::Attributes::startAttribute(char const* /*name*/,
                                                                     char const** attributes) {
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const attributeName = map["name"];
    if (attributeName == "sampleRate")
        setSampleRate(map);
    else if (attributeName == "bitDepth")
        setBitDepth(map);
    else if (attributeName == "ident")
        setIdent(map);
    else if (attributeName == "gain")
        setGain(map);
    else
        throw ParserException(
            "Unexpected attribute \"" + attributeName + "\" in " + AttributesState::stateName(), 0, 0);
    return std::make_unique<NullState>(m_owner->parser());
}

// The clip is viewed as const so that its const accessor is called. setAttribute deduces T only
// from a shared_ptr to a const Attribute<T>; a pointer to a non-const one is not converted during
// deduction and would not compile. The other three setters follow the same pattern.
void AMFileState::Attributes::setSampleRate(AttributeMap& map) {
    std::shared_ptr<AMFile const> const clip = m_owner->m_clip;
    setAttribute(clip->attributeSampleRate(), map["value"], m_owner->m_project);
}

void AMFileState::Attributes::setBitDepth(AttributeMap& map) {
    std::shared_ptr<AMFile const> const clip = m_owner->m_clip;
    setAttribute(clip->attributeBitDepth(), map["value"], m_owner->m_project);
}

void AMFileState::Attributes::setIdent(AttributeMap& map) {
    std::shared_ptr<AMFile const> const clip = m_owner->m_clip;
    setAttribute(clip->identAttribute(), map["value"], m_owner->m_project);
}

// "gain" is a plain attribute with one value, unlike "volume", which is read as an interpolating
// parameter under "Parameters".
void AMFileState::Attributes::setGain(AttributeMap& map) {
    std::shared_ptr<AMFile const> const clip = m_owner->m_clip;
    setAttribute(clip->gain(), map["value"], m_owner->m_project);
}

} // namespace VtMediaLib
