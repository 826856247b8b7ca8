// Text with attributes, as the text renderer, the captions and the callouts pass it around: UTF-8
// text and a Pango attribute list (fonts, underline, strikethrough, colours) with one paragraph alignment for
// the whole text. Held by shared pointer; an instance that is shared is not changed any more, so
// any thread may read it; the mutators are for the thread that made the instance.
#pragma once

#include "rendering/text/TextGeometry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoAttrList PangoAttrList;

namespace VtRenderLib {

struct RtfDocument;

class AttributedString {
public:
    enum class Alignment { Left, Center, Right, Justified };

    struct Font {
        std::string family;
        float pointSize = 12.0f;
        bool bold = false;
        bool italic = false;

        bool operator==(Font const& other) const = default;
    };

    // A run of equal attributes over bytes [begin, end) of the text, with its font if it has one.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::optional<Font> font;
    };

    // The RTF document read into text and attributes; null when the data holds no RTF document.
    // Runs whose document names no font get "Helvetica".
    static std::shared_ptr<AttributedString> createWithRTF(std::string_view rtf);
    // Plain text without attributes; bytes that are not UTF-8 become U+FFFD.
    static std::shared_ptr<AttributedString> createWithText(std::string_view text);
    // A callout's text: the RTF document it holds, or the text as it stands when it holds none (a
    // pasted text, the default "Abc"), so that such a text shows rather than vanishes.
    static std::shared_ptr<AttributedString> createWithRTFOrText(std::string_view data);
    // An independent copy.
    std::shared_ptr<AttributedString> mutableCopy() const;

    ~AttributedString();
    AttributedString(AttributedString const&) = delete;
    AttributedString& operator=(AttributedString const&) = delete;

    std::string const& string() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    // In UTF-16 units.
    std::size_t length() const;

    // The same characters, alignment and attributes over the same ranges.
    bool isEqualTo(AttributedString const& other) const;

    // The runs of equal attributes from the start to the end of the text.
    std::vector<Run> attributeRuns() const;
    // The font of the run at that byte offset.
    std::optional<Font> fontAt(std::size_t byteOffset) const;
    std::optional<TextColor> foregroundColorAt(std::size_t byteOffset) const;
    std::optional<TextColor> backgroundColorAt(std::size_t byteOffset) const;
    bool underlineAt(std::size_t byteOffset) const;
    bool strikethroughAt(std::size_t byteOffset) const;

    // Appends UTF-8 text that takes the attributes of the last character.
    void appendWithAttributesOfLastCharacter(std::string_view text);
    // Over bytes [begin, end).
    void setFont(std::size_t begin, std::size_t end, Font const& font);
    void setForegroundColor(std::size_t begin, std::size_t end, TextColor const& color);
    // A clear background: removes background colours.
    void clearBackgroundColor(std::size_t begin, std::size_t end);

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }

    // The attributes for a Pango layout; owned by this string.
    PangoAttrList* pangoAttributes() const { return m_attributes.get(); }

private:
    struct ListDeleter {
        void operator()(PangoAttrList* list) const;
    };

    AttributedString(std::string text, PangoAttrList* attributes);
    static std::shared_ptr<AttributedString> createWithDocument(RtfDocument document);

    std::string m_text;
    std::unique_ptr<PangoAttrList, ListDeleter> m_attributes;
    Alignment m_alignment = Alignment::Left;
};

} // namespace VtRenderLib
