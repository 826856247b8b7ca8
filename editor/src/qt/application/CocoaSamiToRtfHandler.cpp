/*
 * Parses a caption's mark-up into a node tree, flattens the tree into text with styled runs, and
 * writes the runs as RTF. build() collects text depth first and applies a style once an element's
 * children are done. modifyRTF() then decodes leftover entities run by run and passes the result
 * to rtfFromStyledText(), which escapes the characters for RTF.
 */
#include "editor/qt/application/CocoaSamiToRtfHandler.h"

#include <cstdio>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <memory>

namespace VtEditor {

namespace {

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Letter case is ignored, so "<B>" counts as "<b>".
bool named(xmlNode const* node, char const* name) {
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<xmlChar const*>(name)) == 0;
}

// Appends the node's text and styles what its element stands for.
void build(xmlNode const* node, CaptionStyledText& styled) {
    std::size_t const start = styled.text.size();
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (node->content) {
            std::size_t const begin = styled.text.size();
            styled.text += reinterpret_cast<char const*>(node->content);
            styled.runs.push_back(CaptionStyledText::Run{begin, styled.text.size()});
        }
        return;
    }
    if (node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_NODE &&
        node->type != XML_HTML_DOCUMENT_NODE)
        return;
    // A line break keeps the caption's lines apart.
    if (named(node, "br")) {
        std::size_t const begin = styled.text.size();
        styled.text += "\xE2\x80\xA8";
        styled.runs.push_back(CaptionStyledText::Run{begin, styled.text.size()});
        return;
    }
    for (xmlNode const* child = node->children; child; child = child->next)
        build(child, styled);
    if (styled.text.size() == start)
        return;
    // Runs that begin at or after start came from this element's children. Styles add up on the
    // way out: in "<b>x<i>y</i></b>" the inner element makes y italic, then the outer one makes
    // both x and y bold.
    for (CaptionStyledText::Run& run : styled.runs) {
        if (run.begin < start)
            continue;
        if (named(node, "b"))
            run.bold = true;
        else if (named(node, "i"))
            run.italic = true;
        else if (named(node, "u"))
            run.underline = true;
    }
}

// Decodes the UTF-8 and writes ASCII only. The length tests keep the reads inside the string, and
// a stray continuation byte is written as a code of its own.
void appendEscaped(std::string& rtf, std::string const& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        auto const c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        std::size_t length = 1;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            code = (c & 0x07u) << 18 | (utf8[i + 1] & 0x3Fu) << 12 | (utf8[i + 2] & 0x3Fu) << 6 |
                   (utf8[i + 3] & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            code = (c & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            code = (c & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
            length = 2;
        }
        i += length;
        if (code == '\\' || code == '{' || code == '}') {
            rtf += '\\';
            rtf += static_cast<char>(code);
        } else if (code == '\n') {
            rtf += "\\par ";
        } else if (code == 0x2028) {
            rtf += "\\line ";
        } else if (code < 0x80) {
            rtf += static_cast<char>(code);
        } else {
            auto unit = [&rtf](unsigned value) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "\\u%d?",
                              static_cast<int>(static_cast<std::int16_t>(value)));
                rtf += buffer;
            };
            if (code >= 0x10000) {
                code -= 0x10000;
                unit(0xD800 + (code >> 10));
                unit(0xDC00 + (code & 0x3FF));
            } else {
                unit(code);
            }
        }
    }
}

} // namespace

std::string CocoaSamiToRtfHandler::rtfFromStyledText(CaptionStyledText const& styled) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (CaptionStyledText::Run const& run : styled.runs) {
        // The braces end the run's styles with it, so no style has to be switched off.
        rtf += "{";
        if (run.bold)
            rtf += "\\b";
        if (run.italic)
            rtf += "\\i";
        if (run.underline)
            rtf += "\\ul";
        // The space ends the control word and is not shown; without it bold "old" would read as
        // "\bold". A plain run has no control word, so a space there would appear in the caption.
        if (run.bold || run.italic || run.underline)
            rtf += " ";
        appendEscaped(rtf, styled.text.substr(run.begin, run.end - run.begin));
        rtf += "}";
    }
    rtf += "}";
    return rtf;
}

std::string CocoaSamiToRtfHandler::modifyRTF(std::string const& text) {
    // SAMI files clear the screen with a caption of just "&nbsp;"; it gives an empty string, not
    // an empty RTF document.
    if (text == "&nbsp;")
        return {};
    std::string marked = text;
    // The parser turns these into break elements, which build() stores as U+2028, so they end as
    // "\line " rather than "\par ".
    replaceAllOccurrences(marked, "\n", "<br/>");
    std::string const document = "<html>" + marked + "</html>";
    // Naming the encoding keeps the parser from guessing it. The tree is freed on return, by which
    // time build() has copied the text.
    std::unique_ptr<xmlDoc, DocumentFree> const parsed(
        htmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    xmlNode const* root = parsed ? xmlDocGetRootElement(parsed.get()) : nullptr;
    if (!root)
        return {};
    CaptionStyledText styled;
    build(root, styled);
    // Entities the file escaped twice come out as their characters.
    CaptionStyledText decoded;
    for (CaptionStyledText::Run run : styled.runs) {
        std::string part = styled.text.substr(run.begin, run.end - run.begin);
        replaceAllOccurrences(part, "&lt;", "<");
        replaceAllOccurrences(part, "&gt;", ">");
        replaceAllOccurrences(part, "&quot;", "\"");
        replaceAllOccurrences(part, "&apos;", "'");
        replaceAllOccurrences(part, "&nbsp;", " ");
        // "&" must come last so that just one level is undone: "&amp;lt;" left by the parser
        // becomes "&lt;", not "<".
        replaceAllOccurrences(part, "&amp;", "&");
        run.begin = decoded.text.size();
        decoded.text += part;
        run.end = decoded.text.size();
        decoded.runs.push_back(run);
    }
    return rtfFromStyledText(decoded);
}

} // namespace VtEditor
