// The state of a "ProjectAsset" element: the asset's source bin and timeline, read into the project
// the asset reader gives it (one working on the asset's own timeline and source bin), with sources
// shared from the receiving project where it holds the same file. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;
class ProjectAsset;
class SourceBin;

class ProjectAssetState : public ParserState {
public:
    ProjectAssetState(std::shared_ptr<ProjectAsset> asset, std::shared_ptr<Project> project,
                      std::shared_ptr<SourceBin const> sharedSources, Parser* parser);

    static char const* stateName() { return "ProjectAsset"; }
    static char const* requiredAttributes() { return "id version"; }
    static char const* optionalAttributes() { return "editRate displayName duration"; }

    // "SourceBin", "Timeline"; "Author", "Comment" and "System" are skipped.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::unique_ptr<ParserState> startSourceBin(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startTimeline(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<SourceBin const> m_sharedSources;
    std::shared_ptr<ProjectAsset> m_asset;
};

} // namespace VtMediaLib
