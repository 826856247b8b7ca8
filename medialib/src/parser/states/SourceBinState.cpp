/*
 * Hands the "Source" and "MetaData" children of a project's source bin to states of their own and
 * refuses other names. It keeps nothing from one child to the next, so this class asks for no
 * order among them.
 */
#include "medialib/parser/states/SourceBinState.h"

#include "medialib/clipbin/SourceBin.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/SourceState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

SourceBinState::SourceBinState(std::shared_ptr<Project> project, Parser* parser)
    : ParserState(parser), m_project(std::move(project)) {}

std::unique_ptr<ParserState> SourceBinState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Source") == 0)
        return startSource(name, attributes);
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_project->sourceBin(), m_project, parser());
    throwUnexpectedName(name, stateName());
}

void SourceBinState::endElement(char const* /*name*/) {}

std::unique_ptr<ParserState> SourceBinState::startSource(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<SourceState>(attributes);
    // The constructor converts "rect" immediately, so a malformed rectangle fails at the start
    // tag, before anything is loaded; "id" is converted only after the source has been loaded.
    return std::make_unique<SourceState>(m_project, map["src"], map["id"], map["rect"], map["lastMod"],
                                         parser());
}

} // namespace VtMediaLib
