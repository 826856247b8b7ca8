// Settings of the H.264/AAC MP4 pipeline: encoder profile, level, rate control, quality, frame and
// key-frame rates and whether sound is encoded, beside the common part. The export dialogs set the
// public fields directly. A plain value.
#pragma once

#include "export/CommonExporterSettings.h"
#include "export/ExporterSettings.h"

#include <cstdint>

namespace VtRenderLib {

class MCExporterSettings : public ExporterSettings {
public:
    MCExporterSettings(int width, int height);
    MCExporterSettings(MCExporterSettings const&) = default;

    std::unique_ptr<Exporter> createExporter(std::shared_ptr<VtMediaLib::Project> project,
                                             ExporterProgressHandler* handler) const override;
    bool loadFromFile(std::string const& path) override;
    bool saveToFile(std::string const& path) const override;
    int width() const override { return common.width(); }
    int height() const override { return common.height(); }

    // Reads the eight "MCSettings" keys; a missing key reads as 0 or false. Always true.
    bool loadFromMCDict(PlistDictionary const* dictionary);
    PlistDictionaryRef mcDictionary() const;

    std::int32_t profile = 0;
    std::int32_t levelID = 31;
    std::int32_t bitRateMode = 3;
    std::int32_t bitRate = 1000;
    std::int32_t quality = 50;
    // 0: the project's edit rate.
    std::int32_t frameRate = 30;
    std::int32_t keyFrameRate = 24;
    bool encodeAudio = true;
    CommonExporterSettings common;
};

} // namespace VtRenderLib
