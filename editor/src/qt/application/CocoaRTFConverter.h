// The caption text converters that turn a caption's text (RTF or plain UTF-8) into tagged text for
// the places captions go: runs of bold, italic and underlined characters become open and close tags,
// always properly nested. The SAMI and XMP handlers derive from it with their own tags. A converter
// serves one conversion at a time (its open flags hold the state of the running one); any thread.
#pragma once

#include "editor/core/widgets/MainEditorWindowInterfaces.h"

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stack>
#include <string>
#include <vector>

namespace VtEditor {

// The characters of a caption with their styled runs over bytes [begin, end).
struct CaptionStyledText {
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    std::string text;
    std::vector<Run> runs;

    // A text containing "{\rtf1" is read as RTF (none when it holds no readable document); any other
    // text is its characters without styles.
    static std::optional<CaptionStyledText> fromCaptionText(std::string const& text);
};

struct FontAttributeStruct {
    std::string tagName;
    std::function<bool(CaptionStyledText::Run const&)> test;
    bool open = false;
};

class CocoaRTFConverter : public RTFHandler {
public:
    using TagStack = std::stack<std::string>;

    // The texts around the document and around each tag name, then the tag names of bold, italic
    // and underline.
    CocoaRTFConverter(std::string documentPrefix, std::string documentSuffix, std::string openTagStart,
                      std::string openTagEnd, std::string closeTagStart, std::string closeTagEnd,
                      std::string boldTag, std::string italicTag, std::string underlineTag);

    std::string modifyRTF(std::string const& text) override;

protected:
    virtual void openTag(std::string const& name, TagStack& tags, std::ostringstream& output);
    // Closes a style that may lie below others: those above are closed first and reopened after.
    virtual void closeTag(std::string const& name, TagStack& tags, std::ostringstream& output);
    virtual std::string replaceNewLines(std::string const& text) const = 0;
    virtual std::optional<CaptionStyledText> attributedStringFromRTFString(std::string const& text) const;
    virtual std::string stringFromNonRTFString(std::string const& text) const;

private:
    void closeAttributeTags(CaptionStyledText::Run const& attributes, TagStack& tags,
                            std::ostringstream& output);
    void openAttributeTags(CaptionStyledText::Run const& attributes, TagStack& tags,
                           std::ostringstream& output);

    std::string m_documentPrefix;
    std::string m_documentSuffix;
    std::string m_openTagStart;
    std::string m_openTagEnd;
    std::string m_closeTagStart;
    std::string m_closeTagEnd;
    std::vector<std::shared_ptr<FontAttributeStruct>> m_styles;
};

// Every occurrence of the token replaced, scanning on after each inserted value.
void replaceAllOccurrences(std::string& text, std::string const& token, std::string const& value);

} // namespace VtEditor
