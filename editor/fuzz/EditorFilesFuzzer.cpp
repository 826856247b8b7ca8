// Feeds arbitrary bytes as the small property lists the editor reads beside its documents: a
// package's view settings ("docPrefs": a dictionary written back and read again to the same values),
// the autosave list (an array of paths) and the recorder's preset sizes ("RecorderPresets.plist").
// Each reader must give what it found or nothing, and never crash. (A package's leftover documents,
// "~project.xml", "old-project.xml" and "ErrorProject.xml", are project documents: parser_fuzzer
// reads them.)
#include "FuzzSupport.h"
#include "editor/core/project/PackageFiles.h"
#include "editor/qt/recorder/PresetLoader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace fs = std::filesystem;
using namespace VtEditor;

namespace {

void writeFile(fs::path const& path, std::uint8_t const* data, std::size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(data), std::streamsize(size));
}

// A text with U+0000 in it cannot be written as it was read (the list's writer ends a text there), so
// only lists without one are read back.
bool holdsNull(std::string const& text) {
    return text.find('\0') != std::string::npos;
}

// Values that went out and came back: numbers that are not numbers (NaN) stand for themselves.
bool sameValue(PackageFiles::PlistValue const& a, PackageFiles::PlistValue const& b) {
    if (auto const* x = std::get_if<double>(&a))
        if (auto const* y = std::get_if<double>(&b))
            return *x == *y || (std::isnan(*x) && std::isnan(*y));
    return a == b;
}

void readDocPrefs(fs::path const& folder, std::uint8_t const* data, std::size_t size) {
    fs::path const path = folder / "docPrefs";
    writeFile(path, data, size);
    std::optional<PackageFiles::PlistDictionary> const read = PackageFiles::readDictionary(path.string());
    if (!read)
        return;
    for (auto const& [key, value] : *read) {
        (void)PackageFiles::numberValue(*read, key);
        auto const* text = std::get_if<std::string>(&value);
        if (holdsNull(key) || (text && holdsNull(*text)))
            return;
    }
    if (!PackageFiles::writeDictionary(path.string(), *read))
        return;
    std::optional<PackageFiles::PlistDictionary> const again = PackageFiles::readDictionary(path.string());
    if (!again || again->size() != read->size())
        __builtin_trap();
    for (auto const& [key, value] : *read) {
        auto const found = again->find(key);
        if (found == again->end() || !sameValue(found->second, value))
            __builtin_trap();
    }
}

void readAutosaveList(fs::path const& folder, std::uint8_t const* data, std::size_t size) {
    fs::path const path = folder / "AutosavedProjects.plist";
    writeFile(path, data, size);
    std::optional<std::vector<std::string>> const read = PackageFiles::readStringArray(path.string());
    if (!read || std::any_of(read->begin(), read->end(), holdsNull) ||
        !PackageFiles::writeStringArray(path.string(), *read))
        return;
    std::optional<std::vector<std::string>> const again = PackageFiles::readStringArray(path.string());
    if (!again || *again != *read)
        __builtin_trap();
}

void readPresets(fs::path const& folder, std::uint8_t const* data, std::size_t size) {
    fs::path const path = folder / "RecorderPresets.plist";
    writeFile(path, data, size);
    PresetLoader const loader(path);
    for (Preset const& preset : loader.sortedPresets())
        (void)preset.presetTitleWithDimensions();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static fs::path const& folder = VtFuzz::scratchFolder();
    readDocPrefs(folder, data, size);
    readAutosaveList(folder, data, size);
    readPresets(folder, data, size);
    return 0;
}
