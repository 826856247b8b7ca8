/*
 * Fills an existing group from the children of its element, giving a known child to a state that
 * works on that group. Parameters run through a chain built here: a name is tried at the front
 * link and passed along until a link claims it. Five of the parameters are fetched from the group
 * while the chain is built, the captions one only when its name turns up. The chain builder is
 * static and takes the owner's name as an argument, so it can be used without a GroupState.
 */
#include "medialib/parser/states/GroupState.h"

#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/chains/ParameterHandler.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/GenericMixerState.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/LinkedMediaState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/TransformerState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The group's captions parameter is made on first request, and the writer puts it out only once it
// exists; so it is asked for only when the document holds it, and a group without captions reads
// back without them.
class GroupCaptionsHandler : public parser::ParseParameterHandler {
public:
    GroupCaptionsHandler(std::shared_ptr<Group const> group, std::shared_ptr<Project> project, Parser* parser)
        : m_group(std::move(group)), m_project(std::move(project)), m_parser(parser) {}

    // For "captions" the request is answered here. For "volume" the test fails and the request
    // goes to the child; with no child set it ends in the exception, so an unclaimed name is not
    // passed over in silence.
    std::unique_ptr<ParserState> startParameter(AttributeMap& attributes) override {
        if (parser::parameterName(attributes) == "captions") {
            // This link lives just for the call and gets no child, because the name was matched
            // above. The state it returns must not refer back to it.
            parser::ParameterHandler<LeftParameter<CaptionData>> handler("captions", m_group->captions(),
                                                                         m_group, m_project, m_parser);
            return handler.startParameter(attributes);
        }
        if (m_child)
            return m_child->startParameter(attributes);
        throw VtMediaLibException("parameter handler hit a dead end");
    }
    ParseParameterHandler* child() override { return m_child.get(); }
    // Takes ownership of the raw pointer, which must have no other owner, and deletes the child
    // held before. The result is this link, not the new child.
    ParseParameterHandler* setChild(ParseParameterHandler* child) override {
        m_child.reset(child);
        return this;
    }

private:
    std::shared_ptr<Group const> m_group;
    std::shared_ptr<Project> m_project;
    Parser* m_parser;
    std::unique_ptr<ParseParameterHandler> m_child;
};

} // namespace

GroupState::GroupState(std::shared_ptr<Group> group, std::shared_ptr<Project> project, Parser* parser)
    : ParserState(parser), m_group(std::move(group)), m_project(std::move(project)) {}

std::unique_ptr<ParserState> GroupState::startElement(char const* name, char const** attributes) {
    // The states below get the group through a pointer to const, except the one for "ExtraData":
    // its constructor wants a mutable SubProject, so it is given m_group.
    std::shared_ptr<Group const> const group = m_group;
    // The group's own mixer is filled; the element's attributes are not read.
    if (std::strcmp(name, "GenericMixer") == 0)
        return std::make_unique<GenericMixerState>(m_project, group->mixer(), parser());
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(group, m_project, parser());
    if (std::strcmp(name, "Transformer") == 0)
        return std::make_unique<TransformerState>(m_project, group, group, parser());
    if (std::strcmp(name, "ExtraData") == 0)
        return std::make_unique<ExtraDataCallerState>(parser(), "Group", m_group);
    if (std::strcmp(name, "LinkedMedia") == 0)
        return std::make_unique<LinkedMediaState>(m_project, group, parser());
    if (std::strcmp(name, "Parameters") == 0)
        return genParametersState(stateName(), m_project, group, parser(), attributes);
    throwUnexpectedName(name, stateName());
}

void GroupState::endElement(char const* /*name*/) {}

std::unique_ptr<GenericParametersState>
GroupState::genParametersState(std::string const& ownerName, std::shared_ptr<Project> const& project,
                               std::shared_ptr<Group const> const& group, Parser* parser,
                               char const** /*attributes*/) {
    auto state = std::make_unique<GenericParametersState>(parser, ownerName);
    using DoubleHandler = parser::InterpolatingParamHandler<InterpolatingParam<double>>;
    // The links are asked in the reverse of the order written here: captions, pushed last, comes
    // first and sourceCrop last. The names all differ, so the order does not decide which link
    // claims a name.
    state->pushFront(std::make_unique<parser::VectorParamHandler>("sourceCrop", group->sourceCropParam(),
                                                                  group, project, parser));
    state->pushFront(std::make_unique<parser::VectorParamHandler>("geometryCrop", group->geometryCropParam(),
                                                                  group, project, parser));
    state->pushFront(std::make_unique<DoubleHandler>("opacity", group->opacity(), group, project, parser));
    state->pushFront(std::make_unique<parser::ParameterHandler<Parameter<std::string>>>(
        "toc", group->toc(), group, project, parser));
    state->pushFront(std::make_unique<DoubleHandler>("volume", group->volume(), group, project, parser));
    // This link is given the group and not a parameter, since calling captions() here would create
    // the parameter for every group read.
    state->pushFront(std::make_unique<GroupCaptionsHandler>(group, project, parser));
    return state;
}

} // namespace VtMediaLib
