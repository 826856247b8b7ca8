/*
 * Reads the children of a transition's element into a transition that already exists. The name is
 * set through a small attributes state defined here, and the other children that matter go to
 * states shared with other kinds of clip. Two children are accepted and dropped by giving them a
 * NullState, whereas an unknown name is refused. The transition pointer is copied for a child,
 * never moved, since further children need it.
 */
#include "medialib/parser/states/ImageTransitionState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/AttributesState.h"
#include "medialib/parser/states/EdgeModsState.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/LinkedMediaState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Track.h"

#include <cstring>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// "ident" sets the transition's name; an image transition has no other attribute.
class Attributes : public AttributesState {
public:
    Attributes(Parser* parser, std::shared_ptr<VtMediaLib::Attribute<std::string> const> ident,
               std::shared_ptr<Project> project)
        : AttributesState(parser), m_ident(std::move(ident)), m_project(std::move(project)) {}

    // Two "ident" items in one list cause two changes, and the later value stands. A refused name
    // throws before anything is set, but items accepted earlier have already been applied.
    std::unique_ptr<ParserState> startAttribute(char const* /*name*/, char const** attributes) override {
        AttributeMap map = genMap<AttributesState::Attribute>(attributes);
        std::string const& attributeName = map["name"];
        if (attributeName == "ident")
            setIdent(map);
        else
            throw ParserException(
                "Unexpected attribute \"" + attributeName + "\" in " + AttributesState::stateName(), 0, 0);
        // The item's content is in its attributes, so whatever is nested inside it is skipped.
        return std::make_unique<NullState>(parser());
    }

    void setIdent(AttributeMap& map) { setAttribute(m_ident, map["value"], m_project); }

private:
    std::shared_ptr<VtMediaLib::Attribute<std::string> const> m_ident;
    std::shared_ptr<Project> m_project;
};

} // namespace

ImageTransitionState::ImageTransitionState(std::shared_ptr<Project> project,
                                           std::shared_ptr<Track const> track,
                                           std::shared_ptr<ImageTransition> transition, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)),
      m_transition(std::move(transition)) {}

std::unique_ptr<ParserState> ImageTransitionState::startElement(char const* name, char const** attributes) {
    // This child needs a branch although nothing is read from it: without one it would reach
    // throwUnexpectedName and the document would be refused.
    if (std::strcmp(name, "Parameters") == 0)
        return std::make_unique<NullState>(parser());
    if (std::strcmp(name, "Attributes") == 0) {
        // Going through a pointer to const makes the call use the const accessor, which yields the
        // read-only attribute that the state takes; the change itself is run with the project.
        std::shared_ptr<ImageTransition const> const seen = m_transition;
        return std::make_unique<Attributes>(parser(), seen->identAttribute(), m_project);
    }
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_transition, parser());
    if (std::strcmp(name, "LeftEdgeMods") == 0)
        return LeftEdgeModsState::create(attributes, m_project, m_transition, parser());
    if (std::strcmp(name, "RightEdgeMods") == 0)
        return RightEdgeModsState::create(attributes, m_project, m_transition, parser());
    if (std::strcmp(name, "Transformer") == 0)
        return std::make_unique<NullState>(parser());
    // The lookup key is the element's name, written without a space; stateName() reads "Image
    // Transition" and would not match a state registered for the element.
    if (std::strcmp(name, "ExtraData") == 0)
        return std::make_unique<ExtraDataCallerState>(parser(), "ImageTransition", m_transition);
    // A transition linked with another (a picture transition with its sound) lists its links as any clip
    // does.
    if (std::strcmp(name, "LinkedMedia") == 0)
        return std::make_unique<LinkedMediaState>(m_project, m_transition, parser());
    throwUnexpectedName(name, stateName());
}

// Putting the transition on its track is not done here, so the closing tag alone does not place
// it.
void ImageTransitionState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
