#include "editor/core/project/AutosaveWriter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "vtlog/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace VtEditor {

AutosaveWriter::~AutosaveWriter() {
    if (m_thread.joinable())
        m_thread.join();
}

bool AutosaveWriter::start(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                           std::string const& packagePath, std::function<void()> written) {
    if (m_writing.load() || !project)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_writing = true;
    m_result = Result{0, packagePath};
    m_thread = std::thread([this, project = std::move(project), written = std::move(written)] {
        m_result.code = write(*project, m_result.packagePath);
        m_writing = false;
        if (written)
            written();
    });
    return true;
}

int AutosaveWriter::write(ZuMediaLib::ZuProject const& project, std::string const& packagePath) {
    std::optional<std::string> text;
    try {
        // An edit that wants the project takes it first; the document is begun again after it, so
        // that it holds the edit and nobody waits for more than a few kilobytes of it.
        while (!(text = ProjectDocumentFile::projectXMLUnlessEdited(project, packagePath))) {
            ++m_result.restarts;
            VtMediaLib::ReadWriteMutex::ScopedReadLock const afterTheEdit(project.mutex());
        }
    } catch (std::exception const& exception) {
        VtLog::error("Error writing project xml ", exception.what());
        return ProjectDocumentFile::kWriteError;
    }
    return ProjectDocumentFile::writeAutosaveText(*text, packagePath);
}

std::optional<AutosaveWriter::Result> AutosaveWriter::take() {
    if (!m_thread.joinable())
        return std::nullopt;
    m_thread.join();
    return m_result;
}

} // namespace VtEditor
