#include "medialib/parser/states/EffectsState.h"

#include "medialib/commands/AddEffectCmd.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/GenericEffectState.h"
#include "medialib/project/Project.h"

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The range as written now, "(0/1,90/1)"; older documents wrote whole ticks, "(0,90)".
Range<RationalTime> readRationalTimeRange(std::string const& text) {
    try {
        return readValue<Range<RationalTime>>(text);
    } catch (boost::bad_lexical_cast const&) {
        auto const ticks = readValue<Range<long long>>(text);
        return Range<RationalTime>(RationalTime(ticks.start()), RationalTime(ticks.duration()));
    }
}

std::unique_ptr<ParserState> startGenericEffect(char const* /*name*/, char const** attributes,
                                                std::shared_ptr<Project> const& project,
                                                std::shared_ptr<Effectable const> const& owner,
                                                Parser* parser) {
    ParserState::AttributeMap map = ParserState::genMap<GenericEffectState>(attributes);
    auto const id = readValue<std::uint32_t>(map["id"]);
    auto const effect =
        std::make_shared<GenericEffect>(map["name"], std::weak_ptr<ThreadSafe const>(project));
    if (auto const range = map.find("range"); range != map.end())
        effect->setParameterRange(readRationalTimeRange(range->second));
    project->execute(AddEffectCmd::create(owner, effect));
    parser->symbolTable()->addSymbol<GenericEffect>(id, effect);
    return std::make_unique<GenericEffectState>(project, effect, parser);
}

} // namespace

EffectsState::EffectsState(std::shared_ptr<Project> project, std::shared_ptr<Effectable const> owner,
                           Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_owner(std::move(owner)) {}

std::unique_ptr<ParserState> EffectsState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "GenericEffect") != 0)
        throwUnexpectedName(name, stateName());
    return startGenericEffect(name, attributes, m_project, m_owner, parser());
}

void EffectsState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
