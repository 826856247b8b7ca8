/*
 * Builds a still clip of a screen recording from its element's attributes and then routes the
 * element's children. The constructor only registers factories by element name; a factory runs
 * when its element opens, and only then are the clip's parameters or attribute fetched.
 * "Parameters" gets a chain with one handler for each parameter of the clip, placed before those
 * that genParametersState supplies. The clip's source must be in the symbol table before the clip
 * is made, since it is found there by number.
 */
#include "medialib/parser/states/ScreenIMFileState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/IdentAttributesState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenIMFile.h"

#include <cstdint>
#include <utility>

namespace VtMediaLib {

namespace {

// The clip's parameter of the stream as the interpolating parameter it is.
template <class T>
std::shared_ptr<InterpolatingParam<T> const>
interpolating(std::shared_ptr<Parameter<T> const> const& parameter, char const* name) {
    // The cast gives null both for a null parameter and for one of another class, so either ends
    // in the exception, which carries the parameter's name.
    auto own = std::dynamic_pointer_cast<InterpolatingParam<T> const>(parameter);
    if (!own)
        throw VtMediaLibException(std::string("the screen image parameter ") + name +
                                  " does not interpolate");
    return own;
}

// T is deduced from `parameter`, so the clip's accessor must return exactly a shared_ptr to
// Parameter<T> const; a pointer to a derived parameter class would not match. The check in
// interpolating() runs before the push, so a parameter that fails it never enters the chain.
template <class T>
void pushInterpolating(GenericParametersState& state, char const* name,
                       std::shared_ptr<Parameter<T> const> const& parameter,
                       std::shared_ptr<Parametric const> const& owner,
                       std::shared_ptr<Project> const& project, Parser* parser) {
    state.pushFront(std::make_unique<parser::InterpolatingParamHandler<InterpolatingParam<T>>>(
        name, interpolating(parameter, name), owner, project, parser));
}

// Each goes in front, so the last is asked first.
std::unique_ptr<ParserState> parametersHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<ScreenIMFile const> const& clip,
                                               Parser* parser, char const** attributes) {
    auto state = VisualMediaState::genParametersState("ScreenIMFile", project, clip, parser, attributes);
    // One conversion to the base type here serves every handler below.
    std::shared_ptr<Parametric const> const owner = clip;
    pushInterpolating(*state, "cursorLocation", clip->cursorLocation(), owner, project, parser);
    pushInterpolating(*state, "topmostWindowCoordinates", clip->topmostWindowCoordinates(), owner, project,
                      parser);
    pushInterpolating(*state, "cursorAction", clip->cursorAction(), owner, project, parser);
    // The image path is a string parameter with a plain handler, so it skips the cast that the
    // interpolating ones must pass.
    state->pushFront(std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
        "cursorImagePath", clip->cursorImagePath(), owner, project, parser));
    pushInterpolating(*state, "recordingRegion", clip->recordingRegion(), owner, project, parser);
    pushInterpolating(*state, "cursorOpacity", clip->cursorOpacity(), owner, project, parser);
    pushInterpolating(*state, "recordedCursorOpacity", clip->recordedCursorOpacity(), owner, project, parser);
    pushInterpolating(*state, "cursorScale", clip->cursorScale(), owner, project, parser);
    // An element for "recordingRegion" is offered to "cursorScale", "recordedCursorOpacity" and
    // "cursorOpacity" first and claimed by the fourth link.
    return state;
}

std::unique_ptr<ParserState> attributesHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<ScreenIMFile const> const& clip,
                                               Parser* parser, char const** /*attributes*/) {
    return std::make_unique<IdentAttributesState>(parser, clip->identAttribute(), project);
}

} // namespace

// `project` and `clip` are copied to the base and not moved, because the factories below still
// need them.
ScreenIMFileState::ScreenIMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenIMFile> clip,
                                     Parser* parser)
    : VisualMediaState(project, clip, parser) {
    // The bound handlers take the clip as const, so they share this view of it.
    std::shared_ptr<ScreenIMFile const> const seen = clip;
    pushFront(
        std::make_unique<ElementChain>("Parameters", bindFactory(parametersHandler, project, seen, parser)));
    pushFront(
        std::make_unique<ElementChain>("Attributes", bindFactory(attributesHandler, project, seen, parser)));
    // ExtraDataCallerState is given the clip as non-const, hence a lambda in place of a bound
    // handler. It holds the clip by shared_ptr but the parser by plain pointer, so the parser must
    // outlive this state.
    pushFront(std::make_unique<ElementChain>(
        "ExtraData", [clip, parser](char const** /*attributes*/) -> std::unique_ptr<ParserState> {
            return std::make_unique<ExtraDataCallerState>(parser, "ScreenIMFile", clip);
        }));
}

std::shared_ptr<ScreenIMFile> ScreenIMFileState::createScreenIMFile(std::weak_ptr<ThreadSafe const> lock,
                                                                    Parser* parser,
                                                                    AttributeMap& attributes) {
    // The map should have passed its list check before this call, since operator[] adds an empty
    // text for a name that is absent.
    SafeRational const mediaStart = RationalUtil::fromString(attributes["mediaStart"]);
    auto const src = readValue<std::uint32_t>(attributes["src"]);
    auto const trackNumber = readValue<std::uint32_t>(attributes["trackNumber"]);
    // With src="7" this asks for the source registered under 7, so that "Source" element must have
    // been read already.
    auto const source = parser->symbolTable()->symbolForIdent<Source>(src);
    return std::make_shared<ScreenIMFile>(RationalUtil::toVtTime(mediaStart), 1, std::move(lock), source,
                                          trackNumber);
}

} // namespace VtMediaLib
