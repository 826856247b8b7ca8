/*
 * Encodes and decodes UTF-8 and converts between byte offsets and UTF-16 indices. Decoding and
 * sanitizing check each sequence strictly through sequenceLength and put U+FFFD in place of
 * malformed bytes. The index conversions look only at lead bytes through leadLength, so their
 * results are meaningful only for well-formed text, such as the output of sanitized.
 */
#include "rendering/text/Utf8Text.h"

namespace VtRenderLib {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed sequence at i, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view bytes, std::size_t i) {
    // Needs i to be inside the bytes. The remaining length is tested before any continuation byte
    // is read, so a sequence cut off at the end is malformed rather than read past.
    auto const at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char const lead = at(i);
    std::size_t const left = bytes.size() - i;
    auto const continuation = [&](std::size_t k) { return (at(i + k) & 0xC0) == 0x80; };
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !continuation(1) || !continuation(2))
            return 0;
        unsigned char const second = at(i + 1);
        // After 0xE0 a low second byte would be an overlong form; after 0xED a high one would
        // encode a surrogate.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        unsigned char const second = at(i + 1);
        // The same for four bytes: overlong forms after 0xF0, values above U+10FFFF after 0xF4.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

std::size_t leadLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

} // namespace

void Utf8Text::append(std::string& text, char32_t codePoint) {
    // Surrogates and values above U+10FFFF have no UTF-8 form. As an example of the split below,
    // U+20AC becomes E2 82 AC.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = kReplacement;
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Needs at to be inside the text. It moves on by at least one byte even on malformed input, so
// loops over the text end.
char32_t Utf8Text::next(std::string_view text, std::size_t& at) {
    std::size_t const n = sequenceLength(text, at);
    if (n == 0) {
        ++at;
        return kReplacement;
    }
    auto const byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    // The mask strips the length bits from the lead byte: for three bytes 0x7F >> 3 is 0x0F, so E2
    // gives 2.
    char32_t point = n == 1 ? byte(0) : byte(0) & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
        point = (point << 6) | (byte(k) & 0x3F);
    at += n;
    return point;
}

std::string Utf8Text::sanitized(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t const n = sequenceLength(bytes, i);
        // Each bad byte gets its own U+FFFD, so a cut-off E2 82 becomes two. NUL is replaced as
        // well, though it is valid UTF-8.
        if (n == 0 || bytes[i] == '\0') {
            append(out, kReplacement);
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t Utf8Text::utf16Length(std::string_view text) {
    return utf16Index(text, text.size());
}

std::size_t Utf8Text::byteOffset(std::string_view text, std::size_t utf16Index) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t const n = leadLength(static_cast<unsigned char>(text[i]));
        std::size_t const width = n == 4 ? 2 : 1;
        // An index inside a surrogate pair goes back to the start of its character: in "a",
        // U+1F600, "b", index 2 gives byte 1 and index 3 gives byte 5. Indices past the end give
        // the size.
        if (units + width > utf16Index)
            return i;
        units += width;
        i += n;
    }
    return text.size();
}

std::size_t Utf8Text::utf16Index(std::string_view text, std::size_t byteOffset) {
    std::size_t units = 0;
    std::size_t i = 0;
    // An offset inside a character counts it whole, so this rounds up where byteOffset rounds
    // down: byte 2 of that same text gives 3.
    while (i < text.size() && i < byteOffset) {
        std::size_t const n = leadLength(static_cast<unsigned char>(text[i]));
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

} // namespace VtRenderLib
