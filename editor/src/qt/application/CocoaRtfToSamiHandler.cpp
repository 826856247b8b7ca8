/*
 * Gives the base converter SAMI's tags and escapes the caption's characters before any tag is
 * written, so that the tags' own angle brackets stay as they are.
 */
#include "editor/qt/application/CocoaRtfToSamiHandler.h"

namespace VtEditor {

CocoaRtfToSamiHandler::CocoaRtfToSamiHandler()
    : CocoaRTFConverter("", "", "<", ">", "</", ">", "b", "i", "u") {}

std::string CocoaRtfToSamiHandler::escapeEntities(std::string const& text) {
    std::string result = text;
    // "&" must go first: after the others it would turn the "&lt;" made from "<" into "&amp;lt;".
    replaceAllOccurrences(result, "&", "&amp;");
    replaceAllOccurrences(result, "<", "&lt;");
    replaceAllOccurrences(result, ">", "&gt;");
    replaceAllOccurrences(result, "\"", "&quot;");
    replaceAllOccurrences(result, "'", "&apos;");
    return result;
}

std::string CocoaRtfToSamiHandler::replaceNewLines(std::string const& text) const {
    std::string result = text;
    replaceAllOccurrences(result, "\xE2\x80\xA8", "\n");
    return result;
}

std::optional<CaptionStyledText>
CocoaRtfToSamiHandler::attributedStringFromRTFString(std::string const& text) const {
    std::optional<CaptionStyledText> const styled = CocoaRTFConverter::attributedStringFromRTFString(text);
    if (!styled)
        return std::nullopt;
    // Each run's characters escaped; an entity takes the attributes of the character it replaces.
    CaptionStyledText escaped;
    // Escaping lengthens the text, so each run gets new offsets: in "a<b" with "<" as its own run,
    // [1, 2) becomes [1, 5) and the next run starts at 5.
    for (CaptionStyledText::Run run : styled->runs) {
        std::string const part = escapeEntities(styled->text.substr(run.begin, run.end - run.begin));
        run.begin = escaped.text.size();
        escaped.text += part;
        run.end = escaped.text.size();
        escaped.runs.push_back(run);
    }
    return escaped;
}

// Unreadable RTF bypasses the run-wise escaping, so it is escaped here as a whole.
std::string CocoaRtfToSamiHandler::stringFromNonRTFString(std::string const& text) const {
    return escapeEntities(text);
}

} // namespace VtEditor
