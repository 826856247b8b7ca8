/*
 * Turns caption text into tagged text in two stages: fromCaptionText() splits it into styled runs,
 * and modifyRTF() walks the runs, writing tags where a style starts or ends. The stack of open
 * tags gives the nesting, while each style's open flag tells whether its tag is on that stack, so
 * the two must change together. Derived classes supply the tag texts and the line-break
 * replacement, and can override how text is read and what becomes of unreadable RTF.
 */
#include "editor/qt/application/CocoaRTFConverter.h"

#include "rendering/text/RtfReader.h"

namespace VtEditor {

void replaceAllOccurrences(std::string& text, std::string const& token, std::string const& value) {
    // An empty token is found at every position, so the loop would not end.
    if (token.empty())
        return;
    // Going on behind the inserted value lets it contain the token: "&" can become "&amp;" without
    // the new "&" being found again.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

std::optional<CaptionStyledText> CaptionStyledText::fromCaptionText(std::string const& text) {
    CaptionStyledText styled;
    if (text.find("{\\rtf1") == std::string::npos) {
        styled.text = text;
        if (!text.empty())
            styled.runs.push_back(Run{0, text.size()});
        return styled;
    }
    std::optional<VtRenderLib::RtfDocument> const document = VtRenderLib::RtfReader::read(text);
    if (!document)
        return std::nullopt;
    styled.text = document->text;
    std::size_t covered = 0;
    // The gaps between the reader's runs are filled with plain runs, because modifyRTF() writes
    // only text that lies in a run. With 10 bytes and one bold run [3, 6) the result is [0, 3)
    // plain, [3, 6) bold, [6, 10) plain. This relies on the runs coming in text order.
    for (VtRenderLib::RtfRun const& run : document->runs) {
        if (run.begin > covered)
            styled.runs.push_back(Run{covered, run.begin});
        if (run.end > run.begin)
            styled.runs.push_back(Run{run.begin, run.end, run.bold, run.italic, run.underline});
        covered = std::max(covered, run.end);
    }
    if (covered < styled.text.size())
        styled.runs.push_back(Run{covered, styled.text.size()});
    return styled;
}

CocoaRTFConverter::CocoaRTFConverter(std::string documentPrefix, std::string documentSuffix,
                                     std::string openTagStart, std::string openTagEnd,
                                     std::string closeTagStart, std::string closeTagEnd, std::string boldTag,
                                     std::string italicTag, std::string underlineTag)
    : m_documentPrefix(std::move(documentPrefix)), m_documentSuffix(std::move(documentSuffix)),
      m_openTagStart(std::move(openTagStart)), m_openTagEnd(std::move(openTagEnd)),
      m_closeTagStart(std::move(closeTagStart)), m_closeTagEnd(std::move(closeTagEnd)) {
    using Run = CaptionStyledText::Run;
    // The order matters: tags are opened from the back of this list and closed from the front, so
    // bold is innermost and styles that start and end together need no reopening. The three tag
    // names must differ, since closeTag() finds a style by its name.
    m_styles.push_back(std::make_shared<FontAttributeStruct>(
        FontAttributeStruct{std::move(boldTag), [](Run const& run) { return run.bold; }}));
    m_styles.push_back(std::make_shared<FontAttributeStruct>(
        FontAttributeStruct{std::move(italicTag), [](Run const& run) { return run.italic; }}));
    m_styles.push_back(std::make_shared<FontAttributeStruct>(
        FontAttributeStruct{std::move(underlineTag), [](Run const& run) { return run.underline; }}));
}

std::string CocoaRTFConverter::modifyRTF(std::string const& text) {
    // The closing loop at the end of a conversion empties the stack but leaves the flags set;
    // without this reset the next conversion would leave out opening tags.
    for (auto style = m_styles.rbegin(); style != m_styles.rend(); ++style)
        (*style)->open = false;
    std::optional<CaptionStyledText> const styled = attributedStringFromRTFString(text);
    // Plain text does not come here, as it is read as one unstyled run; only RTF that cannot be
    // read does, and it gets no prefix, suffix or line-break replacement.
    if (!styled)
        return stringFromNonRTFString(text);
    std::ostringstream output;
    output << m_documentPrefix;
    TagStack tags;
    for (CaptionStyledText::Run const& run : styled->runs) {
        // Ended styles close before new ones open, so that a new tag is not put on top of one
        // about to close.
        closeAttributeTags(run, tags, output);
        openAttributeTags(run, tags, output);
        output << styled->text.substr(run.begin, run.end - run.begin);
    }
    while (!tags.empty()) {
        output << m_closeTagStart << tags.top() << m_closeTagEnd;
        tags.pop();
    }
    output << m_documentSuffix;
    // The replacement sees the whole output, tags and document texts included.
    return replaceNewLines(output.str());
}

void CocoaRTFConverter::closeAttributeTags(CaptionStyledText::Run const& attributes, TagStack& tags,
                                           std::ostringstream& output) {
    for (auto const& style : m_styles)
        if (style->open && !style->test(attributes)) {
            closeTag(style->tagName, tags, output);
            style->open = false;
        }
}

void CocoaRTFConverter::openAttributeTags(CaptionStyledText::Run const& attributes, TagStack& tags,
                                          std::ostringstream& output) {
    for (auto style = m_styles.rbegin(); style != m_styles.rend(); ++style)
        if (!(*style)->open && (*style)->test(attributes)) {
            openTag((*style)->tagName, tags, output);
            (*style)->open = true;
        }
}

void CocoaRTFConverter::openTag(std::string const& name, TagStack& tags, std::ostringstream& output) {
    tags.push(name);
    output << m_openTagStart << name << m_openTagEnd;
}

void CocoaRTFConverter::closeTag(std::string const& name, TagStack& tags, std::ostringstream& output) {
    TagStack reopened;
    // If bold lies above italic and only italic ends, this writes "</b></i><b>" with SAMI's tags.
    // Bold's open flag stays set throughout, as it is back on the stack afterwards.
    while (!tags.empty() && tags.top() != name) {
        reopened.push(tags.top());
        output << m_closeTagStart << tags.top() << m_closeTagEnd;
        tags.pop();
    }
    if (!tags.empty()) {
        output << m_closeTagStart << tags.top() << m_closeTagEnd;
        tags.pop();
    }
    while (!reopened.empty()) {
        tags.push(reopened.top());
        output << m_openTagStart << reopened.top() << m_openTagEnd;
        reopened.pop();
    }
}

std::optional<CaptionStyledText>
CocoaRTFConverter::attributedStringFromRTFString(std::string const& text) const {
    return CaptionStyledText::fromCaptionText(text);
}

std::string CocoaRTFConverter::stringFromNonRTFString(std::string const& text) const {
    return text;
}

} // namespace VtEditor
