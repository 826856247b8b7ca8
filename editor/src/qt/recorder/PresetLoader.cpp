/*
 * Loads the preset sizes from a property list once, at construction, and later hands out copies
 * sorted by key. The file's bytes are checked before parsing, then each dictionary inside the root
 * dictionary becomes one Preset, and entries of another type are skipped. A file that cannot be
 * opened, fails the check or does not parse leaves the list empty, with no error reported.
 */
#include "editor/qt/recorder/PresetLoader.h"

#include "editor/qt/recorder/PlistEntries.h"
#include "vtbase/platform/BinaryPlistCheck.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <plist/plist.h>

namespace VtEditor {

namespace {

float numberOf(plist_t node) {
    if (!node)
        return 0.0f;
    switch (plist_get_node_type(node)) {
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // A negative integer comes out of the unsigned getter as its 64-bit pattern, and the
        // signed cast restores it: 2^64 - 5 becomes -5.
        return float(int64_t(value));
    }
    case PLIST_REAL: {
        double value = 0.0;
        plist_get_real_val(node, &value);
        return float(value);
    }
    default:
        return 0.0f;
    }
}

} // namespace

std::optional<QString> Preset::presetTitleWithDimensions() const {
    if (isSeparator())
        return std::nullopt;
    // isSeparator() has already ruled out a missing title, so the dereference holds here.
    return QString::asprintf("%s (%.0fx%.0f)", title->toUtf8().constData(), double(width), double(height));
}

PresetLoader::PresetLoader()
    : PresetLoader(VtBase::platform::resourcesDirectory() / "RecorderPresets.plist") {}

PresetLoader::PresetLoader(std::filesystem::path const& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    std::string const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // libplist aborts the process on a binary list whose strings or keys hold U+0000: no presets then.
    if (VtBase::platform::binaryPlistHoldsNulInString(bytes.data(), bytes.size()))
        return;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root)
        return;
    if (plist_get_node_type(root) == PLIST_DICT)
        forEachPlistEntry(root, [this](QString const& key, plist_t value) {
            if (plist_get_node_type(value) != PLIST_DICT)
                return;
            Preset preset;
            preset.key = key;
            if (plist_t title = plist_dict_get_item(value, "title");
                title && plist_get_node_type(title) == PLIST_STRING) {
                // Through the length: libplist's copying getter aborts on a title holding U+0000,
                // which an XML list can carry as well.
                std::uint64_t length = 0;
                char const* text = plist_get_string_ptr(title, &length);
                preset.title = QString::fromUtf8(text ? text : "", text ? qsizetype(length) : 0);
            }
            preset.width = numberOf(plist_dict_get_item(value, "width"));
            preset.height = numberOf(plist_dict_get_item(value, "height"));
            m_presets.push_back(std::move(preset));
        });
    // Frees the whole tree, value nodes included, so the presets must hold copies of their texts
    // and numbers, never nodes.
    plist_free(root);
}

std::vector<Preset> PresetLoader::sortedPresets() const {
    std::vector<Preset> sorted = m_presets;
    std::stable_sort(sorted.begin(), sorted.end(), [](Preset const& a, Preset const& b) {
        // Keys compare as text, not as numbers, so "10" sorts before "2". Keys that differ only in
        // case count as equal and keep their file order through the stable sort.
        return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
    });
    return sorted;
}

} // namespace VtEditor
