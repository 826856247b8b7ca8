/*
 * Turns ICU locale identifiers into a sorted list of English display names and a map from those
 * names to Language values, then answers lookups in both directions. Both constructors feed the
 * same build step, one with the locales ICU reports and the other with the caller's list. The list
 * may hold names that the map lacks.
 */
#include "editor/qt/application/CocoaCaptionLanguageWrapper.h"

#include "vtlog/Log.h"

#include <algorithm>
#include <stdexcept>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace VtEditor {

namespace {

std::vector<std::string> availableLocales() {
    std::vector<std::string> identifiers;
    int32_t const count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i)
        if (char const* identifier = uloc_getAvailable(i))
            identifiers.emplace_back(identifier);
    return identifiers;
}

std::string displayName(std::string const& identifier) {
    UChar name[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t const length = uloc_getDisplayName(identifier.c_str(), "en_US", name, 256, &status);
    if (U_FAILURE(status) || length <= 0)
        return identifier;
    char utf8[1024];
    int32_t written = 0;
    status = U_ZERO_ERROR;
    // A name that fills all 256 units is only a warning to ICU, so the cap of 255 applies; at
    // three bytes per unit at most, that is 765 bytes and fits.
    u_strToUTF8(utf8, sizeof utf8, &written, name, std::min(length, 255), &status);
    return U_FAILURE(status) ? identifier : std::string(utf8, static_cast<std::size_t>(written));
}

// "pt_BR" gives "pt" or "BR" depending on the getter; "fr" has no country and gives an empty
// string.
std::string part(std::string const& identifier, int32_t (*get)(char const*, char*, int32_t, UErrorCode*)) {
    char text[64] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t const length = get(identifier.c_str(), text, sizeof text, &status);
    return U_FAILURE(status) || length <= 0 ? std::string()
                                            : std::string(text, static_cast<std::size_t>(length));
}

} // namespace

CocoaCaptionLanguageWrapper::CocoaCaptionLanguageWrapper() {
    build(availableLocales());
}

CocoaCaptionLanguageWrapper::CocoaCaptionLanguageWrapper(std::vector<std::string> const& localeIdentifiers) {
    build(localeIdentifiers);
}

void CocoaCaptionLanguageWrapper::build(std::vector<std::string> const& localeIdentifiers) {
    for (std::string const& identifier : localeIdentifiers) {
        std::string const name = displayName(identifier);
        m_systemLanguageList.push_back(name);
        std::string const language = part(identifier, uloc_getLanguage);
        std::string const country = part(identifier, uloc_getCountry);
        // Three-letter codes such as "haw" stay in the list but get no map entry.
        if (language.size() != 2)
            continue;
        // A code the language catalogue does not know leaves the name without an entry (it reads as
        // English), instead of ending the whole list.
        try {
            m_nameMap.insert_or_assign(name, VtMediaLib::Language(language, country));
        } catch (std::exception const& e) {
            VtLog::warn("CocoaCaptionLanguageWrapper: ", identifier, ": ", e.what());
        }
    }
    std::sort(m_systemLanguageList.begin(), m_systemLanguageList.end());
}

VtMediaLib::Language CocoaCaptionLanguageWrapper::LanguageCodeForName(std::string const& name) {
    // An unknown name is entered with a default Language, so the lookup itself can grow the map.
    return m_nameMap.try_emplace(name).first->second;
}

std::string CocoaCaptionLanguageWrapper::NameForLanguageCode(VtMediaLib::Language const& language) {
    std::string found;
    // There is no early exit: when several names share a language the last one in the map's order
    // wins, and no match gives an empty string.
    for (auto const& [name, code] : m_nameMap)
        if (code == language)
            found = name;
    return found;
}

} // namespace VtEditor
