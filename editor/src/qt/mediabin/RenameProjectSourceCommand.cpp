/*
 * Moves a media file on disk and then points the project's source and its file list at the new
 * path. execute() goes from disk to model to list, and tries to put the file back when the model
 * throws. A completed rename is recorded in m_movedToPath, which unexecute() reads to reverse the
 * same three steps. Failures are returned as false, with the user's text for execute() kept in
 * m_failure.
 */
#include "editor/qt/mediabin/RenameProjectSourceCommand.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/util/FileUtilities.h"
#include "editor/qt/util/FormatText.h"
#include "medialib/datatypes/XMLOptions.h"
#include "vtlog/Log.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

namespace VtEditor {

namespace {

// The format doubles as the key for the localized text, and %@ is replaced by the last path
// component, so the user reads "clip.mov" and not the whole path.
std::string renameFailureText(char const* format, std::string const& path) {
    QString const name = QString::fromStdString(std::filesystem::path(path).filename().string());
    return formatWithObjects(QString::fromStdString(Localizer::localizeString(format, "MediaBin")), {name})
        .toStdString();
}

// What the user is told when the file cannot take the new name.
std::string moveFailureText(int code, std::string const& oldPath, std::string const& target) {
    // Both codes mean that the name is taken: a rename onto a folder that has contents may report
    // ENOTEMPTY where a plain file gives EEXIST.
    if (code == EEXIST || code == ENOTEMPTY)
        return renameFailureText("There is already a file named \"%@\" in the media's folder.", target);
    if (code == ENOENT)
        return renameFailureText("The file \"%@\" is not where the project expects it.", oldPath);
    // The system's own reason follows the colon, for example "Permission denied" for EACCES.
    return renameFailureText("The file \"%@\" could not be renamed: ", oldPath) + std::strerror(code);
}

} // namespace

std::shared_ptr<RenameProjectSourceCommand>
RenameProjectSourceCommand::create(std::shared_ptr<VeltranoProject> const& project, SourcePtr source,
                                   std::string oldPath, std::string newPath) {
    return std::make_shared<RenameProjectSourceCommand>(project, std::move(source), std::move(oldPath),
                                                        std::move(newPath));
}

std::string RenameProjectSourceCommand::targetPath(std::string const& oldPath, std::string const& newPath) {
    // For example, /media/a.mov and /tmp/b.mov give /media/b.mov. A new path ending in a slash has
    // an empty last component and gives /media/, which execute() refuses.
    return (std::filesystem::path(oldPath).parent_path() / std::filesystem::path(newPath).filename())
        .string();
}

RenameProjectSourceCommand::RenameProjectSourceCommand(std::shared_ptr<VeltranoProject> const& project,
                                                       SourcePtr source, std::string oldPath,
                                                       std::string newPath)
    : m_project(project), m_source(std::move(source)), m_oldPath(std::move(oldPath)),
      m_newPath(std::move(newPath)) {}

RenameProjectSourceCommand::~RenameProjectSourceCommand() = default;

std::string RenameProjectSourceCommand::description() const {
    return "RenameProjectSourceCommand";
}

RenameProjectSourceCommand* RenameProjectSourceCommand::clone() const {
    return new RenameProjectSourceCommand(*this);
}

bool RenameProjectSourceCommand::execute(VtMediaLib::CommandHandler*) {
    // The same object can run again on redo, so a reason from an earlier run must not outlive a
    // success.
    m_failure.clear();
    std::string const target = targetPath(m_oldPath, m_newPath);
    // Counts as success without touching the disk. On a first run m_movedToPath stays empty, so a
    // later undo has nothing to move either.
    if (target == m_oldPath)
        return true;
    std::shared_ptr<VeltranoProject> const project = m_project.lock();
    std::string const name = std::filesystem::path(m_newPath).filename().string();
    // An empty name or "." would stand for the folder itself and ".." for its parent, so none of
    // them can name the file.
    if (!project || !m_source || name.empty() || name == "." || name == "..") {
        m_failure = renameFailureText("The file \"%@\" could not be renamed.", m_oldPath);
        return false;
    }
    // The move answers 0 for success and an errno value otherwise, so entering this branch means
    // that it failed and the source has not been touched yet.
    if (int const code = moveItemWithoutReplacing(m_oldPath, target)) {
        VtLog::error("RenameProjectSourceCommand - couldn't move ", m_oldPath, " to ", target, ": ",
                     std::strerror(code));
        m_failure = moveFailureText(code, m_oldPath, target);
        return false;
    }
    try {
        project->project()->renameSourcesFile(m_source, target);
    } catch (std::exception const& error) {
        VtLog::error("RenameProjectSourceCommand - couldn't update from oldPath = ", m_oldPath,
                     ", to newTempPath = ", target, ", error = ", error.what());
        // The file goes back, so that the file and the source agree.
        if (int const code = moveItemWithoutReplacing(target, m_oldPath))
            VtLog::error("RenameProjectSourceCommand - couldn't move ", target, " back to ", m_oldPath, ": ",
                         std::strerror(code));
        m_failure = renameFailureText("The project cannot use the name \"%@\" for this media.", target);
        return false;
    }
    // Set after both the file and the source have taken the new path; a rename turned back above
    // does not get this far.
    m_movedToPath = target;
    // A project may have no file list, and the rename is complete without one.
    if (ProjectFileList* files = project->projectFileList())
        files->updateOldSrcPath(m_oldPath, target);
    return true;
}

bool RenameProjectSourceCommand::unexecute(VtMediaLib::CommandHandler*) {
    // No rename was recorded, so there is nothing to reverse and the undo succeeds.
    if (!m_movedToPath)
        return true;
    std::shared_ptr<VeltranoProject> const project = m_project.lock();
    if (!project)
        return false;
    // This move does not replace either: if another file has taken the old name meanwhile, the
    // undo answers false before the source is changed.
    if (int const code = moveItemWithoutReplacing(*m_movedToPath, m_oldPath)) {
        VtLog::error("RenameProjectSourceCommand unexectue - couldn't move ", *m_movedToPath, " back to ",
                     m_oldPath, ": ", std::strerror(code));
        return false;
    }
    try {
        project->project()->changeSourcesFile(m_source, m_oldPath);
    } catch (std::exception const& error) {
        VtLog::error("RenameProjectSourceCommand unexectue - couldn't update from renamed path = ",
                     *m_movedToPath, ", to old Path = ", m_oldPath, ", error = ", error.what());
        return false;
    }
    // The same call as in execute() with the paths swapped, so entries for the new path return to
    // the old one.
    if (ProjectFileList* files = project->projectFileList())
        files->updateOldSrcPath(*m_movedToPath, m_oldPath);
    return true;
}

void RenameProjectSourceCommand::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RenameProjectSourceCommand";
}

// Neither the paths nor the source are written; the command's XML consists of its name.
void RenameProjectSourceCommand::xmlAttributes(VtMediaLib::XMLOptions&) const {}

void RenameProjectSourceCommand::xmlBody(VtMediaLib::XMLOptions&, int) const {}

} // namespace VtEditor
