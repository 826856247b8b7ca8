// The caption languages the user can choose from: the English display names of every locale ICU
// knows, sorted, each mapped to its two-letter language code with its country as sub-code. Built
// once; main thread only.
#pragma once

#include "editor/core/factories/CaptionLanguageWrapper.h"

#include <map>

namespace VtEditor {

class CocoaCaptionLanguageWrapper : public CaptionLanguageWrapper {
public:
    // The available locales from ICU.
    CocoaCaptionLanguageWrapper();
    // The given locale identifiers ("fr_CA", "fr", "haw"), for tests of the mapping.
    explicit CocoaCaptionLanguageWrapper(std::vector<std::string> const& localeIdentifiers);

    std::vector<std::string> GetSystemLanguageList() override { return m_systemLanguageList; }
    // A name without an entry gets one for English.
    VtMediaLib::Language LanguageCodeForName(std::string const& name) override;
    // The last name in name order whose language this is; "" for none.
    std::string NameForLanguageCode(VtMediaLib::Language const& language) override;

    std::vector<std::string> const& systemLanguageList() const { return m_systemLanguageList; }

private:
    void build(std::vector<std::string> const& localeIdentifiers);

    std::vector<std::string> m_systemLanguageList;
    std::map<std::string, VtMediaLib::Language> m_nameMap;
};

} // namespace VtEditor
