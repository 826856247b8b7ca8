/*
 * Carries out changes to a project's sources through the project itself and turns the exceptions
 * it throws into a logged false. Bringing a source online and taking it offline are single project
 * calls, which the search for vanished files and the same-path case of updateSource build on. A
 * switch to another file also renames the clips made from the source, while renaming the file
 * itself is left to a command from the installed maker. Without a project the operations do
 * nothing, apart from renameSource accepting equal paths.
 */
#include "editor/core/project/SourceRelinker.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/util/MediaNamer.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace VtEditor {

SourceRelinker::SourceRelinker(std::shared_ptr<ZuMediaLib::ZuProject> project, ProjectFileList* fileList)
    : m_project(std::move(project)), m_fileList(fileList) {}

bool SourceRelinker::onlineSource(SourcePtr const& source) {
    if (!m_project)
        return false;
    try {
        m_project->bringSourceOnline(source);
        return true;
    } catch (std::exception const& exception) {
        VtLog::error("onlineSource - error ", exception.what());
        return false;
    }
}

bool SourceRelinker::offlineSource(SourcePtr const& source) {
    if (!m_project)
        return false;
    try {
        m_project->dropSourceOffline(source);
        return true;
    } catch (std::exception const& exception) {
        VtLog::error("offlineSource - error ", exception.what());
        return false;
    }
}

std::vector<std::string> SourceRelinker::offlineSourcesWhoseFilesAreGone() {
    std::vector<std::string> goneNames;
    if (!m_project)
        return goneNames;
    // Gathered first and taken offline afterwards, so that the project is not changed while the
    // bin is being walked.
    std::vector<SourcePtr> gone;
    auto const bin = m_project->sourceBin();
    for (auto it = bin->begin(); it != bin->end(); ++it)
        if (*it && isOnlineWithItsFileGone(**it))
            gone.push_back(*it);
    for (SourcePtr const& source : gone) {
        // Copied before the source goes offline, since the name is still needed after that call.
        std::string const path = source->mediaFileStats()->filename();
        VtLog::error("offlineSourcesWhoseFilesAreGone - ", path, " is gone; its media is offline");
        // Only sources that really went offline are reported, by file name alone: "/media/a.mov"
        // becomes "a.mov".
        if (offlineSource(source))
            goneNames.push_back(std::filesystem::path(path).filename().string());
    }
    return goneNames;
}

bool SourceRelinker::isOnlineWithItsFileGone(VtMediaLib::Source const& source) {
    VtMediaLib::MediaFileStats const* const stats = source.mediaFileStats();
    if (!source.isOnline() || !stats || stats->filename().empty())
        return false;
    std::error_code error;
    // The overload with an error code does not throw; a path whose state cannot be determined
    // counts as gone.
    return !std::filesystem::exists(stats->filename(), error);
}

bool SourceRelinker::updateSource(SourcePtr const& source, std::string const& oldPath,
                                  std::string const& newPath) {
    if (!m_project)
        return false;
    if (oldPath == newPath) {
        onlineSource(source);
        if (m_fileList)
            m_fileList->updateOldSrcPath(oldPath, newPath);
        return true;
    }
    try {
        m_project->changeSourcesFile(source, newPath);
        // The clips come after the change of file because their new names are to follow the new
        // file. A null list means there is nothing to rename.
        if (auto const clips = m_project->timeline()->instancesOf(source)) {
            for (auto const& clip : *clips) {
                // Clips that carry no name attribute are passed over.
                auto const named = std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip);
                if (!named)
                    continue;
                std::string const name = MediaNamer::genMediaName(clip);
                m_project->execute(
                    VtMediaLib::SetAttributeValueCmd<std::string>::create(named->identAttribute(), name));
                // Combined inside the loop, right after each renaming: with three clips, each
                // joins the step before it in turn and none is left as an undo step of its own.
                m_project->combineLastCommands();
            }
        }
        return true;
    } catch (std::exception const& exception) {
        VtLog::error("couldn't update from oldPath = ", oldPath, ", to newPath = ", newPath,
                     ", error = ", exception.what());
        return false;
    }
}

bool SourceRelinker::renameSource(SourcePtr const& source, std::string const& oldPath,
                                  std::string const& newPath) {
    // Decided before the project and the maker are looked at, so equal paths succeed even without
    // them.
    if (oldPath == newPath)
        return true;
    try {
        // Thrown to reach the handler below, so a missing project or maker is logged and answered
        // like a failing command. A false from execute is returned without a log line.
        if (!m_project || !m_renameCommandMaker)
            throw std::logic_error("no command renames the source");
        return m_project->execute(m_renameCommandMaker(source, oldPath, newPath));
    } catch (std::exception const& exception) {
        VtLog::error("EditorDocument - attempt to rename source failed error = ", exception.what());
        return false;
    }
}

} // namespace VtEditor
