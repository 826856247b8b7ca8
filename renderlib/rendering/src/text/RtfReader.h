// Reads the RTF documents that stored texts hold (text boxes, callouts, captions) into UTF-8 text
// with runs of character attributes: font and colour tables, fonts and sizes, bold, italic,
// underline, strikethrough, foreground and background colours, paragraph alignment, paragraph and line
// breaks, tabs, hexadecimal and Unicode characters. Everything else is skipped. Malformed input never fails
// the read: what can be understood is kept. Stateless; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VtRenderLib {

struct RtfColor {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(RtfColor const& other) const = default;
};

enum class RtfAlignment { Left, Center, Right, Justified };

// One run of equal attributes over bytes [begin, end) of the text.
struct RtfRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Empty when the document names no font for the run.
    std::string fontFamily;
    float pointSize = 12.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::optional<RtfColor> foreground;
    std::optional<RtfColor> background;

    bool sameAttributes(RtfRun const& other) const;
};

struct RtfDocument {
    std::string text;
    std::vector<RtfRun> runs;
    // The alignment of the first paragraph.
    RtfAlignment alignment = RtfAlignment::Left;
};

class RtfReader {
public:
    // The document that starts at the first "{\rtf" of the data; nothing when there is none.
    static std::optional<RtfDocument> read(std::string_view data);
    // A text box's text: the document it holds, or, when it holds no RTF (a pasted text, a new
    // callout's "Abc"), the text as it stands in one run of the look text gets that names nothing.
    static RtfDocument readOrPlainText(std::string_view data);

    // Groups nested deeper than this are skipped whole.
    static constexpr int kMaxGroupDepth = 256;
    // Font sizes are kept between these, in points.
    static constexpr float kMinPointSize = 1.0f;
    static constexpr float kMaxPointSize = 1638.0f;
};

} // namespace VtRenderLib
