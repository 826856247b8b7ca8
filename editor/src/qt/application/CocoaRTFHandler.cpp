/*
 * Reads the caption as styled text and keeps only its characters; RTF that cannot be read comes
 * back unchanged.
 */
#include "editor/qt/application/CocoaRTFHandler.h"

#include "editor/qt/application/CocoaRTFConverter.h"

namespace VtEditor {

std::string CocoaRTFHandler::modifyRTF(std::string const& text) {
    std::optional<CaptionStyledText> const styled = CaptionStyledText::fromCaptionText(text);
    return styled ? styled->text : text;
}

} // namespace VtEditor
