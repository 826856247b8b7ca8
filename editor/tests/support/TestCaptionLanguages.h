// The platform's caption language list for the tests: English, Deutsch and Français (en, de, fr);
// a code outside them has no name. Lives for the process; one test thread.
#pragma once

#include "editor/core/factories/CaptionLanguageWrapper.h"

#include <string>
#include <utility>
#include <vector>

namespace VtEditorTest {

class TestCaptionLanguages : public VtEditor::CaptionLanguageWrapper {
public:
    std::vector<std::string> GetSystemLanguageList() override {
        std::vector<std::string> names;
        for (auto const& [name, code] : kLanguages)
            names.push_back(name);
        return names;
    }
    VtMediaLib::Language LanguageCodeForName(std::string const& name) override {
        for (auto const& [known, code] : kLanguages)
            if (known == name)
                return VtMediaLib::Language(code);
        return VtMediaLib::Language();
    }
    std::string NameForLanguageCode(VtMediaLib::Language const& language) override {
        for (auto const& [name, code] : kLanguages)
            if (code == language.code() && language.subCode().empty())
                return name;
        return std::string();
    }

private:
    std::vector<std::pair<std::string, std::string>> const kLanguages = {{"English", "en"},
                                                                         {"Deutsch", "de"},
                                                                         {"Fran\xC3\xA7"
                                                                          "ais",
                                                                          "fr"}};
};

} // namespace VtEditorTest
