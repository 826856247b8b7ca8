#include "editor/core/project/AutosaveWriter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectDocumentFile.h"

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
        m_result.code = ProjectDocumentFile::writeOutXML(*project, m_result.packagePath, true, false);
        m_writing = false;
        if (written)
            written();
    });
    return true;
}

std::optional<AutosaveWriter::Result> AutosaveWriter::take() {
    if (!m_thread.joinable())
        return std::nullopt;
    m_thread.join();
    return m_result;
}

} // namespace VtEditor
