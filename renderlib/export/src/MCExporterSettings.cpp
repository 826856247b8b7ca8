/*
 * Converts the MP4 export settings to a property list of two dictionaries, "commonSettings" and
 * "MCSettings", and back. Saving puts the result of mcDictionary beside the common part, and
 * loading hands that same section to loadFromMCDict, so the two must agree on their keys.
 */
#include "export/MCExporterSettings.h"

#include "export/platform/PlistFile.h"

namespace VtRenderLib {

MCExporterSettings::MCExporterSettings(int width, int height) : common(width, height) {
    common.setExporterID("MC");
}

bool MCExporterSettings::loadFromMCDict(PlistDictionary const* dictionary) {
    auto integer = [&](char const* key) {
        return dictionary ? static_cast<std::int32_t>(dictionary->integerValue(key).value_or(0)) : 0;
    };
    // A missing key replaces the member's initial value: without "quality" the field becomes 0,
    // not 50, and without "frameRate" it becomes 0, which selects the project's edit rate.
    profile = integer("profile");
    levelID = integer("levelID");
    bitRateMode = integer("bitRateMode");
    bitRate = integer("bitRate");
    quality = integer("quality");
    frameRate = integer("frameRate");
    keyFrameRate = integer("keyFrameRate");
    encodeAudio = dictionary ? dictionary->boolValue("encodeAudio").value_or(false) : false;
    return true;
}

PlistDictionaryRef MCExporterSettings::mcDictionary() const {
    auto dictionary = std::make_shared<PlistDictionary>();
    dictionary->set("profile", std::int64_t(profile));
    dictionary->set("levelID", std::int64_t(levelID));
    dictionary->set("bitRateMode", std::int64_t(bitRateMode));
    dictionary->set("bitRate", std::int64_t(bitRate));
    dictionary->set("quality", std::int64_t(quality));
    dictionary->set("frameRate", std::int64_t(frameRate));
    dictionary->set("keyFrameRate", std::int64_t(keyFrameRate));
    dictionary->set("encodeAudio", encodeAudio);
    return dictionary;
}

bool MCExporterSettings::saveToFile(std::string const& path) const {
    PlistDictionary root;
    root.set("commonSettings", common.dictionary());
    root.set("MCSettings", mcDictionary());
    return platform::writePlistFileAtomically(path, root);
}

bool MCExporterSettings::loadFromFile(std::string const& path) {
    auto root = platform::readPlistFile(path);
    auto commonDictionary = root ? root->dictionaryValue("commonSettings") : nullptr;
    auto mc = root ? root->dictionaryValue("MCSettings") : nullptr;
    // Runs before the check below, so a file that cannot be read or lacks "MCSettings" still sets
    // these fields to 0 or false; common keeps its values whenever false is returned.
    loadFromMCDict(mc.get());
    if (!commonDictionary || !mc)
        return false;
    common.loadFromDictionary(*commonDictionary);
    return true;
}

} // namespace VtRenderLib
