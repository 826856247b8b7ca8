// The languages captions can be written in, with their names as the user sees them. Implemented by
// the platform; one per process, from the editor-object factory; main thread only.
#pragma once

#include "medialib/captions/Language.h"

#include <string>
#include <vector>

namespace VtEditor {

class CaptionLanguageWrapper {
public:
    virtual ~CaptionLanguageWrapper() = default;

    virtual std::vector<std::string> GetSystemLanguageList() = 0;
    virtual VtMediaLib::Language LanguageCodeForName(std::string const& name) = 0;
    virtual std::string NameForLanguageCode(VtMediaLib::Language const& language) = 0;
};

} // namespace VtEditor
