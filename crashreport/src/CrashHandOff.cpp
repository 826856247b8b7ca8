#include "crashreport/CrashHandOff.h"

#include "vtbase/platform/PrivateTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <plist/plist.h>

namespace VtCrashReport {

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

std::optional<std::string> stringItem(plist_t dictionary, char const* key) {
    plist_t item = plist_dict_get_item(dictionary, key);
    if (!item || plist_get_node_type(item) != PLIST_STRING)
        return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(item, &value);
    if (!value)
        return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

std::optional<std::string> dataItem(plist_t dictionary, char const* key) {
    plist_t item = plist_dict_get_item(dictionary, key);
    if (!item || plist_get_node_type(item) != PLIST_DATA)
        return std::nullopt;
    char* value = nullptr;
    uint64_t length = 0;
    plist_get_data_val(item, &value, &length);
    std::string bytes(value ? value : "", value ? length : 0);
    if (value)
        std::free(value);
    return bytes;
}

} // namespace

std::string CrashHandOff::toXml() const {
    PlistHandle dictionary(plist_new_dict());
    plist_t root = static_cast<plist_t>(dictionary.get());
    plist_dict_set_item(root, "appName", plist_new_string(appName.c_str()));
    if (!appIcon.empty())
        plist_dict_set_item(root, "appIcon", plist_new_data(appIcon.data(), appIcon.size()));
    plist_dict_set_item(root, "appLookupKey", plist_new_string(appLookupKey.c_str()));
    plist_dict_set_item(root, "appIDForRedirects", plist_new_string(appIDForRedirects.c_str()));
    plist_dict_set_item(root, "appVersion", plist_new_string(appVersion.c_str()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text(xml ? xml : "", xml ? length : 0);
    if (xml)
        plist_to_xml_free(xml);
    return text;
}

std::optional<CrashHandOff> CrashHandOff::read(std::filesystem::path const& path, std::string* failure) {
    auto fail = [&](char const* message) -> std::optional<CrashHandOff> {
        if (failure)
            *failure = message;
        return std::nullopt;
    };
    std::ifstream file(path, std::ios::binary);
    std::string const bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    plist_t parsed = nullptr;
    if (file.good() || file.eof())
        if (!bytes.empty() && bytes.size() <= UINT32_MAX)
            plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &parsed);
    PlistHandle tree(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return fail("KryCrash reporter did not receive data from the crashing app");
    CrashHandOff handOff;
    std::optional<std::string> name = stringItem(parsed, "appName");
    if (!name)
        return fail("Application name needs to be included when running the KryCrashReporter");
    std::optional<std::string> icon = dataItem(parsed, "appIcon");
    if (!icon)
        return fail("Application icon name needs to be included when running the KryCrashReporter");
    std::optional<std::string> key = stringItem(parsed, "appLookupKey");
    if (!key)
        return fail("Application lookup key is mandatory for the KryCrashReporter to function correctly");
    std::optional<std::string> id = stringItem(parsed, "appIDForRedirects");
    if (!id)
        return fail(
            "Need the application ID so we know what to pass along for redirects to the Kry web site");
    std::optional<std::string> version = stringItem(parsed, "appVersion");
    if (!version)
        return fail("Need the version");
    handOff.appName = *name;
    handOff.appIcon = *icon;
    handOff.appLookupKey = *key;
    handOff.appIDForRedirects = *id;
    handOff.appVersion = *version;
    return handOff;
}

std::string handOffPath() {
    return VtBase::platform::PrivateTempFolder::userFolder() + "/" + kHandOffFileName;
}

} // namespace VtCrashReport
