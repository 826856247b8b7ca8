/*
 * Picks, by exact element name, the state that reads each child of a project's root. The source
 * bin and timeline states are given the same shared project, so what they read meets in one
 * object. The closing root tag ends the span that StartStateImpl opens by setting the undo limit
 * to 0 before any child is read.
 */
#include "medialib/parser/ProjectState.h"

#include "medialib/parser/Parser.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/SourceBinState.h"
#include "medialib/parser/states/TimelineState.h"
#include "medialib/project/InternalProject.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

ProjectState::ProjectState(std::shared_ptr<InternalProject> project, Parser* parser)
    : ParserState(parser), m_project(std::move(project)) {}

std::unique_ptr<ParserState> ProjectState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "SourceBin") == 0)
        return startSourceBin(name, attributes);
    if (std::strcmp(name, "Timeline") == 0)
        return startTimeline(name, attributes);
    // The project's author, comment and system texts are not taken over.
    if (std::strcmp(name, "Author") == 0 || std::strcmp(name, "Comment") == 0 ||
        std::strcmp(name, "System") == 0)
        return std::make_unique<NullState>(parser());
    // Never returns, so a refused name needs no return value after it.
    throwUnexpectedName(name, stateName());
}

void ProjectState::endElement(char const* /*name*/) {
    // Asks the same question as startProject, so the limit is lifted just when it was set there.
    if (!parser()->keepsCommands())
        m_project->setUndoLimit(-1);
}

std::unique_ptr<ParserState> ProjectState::startTimeline(char const* /*name*/, char const** /*attributes*/) {
    return std::make_unique<TimelineState>(m_project, parser());
}

std::unique_ptr<ParserState> ProjectState::startSourceBin(char const* /*name*/, char const** /*attributes*/) {
    return std::make_unique<SourceBinState>(m_project, parser());
}

} // namespace VtMediaLib
