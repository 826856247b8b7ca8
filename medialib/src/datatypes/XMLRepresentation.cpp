#include "medialib/datatypes/XMLRepresentation.h"

#include "medialib/datatypes/EncodingConverter.h"
#include "medialib/datatypes/Rect.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace VtMediaLib {

namespace {

// The replacement of one code point, or null when it stands for itself.
char const* escapeOf(std::uint32_t c) {
    switch (c) {
    case 9:
        return "&#x9;";
    case 10:
    case 11: // a vertical tab is written as a line feed
        return "&#xa;";
    case 13:
        return "&#xD;";
    case 34:
        return "&quot;";
    case 38:
        return "&amp;";
    case 39:
        return "&apos;";
    case 60:
        return "&lt;";
    case 62:
        return "&gt;";
    default:
        // Other control characters cannot stand in XML 1.0 text at all.
        return (c >= 1 && c < 32) ? "?" : nullptr;
    }
}

bool isPlainAscii(std::string_view text) {
    for (char ch : text) {
        auto const c = static_cast<unsigned char>(ch);
        // NUL and non-ASCII bytes take the converter's path, which decides
        // what a NUL or a multi-byte sequence becomes.
        if (c == 0 || c >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::string xmlEscape(std::string_view text) {
    if (isPlainAscii(text)) {
        // Every replaced character is ASCII, so ASCII text is escaped byte by
        // byte with the same result as the round trip through code points.
        std::string out;
        out.reserve(text.size());
        for (char ch : text) {
            if (char const* ref = escapeOf(static_cast<unsigned char>(ch)))
                out += ref;
            else
                out += ch;
        }
        return out;
    }

    EncodingConverter const* converter = EncodingConverter::instance();
    std::vector<std::uint32_t> const wide = converter->unicodeNarrowToWide(std::string(text));
    std::vector<std::uint32_t> escaped;
    escaped.reserve(wide.size());
    for (std::uint32_t c : wide) {
        if (char const* ref = escapeOf(c)) {
            for (char const* p = ref; *p; ++p)
                escaped.push_back(static_cast<unsigned char>(*p));
        } else {
            escaped.push_back(c);
        }
    }
    return converter->unicodeWideToNarrow(escaped);
}

namespace XMLRepresentationDetail {

// The text of a stream with the given precision, i.e. printf's %g; to_chars
// with a precision is defined as that very conversion and is much quicker.
// Infinities and NaNs keep printf's spelling ("inf", "-nan").
template <class F> std::string generalText(F value, int precision) {
    if (!std::isfinite(value)) {
        char buf[16];
        int const n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        return std::string(buf, static_cast<std::size_t>(n));
    }
    char buf[64];
    auto const res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    return std::string(buf, res.ptr);
}

std::string doubleText(double value) {
    return generalText(value, 17);
}

std::string floatText(float value) {
    return generalText(value, 9);
}

std::string signedText(long long value) {
    char buf[24];
    auto const res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string unsignedText(unsigned long long value) {
    char buf[24];
    auto const res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

} // namespace XMLRepresentationDetail

std::string xml_representation(std::list<Rect<float>> const& rects) {
    std::ostringstream out;
    out << '(';
    bool first = true;
    for (Rect<float> const& rect : rects) {
        if (!first)
            out << ", ";
        out << rect;
        first = false;
    }
    if (out.fail())
        throw boost::bad_lexical_cast(typeid(std::list<Rect<float>>), typeid(std::string));
    return xmlEscape(std::move(out).str());
}

std::string xml_representation(std::shared_ptr<IMFile> const& file) {
    return file ? "1" : "0";
}

std::string xml_representation(std::shared_ptr<IMFile const> const& file) {
    return file ? "1" : "0";
}

std::string xml_representation(std::shared_ptr<ScreenMetaData const> const& data) {
    return data ? "1" : "0";
}

} // namespace VtMediaLib
