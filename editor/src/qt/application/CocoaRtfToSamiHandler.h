// Caption text for SAMI caption files: the characters with "&", "<", ">", double and single quotes
// written as entities, and bold, italic and underlined runs between "b", "i" and "u" tags. Any
// thread, one conversion at a time.
#pragma once

#include "editor/qt/application/CocoaRTFConverter.h"

namespace VtEditor {

class CocoaRtfToSamiHandler : public CocoaRTFConverter {
public:
    CocoaRtfToSamiHandler();

    // The five entities, in the order they are replaced.
    static std::string escapeEntities(std::string const& text);

protected:
    std::string replaceNewLines(std::string const& text) const override;
    std::optional<CaptionStyledText> attributedStringFromRTFString(std::string const& text) const override;
    std::string stringFromNonRTFString(std::string const& text) const override;
};

} // namespace VtEditor
