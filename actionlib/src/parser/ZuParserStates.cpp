/*
 * Turns the action layer's elements into calls on the extended project, with one state per nesting
 * level, each handing back the state for its child. The root makes the model project and its
 * wrapper when Project opens. The bin states then find clips by number in the parser's symbol
 * table, and an action is passed down to collect its ranges and is filed when its own element
 * closes. The order of the document matters: projects and clips must exist before the bins that
 * refer to them.
 */
#include "actionlib/parser/ZuParserStates.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ActionImpl.h"
#include "actionlib/InternalZuProject.h"
#include "actionlib/Modifier.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "medialib/effects/Effect.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartStateImpl.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/timeline/Media.h"
#include "medialib/vector/VectorNode.h"
#include "vtlog/Log.h"

#include <boost/lexical_cast.hpp>
#include <cstring>
#include <limits>
#include <sstream>

namespace ZuMediaLib {

using VtMediaLib::ParserException;
using VtMediaLib::ParserState;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SymbolTable;

namespace {

// Swallows an element and everything inside it.
class IgnoringState : public ParserState {
public:
    explicit IgnoringState(VtMediaLib::Parser* parser) : ParserState(parser) {}
    std::unique_ptr<ParserState> startElement(char const* /*name*/, char const** /*attributes*/) override {
        // Answering a child with another state of the same kind skips nesting of any depth.
        return std::make_unique<IgnoringState>(parser());
    }
    void endElement(char const* /*name*/) override {}
};

bool is(char const* name, char const* expected) {
    return std::strcmp(name, expected) == 0;
}

// A tick fraction such as 91/2; whole ticks such as 45 read as well.
RationalTime readTime(std::string const& text) {
    try {
        return VtMediaLib::readValue<RationalTime>(text);
    } catch (boost::bad_lexical_cast const&) {
        // Text that reads in neither form lets this second bad_lexical_cast out to the caller,
        // which ends the parse.
        return RationalTime(VtMediaLib::readValue<long long>(text));
    }
}

Range<RationalTime> readTimeRange(std::string const& text) {
    try {
        return VtMediaLib::readValue<Range<RationalTime>>(text);
    } catch (boost::bad_lexical_cast const&) {
        Range<long long> const ticks = VtMediaLib::readValue<Range<long long>>(text);
        // Rebuilt from start and duration, not start and end: ticks 10 with duration 5 stay 10
        // with duration 5.
        return Range<RationalTime>(RationalTime(ticks.start()), RationalTime(ticks.duration()));
    }
}

// The document numbers objects with unsigned 32-bit ids; a number outside them names nothing.
bool toIdent(long long number, SymbolTable::Ident& ident) {
    // Tested before the cast, because narrowing wraps: -1 would become 4294967295 and 4294967296
    // would become 0, numbers that may belong to other objects. On false, ident is left untouched.
    if (number < 0 || number > static_cast<long long>(std::numeric_limits<SymbolTable::Ident>::max()))
        return false;
    ident = static_cast<SymbolTable::Ident>(number);
    return true;
}

// The table reports an unknown number by throwing. Turning that into null lets findOwner go on to
// the next kind of object.
template <class T> std::shared_ptr<T const> lookUp(SymbolTable const& table, SymbolTable::Ident ident) {
    try {
        return table.symbolForIdent<T>(ident);
    } catch (VtMediaLib::ValueException<unsigned int> const&) {
        return nullptr;
    }
}

// Tries the kinds that can own an animated parameter one after another: clip, effect, then drawing
// node. An empty holder means the number fits none of them, and the caller decides what that
// costs.
VtMediaLib::ParametricHolder findOwner(SymbolTable const& table, SymbolTable::Ident ident) {
    if (auto clip = lookUp<VtMediaLib::Media>(table, ident))
        return VtMediaLib::ParametricHolder(clip);
    if (auto effect = lookUp<VtMediaLib::Effect>(table, ident))
        return VtMediaLib::ParametricHolder(effect);
    try {
        // Drawing nodes are held by their own reference-counting pointer, so they need a separate
        // table call and cannot go through lookUp.
        if (auto node = table.refCountSymbolForIdent<VtMediaLib::VectorNode>(ident))
            return VtMediaLib::ParametricHolder(node);
    } catch (VtMediaLib::ValueException<unsigned int> const&) {
    }
    return VtMediaLib::ParametricHolder();
}

} // namespace

// --- root ----------------------------------------------------------------------------------------------

std::unique_ptr<ParserState> ZuStartState::startElement(char const* name, char const** attributes) {
    if (is(name, "ZuProject"))
        return std::make_unique<ZuProjectState>(parser(), this);
    if (is(name, "Project"))
        return startProject(name, attributes);
    throwUnexpectedName(name, "ZuStartState");
}

std::unique_ptr<ParserState> ZuStartState::startProject(char const* name, char const** attributes) {
    // The model's own start state reads the element's attributes and makes the project.
    VtMediaLib::StartStateImpl model(parser());
    std::unique_ptr<ParserState> content = model.startProject(name, attributes);
    // Asked for only after startProject, the call that makes the project; the wrapper on the next
    // line needs it.
    m_project = model.project();
    m_zuProject = InternalZuProject::create(m_project);
    return content;
}

std::unique_ptr<ParserState> ZuProjectState::startElement(char const* name, char const** attributes) {
    if (is(name, "Project"))
        return m_start->startProject(name, attributes);
    if (!is(name, "ActionBin"))
        throwUnexpectedName(name, "ZuProjectState");
    AttributeMap map;
    genMap("ActionBinState", "id name", "", attributes, map);
    std::shared_ptr<ZuProject> const project = m_start->zuProject();
    // zuProject() is null until a Project child has opened, so a bin that comes first is stopped
    // here and not dereferenced below.
    if (!project)
        throw ParserException("ActionBin before Project in ZuProject", 0, 0);
    std::string const& binName = map.at("name");
    std::shared_ptr<ActionBin> bin;
    if (binName == "actionBin")
        bin = project->actionBin();
    else if (binName == "afActionBin")
        bin = project->afActionBin();
    else if (binName == "audioActionBin")
        bin = project->audioActionBin();
    else
        throw ParserException("unexpected ActionBin name in ZuProject", 0, 0);
    // The bin is one the project already owns, so the actions read next land directly in the
    // project.
    return std::make_unique<ActionBinState>(parser(), project, bin);
}

// --- bins and actions ----------------------------------------------------------------------------------

std::unique_ptr<ParserState> ActionBinState::startElement(char const* name, char const** attributes) {
    if (!is(name, "MediasActions"))
        throwUnexpectedName(name, "ActionBinState");
    AttributeMap map;
    genMap("MediasActionsState", "media", "", attributes, map);
    // A number that is unknown to the table throws out of symbolForIdent uncaught and ends the
    // parse, unlike a range's unknown owner, which is skipped.
    int const media = VtMediaLib::readValue<int>(map.at("media"));
    auto clip =
        parser()->symbolTable()->symbolForIdent<VtMediaLib::Media>(static_cast<SymbolTable::Ident>(media));
    // Another kind of object under the number would give actions of no clip.
    if (!clip)
        throw ParserException("MediasActions media " + map.at("media") + " is not a clip", 0, 0);
    return std::make_unique<MediasActionsState>(parser(), m_project, std::move(clip), m_bin);
}

std::unique_ptr<ParserState> MediasActionsState::startElement(char const* name, char const** attributes) {
    if (!is(name, "CenterAction"))
        throwUnexpectedName(name, "MediasActionsState");
    AttributeMap map;
    genMap("ActionState", "id timeRange", "desc", attributes, map);
    std::shared_ptr<Action> action =
        CenterAction::createWithParameterRange(m_clip, readTimeRange(map.at("timeRange")));
    // The description is optional, hence find here, while map.at above takes timeRange as present.
    auto const desc = map.find("desc");
    if (desc != map.end()) {
        std::istringstream in(desc->second);
        ActionDescription description;
        in >> description;
        action->setSourceActionDescription(description);
    }
    return std::make_unique<ActionState>(parser(), m_project, std::move(action), m_bin);
}

std::unique_ptr<ParserState> ActionState::startElement(char const* name, char const** /*attributes*/) {
    if (!is(name, "ParameterRanges"))
        throwUnexpectedName(name, "ActionState");
    // The child state shares this same action object, so the ranges it adds are in place when
    // endElement files the action.
    return std::make_unique<ParameterRangesState>(parser(), m_project, m_action);
}

// Child elements close before their parent, so the ranges have been read by now. An action without
// a ParameterRanges child is filed just the same.
void ActionState::endElement(char const* /*name*/) {
    m_project->parserAddAction(m_bin, m_action);
}

std::unique_ptr<ParserState> ParameterRangesState::startElement(char const* name, char const** attributes) {
    if (!is(name, "ParameterRange"))
        throwUnexpectedName(name, "ParameterRangesState");
    AttributeMap map;
    genMap("ParameterRange", "id parametric parameter left right", "", attributes, map);
    // The numbers are read before the owner is looked up, so an unreadable one ends the parse even
    // for a range that would have been skipped.
    long long const parametric = VtMediaLib::readValue<long long>(map.at("parametric"));
    RationalTime const left = readTime(map.at("left"));
    RationalTime const right = readTime(map.at("right"));

    SymbolTable::Ident ident = 0;
    VtMediaLib::ParametricHolder owner;
    if (toIdent(parametric, ident))
        owner = findOwner(*parser()->symbolTable(), ident);
    // The holder is still empty when the number lies outside the id range or names no clip, effect
    // or drawing node. That range is dropped with a warning and the rest of the action is kept.
    if (!owner) {
        VtLog::warn("VeltranoZu: unable to recognize parametric for action range");
        return std::make_unique<IgnoringState>(parser());
    }
    auto parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(owner.get(), map.at("parameter"));
    // A known owner without the named parameter is treated more strictly than an unknown owner: it
    // ends the parse.
    if (!parameter)
        throw ParserException("VeltranoZu: unable to recognize parameter for action range", 0, 0);
    std::unique_ptr<TwoKeyframeParameterRange> const range =
        ParameterRange::create(owner, parameter, left, right, OrigToModified());
    m_action->addParameterRange(*range);
    // The range is complete from its attributes, so whatever the element contains is skipped.
    return std::make_unique<IgnoringState>(parser());
}

std::unique_ptr<ParserState> MediaActionBinState::startElement(char const* /*name*/,
                                                               char const** /*attributes*/) {
    return std::make_unique<IgnoringState>(parser());
}

std::unique_ptr<VtMediaLib::ExtraDataState> MediaActionBinState::clone() const {
    // The parser pointer is all the state there is to carry over, since parent, key and attributes
    // are ignored when set.
    return std::make_unique<MediaActionBinState>(parser());
}

} // namespace ZuMediaLib
