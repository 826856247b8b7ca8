/*
 * Turns text with attribute runs into one RTF string in two passes over the runs. The first
 * collects the distinct fonts and colours, because their tables stand in the header ahead of the
 * text; the second writes a group for each stretch of text and refers to the tables by index. Both
 * passes use indexOf, so equal values get equal indices. All text goes through appendText, which
 * keeps RTF's own characters from being read as markup.
 */
#include "rendering/text/RtfWriter.h"

#include "rendering/text/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace VtRenderLib {

namespace {

void appendUtf16Escape(std::string& out, std::uint16_t unit) {
    out += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
}

void appendText(std::string& out, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t const point = Utf8Text::next(text, at);
        if (point == '\\' || point == '{' || point == '}') {
            out += '\\';
            out += static_cast<char>(point);
        } else if (point == '\n') {
            // The newline here and the space after \tab only end the control words; readers do not
            // take them as text.
            out += "\\par\n";
        } else if (point == '\t') {
            out += "\\tab ";
        } else if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x10000) {
            appendUtf16Escape(out, static_cast<std::uint16_t>(point));
        } else {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper ten bits give 0xD83D and lower ten 0xDE00.
            char32_t const v = point - 0x10000;
            appendUtf16Escape(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            appendUtf16Escape(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
}

// A new value goes to the end of the table, so indices already handed out stay valid.
template <class T> int indexOf(std::vector<T>& table, T const& value) {
    auto const found = std::find(table.begin(), table.end(), value);
    if (found != table.end())
        return static_cast<int>(found - table.begin());
    table.push_back(value);
    return static_cast<int>(table.size()) - 1;
}

} // namespace

std::string RtfWriter::write(RtfDocument const& document) {
    std::vector<std::string> fonts;
    std::vector<RtfColor> colours;
    for (RtfRun const& run : document.runs) {
        indexOf(fonts, run.fontFamily.empty() ? std::string("Helvetica") : run.fontFamily);
        if (run.foreground)
            indexOf(colours, *run.foreground);
        if (run.background)
            indexOf(colours, *run.background);
    }
    if (fonts.empty())
        fonts.push_back("Helvetica");

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "\\f" + std::to_string(i) + "\\fnil ";
        appendText(out, fonts[i]);
        out += ";";
    }
    // The lone semicolon leaves entry 0 empty, RTF's automatic colour. The first collected colour
    // is therefore entry 1, which is why writeRun adds 1.
    out += "}{\\colortbl;";
    for (RtfColor const& colour : colours)
        out += "\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) + "\\blue" +
               std::to_string(colour.blue) + ";";
    out += "}\n\\pard";
    switch (document.alignment) {
    case RtfAlignment::Left:
        out += "\\ql";
        break;
    case RtfAlignment::Center:
        out += "\\qc";
        break;
    case RtfAlignment::Right:
        out += "\\qr";
        break;
    case RtfAlignment::Justified:
        out += "\\qj";
        break;
    }
    out += "\n";

    std::size_t at = 0;
    auto writeRun = [&](RtfRun const* run, std::size_t begin, std::size_t end) {
        RtfRun const plain;
        RtfRun const& r = run ? *run : plain;
        int const font = indexOf(fonts, r.fontFamily.empty() ? std::string("Helvetica") : r.fontFamily);
        // \fs counts half points: 12 points are written as 24, and 12.25 round to 25.
        out += "{\\f" + std::to_string(font) + "\\fs" +
               std::to_string(static_cast<int>(std::lround(r.pointSize * 2)));
        out += r.bold ? "\\b" : "\\b0";
        out += r.italic ? "\\i" : "\\i0";
        out += r.underline ? "\\ul" : "\\ulnone";
        out += r.strikethrough ? "\\strike" : "\\strike0";
        if (r.foreground)
            out += "\\cf" + std::to_string(indexOf(colours, *r.foreground) + 1);
        if (r.background)
            out += "\\cb" + std::to_string(indexOf(colours, *r.background) + 1) + "\\highlight" +
                   std::to_string(indexOf(colours, *r.background) + 1);
        out += " ";
        appendText(out, std::string_view(document.text).substr(begin, end - begin));
        out += "}";
    };
    for (RtfRun const& run : document.runs) {
        std::size_t const begin = std::min(run.begin, document.text.size());
        std::size_t const end = std::min(run.end, document.text.size());
        // Text that no run covers ahead of this one gets the attributes of a default RtfRun.
        if (begin > at)
            writeRun(nullptr, at, begin);
        if (end > begin)
            writeRun(&run, std::max(begin, at), end);
        at = std::max(at, end);
    }
    // Text after the last run continues with that run's attributes.
    if (at < document.text.size())
        writeRun(document.runs.empty() ? nullptr : &document.runs.back(), at, document.text.size());
    out += "}";
    return out;
}

} // namespace VtRenderLib
