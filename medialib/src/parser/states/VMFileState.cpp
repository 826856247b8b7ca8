/*
 * Routes the child elements of a video clip element to the states that read them. The constructor
 * puts four links in front of the chain built by the base class, each pairing an element name with
 * one of the handlers below and with the project, clip and parser it needs. A handler runs when
 * its element starts and returns the state that reads the inside of that element.
 */
#include "medialib/parser/states/VMFileState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/IdentAttributesState.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/ScreenMetaDataState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/VMFile.h"

#include <cstdint>
#include <utility>

namespace VtMediaLib {

namespace {

// Pushes no link in front of what the common function returns, so a video clip takes the
// parameters common to visual clips and no others.
std::unique_ptr<ParserState> parametersHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<VMFile> const& clip, Parser* parser,
                                               char const** attributes) {
    return VisualMediaState::genParametersState("VMFile", project, clip, parser, attributes);
}

std::unique_ptr<ParserState> attributesHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<VMFile> const& clip, Parser* parser,
                                               char const** /*attributes*/) {
    // The attribute is fetched through a pointer to const, so the read-only form of
    // identAttribute() is the one called.
    std::shared_ptr<VMFile const> const seen = clip;
    return std::make_unique<IdentAttributesState>(parser, seen->identAttribute(), project);
}

std::unique_ptr<ParserState> metaDataHandler(std::shared_ptr<Project> const& project,
                                             std::shared_ptr<VMFile> const& clip, Parser* parser,
                                             char const** attributes) {
    return VMFileState::startScreenMetaData(project, clip, parser, attributes);
}

std::unique_ptr<ParserState> extraDataHandler(std::shared_ptr<Project> const& /*project*/,
                                              std::shared_ptr<VMFile> const& clip, Parser* parser,
                                              char const** /*attributes*/) {
    return std::make_unique<ExtraDataCallerState>(parser, "VMFile", clip);
}

} // namespace

// The base gets copies of the project and the clip, not moved pointers, because the four factories
// below still bind them. Each pushFront goes ahead of the one before, so a name is tried against
// "ExtraData", "ScreenMetaData", "Attributes", "Parameters" and then the links of the base.
VMFileState::VMFileState(std::shared_ptr<Project> project, std::shared_ptr<VMFile> clip, Parser* parser)
    : VisualMediaState(project, clip, parser) {
    pushFront(
        std::make_unique<ElementChain>("Parameters", bindFactory(parametersHandler, project, clip, parser)));
    pushFront(
        std::make_unique<ElementChain>("Attributes", bindFactory(attributesHandler, project, clip, parser)));
    pushFront(std::make_unique<ElementChain>("ScreenMetaData",
                                             bindFactory(metaDataHandler, project, clip, parser)));
    pushFront(
        std::make_unique<ElementChain>("ExtraData", bindFactory(extraDataHandler, project, clip, parser)));
}

std::unique_ptr<ParserState> VMFileState::startScreenMetaData(std::shared_ptr<Project> const& project,
                                                              std::shared_ptr<VMFile const> const& clip,
                                                              Parser* parser, char const** attributes) {
    // The map is built against the names ScreenMetaDataState declares, and the id is converted,
    // before the state is made; if either step throws, no state comes into being.
    AttributeMap map = genMap<ScreenMetaDataState>(attributes);
    auto const id = readValue<std::uint32_t>(map["id"]);
    return std::make_unique<ScreenMetaDataState>(id, project, clip, parser);
}

} // namespace VtMediaLib
