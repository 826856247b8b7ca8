/*
 * Reads an asset by running the general Parser with a start state of its own. The AssetParser
 * constructor installs that state; a parse then feeds it the root element, for which it creates
 * the asset, keeps it in m_asset and returns the state that takes the content. What parseProject
 * returns is dropped, since this start state has no project to give; the asset is fetched from the
 * state afterwards.
 */
#include "medialib/parser/AssetParser.h"

#include "medialib/assets/ProjectAsset.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/states/ProjectAssetState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The attribute lists of the root element; its state reads nothing of them.
class ProjectAssetAttributes {
public:
    ProjectAssetAttributes() = delete;
    static char const* stateName() { return ProjectAssetState::stateName(); }
    static char const* requiredAttributes() { return "id version"; }
    static char const* optionalAttributes() { return "editRate displayName duration"; }
};

} // namespace

AssetStartStateImpl::AssetStartStateImpl(std::shared_ptr<Project> project, Parser* parser)
    : AssetStartState(parser), m_project(std::move(project)) {}

std::unique_ptr<ParserState> AssetStartStateImpl::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "ProjectAsset") == 0 || std::strcmp(name, "Project") == 0)
        return startProjectAsset(name, attributes);
    throwUnexpectedName(name, stateName());
}

// The root's end tag goes to the ProjectAssetState above this one on the stack, so nothing is left
// to finish here.
void AssetStartStateImpl::endElement(char const* /*name*/) {}

std::shared_ptr<Asset> AssetStartStateImpl::asset() {
    return m_asset;
}

std::unique_ptr<ParserState> AssetStartStateImpl::startProjectAsset(char const* /*name*/,
                                                                    char const** attributes) {
    std::shared_ptr<ProjectAsset> const asset = ProjectAsset::create(m_project, m_project);
    // Kept before the attributes are checked; if a check throws, the failure leaves parseAsset
    // before it asks for the asset.
    m_asset = asset;
    std::shared_ptr<Project> const parsing = m_project->parsingProject(asset->timeline(), asset->sourceBin());
    AttributeMap const map = genMap<ProjectAssetAttributes>(attributes);
    // An absent duration and a written -1 look alike, and neither runs the command; 250 is set as
    // 250.
    int const duration = getAttr<int>(map, "duration", -1);
    if (duration != -1)
        parsing->execute(SetAttributeValueCmd<long long>::create(asset->durationAttr(), duration));
    return std::make_unique<ProjectAssetState>(asset, parsing, m_project->sourceBin(), parser());
}

AssetParser::AssetParser(std::shared_ptr<Project> project, MissingFileHandler* missingFileHandler,
                         ChangedFileHandler* changedFileHandler)
    : m_parser(std::make_unique<Parser>(missingFileHandler, changedFileHandler)),
      m_project(std::move(project)) {
    // The argument was moved from in the initializer list, so the member is passed.
    m_startState = std::make_shared<AssetStartStateImpl>(m_project, m_parser.get());
    m_parser->setStartState(m_startState);
}

AssetParser::~AssetParser() {
    // Members would otherwise go in reverse order, project first; this lets the parser drop its
    // states while the project is still held.
    m_parser.reset();
}

std::string AssetParser::pathPrefix() const {
    return m_parser->pathPrefix();
}

void AssetParser::setPathPrefix(std::string const& prefix) {
    m_parser->setPathPrefix(prefix);
}

std::shared_ptr<Asset> AssetParser::parseAsset(std::istream& stream) {
    m_parser->parseProject(stream);
    return m_startState->asset();
}

std::shared_ptr<Asset> AssetParser::parseAsset(std::string path) {
    m_parser->parseProject(std::move(path));
    return m_startState->asset();
}

} // namespace VtMediaLib
