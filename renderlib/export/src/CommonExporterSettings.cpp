/*
 * Converts the settings to and from a property-list dictionary; both directions spell the same
 * keys, so a renamed key must change in both. Loading checks the required entries first and takes
 * the optional ones last.
 */
#include "export/CommonExporterSettings.h"

namespace VtRenderLib {

PlistDictionaryRef CommonExporterSettings::dictionary() const {
    auto dictionary = std::make_shared<PlistDictionary>();
    dictionary->set("exporterSettingsVersion", std::int64_t(m_version));
    dictionary->set("exporterID", m_exporterID);
    dictionary->set("width", std::int64_t(m_width));
    dictionary->set("height", std::int64_t(m_height));
    dictionary->set("scaleMethod", std::int64_t(m_scaleMethod));
    dictionary->set("shouldRenderData", m_shouldRenderData);
    dictionary->set("forceKeyframesAtTOCEntries", m_forceKeyframesAtTOCEntries);
    // No XMP means no key at all, which loading tells apart from empty data.
    if (m_xmpData)
        dictionary->set("xmpData", *m_xmpData);
    return dictionary;
}

bool CommonExporterSettings::loadFromDictionary(PlistDictionary const& dictionary) {
    // A missing version counts as 0 and fails the same test as a negative one; any positive
    // version is accepted and kept.
    auto version = dictionary.integerValue("exporterSettingsVersion").value_or(0);
    if (version <= 0)
        return false;
    auto id = dictionary.stringValue("exporterID");
    if (!id)
        return false;
    m_exporterID = *id;
    auto width = dictionary.integerValue("width");
    auto height = dictionary.integerValue("height");
    auto scaleMethod = dictionary.integerValue("scaleMethod");
    // All three are checked before any is stored: a width of 640 without a height leaves the old
    // size in place.
    if (!width || !height || !scaleMethod)
        return false;
    m_version = static_cast<std::int32_t>(version);
    m_width = static_cast<std::int32_t>(*width);
    m_height = static_cast<std::int32_t>(*height);
    m_scaleMethod = static_cast<std::int32_t>(*scaleMethod);
    // Optional entries that are absent keep the object's current value, which is the default only
    // in a fresh object.
    if (auto value = dictionary.boolValue("shouldRenderData"))
        m_shouldRenderData = *value;
    if (auto value = dictionary.boolValue("forceKeyframesAtTOCEntries"))
        m_forceKeyframesAtTOCEntries = *value;
    if (auto const* data = dictionary.dataValue("xmpData"))
        m_xmpData = *data;
    return true;
}

} // namespace VtRenderLib
