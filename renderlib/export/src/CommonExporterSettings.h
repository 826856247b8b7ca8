// What both kinds of export settings share: format version, exporter identifier, output size, scale
// method, data rendering, forced key frames and XMP metadata; saved as the "commonSettings"
// dictionary of the combined settings file. A plain value held inside each settings kind.
#pragma once

#include "export/PropertyList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace VtRenderLib {

class CommonExporterSettings {
public:
    enum ScaleMethod : std::int32_t { kScaleStretch = 0, kScaleFit = 1, kScaleFill = 2 };

    CommonExporterSettings() = default;
    CommonExporterSettings(int width, int height) : m_width(width), m_height(height) {}
    CommonExporterSettings(CommonExporterSettings const&) = default;
    CommonExporterSettings& operator=(CommonExporterSettings const&) = default;
    virtual ~CommonExporterSettings() = default;

    virtual int width() const { return m_width; }
    virtual int height() const { return m_height; }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }

    int version() const { return m_version; }
    std::string const& exporterID() const { return m_exporterID; }
    void setExporterID(std::string id) { m_exporterID = std::move(id); }
    int scaleMethod() const { return m_scaleMethod; }
    void setScaleMethod(int method) { m_scaleMethod = method; }
    bool shouldRenderData() const { return m_shouldRenderData; }
    void setShouldRenderData(bool value) { m_shouldRenderData = value; }
    bool forceKeyframesAtTOCEntries() const { return m_forceKeyframesAtTOCEntries; }
    void setForceKeyframesAtTOCEntries(bool value) { m_forceKeyframesAtTOCEntries = value; }
    // Absent when no metadata is to be injected.
    std::optional<PlistData> const& xmpData() const { return m_xmpData; }
    void setXmpData(std::optional<PlistData> data) { m_xmpData = std::move(data); }

    // The "commonSettings" dictionary.
    PlistDictionaryRef dictionary() const;
    // False when the version is missing or not above 0, or the identifier, width, height or scale
    // method is missing; an identifier read before a later refusal stays.
    bool loadFromDictionary(PlistDictionary const& dictionary);

private:
    std::int32_t m_version = 2;
    std::string m_exporterID = "default";
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_scaleMethod = kScaleStretch;
    bool m_shouldRenderData = true;
    bool m_forceKeyframesAtTOCEntries = false;
    std::optional<PlistData> m_xmpData;
};

} // namespace VtRenderLib
