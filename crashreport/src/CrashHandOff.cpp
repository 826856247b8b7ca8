/*
 * Turns a crash hand-off into an XML property list with libplist and reads one back through
 * PropertyDictionary. The two directions share nothing but the key names, so a key renamed in
 * toXml must be renamed in read as well. A hand-off without an icon can be written, but read
 * refuses the result, since it requires all five values.
 */
#include "crashreport/CrashHandOff.h"

#include "vtbase/platform/PrivateTempFolder.h"
#include "vtbase/platform/PropertyDictionary.h"

#include <cstdint>
#include <memory>
#include <plist/plist.h>
#include <utility>

namespace VtCrashReport {

namespace {

// plist_t is a plain pointer to void, so the handle is a unique_ptr of void with this deleter.
// Freeing a dictionary frees the nodes in it too.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

} // namespace

std::string CrashHandOff::toXml() const {
    PlistHandle dictionary(plist_new_dict());
    plist_t root = static_cast<plist_t>(dictionary.get());
    // The dictionary takes ownership of each node set in it, so only the root has a handle.
    plist_dict_set_item(root, "appName", plist_new_string(appName.c_str()));
    if (appIcon)
        plist_dict_set_item(root, "appIcon", plist_new_data(appIcon->data(), appIcon->size()));
    plist_dict_set_item(root, "appLookupKey", plist_new_string(appLookupKey.c_str()));
    plist_dict_set_item(root, "appIDForRedirects", plist_new_string(appIDForRedirects.c_str()));
    plist_dict_set_item(root, "appVersion", plist_new_string(appVersion.c_str()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    // If the conversion yields no buffer, the text is empty. Otherwise it is copied, because
    // libplist's buffer is released just below.
    std::string text(xml ? xml : "", xml ? length : 0);
    if (xml)
        plist_to_xml_free(xml);
    return text;
}

std::optional<CrashHandOff> CrashHandOff::read(std::filesystem::path const& path, std::string* failure) {
    auto fail = [&](char const* message) -> std::optional<CrashHandOff> {
        // Callers that do not want the message may pass null.
        if (failure)
            *failure = message;
        return std::nullopt;
    };
    // A hand-off that is not a regular file, not a property list, or whose strings hold U+0000 is
    // no data.
    std::shared_ptr<const VtBase::platform::PropertyDictionary> const parsed =
        VtBase::platform::PropertyDictionary::readFile(path);
    if (!parsed)
        return fail("KryCrash reporter did not receive data from the crashing app");
    CrashHandOff handOff;
    std::optional<std::string> name = parsed->stringValue("appName");
    if (!name)
        return fail("Application name needs to be included when running the KryCrashReporter");
    // Asked for as data, not as a string, to match the node type that toXml writes.
    std::optional<std::string> icon = parsed->dataValue("appIcon");
    if (!icon)
        return fail("Application icon name needs to be included when running the KryCrashReporter");
    std::optional<std::string> key = parsed->stringValue("appLookupKey");
    if (!key)
        return fail("Application lookup key is mandatory for the KryCrashReporter to function correctly");
    std::optional<std::string> id = parsed->stringValue("appIDForRedirects");
    if (!id)
        return fail(
            "Need the application ID so we know what to pass along for redirects to the Kry web site");
    std::optional<std::string> version = parsed->stringValue("appVersion");
    if (!version)
        return fail("Need the version");
    // Filled only after all the checks have passed, so a caller gets a complete hand-off or none.
    handOff.appName = *name;
    handOff.appIcon = std::move(icon);
    handOff.appLookupKey = *key;
    handOff.appIDForRedirects = *id;
    handOff.appVersion = *version;
    return handOff;
}

std::string handOffPath() {
    return VtBase::platform::PrivateTempFolder::userFolder() + "/" + kHandOffFileName;
}

} // namespace VtCrashReport
