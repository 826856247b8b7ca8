/*
 * Turns RTF source into UTF-8 text plus runs of equal formatting, and wraps input without an RTF
 * header as plain text. The parser makes one pass over the bytes: braces push and pop a group
 * state, control words change the top state, and characters go through character(), which sends
 * them to the font table, the colour table or the text according to the group's destination.
 * emit() resolves fonts and colours at the moment a character is added, so the tables have to come
 * before the text that uses them. Groups nested too deeply are counted and dropped, and numbers
 * are clamped before they become int.
 */
#include "rendering/text/RtfReader.h"

#include "rendering/text/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

namespace VtRenderLib {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Font sizes are kept in half points, as \fs gives them: 24 is 12 points.
constexpr int kDefaultHalfPoints = 24;

// Windows-1252 for the bytes 0x80 to 0x9F; the others are Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Used for raw bytes and for \'hh alike. Byte 0x93 takes entry 19, U+201C, while 0xE9 lies outside
// the table and maps to itself, U+00E9.
char32_t fromCodePage(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return byte;
}

// Where the characters of a group go. Child groups inherit it, so the entries nested in a font
// table are read as font names too.
enum class Destination { Text, FontTable, ColorTable, Skip };

struct CharacterFormat {
    // -1 means that no font was chosen, and resolved() then falls back to the document's \deff
    // font.
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    // An index into the colour table. Index 0 resolves to no colour, which leaves the choice to
    // whoever draws the run.
    int foreground = 0;
    int background = 0;
};

// What a closing brace undoes. openGroup() copies the parent's state, so a change made inside a
// group lasts until that group ends.
struct GroupState {
    Destination destination = Destination::Text;
    CharacterFormat format;
    RtfAlignment alignment = RtfAlignment::Left;
    int unicodeSkip = 1;
};

// These words open groups whose content is not body text even without a preceding \*. The entries
// falt and panose occur inside font tables, where their content would otherwise be added to the
// font name. A new word also needs the array's count raised.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 36> kWords = {"stylesheet",
                                                                "info",
                                                                "pict",
                                                                "header",
                                                                "headerl",
                                                                "headerr",
                                                                "headerf",
                                                                "footer",
                                                                "footerl",
                                                                "footerr",
                                                                "footerf",
                                                                "footnote",
                                                                "listtable",
                                                                "listoverridetable",
                                                                "rsidtbl",
                                                                "generator",
                                                                "xmlnstbl",
                                                                "themedata",
                                                                "colorschememapping",
                                                                "latentstyles",
                                                                "datastore",
                                                                "fldinst",
                                                                "object",
                                                                "filetbl",
                                                                "revtbl",
                                                                "pgdsctbl",
                                                                "nonshppict",
                                                                "shp",
                                                                "falt",
                                                                "panose",
                                                                "template",
                                                                "comment",
                                                                "annotation",
                                                                "bkmkstart",
                                                                "bkmkend",
                                                                "txe"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// The character a control word stands for, such as "emdash"; empty for other words.
std::optional<char32_t> symbolForWord(std::string_view word) {
    struct Symbol {
        std::string_view word;
        char32_t character;
    };
    // A line break within a paragraph becomes U+2028 and so stays distinct from the '\n' of a
    // paragraph or section end.
    static constexpr Symbol kSymbols[] = {{"par", '\n'},         {"sect", '\n'},       {"line", 0x2028},
                                          {"tab", '\t'},         {"emdash", 0x2014},   {"endash", 0x2013},
                                          {"bullet", 0x2022},    {"lquote", 0x2018},   {"rquote", 0x2019},
                                          {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    for (Symbol const& symbol : kSymbols)
        if (symbol.word == word)
            return symbol.character;
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(std::string_view data) : m_data(data) {}

    RtfDocument run() {
        // Bytes ahead of the header are ignored. Without a header the position is npos, the loop
        // does not run and the document comes back empty. Otherwise the first character read is
        // the opening brace, which gives state() a group to return.
        m_pos = m_data.find("{\\rtf");
        while (m_pos < m_data.size()) {
            char const c = m_data[m_pos++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (!closeGroup())
                    break;
            } else if (c == '\\') {
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                // Line ends in RTF source are not text.
            } else {
                character(fromCodePage(static_cast<unsigned char>(c)), true);
            }
        }
        return std::move(m_document);
    }

private:
    // Needs a group on the stack; the handlers for control sequences and characters ask skipping()
    // first.
    GroupState& state() { return m_stack.back(); }

    void openGroup() {
        // Once one group is over the limit, the groups inside it must be counted as well, or their
        // closing braces would pop groups that are on the stack.
        if (m_overflow > 0 || static_cast<int>(m_stack.size()) >= RtfReader::kMaxGroupDepth) {
            ++m_overflow;
            return;
        }
        // A fallback does not reach across a brace, so the skip count is cleared here and in
        // closeGroup().
        m_pendingSkip = 0;
        m_stack.push_back(m_stack.empty() ? GroupState{} : state());
    }

    // False when the document's own group closes.
    bool closeGroup() {
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        m_pendingSkip = 0;
        // Has to come before the pop, so that the replacement character takes the format of the
        // group that held the surrogate.
        flushHighSurrogate();
        if (state().destination == Destination::FontTable && !m_fontName.empty())
            commitFontName();
        // The outermost state stays on the stack, and run() stops at this brace; what follows it
        // is not read.
        if (m_stack.size() <= 1)
            return false;
        m_stack.pop_back();
        return true;
    }

    bool skipping() const { return m_overflow > 0 || m_stack.empty(); }

    void controlSequence() {
        if (m_pos >= m_data.size())
            return;
        char const c = m_data[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        std::size_t const start = m_pos;
        // The cast to unsigned char is required, since isalpha is undefined for the negative
        // values that bytes from 0x80 up have in a signed char.
        while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data[m_pos])) &&
               m_pos - start < 32)
            ++m_pos;
        std::string_view const word = m_data.substr(start, m_pos - start);
        bool negative = false;
        bool hasParameter = false;
        long long parameter = 0;
        if (m_pos < m_data.size() && m_data[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        std::size_t digits = 0;
        while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data[m_pos]))) {
            // Absurdly long numbers saturate rather than overflow.
            if (digits < 12)
                parameter = parameter * 10 + (m_data[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasParameter = true;
        }
        if (negative)
            parameter = -parameter;
        // One space belongs to the control word as its delimiter. A second one is text: two spaces
        // after \b leave one in the document.
        if (m_pos < m_data.size() && m_data[m_pos] == ' ')
            ++m_pos;
        // Binary data follows \bin: its bytes are never text nor braces.
        if (word == "bin" && hasParameter && parameter > 0) {
            // Done before the skipping() test, because binary data inside a dropped group may also
            // contain brace bytes that would upset the group count. A length beyond the end of the
            // input is cut to what remains.
            m_pos += static_cast<std::size_t>(
                std::min<long long>(parameter, static_cast<long long>(m_data.size() - m_pos)));
            return;
        }
        if (skipping())
            return;
        controlWord(word, hasParameter, parameter);
    }

    void controlSymbol(char c) {
        if (skipping())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(static_cast<unsigned char>(c), true);
            break;
        case '~':
            character(0x00A0, true);
            break;
        case '_':
            character(0x2011, true);
            break;
        case '*':
            // Marks a group that readers may ignore if they don't know it. A known table word
            // after it can still set its own destination; an unknown one such as expandedcolortbl
            // leaves the group skipped.
            state().destination = Destination::Skip;
            break;
        case '\'':
            hexCharacter();
            break;
        // A backslash before a line end is a paragraph break. With a CR LF pair the CR gives the
        // break and run() then drops the LF, so there is one break and not two.
        case '\r':
        case '\n':
            character('\n', true);
            break;
        default:
            consumeSkip();
            break;
        }
    }

    void hexCharacter() {
        auto const hex = [](char h) -> int {
            if (h >= '0' && h <= '9')
                return h - '0';
            h = static_cast<char>(std::tolower(static_cast<unsigned char>(h)));
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            return -1;
        };
        // An escape cut off by the end of the input ends the scan.
        if (m_pos + 2 > m_data.size()) {
            m_pos = m_data.size();
            return;
        }
        int const high = hex(m_data[m_pos]);
        int const low = hex(m_data[m_pos + 1]);
        // The position has not moved, so the characters after a malformed \' are read as ordinary
        // input.
        if (high < 0 || low < 0)
            return;
        m_pos += 2;
        character(fromCodePage(static_cast<unsigned char>(high * 16 + low)), true);
    }

    void controlWord(std::string_view word, bool hasParameter, long long parameter) {
        CharacterFormat& format = state().format;
        // A toggle without a number, or with a nonzero one, switches on: \b and \b1 start bold,
        // \b0 ends it.
        bool const on = !hasParameter || parameter != 0;
        if (word == "fonttbl") {
            state().destination = Destination::FontTable;
        } else if (word == "colortbl") {
            state().destination = Destination::ColorTable;
            m_colorStarted = false;
        } else if (isSkippedDestination(word)) {
            state().destination = Destination::Skip;
        } else if (auto const symbol = symbolForWord(word)) {
            character(*symbol, false);
        } else if (word == "u" && hasParameter) {
            unicodeCharacter(parameter);
        } else if (word == "uc" && hasParameter) {
            state().unicodeSkip = static_cast<int>(std::clamp<long long>(parameter, 0, 16));
        } else if (word == "f" && hasParameter) {
            // Inside the font table \f names the entry being defined; elsewhere it selects a font.
            // A name still collected is stored first, under the old index, which covers entries
            // that lack their semicolon.
            if (state().destination == Destination::FontTable) {
                if (!m_fontName.empty())
                    commitFontName();
                m_fontIndex = static_cast<int>(std::clamp<long long>(parameter, -1, 1 << 20));
            } else {
                format.font = static_cast<int>(std::clamp<long long>(parameter, -1, 1 << 20));
            }
        } else if (word == "deff" && hasParameter) {
            m_defaultFont = static_cast<int>(std::clamp<long long>(parameter, -1, 1 << 20));
        } else if (word == "fs") {
            // A size of zero or below is no size: the default stays.
            format.halfPoints = hasParameter && parameter > 0
                                    ? static_cast<int>(std::min<long long>(parameter, 1 << 20))
                                    : kDefaultHalfPoints;
        } else if (word == "b") {
            format.bold = on;
        } else if (word == "i") {
            format.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "uldash" || word == "ulth" ||
                   word == "ulw" || word == "ulwave") {
            format.underline = on;
        } else if (word == "ulnone") {
            format.underline = false;
        } else if (word == "strike" || word == "striked") {
            format.strikethrough = on;
        } else if (word == "plain") {
            // Resets font, size, styles and colours, but not the alignment, which lives in the
            // group state and is reset by \pard.
            format = CharacterFormat{};
        } else if (word == "cf") {
            format.foreground =
                hasParameter ? static_cast<int>(std::clamp<long long>(parameter, 0, 1 << 20)) : 0;
        } else if (word == "cb" || word == "highlight") {
            format.background =
                hasParameter ? static_cast<int>(std::clamp<long long>(parameter, 0, 1 << 20)) : 0;
        } else if (word == "pard") {
            state().alignment = RtfAlignment::Left;
        } else if (word == "ql") {
            state().alignment = RtfAlignment::Left;
        } else if (word == "qc") {
            state().alignment = RtfAlignment::Center;
        } else if (word == "qr") {
            state().alignment = RtfAlignment::Right;
        } else if (word == "qj") {
            state().alignment = RtfAlignment::Justified;
        } else if (state().destination == Destination::ColorTable &&
                   (word == "red" || word == "green" || word == "blue")) {
            // Components build up in m_color until a semicolon stores the entry. Outside a colour
            // table these words fall through to the last branch.
            int const value = static_cast<int>(std::clamp<long long>(hasParameter ? parameter : 0, 0, 255));
            (word == "red" ? m_color.red : word == "green" ? m_color.green : m_color.blue) = value;
            m_colorStarted = true;
        } else {
            // Every other word is skipped, and counts as one character of a Unicode fallback.
            consumeSkip();
        }
    }

    void unicodeCharacter(long long parameter) {
        int const skip = state().unicodeSkip;
        if (parameter < -32768 || parameter > 65535) {
            character(kReplacement, false);
        } else {
            auto const unit = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                flushHighSurrogate();
                // Held until its other half arrives. A second high surrogate first turns the
                // waiting one into a replacement character.
                m_highSurrogate = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (m_highSurrogate != 0) {
                    char32_t const high = m_highSurrogate;
                    m_highSurrogate = 0;
                    character(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), false);
                } else {
                    character(kReplacement, false);
                }
            } else if (unit != 0) {
                character(unit, false);
            }
        }
        m_pendingSkip = skip;
    }

    void flushHighSurrogate() {
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            emit(kReplacement);
        }
    }

    // Returns true when the character was a skipped fallback of a Unicode character.
    bool consumeSkip() {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return true;
        }
        return false;
    }

    // fromSource: a character of the document's own text (which a Unicode fallback may swallow).
    void character(char32_t c, bool fromSource) {
        if (skipping())
            return;
        // Tested before the surrogate check further down: the fallback after the first half of a
        // pair must vanish here, or it would break the pair apart.
        if (fromSource && consumeSkip())
            return;
        if (!fromSource)
            m_pendingSkip = 0;
        switch (state().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (c == ';')
                commitFontName();
            else if (m_fontName.size() < 256)
                Utf8Text::append(m_fontName, c);
            return;
        case Destination::ColorTable:
            if (c == ';') {
                // A semicolon with no component before it stores an entry without a colour. In
                // {\colortbl;\red255\green0\blue0;} entry 0 is such an entry and red is entry 1,
                // which \cf1 selects.
                m_colors.push_back(m_colorStarted ? std::optional<RtfColor>(m_color) : std::nullopt);
                m_color = RtfColor{};
                m_colorStarted = false;
            }
            return;
        case Destination::Text:
            break;
        }
        // Control characters are dropped, except for the tab and the newline that stand for
        // layout.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return;
        if (m_highSurrogate != 0 && !(c >= 0x10000))
            flushHighSurrogate();
        emit(c);
    }

    void emit(char32_t c) {
        GroupState const& group = state();
        // The document has a single alignment, that of the group in which its first character is
        // emitted; later changes have no effect on it.
        if (!m_alignmentTaken) {
            m_document.alignment = group.alignment;
            m_alignmentTaken = true;
        }
        // Run limits are byte offsets into the UTF-8 text, not character counts. A bold é followed
        // by a plain x gives the runs 0 to 2 and 2 to 3.
        std::size_t const begin = m_document.text.size();
        Utf8Text::append(m_document.text, c);
        RtfRun run = resolved(group.format);
        run.begin = begin;
        run.end = m_document.text.size();
        // Extending the last run keeps the list short: a character with unchanged attributes adds
        // no entry, even if a group opened or closed in between.
        if (!m_document.runs.empty() && m_document.runs.back().end == begin &&
            m_document.runs.back().sameAttributes(run))
            m_document.runs.back().end = run.end;
        else
            m_document.runs.push_back(std::move(run));
    }

    RtfRun resolved(CharacterFormat const& format) const {
        RtfRun run;
        // A font number missing from the table leaves the run's family at its default.
        int const font = format.font >= 0 ? format.font : m_defaultFont;
        if (auto const found = m_fonts.find(font); found != m_fonts.end())
            run.fontFamily = found->second;
        // Dividing by 2.0f keeps half sizes: \fs25 asks for 12.5 points, before the limits apply.
        run.pointSize =
            std::clamp(format.halfPoints / 2.0f, RtfReader::kMinPointSize, RtfReader::kMaxPointSize);
        run.bold = format.bold;
        run.italic = format.italic;
        run.underline = format.underline;
        run.strikethrough = format.strikethrough;
        run.foreground = color(format.foreground);
        run.background = color(format.background);
        return run;
    }

    std::optional<RtfColor> color(int index) const {
        // Covers index 0 and indices past the end of the table, so a document naming a colour it
        // did not define still reads.
        if (index <= 0 || index >= static_cast<int>(m_colors.size()))
            return std::nullopt;
        return m_colors[static_cast<std::size_t>(index)];
    }

    void commitFontName() {
        // The collected name is cleared even when it is not stored, so that it cannot run into the
        // next entry.
        std::string name = m_fontName;
        m_fontName.clear();
        auto const notSpace = [](unsigned char ch) { return !std::isspace(ch); };
        name.erase(name.begin(), std::find_if(name.begin(), name.end(), notSpace));
        // base() turns the reverse position of the last non-space into the position just after it,
        // so " Arial " ends up as "Arial". A name of spaces alone is already empty by now, and
        // this erases nothing.
        name.erase(std::find_if(name.rbegin(), name.rend(), notSpace).base(), name.end());
        if (m_fontIndex >= 0 && !name.empty())
            m_fonts[m_fontIndex] = name;
    }

    // A view and not a copy: the input has to outlive run(), while the returned document owns its
    // strings.
    std::string_view m_data;
    std::size_t m_pos = 0;
    std::vector<GroupState> m_stack;
    // The number of open groups above the depth limit; while it is not zero, text and control
    // words are dropped.
    int m_overflow = 0;
    int m_pendingSkip = 0;
    // The first half of a surrogate pair waiting for its second, or 0 when there is none.
    char32_t m_highSurrogate = 0;
    std::map<int, std::string> m_fonts;
    // The entry of the font table being read; a name collected while this is -1 is not stored.
    int m_fontIndex = -1;
    int m_defaultFont = -1;
    std::string m_fontName;
    std::vector<std::optional<RtfColor>> m_colors;
    RtfColor m_color;
    bool m_colorStarted = false;
    bool m_alignmentTaken = false;
    RtfDocument m_document;
};

} // namespace

bool RtfRun::sameAttributes(RtfRun const& other) const {
    // Leaves begin and end out of the comparison: emit() compares neighbouring runs, whose offsets
    // differ.
    return fontFamily == other.fontFamily && pointSize == other.pointSize && bold == other.bold &&
           italic == other.italic && underline == other.underline && strikethrough == other.strikethrough &&
           foreground == other.foreground && background == other.background;
}

RtfDocument RtfReader::readOrPlainText(std::string_view data) {
    if (std::optional<RtfDocument> document = read(data))
        return std::move(*document);
    RtfDocument plain;
    plain.text = Utf8Text::sanitized(data);
    // Empty input gives a document without runs, not one with an empty run; otherwise a single run
    // with default attributes spans the text.
    if (!plain.text.empty()) {
        RtfRun whole;
        whole.end = plain.text.size();
        plain.runs.push_back(std::move(whole));
    }
    return plain;
}

std::optional<RtfDocument> RtfReader::read(std::string_view data) {
    // The same search as in run(), so the parser is sure to find its start. A damaged or truncated
    // document that has the header still returns a result, holding whatever text was read up to
    // that point.
    if (data.find("{\\rtf") == std::string_view::npos)
        return std::nullopt;
    return Parser(data).run();
}

} // namespace VtRenderLib
