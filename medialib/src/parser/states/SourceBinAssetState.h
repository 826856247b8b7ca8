// The state of the "SourceBin" element of a project asset. A "Source" whose file the receiving
// project's source bin already holds is not read again: that very source is loaded into the asset
// and registered under the document's id, and the element's inside is skipped. Any other source is
// read as in a project's source bin. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;
class SourceBin;

class SourceBinAssetState : public ParserState {
public:
    SourceBinAssetState(std::shared_ptr<Project> project, std::shared_ptr<SourceBin const> sharedSources,
                        Parser* parser);

    static char const* stateName() { return "SourceBin"; }

    // "Source" and "MetaData".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::unique_ptr<ParserState> startSource(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<SourceBin const> m_sharedSources;
};

} // namespace VtMediaLib
