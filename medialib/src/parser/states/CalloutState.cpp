/*
 * Adds a callout's own element handlers in front of those that a visual clip already has. The
 * constructor binds three free functions to the project, the callout and the parser, and each
 * makes the state for its element when that element is met. The one for "Attributes" passes the
 * callout's name and drawing to a local reader, which sets the name at once but leaves the drawing
 * to a further state.
 */
#include "medialib/parser/states/CalloutState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/AttributesState.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/VectorNodeState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"

#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// "ident" sets the callout's name; "vectorNode" holds its drawing, which is read from the
// attribute element's children (a "value" it may carry is not used).
class CalloutStateAttributes : public AttributesState {
public:
    CalloutStateAttributes(Parser* parser, std::shared_ptr<VtMediaLib::Attribute<std::string> const> ident,
                           std::shared_ptr<Callout::DrawingAttribute> drawing,
                           std::shared_ptr<Parametric const> owner, std::shared_ptr<Project> project)
        : AttributesState(parser), m_ident(std::move(ident)), m_drawing(std::move(drawing)),
          m_owner(std::move(owner)), m_project(std::move(project)) {}

    // The two items end differently. "ident" is complete once its value is set, so a NullState
    // takes the inside of the element; "vectorNode" has its content in child elements, so the
    // state returned for it does the reading and needs the drawing, the owner and the project.
    std::unique_ptr<ParserState> startAttribute(char const* /*name*/, char const** attributes) override {
        AttributeMap map = genMap<AttributesState::Attribute>(attributes);
        std::string const& attributeName = map["name"];
        if (attributeName == "ident") {
            setAttribute(m_ident, map["value"], m_project);
            return std::make_unique<NullState>(parser());
        }
        if (attributeName == "vectorNode")
            return VectorNodeState::create(m_project, m_owner, m_drawing, parser());
        throw ParserException(
            "Unexpected attribute \"" + attributeName + "\" in " + AttributesState::stateName(), 0, 0);
    }

private:
    std::shared_ptr<VtMediaLib::Attribute<std::string> const> m_ident;
    std::shared_ptr<Callout::DrawingAttribute> m_drawing;
    std::shared_ptr<Parametric const> m_owner;
    std::shared_ptr<Project> m_project;
};

std::unique_ptr<ParserState> parametersHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<Callout> const& callout, Parser* parser,
                                               char const** attributes) {
    // The parameter chain is the one made for visual clips; the callout adds no parameter of its
    // own and supplies only its state name.
    return VisualMediaState::genParametersState(CalloutState::stateName(), project, callout, parser,
                                                attributes);
}

std::unique_ptr<ParserState> attributesHandler(std::shared_ptr<Project> const& project,
                                               std::shared_ptr<Callout> const& callout, Parser* parser,
                                               char const** /*attributes*/) {
    // The reader wants a const name attribute and a const owner, so both come from this const
    // view. The drawing is fetched through the non-const callout, because the reader holds it as a
    // changeable attribute.
    std::shared_ptr<Callout const> const seen = callout;
    return std::make_unique<CalloutStateAttributes>(parser, seen->identAttribute(), callout->vectorNode(),
                                                    seen, project);
}

std::unique_ptr<ParserState> extraDataHandler(std::shared_ptr<Project> const& /*project*/,
                                              std::shared_ptr<Callout> const& callout, Parser* parser,
                                              char const** /*attributes*/) {
    return std::make_unique<ExtraDataCallerState>(parser, CalloutState::stateName(), callout);
}

} // namespace

// The base gets copies of the pointers. Moving them would leave project and clip null for the
// three bindings below.
CalloutState::CalloutState(std::shared_ptr<Project> project, std::shared_ptr<Callout> clip, Parser* parser)
    : VisualMediaState(project, clip, parser) {
    // The link pushed last is asked first: "ExtraData", then "Attributes", then "Parameters", then
    // the links the base constructor has put in. Pushing after the base is built is what lets
    // these take an element before a base link of the same name.
    pushFront(
        std::make_unique<ElementChain>("Parameters", bindFactory(parametersHandler, project, clip, parser)));
    pushFront(
        std::make_unique<ElementChain>("Attributes", bindFactory(attributesHandler, project, clip, parser)));
    pushFront(
        std::make_unique<ElementChain>("ExtraData", bindFactory(extraDataHandler, project, clip, parser)));
}

} // namespace VtMediaLib
