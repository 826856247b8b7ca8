/*
 * Checks, cuts and compares caption text as raw bytes. The functions that return views point into
 * the caller's buffer, so a result must not outlive it; withoutBlankLines builds a new string
 * instead. The blank tests rest on trimmed, and the search rests on equalsIgnoringCase, so a
 * change to either reaches their callers too.
 */
#include "capscribe/CaptionText.h"

#include <cctype>

namespace CapscribeNS {

bool isValidUTF8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto const c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong two-byte forms, so the range begins at C2 and this
        // length needs no later check.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is invalid; this also keeps the reads below
        // in bounds.
        if (i + extra >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto const next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // The bytes E2 82 AC build up as 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string_view withoutBOM(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A "\r\n" pair is one break: "a\r\n\r\nb" gives "a", an empty line and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A break at the very end adds no empty line, and empty text gives no lines.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

namespace {

// The length of white space at the front of text: ASCII white space and U+00A0.
std::size_t spaceAt(std::string_view text, std::size_t i) {
    if (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        return 1;
    if (i + 1 < text.size() && text[i] == '\xC2' && text[i + 1] == '\xA0')
        return 2;
    return 0;
}

} // namespace

std::string_view trimmed(std::string_view text) {
    std::size_t n;
    while ((n = spaceAt(text, 0)) > 0)
        text.remove_prefix(n);
    // The no-break space goes only as a pair, since a lone A0 may end another character, such as
    // C3 A0 for "à".
    while (!text.empty()) {
        if (std::isspace(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        else if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0")
            text.remove_suffix(2);
        else
            break;
    }
    return text;
}

bool isBlankText(std::string_view text) {
    std::string_view const t = trimmed(text);
    // Compared whole, so "&nbsp;&nbsp;" is not blank.
    return t.empty() || equalsIgnoringCase(t, "&nbsp;");
}

std::string withoutBlankLines(std::string_view text) {
    std::string joined;
    for (std::string_view line : splitLines(text)) {
        // Trimmed for the test only; a kept line keeps its own indent.
        if (trimmed(line).empty())
            continue;
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::size_t findIgnoringCase(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (needle.size() > haystack.size())
        return std::string_view::npos;
    // A start past the end finds nothing, so a caller may resume at a match plus one.
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i)
        if (equalsIgnoringCase(haystack.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

} // namespace CapscribeNS
