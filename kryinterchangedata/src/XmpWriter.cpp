// The interchange document as an XMP packet: the header as properties of the one rdf:Description,
// captions, table of contents and slide words as XMP Dynamic Media tracks of markers (times in
// milliseconds, frame rate f1000), and what Dynamic Media has no property for in the kry namespace.
#include "kryinterchangedata/KryDataRecords.h"
#include "kryinterchangedata/XmpNames.h"

#include <cstdio>

namespace KryInterchangeData {

namespace {

// Used for both element text and double-quoted attribute values. A literal carriage return would
// be read back as a line feed, and a literal tab in an attribute as a space, so both are written
// as character references.
std::string escaped(std::string const& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Seventeen significant digits are enough for a double to be read back exactly: 0.1 is written as
// 0.10000000000000001 and parses to the same value. The longest result, 24 characters, fits the
// buffer.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Collects the packet's lines in `out`. Only element() and texts() escape what they are given;
// open(), close() and line() write it as it is, so their callers must escape any outside text
// first.
class Packet {
public:
    void element(int indent, char const* name, std::string const& text) {
        line(indent, "<" + std::string(name) + ">" + escaped(text) + "</" + name + ">");
    }
    // `tag` may carry attributes, as in rdf:li with its parseType; the matching close() takes the
    // bare name.
    void open(int indent, std::string const& tag) { line(indent, "<" + tag + ">"); }
    void close(int indent, char const* name) { line(indent, "</" + std::string(name) + ">"); }
    void line(int indent, std::string const& text) {
        out.append(static_cast<std::size_t>(indent), ' ');
        out += text;
        out += '\n';
    }
    // The texts of every language as a language alternative.
    void texts(int indent, LanguageTexts const& texts) {
        if (texts.texts.empty())
            return;
        open(indent, "kry:texts");
        open(indent + 1, "rdf:Alt");
        for (auto const& [language, text] : texts.texts)
            line(indent + 2, "<rdf:li xml:lang=\"" + escaped(language.empty() ? "x-default" : language) +
                                 "\">" + escaped(text) + "</rdf:li>");
        close(indent + 1, "rdf:Alt");
        close(indent, "kry:texts");
    }
    // One Dynamic Media track: its name, kind and markers, each marker written by `marker`.
    template <class Items, class Write>
    void track(char const* name, char const* type, Items const& items, Write marker) {
        open(4, "rdf:li rdf:parseType=\"Resource\"");
        // Written ahead of the markers because the reader must know the track before it meets the
        // first marker.
        element(5, "xmpDM:trackName", name);
        element(5, "xmpDM:trackType", type);
        element(5, "xmpDM:frameRate", "f1000");
        open(5, "xmpDM:markers");
        open(6, "rdf:Seq");
        for (auto const& item : items) {
            // With parseType Resource the properties stand directly inside the rdf:li, without an
            // rdf:Description between. The reader counts on this, taking as fields only elements
            // one level below the marker.
            open(7, "rdf:li rdf:parseType=\"Resource\"");
            marker(*item.get());
            close(7, "rdf:li");
        }
        close(6, "rdf:Seq");
        close(5, "xmpDM:markers");
        close(4, "rdf:li");
    }

    std::string out;
};

} // namespace

// The document must have a header, which is dereferenced below without a test. Captions, table of
// contents and screen text may each be absent.
std::string writeXmp(Document const& document, bool packetWrapper) {
    Packet p;
    // The begin attribute holds the UTF-8 byte order mark. The reader sets no handler for
    // processing instructions, so a packet reads the same with or without the wrapper.
    if (packetWrapper)
        p.line(0, "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>");
    p.line(0, std::string("<x:xmpmeta xmlns:x=\"") + kXmpMetaNS + "\" x:xmptk=\"KryInterchangeData 1.0\">");
    p.line(1, std::string("<rdf:RDF xmlns:rdf=\"") + kRdfNS + "\">");
    p.line(2, std::string("<rdf:Description rdf:about=\"\" xmlns:xmp=\"") + kXmpNS + "\" xmlns:dc=\"" +
                  kDcNS + "\" xmlns:xmpDM=\"" + kXmpDMNS + "\" xmlns:kry=\"" + kKryNS + "\">");
    Header const& h = *document.header.get();
    // Product and version joined for other XMP tools. The reader uses the two separate properties
    // below, as a joined "Name Two 2.1" could not be split reliably.
    p.element(3, "xmp:CreatorTool", h.productName + (h.version.empty() ? "" : " " + h.version));
    p.element(3, "kry:productName", h.productName);
    p.element(3, "kry:version", h.version);
    p.element(3, "kry:mediaName", h.mediaName);
    // The media name again, in the standard property other XMP software looks for; the reader
    // takes it from kry:mediaName.
    p.open(3, "dc:title");
    p.open(4, "rdf:Alt");
    p.line(5, "<rdf:li xml:lang=\"x-default\">" + escaped(h.mediaName) + "</rdf:li>");
    p.close(4, "rdf:Alt");
    p.close(3, "dc:title");
    p.open(3, "kry:files");
    p.open(4, "rdf:Seq");
    // An rdf:Seq is ordered, so the files come back in the order they were added.
    for (std::string const& file : h.files)
        p.element(5, "rdf:li", file);
    p.close(4, "rdf:Seq");
    p.close(3, "kry:files");
    // Left out when unset, so that an unset duration stays distinct from one of 0. The value
    // counts units of the scale: 90500 at 1/1000 is 90.5 seconds.
    if (h.duration) {
        p.open(3, "xmpDM:duration rdf:parseType=\"Resource\"");
        p.element(4, "xmpDM:value", std::to_string(*h.duration));
        p.element(4, "xmpDM:scale", "1/1000");
        p.close(3, "xmpDM:duration");
    }
    p.element(3, "kry:width", std::to_string(h.width));
    p.element(3, "kry:height", std::to_string(h.height));

    // The style is written whenever the record exists, even without captions in it.
    if (Captions const* c = document.captions.get()) {
        p.open(3, "kry:captionStyle rdf:parseType=\"Resource\"");
        // Exactly one space between the components, since parseColor() splits there and refuses
        // empty pieces.
        p.element(4, "kry:foregroundColor",
                  number(c->foreground[0]) + " " + number(c->foreground[1]) + " " + number(c->foreground[2]));
        p.element(4, "kry:backgroundColor",
                  number(c->background[0]) + " " + number(c->background[1]) + " " + number(c->background[2]));
        p.element(4, "kry:backgroundOpacity", number(c->opacity));
        p.element(4, "kry:fontName", c->fontName);
        p.element(4, "kry:fontSize", std::to_string(c->fontSize));
        p.close(3, "kry:captionStyle");
    }
    // A record without items still gets its track, which is how the reader knows to create it
    // again.
    if (document.captions || document.toc || document.screenText) {
        p.open(3, "xmpDM:Tracks");
        p.open(4, "rdf:Bag");
        if (Captions const* c = document.captions.get())
            p.track(kCaptionTrack, "Subtitle", c->items, [&](CaptionItem const& item) {
                p.element(8, "xmpDM:startTime", std::to_string(item.start));
                p.element(8, "xmpDM:duration", std::to_string(item.duration));
                // Plain XMP tools see one name per marker, so it gets the first text, or stays
                // empty if there is none. The full set follows in kry:texts, from which the reader
                // restores the item.
                p.element(8, "xmpDM:name",
                          item.texts.texts.empty() ? std::string() : item.texts.texts.front().second);
                p.element(8, "xmpDM:type", "Cue");
                p.texts(8, item.texts);
                p.element(8, "kry:alignment", std::to_string(item.alignment));
                p.element(8, "kry:flags", std::to_string(item.flags));
            });
        if (Toc const* t = document.toc.get())
            p.track(kTocTrack, "Chapter", t->items, [&](TocItem const& item) {
                p.element(8, "xmpDM:startTime", std::to_string(item.time));
                p.element(8, "xmpDM:name",
                          item.texts.texts.empty() ? std::string() : item.texts.texts.front().second);
                p.element(8, "xmpDM:type", "Chapter");
                p.texts(8, item.texts);
                // The three thumbnail properties go together: the reader refuses an entry that
                // names a file but lacks the offset or index.
                if (item.thumbnailFile) {
                    p.element(8, "kry:thumbnailFile", *item.thumbnailFile);
                    p.element(8, "kry:thumbnailOffset", std::to_string(item.thumbnailOffset));
                    p.element(8, "kry:thumbnailIndex", std::to_string(item.thumbnailIndex));
                }
                p.element(8, "kry:flags", std::to_string(item.flags));
            });
        if (ScreenText const* s = document.screenText.get())
            p.track(kScreenTextTrack, "Index", s->items, [&](ScreenTextItem const& item) {
                p.element(8, "xmpDM:startTime", std::to_string(item.start));
                p.element(8, "xmpDM:duration", std::to_string(item.duration));
                // The only place the words are stored, as these items have no language
                // alternatives; the reader takes them from here.
                p.element(8, "xmpDM:name", item.text);
                p.element(8, "xmpDM:type", "Index");
                p.element(8, "kry:flags", std::to_string(item.flags));
            });
        p.close(4, "rdf:Bag");
        p.close(3, "xmpDM:Tracks");
    }
    p.close(2, "rdf:Description");
    p.close(1, "rdf:RDF");
    p.close(0, "x:xmpmeta");
    if (packetWrapper)
        p.line(0, "<?xpacket end=\"w\"?>");
    return p.out;
}

} // namespace KryInterchangeData
