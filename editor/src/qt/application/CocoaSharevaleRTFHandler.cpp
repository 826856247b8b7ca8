/*
 * Fits RTF control words into the base converter's tag pattern: bold closes as "\", "b" and "0 ",
 * the space ending the control word.
 */
#include "editor/qt/application/CocoaSharevaleRTFHandler.h"

namespace VtEditor {

CocoaSharevaleRTFHandler::CocoaSharevaleRTFHandler()
    : CocoaRTFConverter("{\\rtf1 ", "}", "\\", " ", "\\", "0 ", "b", "i", "ul") {}

std::string CocoaSharevaleRTFHandler::replaceNewLines(std::string const& text) const {
    std::string result = text;
    replaceAllOccurrences(result, "\xE2\x80\xA8", "\\par ");
    replaceAllOccurrences(result, "\n", "\\par ");
    return result;
}

} // namespace VtEditor
