/*
 * Makes a still image clip from its element's attributes and hooks the clip's own children into
 * the chain of the visual clip state. Making the clip is a static step that needs no state; the
 * state is constructed around a clip that already exists. The helper functions share one signature
 * so that they can be bound alike to project, clip and parser.
 */
#include "medialib/parser/states/IMFileState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/IdentAttributesState.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/IMFile.h"

#include <cstdint>
#include <utility>

namespace VtMediaLib {

namespace {

std::unique_ptr<ParserState> parametersHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<IMFile> const& clip, Parser* parser,
                                               char const** attributes) {
    return VisualMediaState::genParametersState("IMFile", project, clip, parser, attributes);
}

std::unique_ptr<ParserState> attributesHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<IMFile> const& clip, Parser* parser,
                                               char const** /*attributes*/) {
    std::shared_ptr<IMFile const> const seen = clip;
    return std::make_unique<IdentAttributesState>(parser, seen->identAttribute(), project);
}

std::unique_ptr<ParserState> extraDataHandler(std::shared_ptr<Project> const& /*project*/,
                                              std::shared_ptr<IMFile> const& clip, Parser* parser,
                                              char const** /*attributes*/) {
    // The text is half of the key under which extra-data states are registered, so it must be the
    // element's name and not stateName(), which reads "IMFile State".
    return std::make_unique<ExtraDataCallerState>(parser, "IMFile", clip);
}

} // namespace

// The base gets copies of the project and the clip, because the body still binds both into its
// links; moving them would leave null pointers to bind.
IMFileState::IMFileState(std::shared_ptr<Project> project, std::shared_ptr<IMFile> clip, Parser* parser)
    : VisualMediaState(project, clip, parser) {
    pushFront(
        std::make_unique<ElementChain>("Parameters", bindFactory(parametersHandler, project, clip, parser)));
    pushFront(
        std::make_unique<ElementChain>("Attributes", bindFactory(attributesHandler, project, clip, parser)));
    pushFront(
        std::make_unique<ElementChain>("ExtraData", bindFactory(extraDataHandler, project, clip, parser)));
}

std::shared_ptr<IMFile> IMFileState::createIMFile(std::weak_ptr<ThreadSafe const> lock, Parser* parser,
                                                  AttributeMap& attributes) {
    // Indexing the map adds an empty text for a missing key, so an absent attribute reaches the
    // conversion as empty text.
    SafeRational const mediaStart = RationalUtil::fromString(attributes["mediaStart"]);
    auto const src = readValue<std::uint32_t>(attributes["src"]);
    auto const trackNumber = readValue<std::uint32_t>(attributes["trackNumber"]);
    // The source has to be in the symbol table by now, so it must be read before a clip that names
    // it.
    auto const source = parser->symbolTable()->symbolForIdent<Source>(src);
    // The length does not come from the document: with a "duration" of 300 the clip still starts
    // out as 1 tick.
    return std::make_shared<IMFile>(RationalUtil::toVtTime(mediaStart), 1, std::move(lock), source,
                                    trackNumber);
}

} // namespace VtMediaLib
