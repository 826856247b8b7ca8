/*
 * Decodes and encodes UTF-8 by hand, without state. The decoder judges each sequence by its lead
 * byte and then gathers six bits from each continuation byte; the encoder picks the length from
 * the size of the value. The decoder lets through control characters that the encoder replaces, so
 * a round trip can change text.
 */
#include "medialib/datatypes/MacEncodingConverter.h"

namespace VtMediaLib {

namespace {

// The characters XML 1.0 allows in a document.
bool isXmlCharacter(std::uint32_t v) {
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

} // namespace

std::vector<std::uint32_t> MacEncodingConverter::unicodeNarrowToWide(std::string const& text) const {
    std::vector<std::uint32_t> result;
    // Each code point uses up at least one byte, so this is enough for the whole result.
    result.reserve(text.size());
    auto const* p = reinterpret_cast<unsigned char const*>(text.data());
    unsigned char const* const end = p + text.size();
    while (p < end) {
        unsigned const lead = *p;
        if (lead == 0)
            break;
        if (lead < 0x80) {
            result.push_back(lead);
            ++p;
            continue;
        }
        // The range allowed for the first continuation byte shuts out
        // overlong forms, surrogates and values above U+10FFFF.
        int continuations = 0;
        std::uint32_t value = 0;
        unsigned lower = 0x80, upper = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of values below
        // 0x80.
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            value = lead & 0x0F;
            // After E0 a byte below A0 would give a value under 0x800, and after ED one above 9F
            // would give a surrogate.
            if (lead == 0xE0)
                lower = 0xA0;
            else if (lead == 0xED)
                upper = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            value = lead & 0x07;
            if (lead == 0xF0)
                lower = 0x90;
            else if (lead == 0xF4)
                upper = 0x8F;
        } else {
            result.push_back(kReplacementCharacter);
            ++p;
            continue;
        }
        // The lead byte is used up even if the sequence fails, so the outer loop always moves on.
        ++p;
        bool complete = true;
        for (int i = 0; i < continuations; ++i) {
            // A byte that does not continue the sequence is not consumed: it
            // starts over as a lead byte of its own.
            if (p == end || *p < lower || *p > upper) {
                // E2 82 41 thus gives one U+FFFD, then the letter A.
                complete = false;
                break;
            }
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            value = (value << 6) | (*p & 0x3F);
            ++p;
            // Only the first continuation byte has a narrowed range.
            lower = 0x80;
            upper = 0xBF;
        }
        result.push_back(complete ? value : kReplacementCharacter);
    }
    return result;
}

std::string MacEncodingConverter::unicodeWideToNarrow(std::vector<std::uint32_t> const& codePoints) const {
    std::string result;
    result.reserve(codePoints.size());
    for (std::uint32_t v : codePoints) {
        // Replacing before the length is chosen keeps surrogates out of the three-byte form and
        // values above U+10FFFF out of the four-byte one.
        if (!isXmlCharacter(v))
            v = kReplacementCharacter;
        if (v <= 0x7F) {
            result.push_back(static_cast<char>(v));
        } else if (v <= 0x7FF) {
            result.push_back(static_cast<char>(0xC0 | (v >> 6)));
            result.push_back(static_cast<char>(0x80 | (v & 0x3F)));
        } else if (v <= 0xFFFF) {
            // U+20AC becomes E2 82 AC: the top 4 bits, then 6 and 6.
            result.push_back(static_cast<char>(0xE0 | (v >> 12)));
            result.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (v & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (v >> 18)));
            result.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (v & 0x3F)));
        }
    }
    return result;
}

} // namespace VtMediaLib
