// The states of a project asset document: "ProjectAsset" reads its timeline and source bin into the
// project it is given, and its "SourceBin" shares the sources that a source bin of the receiving
// project already holds for the same files, reading the others as a project's source bin does.
// Belong to the parser's stack.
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
                      std::shared_ptr<SourceBin const> sourceBin, Parser* parser);

    static char const* stateName() { return "ProjectAsset"; }

    // "SourceBin", "Timeline"; "Author", "Comment" and "System" are skipped whole.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::unique_ptr<ParserState> startSourceBin(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startTimeline(char const* name, char const** attributes);

    std::shared_ptr<Project> m_project;
    std::shared_ptr<SourceBin const> m_sourceBin;
    std::shared_ptr<ProjectAsset> m_asset;
};

class SourceBinAssetState : public ParserState {
public:
    SourceBinAssetState(std::shared_ptr<Project> project, std::shared_ptr<SourceBin const> sourceBin,
                        Parser* parser);

    static char const* stateName() { return "SourceBin"; }

    // "Source" and "MetaData".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // A source of a file the shared bin holds is loaded and registered at once, its element skipped;
    // any other is read by a SourceState.
    std::unique_ptr<ParserState> startSource(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<SourceBin const> m_sourceBin;
};

} // namespace VtMediaLib
