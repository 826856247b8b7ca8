// Caption text for the XMP metadata of the web page and the sharing targets: a minimal RTF document
// ("{\rtf1 ", "\b ", "\b0 ", ..., "}") whose line breaks are "\par ". Any thread, one conversion at
// a time.
#pragma once

#include "editor/qt/application/CocoaRTFConverter.h"

namespace VtEditor {

class CocoaSharevaleRTFHandler : public CocoaRTFConverter {
public:
    CocoaSharevaleRTFHandler();

protected:
    std::string replaceNewLines(std::string const& text) const override;
};

} // namespace VtEditor
