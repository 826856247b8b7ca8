#include "medialib/parser/states/ProjectAssetState.h"

#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/SourceBinAssetState.h"
#include "medialib/parser/states/TimelineState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

ProjectAssetState::ProjectAssetState(std::shared_ptr<ProjectAsset> asset, std::shared_ptr<Project> project,
                                     std::shared_ptr<SourceBin const> sharedSources, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_sharedSources(std::move(sharedSources)),
      m_asset(std::move(asset)) {}

std::unique_ptr<ParserState> ProjectAssetState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "SourceBin") == 0)
        return startSourceBin(name, attributes);
    if (std::strcmp(name, "Timeline") == 0)
        return startTimeline(name, attributes);
    if (std::strcmp(name, "Author") == 0 || std::strcmp(name, "Comment") == 0 ||
        std::strcmp(name, "System") == 0)
        return std::make_unique<NullState>(parser());
    throwUnexpectedName(name, stateName());
}

void ProjectAssetState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> ProjectAssetState::startSourceBin(char const* /*name*/,
                                                               char const** /*attributes*/) {
    return std::make_unique<SourceBinAssetState>(m_project, m_sharedSources, parser());
}

std::unique_ptr<ParserState> ProjectAssetState::startTimeline(char const* /*name*/,
                                                              char const** /*attributes*/) {
    return std::make_unique<TimelineState>(m_project, parser());
}

} // namespace VtMediaLib
