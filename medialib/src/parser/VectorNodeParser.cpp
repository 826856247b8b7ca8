/*
 * Reads a stand-alone drawing by running the ordinary Parser against a scratch project and
 * callout. The start state checks the root element and passes control to VectorNodeState, which is
 * given the callout's vectorNode() parameter to fill. Once the parse returns, the drawing is taken
 * from that parameter, cloned and handed over to the caller's lock owner.
 */
#include "medialib/parser/VectorNodeParser.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/VectorNodeState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <cstring>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// Hands the root element's content to the vector-node state, which fills the callout's drawing.
class VectorNodeParserStartState : public StartState {
public:
    // The parser pointer is not owned; parse() passes the address of its local Parser, which
    // outlives the parse.
    VectorNodeParserStartState(std::shared_ptr<Project> project, std::shared_ptr<Callout> callout,
                               Parser* parser)
        : StartState(parser), m_project(std::move(project)), m_callout(std::move(callout)) {}

    // Any root name but the expected one throws; the root's attributes are ignored.
    std::unique_ptr<ParserState> startElement(char const* name, char const** /*attributes*/) override {
        if (std::strcmp(name, "QorvelVectorNode") != 0)
            throw ParserException(std::string("Unexpected ") + name + " state in VectorNodeParser", 0, 0);
        return VectorNodeState::create(m_project, m_callout, m_callout->vectorNode(), parser());
    }
    void endElement(char const* /*name*/) override {}
    std::shared_ptr<Project> project() override { return m_project; }

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Callout> m_callout;
};

} // namespace

std::unique_ptr<VectorNodeParser> VectorNodeParser::create() {
    return std::make_unique<VectorNodeParser>();
}

VectorNodeParser::~VectorNodeParser() = default;

refcount_ptr<VectorNode> VectorNodeParser::parse(std::istream& stream,
                                                 std::weak_ptr<ThreadSafe const> lockOwner) const {
    // The callout is given just a weak pointer to the project, so this local has to keep the
    // project alive until the clone is made.
    std::shared_ptr<Project> const project = Project::create(30, 1);
    std::shared_ptr<Callout> const callout(
        Callout::create(Range<long long>(0, 10), std::weak_ptr<ThreadSafe const>(project)));
    Parser parser(nullptr, nullptr);
    parser.setStartState(std::make_shared<VectorNodeParserStartState>(project, callout, &parser));
    // The same name that the start state demands of the root element; it is set before parsing
    // begins.
    parser.setVersionTag("QorvelVectorNode");
    parser.parseProject(stream);

    refcount_ptr<VectorNode const> const read = callout->vectorNode()->value();
    // A root without a drawing leaves nothing to copy; a caller expecting a tree learns it here.
    if (!read)
        throw ParserException("vector drawing document holds no VectorNode", 0, 0);
    // The node read is const and still held by the callout, so the caller gets a clone. The lock
    // owner is switched on the clone because the scratch project ends with this call.
    refcount_ptr<VectorNode> copy(read->clone());
    copy->switchThreadsafe(std::move(lockOwner));
    return copy;
}

} // namespace VtMediaLib
