// Reads back the XMP packets of XmpWriter.cpp with expat: the header's properties, the caption style,
// and the markers of the three Dynamic Media tracks. A number that does not parse, a document type
// declaration or XML that is not well formed refuse the whole packet.
#include "kryinterchangedata/KryDataRecords.h"
#include "kryinterchangedata/XmpNames.h"

#include <charconv>
#include <cstdlib>
#include <expat.h>
#include <map>

namespace KryInterchangeData {

namespace {

// Expat, created with a space as its namespace separator, reports a qualified name as the
// namespace URI, a space and the local name. Building the same form here lets element and
// attribute names be compared as plain strings.
std::string name(char const* ns, char const* local) {
    return std::string(ns) + " " + local;
}

// The number must fill the whole text: "12" passes, while "12ms", " 12", an empty string or a
// value too large for T is refused. For an unsigned T a minus sign is refused too.
template <class T> bool parseInteger(std::string const& text, T& out) {
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseDouble(std::string const& text, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// Splits at the first two spaces: in "0 0.5 1" they are at 1 and 5, giving "0", "0.5" and "1". A
// fourth component would stay in the last piece, "1 1", which parseDouble refuses.
bool parseColor(std::string const& text, double (&out)[3]) {
    std::size_t const a = text.find(' ');
    std::size_t const b = a == std::string::npos ? a : text.find(' ', a + 1);
    if (b == std::string::npos)
        return false;
    return parseDouble(text.substr(0, a), out[0]) && parseDouble(text.substr(a + 1, b - a - 1), out[1]) &&
           parseDouble(text.substr(b + 1), out[2]);
}

// Builds a Document from expat's callbacks. m_stack holds the names of the open elements, and text
// is handled when its element ends. Inside a marker, fields are collected until finishMarker()
// turns them into an item; outside one, each ended element goes to headerField().
class Reader {
public:
    Reader() : m_document(new Document()) {}

    std::int32_t parse(std::string const& bytes) {
        XML_Parser parser = XML_ParserCreateNS("UTF-8", ' ');
        if (!parser)
            return KD_E_FORMAT;
        m_parser = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &Reader::onStart, &Reader::onEnd);
        XML_SetCharacterDataHandler(parser, &Reader::onText);
        XML_SetStartDoctypeDeclHandler(parser, &Reader::onDoctype);
        // The whole packet goes in as one final chunk, so an element left open at its end is an
        // error as well.
        bool const ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        // The header is created by the first header property met, so a well-formed document
        // without one is refused here.
        if (!ok || m_failed || !m_document->header)
            return KD_E_FORMAT;
        return KD_OK;
    }

    Ref<Document> const& document() const { return m_document; }

private:
    enum class Track { None, Captions, Toc, ScreenText };

    static void onStart(void* self, XML_Char const* element, XML_Char const** attributes) {
        static_cast<Reader*>(self)->start(element, attributes);
    }
    static void onEnd(void* self, XML_Char const*) { static_cast<Reader*>(self)->end(); }
    // Expat may deliver one run of text in several calls, for instance around a character
    // reference, so the pieces are appended.
    static void onText(void* self, XML_Char const* text, int length) {
        static_cast<Reader*>(self)->m_text.append(text, static_cast<std::size_t>(length));
    }
    // Stopping at the declaration means that no entity declared by the packet itself gets
    // expanded.
    static void onDoctype(void* self, XML_Char const*, XML_Char const*, XML_Char const*, int) {
        static_cast<Reader*>(self)->fail();
    }

    // Call this only from within a callback: m_parser is freed once XML_Parse returns. The stop
    // cannot be resumed, but a callback may still follow it, which is why m_failed is kept as
    // well.
    void fail() {
        m_failed = true;
        XML_StopParser(m_parser, XML_FALSE);
    }

    // Counts outwards from the innermost open element, 0 being the top of the stack. start() asks
    // before pushing and end() after popping, so in both 0 is the parent of the element at hand.
    bool under(std::size_t fromTop, std::string const& element) const {
        return m_stack.size() > fromTop && m_stack[m_stack.size() - 1 - fromTop] == element;
    }

    void start(std::string const& element, XML_Char const** attributes) {
        if (m_stack.empty() && element != name(kXmpMetaNS, "xmpmeta") && element != name(kRdfNS, "RDF"))
            return fail();
        m_language.clear();
        for (int i = 0; attributes[i]; i += 2)
            if (name(kXmlNS, "lang") == attributes[i])
                m_language = attributes[i + 1];
        bool const item = element == name(kRdfNS, "li");
        if (item && under(0, name(kRdfNS, "Seq")) && under(1, name(kXmpDMNS, "markers"))) {
            // The number of ancestors of the marker, taken before it is pushed. In a packet from
            // writeXmp() it is 8, from x:xmpmeta down to the rdf:Seq. A marker has at least two
            // ancestors, so 0 can stand for "not in a marker".
            m_markerDepth = m_stack.size();
            m_fields.clear();
            m_texts = LanguageTexts();
        } else if (item && under(0, name(kRdfNS, "Bag")) && under(1, name(kXmpDMNS, "Tracks"))) {
            // A new track starts without a kind, so that one lacking a track name does not put its
            // markers into the track before it.
            m_track = Track::None;
        }
        m_stack.push_back(element);
        // Drops the indentation before a child element, so a leaf element ends with just its own
        // text.
        m_text.clear();
    }

    void end() {
        // A refused start element (the parser is stopped, but a self-closing one still ends) was never
        // entered.
        if (m_failed || m_stack.empty())
            return;
        std::string const element = m_stack.back();
        m_stack.pop_back();
        std::string const text = std::move(m_text);
        m_text.clear();
        if (m_markerDepth) {
            // The marker has been popped already. With a depth of 8, a size of 8 means the marker
            // itself ended, and 9 means one of its direct children did.
            if (m_stack.size() == m_markerDepth) {
                finishMarker();
                m_markerDepth = 0;
            } else if (element == name(kRdfNS, "li") && under(0, name(kRdfNS, "Alt")) &&
                       under(1, name(kKryNS, "texts"))) {
                // The writer stores an empty language as x-default, and this turns it back.
                // KD_SUCCEEDED is false for KD_W_REPLACED too, so that status refuses the packet
                // like an error.
                if (!KD_SUCCEEDED(m_texts.set(text, m_language == "x-default" ? std::string() : m_language)))
                    fail();
            } else if (m_stack.size() == m_markerDepth + 1) {
                m_fields[element] = text;
            }
            // Fields of a marker never reach headerField(), which matches most elements by name
            // alone, whatever their parent.
            return;
        }
        headerField(element, text);
    }

    Header& header() {
        if (!m_document->header)
            m_document->header = Ref<Header>(new Header());
        return *m_document->header.get();
    }
    Captions& captions() {
        if (!m_document->captions)
            m_document->captions = Ref<Captions>(new Captions());
        return *m_document->captions.get();
    }

    // Only the file entries and the duration value are checked for their parents, because rdf:li
    // and xmpDM:value are general names; the rdf:li of dc:title, for one, must not count as a
    // file.
    void headerField(std::string const& element, std::string const& text) {
        bool ok = true;
        if (element == name(kKryNS, "productName"))
            header().productName = text;
        else if (element == name(kKryNS, "version"))
            header().version = text;
        else if (element == name(kKryNS, "mediaName"))
            header().mediaName = text;
        else if (element == name(kRdfNS, "li") && under(0, name(kRdfNS, "Seq")) &&
                 under(1, name(kKryNS, "files")))
            header().files.push_back(text);
        else if (element == name(kXmpDMNS, "value") && under(0, name(kXmpDMNS, "duration"))) {
            std::uint32_t duration = 0;
            ok = parseInteger(text, duration);
            header().duration = duration;
        } else if (element == name(kKryNS, "width"))
            ok = parseInteger(text, header().width);
        else if (element == name(kKryNS, "height"))
            ok = parseInteger(text, header().height);
        else if (element == name(kKryNS, "foregroundColor"))
            ok = parseColor(text, captions().foreground);
        else if (element == name(kKryNS, "backgroundColor"))
            ok = parseColor(text, captions().background);
        else if (element == name(kKryNS, "backgroundOpacity"))
            ok = parseDouble(text, captions().opacity);
        else if (element == name(kKryNS, "fontName"))
            captions().fontName = text;
        else if (element == name(kKryNS, "fontSize"))
            ok = parseInteger(text, captions().fontSize);
        else if (element == name(kXmpDMNS, "trackName")) {
            // The name has to come before the track's markers, since finishMarker() picks the item
            // type by m_track and drops markers while it is None.
            m_track = text == kCaptionTrack      ? Track::Captions
                      : text == kTocTrack        ? Track::Toc
                      : text == kScreenTextTrack ? Track::ScreenText
                                                 : Track::None;
            // The record is created even if no marker follows, so an empty track comes back as an
            // empty record. A second track of the same name adds to the existing record.
            if (m_track == Track::Captions)
                captions();
            else if (m_track == Track::Toc && !m_document->toc)
                m_document->toc = Ref<Toc>(new Toc());
            else if (m_track == Track::ScreenText && !m_document->screenText)
                m_document->screenText = Ref<ScreenText>(new ScreenText());
        }
        if (!ok)
            fail();
    }

    // The marker's field as a number; false (and the packet refused) when present and malformed.
    template <class T> bool field(char const* ns, char const* local, T& out, bool required) {
        // An absent optional field leaves `out` at the value the new item gave it.
        auto const found = m_fields.find(name(ns, local));
        if (found == m_fields.end())
            return !required;
        return parseInteger(found->second, out);
    }
    std::string textField(char const* ns, char const* local) const {
        auto const found = m_fields.find(name(ns, local));
        return found == m_fields.end() ? std::string() : found->second;
    }

    void finishMarker() {
        bool ok = true;
        switch (m_track) {
        case Track::None:
            return;
        case Track::Captions: {
            Ref<CaptionItem> item(new CaptionItem());
            ok = field(kXmpDMNS, "startTime", item->start, true) &&
                 field(kXmpDMNS, "duration", item->duration, true) &&
                 field(kKryNS, "alignment", item->alignment, false) &&
                 field(kKryNS, "flags", item->flags, false);
            // Taken from the language alternatives; the marker's xmpDM:name only repeats the first
            // text.
            item->texts = m_texts;
            captions().items.push_back(item);
            break;
        }
        case Track::Toc: {
            Ref<TocItem> item(new TocItem());
            ok = field(kXmpDMNS, "startTime", item->time, true) && field(kKryNS, "flags", item->flags, false);
            // The file name decides whether there is a thumbnail. With it, offset and index become
            // mandatory.
            if (m_fields.count(name(kKryNS, "thumbnailFile"))) {
                item->thumbnailFile = textField(kKryNS, "thumbnailFile");
                ok = ok && field(kKryNS, "thumbnailOffset", item->thumbnailOffset, true) &&
                     field(kKryNS, "thumbnailIndex", item->thumbnailIndex, true);
            }
            item->texts = m_texts;
            // The record exists by now, because m_track becomes Toc only where headerField() makes
            // sure of it.
            m_document->toc->items.push_back(item);
            break;
        }
        case Track::ScreenText: {
            Ref<ScreenTextItem> item(new ScreenTextItem());
            ok = field(kXmpDMNS, "startTime", item->start, true) &&
                 field(kXmpDMNS, "duration", item->duration, true) &&
                 field(kKryNS, "flags", item->flags, false);
            item->text = textField(kXmpDMNS, "name");
            m_document->screenText->items.push_back(item);
            break;
        }
        }
        // The item is in its list already, which does no harm: readXmp() does not hand out the
        // document of a refused packet.
        if (!ok)
            fail();
    }

    XML_Parser m_parser = nullptr;
    Ref<Document> m_document;
    std::vector<std::string> m_stack;
    std::string m_text;
    std::string m_language;
    bool m_failed = false;
    Track m_track = Track::None;
    std::size_t m_markerDepth = 0;
    std::map<std::string, std::string> m_fields;
    LanguageTexts m_texts;
};

} // namespace

// On failure `document` keeps what it held before.
std::int32_t readXmp(std::string const& bytes, Ref<Document>& document) {
    Reader reader;
    std::int32_t const status = reader.parse(bytes);
    if (KD_SUCCEEDED(status))
        document = reader.document();
    return status;
}

} // namespace KryInterchangeData
