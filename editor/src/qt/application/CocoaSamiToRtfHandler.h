// Caption text read from a SAMI caption file turned into the RTF the captions keep: the SAMI mark-up
// is read with libxml2's forgiving HTML parser, "b", "i" and "u" elements make their text bold,
// italic or underlined, and the result is written as an RTF document in Arial 12. Made for one
// import by the project window; any thread.
#pragma once

#include "editor/qt/application/CocoaRTFConverter.h"

namespace VtEditor {

class CocoaSamiToRtfHandler : public RTFHandler {
public:
    std::string modifyRTF(std::string const& text) override;

    // The styled text as an RTF document (Arial 12, line separators as "\line").
    static std::string rtfFromStyledText(CaptionStyledText const& styled);
};

} // namespace VtEditor
