/*
 * Runs a media rename as a series of sub-commands: the file and its source first, then one
 * attribute command per named clip. The order matters because the clip names are generated from
 * clips whose source already has its new path. A failure in either stage leaves as an exception
 * whose text is for the user.
 */
#include "editor/qt/mediabin/RenameMediaMultiCommand.h"

#include "actionlib/ZuProject.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/util/MediaNamer.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/mediabin/RenameProjectSourceCommand.h"
#include "medialib/attributes/Identified.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <exception>
#include <stdexcept>

namespace VtEditor {

std::shared_ptr<RenameMediaMultiCommand>
RenameMediaMultiCommand::create(std::shared_ptr<VeltranoProject> const& project, SourcePtr source,
                                std::string oldPath, std::string newPath) {
    return std::make_shared<RenameMediaMultiCommand>(project, std::move(source), std::move(oldPath),
                                                     std::move(newPath));
}

RenameMediaMultiCommand::RenameMediaMultiCommand(std::shared_ptr<VeltranoProject> const& project,
                                                 SourcePtr source, std::string oldPath, std::string newPath)
    : EditorMultiCommand("RenameMediaMultiCommand"), m_project(project), m_source(std::move(source)),
      m_oldPath(std::move(oldPath)), m_newPath(std::move(newPath)) {}

RenameMediaMultiCommand* RenameMediaMultiCommand::clone() const {
    return new RenameMediaMultiCommand(*this);
}

void RenameMediaMultiCommand::executeCommands(VtMediaLib::CommandHandler const*) {
    // targetPath() keeps the old folder, so /a/x.mov with a new path of /b/x.mov gives /a/x.mov
    // again: nothing to rename, and no sub-command is run.
    if (RenameProjectSourceCommand::targetPath(m_oldPath, m_newPath) == m_oldPath)
        return;
    auto const rename = RenameProjectSourceCommand::create(m_project.lock(), m_source, m_oldPath, m_newPath);
    // Taken before the call, because growth of this count is the sign that the rename was
    // recorded.
    std::size_t const before = numUndoCommands();
    execute(rename);
    // A file that kept its name leaves nothing to undo: no clip is renamed and the caller hears why.
    if (numUndoCommands() == before)
        throw std::runtime_error(rename->failure());
    try {
        std::shared_ptr<VeltranoProject> const project = m_project.lock();
        if (!project)
            throw std::logic_error("the project is gone");
        if (auto const clips = project->project()->timeline()->instancesOf(m_source))
            for (auto const& clip : *clips) {
                // A clip that is not Identified has no name attribute to set and is passed over.
                auto const named = std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip);
                if (!named)
                    continue;
                // Setting the name through a command, not directly, is what lets undo bring the
                // old one back.
                execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(
                    named->identAttribute(), MediaNamer::genMediaName(clip)));
            }
    } catch (std::exception const& error) {
        // The log keeps the technical cause; the exception below carries the localized sentence
        // instead.
        VtLog::error("couldn't execute commands to rename media on timeline, error = ", error.what());
        throw std::runtime_error(Localizer::localizeString(
            "The clips of the media on the timeline could not be renamed.", "MediaBin"));
    }
}

} // namespace VtEditor
