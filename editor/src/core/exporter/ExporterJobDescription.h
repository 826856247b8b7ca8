// One export job: where the video goes and with which settings. A plain value, copied freely.
#pragma once

#include <memory>
#include <string>

namespace VtRenderLib {
class ExporterSettings;
}

namespace VtEditor {

class ExporterJobDescription {
public:
    ExporterJobDescription() = default;
    ExporterJobDescription(std::string outputPath, std::shared_ptr<VtRenderLib::ExporterSettings> settings)
        : m_outputPath(std::move(outputPath)), m_settings(std::move(settings)) {}

    std::string const& outputPath() const { return m_outputPath; }
    std::shared_ptr<VtRenderLib::ExporterSettings> const& settings() const { return m_settings; }

private:
    std::string m_outputPath;
    std::shared_ptr<VtRenderLib::ExporterSettings> m_settings;
};

} // namespace VtEditor
