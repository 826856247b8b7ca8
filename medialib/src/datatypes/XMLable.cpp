/*
 * Frames each element around what the subclass's xmlName, xmlAttributes and xmlBody write. The
 * start tag is closed before the body is known, and the stream position then tells whether
 * anything followed. Numbers come from the XMLOptions passed down through the whole write.
 */
#include "medialib/datatypes/XMLable.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <algorithm>
#include <charconv>

namespace VtMediaLib {

namespace {

std::streampos writePosition(std::ostream& out) {
    std::streampos const pos = out.tellp();
    // Without a position an empty element cannot be told from a full one, and
    // every later write would be lost; say so instead of writing a broken document.
    if (pos == std::streampos(-1))
        throw VtMediaLibException("XML output stream cannot report its write position");
    return pos;
}

} // namespace

void writeXMLIndent(std::ostream& out, int count) {
    static constexpr char kBlanks[] = "                                                                ";
    constexpr int kChunk = sizeof(kBlanks) - 1;
    while (count > 0) {
        int const n = std::min(count, kChunk);
        out.write(kBlanks, n);
        count -= n;
    }
}

std::string XMLable::genIndent(int count) {
    // The clamp matters: a negative count cast to size_t would ask for an enormous string.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

unsigned XMLable::xmlIdent(XMLOptions& options) const {
    return options.identFor(this);
}

void XMLable::toXML(XMLOptions& options, int indent, std::string const& extra) const {
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out.put('<');
    xmlName(options);
    // Numbered before the body is written, so an object first met here gets a lower number than
    // objects first met inside it.
    unsigned const ident = xmlIdent(options);
    char number[32] = " id=\"";
    // Digits start after the five characters already in the buffer; the two bytes held back take
    // the closing quote and blank.
    char* end = std::to_chars(number + 5, number + sizeof number - 2, ident).ptr;
    *end++ = '"';
    *end++ = ' ';
    out.write(number, end - number);
    xmlAttributes(options);
    out.put(' ');
    out << extra;

    // Taken before the closing bracket, so that an empty element can return to this spot.
    std::streampos const beforeClose = writePosition(out);
    out.write(">\n", 2);
    std::streampos const bodyStart = out.tellp();
    xmlBody(options, indent + 1);
    if (out.tellp() == bodyStart) {
        // Nothing inside: "/>\n" overwrites ">\n".
        out.seekp(beforeClose);
        // Three bytes cover the two written earlier, so nothing stale remains behind them.
        out.write("/>\n", 3);
    } else {
        writeXMLIndent(out, indent);
        out.write("</", 2);
        xmlName(options);
        out.write(">\n", 2);
    }
}

void XMLable::toXML(std::ostream& out) const {
    XMLOptions options(out);
    toXML(options, 0, std::string());
}

} // namespace VtMediaLib
