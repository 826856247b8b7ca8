/*
 * Builds the project's timeline from its element: mixers are created by commands as their start
 * tags arrive, while canvas attributes, parameters, metadata and caption attributes go to the
 * timeline the project already has. Links between clips wait in the parser's symbol table until
 * the end of the element, because a link may name a clip that is read later. The nested Attributes
 * state reaches the project through the TimelineState that made it.
 */
#include "medialib/parser/states/TimelineState.h"

#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/LinkGroup.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/states/AudioMixerState.h"
#include "medialib/parser/states/CameraParameters.h"
#include "medialib/parser/states/CaptionAttributesState.h"
#include "medialib/parser/states/GenericMixerState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/VisualMixerState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <cstring>
#include <utility>
#include <vector>

namespace VtMediaLib {

TimelineState::TimelineState(std::shared_ptr<Project> project, Parser* parser)
    : ParserState(parser), m_project(std::move(project)) {}

std::unique_ptr<ParserState> TimelineState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "VisualMixer") == 0)
        return startVisualMixer(name, attributes);
    if (std::strcmp(name, "AudioMixer") == 0)
        return startAudioMixer(name, attributes);
    if (std::strcmp(name, "GenericMixer") == 0)
        return startGenericMixer(name, attributes);
    if (std::strcmp(name, "Attributes") == 0)
        return std::make_unique<Attributes>(this);
    if (std::strcmp(name, "Parameters") == 0)
        return startParameters();
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_project->timeline(), m_project, parser());
    if (std::strcmp(name, "CaptionAttributes") == 0)
        return std::make_unique<CaptionAttributesState>(m_project, m_project->timeline()->captionAttributes(),
                                                        parser());
    // Unlike a text box, the timeline refuses a child it does not know instead of skipping it. The
    // function has no return after this call, which must therefore leave by an exception.
    throwUnexpectedName(name, stateName());
}

namespace {

// Linking two clips links every clip of one's group with every clip of the other's; each pair must
// cover the same ticks of the timeline and of their media.
bool groupsAreLinkable(std::shared_ptr<Media const> const& clip, std::shared_ptr<Media const> const& other) {
    // Each group starts with the clip itself, so a clip without links still forms a group of one
    // and is compared.
    std::vector<std::shared_ptr<Media const>> group{clip};
    LinkGroup::appendLinkedMedia(*clip, group);
    std::vector<std::shared_ptr<Media const>> otherGroup{other};
    LinkGroup::appendLinkedMedia(*other, otherGroup);
    // Every cross pair is asked in both directions, and a single refusal rejects the whole link.
    // With clips A and B on one side and C on the other, A-C and B-C are tested, up to four calls;
    // A-B is not, being linked already.
    for (auto const& a : group)
        for (auto const& b : otherGroup)
            if (!a->isLinkableWith(b) || !b->isLinkableWith(a))
                return false;
    return true;
}

} // namespace

// Links are made once every clip they may name has been read. A link the model cannot make (clips over
// different ticks, a document edited by hand) is left out: the clips themselves are sound.
void TimelineState::endElement(char const* /*name*/) {
    SymbolTable& symbols = *parser()->symbolTable();
    // Each entry pairs a clip with the document's number for its partner. Links are executed
    // inside the loop so that the next entry sees the groups as they have become.
    for (auto const& [clip, linked] : symbols.takeLinks()) {
        // The number is looked up only when it is registered; an unknown one gives null and the
        // entry is passed over below.
        auto const other =
            symbols.hasSymbolForIdent(linked) ? symbols.symbolForIdent<Media>(linked) : nullptr;
        // A link recorded from both ends comes as A to B and B to A: the first entry makes it, the
        // second finds it made and is passed over. The same holds for A to C once A-B and B-C have
        // joined the three into one group. A clip that names itself is ignored.
        if (!other || other == clip || clip->isLinkedWith(other))
            continue;
        if (!groupsAreLinkable(clip, other)) {
            VtLog::warn("project document: the link of clip ", clip->trackRange(), " with clip number ",
                        linked, " at ", other->trackRange(), " cannot be made; it is left out");
            continue;
        }
        m_project->execute(LinkCmd::create(clip, other));
    }
}

// The element's own attributes are not handed over, so nothing written on "Parameters" itself is
// looked at. The timeline is the owner of "toc" and of the camera parameters alike.
std::unique_ptr<ParserState> TimelineState::startParameters() {
    auto state = std::make_unique<GenericParametersState>(parser(), "Timeline State Parameters");
    std::shared_ptr<Timeline const> const timeline = m_project->timeline();
    state->pushFront(std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
        "toc", timeline->toc(), timeline, m_project, parser()));
    pushCameraParameters(*state, timeline, m_project, parser());
    return state;
}

std::unique_ptr<ParserState> TimelineState::startVisualMixer(char const* /*name*/, char const** attributes) {
    // Called for its check of the attributes alone; the map is dropped because no value from it is
    // used here.
    genMap<VisualMixerState>(attributes);
    auto command = NewVisualMixerCmd::create(0.0f, 0.0f);
    // The command has to run before its mixer is asked for: the state then reads the element's
    // children into that new mixer.
    m_project->execute(command);
    return std::make_unique<VisualMixerState>(m_project, command->visualMixer(), parser());
}

std::unique_ptr<ParserState> TimelineState::startAudioMixer(char const* /*name*/, char const** attributes) {
    genMap<AudioMixerState>(attributes);
    auto command = NewAudioMixerCmd::create(0, 0, 0);
    m_project->execute(command);
    return std::make_unique<AudioMixerState>(m_project, command->audioMixer(), parser());
}

std::unique_ptr<ParserState> TimelineState::startGenericMixer(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<GenericMixerState>(attributes);
    // The one mixer kind here whose creation takes a value from the document, its name, so the map
    // is kept.
    auto command = NewMixerCmd::create(map["name"]);
    m_project->execute(command);
    return std::make_unique<GenericMixerState>(m_project, command->createdMixer(), parser());
}

// The owner is held as a plain pointer and every setter goes through it, so the TimelineState must
// outlive this state.
TimelineState::Attributes::Attributes(TimelineState* owner)
    : AttributesState(owner->parser()), m_owner(owner) {}

std::unique_ptr<ParserState> TimelineState::Attributes::startElement(char const* name,
                                                                     char const** attributes) {
    if (std::strcmp(name, "Attribute") != 0)
        throwUnexpectedName(name, AttributesState::stateName());
    return startAttribute(name, attributes);
}

void TimelineState::Attributes::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> TimelineState::Attributes::startAttribute(char const* /*name*/,
                                                                       char const** attributes) {
    // The value is applied at the start tag. For name "width" and value "1920", setWidth passes
    // the text "1920" on with the timeline's width attribute; the NullState returned at the end
    // then takes whatever the element contains. An unknown name stops the parse with an exception
    // instead of being skipped.
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const attributeName = map["name"];
    if (attributeName == "width")
        setWidth(map);
    else if (attributeName == "height")
        setHeight(map);
    else if (attributeName == "backgroundColor")
        setBackgroundColor(map);
    else
        throw ParserException(
            "Unexpected attribute \"" + attributeName + "\" in " + AttributesState::stateName(), 0, 0);
    return std::make_unique<NullState>(parser());
}

void TimelineState::Attributes::setWidth(AttributeMap& map) {
    // Width and height share one helper, which also receives the side's name; the background
    // colour goes through the general setAttribute without one.
    setCanvasSide(m_owner->m_project->timeline()->attributeWidth(), "width", map["value"],
                  m_owner->m_project);
}

void TimelineState::Attributes::setHeight(AttributeMap& map) {
    setCanvasSide(m_owner->m_project->timeline()->attributeHeight(), "height", map["value"],
                  m_owner->m_project);
}

void TimelineState::Attributes::setBackgroundColor(AttributeMap& map) {
    setAttribute(m_owner->m_project->timeline()->backgroundColor(), map["value"], m_owner->m_project);
}

} // namespace VtMediaLib
