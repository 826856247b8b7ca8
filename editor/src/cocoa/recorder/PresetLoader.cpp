/*
 * Loads recording sizes from a property list into presets ordered by key, and makes their display
 * titles. Entries that are not dictionaries are skipped, and missing fields become an empty title
 * or a zero size.
 */
#include "editor/cocoa/recorder/PresetLoader.h"

#include "vtbase/platform/PropertyDictionary.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <algorithm>

namespace VtEditor {

std::optional<QString> PresetLoader::Preset::presetTitleWithDimensions() const {
    if (title.isEmpty() || title == "(-")
        return std::nullopt;
    // Only the text is rounded: a width of 1279.6 reads as 1280, while presetSize keeps the
    // fraction.
    return QString("%1 (%2x%3)").arg(title).arg(width, 0, 'f', 0).arg(height, 0, 'f', 0);
}

PresetLoader::PresetLoader()
    : PresetLoader(VtBase::platform::resourcesDirectory() / "RecorderPresets.plist") {}

PresetLoader::PresetLoader(std::filesystem::path const& file) {
    auto const dictionary = VtBase::platform::PropertyDictionary::readFile(file);
    if (!dictionary)
        return;
    std::vector<std::string> keys = dictionary->keys();
    // Keys that differ only in case compare equal, and std::sort promises no order between them.
    std::sort(keys.begin(), keys.end(), [](std::string const& a, std::string const& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    for (std::string const& key : keys) {
        auto const entry = dictionary->dictionaryValue(key);
        if (!entry)
            continue;
        Preset preset;
        preset.title = QString::fromStdString(entry->stringValue("title").value_or(""));
        preset.width = entry->doubleValue("width").value_or(0.0);
        preset.height = entry->doubleValue("height").value_or(0.0);
        m_presets.push_back(preset);
    }
}

} // namespace VtEditor
