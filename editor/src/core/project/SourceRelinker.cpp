#include "editor/core/project/SourceRelinker.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/util/MediaNamer.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <exception>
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
        if (auto const clips = m_project->timeline()->instancesOf(source)) {
            for (auto const& clip : *clips) {
                auto const named = std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip);
                if (!named)
                    continue;
                std::string const name = MediaNamer::genMediaName(clip);
                m_project->execute(
                    VtMediaLib::SetAttributeValueCmd<std::string>::create(named->identAttribute(), name));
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
    if (oldPath == newPath)
        return true;
    try {
        if (!m_project || !m_renameCommandMaker)
            throw std::logic_error("no command renames the source");
        return m_project->execute(m_renameCommandMaker(source, oldPath, newPath));
    } catch (std::exception const& exception) {
        VtLog::error("EditorDocument - attempt to rename source failed error = ", exception.what());
        return false;
    }
}

} // namespace VtEditor
