/*
 * Parses SAMI mark-up leniently into captions by language, and writes points back as a document
 * with a single caption class. A read takes style and class rules from the bytes before BODY, cuts
 * the body into SYNC blocks and each block into P texts filed under their upper-case class. Once
 * the blocks are sorted by start time, each class with a visible text becomes a language, and a
 * caption lasts until the next block that names its class. The plain form of a text is made on
 * every read because it decides blankness; the mark-up form is made only on request.
 */
#include "capscribe/SamiFormat.h"

#include "capscribe/CaptionText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace CapscribeNS {

namespace {

using std::string_view;
constexpr auto npos = string_view::npos;

// The cast matters: isspace is undefined for negative values, which UTF-8 bytes become where char
// is signed.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Expects a code point already checked for range and surrogates, as decodeEntity does. 0xE9 takes
// the second branch and gives C3 A9.
void appendUTF8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An entity's text (between "&" and ";") decoded; nothing when it is not one we know.
std::optional<std::string> decodeEntity(string_view name) {
    static constexpr std::pair<char const*, char const*> kNamed[] = {
        {"nbsp", "\xC2\xA0"}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    for (auto const& [entity, text] : kNamed)
        if (equalsIgnoringCase(name, entity))
            return std::string(text);
    // The shortest numeric form is "#" and one digit; other unknown names stay undecoded.
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    bool const hex = name[1] == 'x' || name[1] == 'X';
    string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep the sum within 32 bits, in hex (FFFFFFFF) as in decimal
    // (99999999).
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t code = 0;
    for (char c : digits) {
        int d;
        if (std::isdigit(static_cast<unsigned char>(c)))
            d = c - '0';
        else if (hex && std::isxdigit(static_cast<unsigned char>(c)))
            d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            return std::nullopt;
        // "#x41" goes 4, then 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // Numbers that are no character are refused, so the caller keeps the entity as written and the
    // text stays valid UTF-8.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    std::string out;
    appendUTF8(out, code);
    return out;
}

// The tag name at the front of a tag's inside ("br/", "P Class=X"): lower case, without "/".
std::string tagName(string_view inside) {
    std::string name;
    for (char c : inside) {
        if (isSpace(c) || c == '>')
            break;
        // Slashes are dropped wherever they stand, so "br", "br/" and "/br" all count as a break.
        if (c != '/')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// A caption's markup as plain text; false for an unclosed tag.
bool plainText(string_view markup, std::string& out) {
    // Works in two passes: the first drops tags, decodes entities and squeezes white space into
    // flat, the second trims its lines and drops the empty ones. "a <br><br> b" becomes "a \n\nb",
    // then "a\nb".
    std::string flat;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        char const c = markup[i];
        if (c == '<') {
            std::size_t const close = markup.find('>', i);
            if (close == npos)
                return false;
            if (tagName(markup.substr(i + 1, close - i - 1)) == "br")
                flat += '\n';
            // Leaves i on the ">" so that the loop's own step moves past the tag; a tag other than
            // br adds nothing, not even a space.
            i = close;
        } else if (c == '&') {
            std::size_t const semi = markup.find(';', i);
            // Looks at most nine characters into a name, so a bare "&" does not pair with a
            // semicolon far along the text.
            if (semi != npos && semi - i <= 10) {
                if (auto decoded = decodeEntity(markup.substr(i + 1, semi - i - 1))) {
                    flat += *decoded;
                    i = semi;
                    continue;
                }
            }
            // An "&" that starts no known entity is ordinary text, and what follows it is scanned
            // as usual.
            flat += c;
        } else if (isSpace(c)) {
            // One space may slip in at the very front or before a break; the trimming below
            // removes it.
            if (flat.empty() || (flat.back() != ' ' && flat.back() != '\n'))
                flat += ' ';
        } else {
            flat += c;
        }
    }
    out.clear();
    for (string_view line : splitLines(flat)) {
        line = trimmed(line);
        if (line.empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += line;
    }
    return true;
}

// A caption's markup as the program converts it: tags and entities as written, each run of white
// space (inside tags too) one space, none at the ends or beside a <br>, since a line break of the
// file is only white space to SAMI; false for an unclosed tag.
bool markupText(string_view markup, std::string& out) {
    out.clear();
    bool space = false;      // white space since the last character kept
    bool afterBreak = false; // no text since the last <br>
    // A space is held back until something follows it, so none is ever written at the end. "a
    // <br> b" comes out as "a<br>b".
    auto keepSpace = [&] {
        if (space && !out.empty() && !afterBreak)
            out += ' ';
        space = false;
    };
    for (std::size_t i = 0; i < markup.size(); ++i) {
        char const c = markup[i];
        if (isSpace(c)) {
            space = true;
            continue;
        }
        if (c != '<') {
            keepSpace();
            out += c;
            afterBreak = false;
            continue;
        }
        std::size_t const close = markup.find('>', i);
        if (close == npos)
            return false;
        string_view const tag = markup.substr(i, close + 1 - i);
        // Set before keepSpace runs, so the space in front of a <br> is dropped too. Other tags
        // leave the flag alone, so in "<br><b> x" the space before x also goes.
        if (tagName(tag.substr(1, tag.size() - 2)) == "br")
            afterBreak = true;
        keepSpace();
        // The first character is "<", never white space, so tag[k - 1] always exists where it is
        // read.
        for (std::size_t k = 0; k < tag.size(); ++k) {
            if (!isSpace(tag[k]))
                out += tag[k];
            else if (!isSpace(tag[k - 1]))
                out += ' ';
        }
        i = close;
    }
    return true;
}

// The value of an attribute inside a tag ("Start=1000", "Class=\"ENUSCC\""); nothing when absent.
std::optional<std::string> attribute(string_view tag, string_view name) {
    std::size_t at = 0;
    while ((at = findIgnoringCase(tag, name, at)) != npos) {
        // The name must start a word: in "data-Start=5" the search for "Start" finds the letters
        // but passes over them.
        bool const startsWord = at == 0 || isSpace(tag[at - 1]);
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        // White space is allowed around the "=", so "Class = X" works; a name without "=" is
        // skipped and the search goes on behind it.
        if (!startsWord || i >= tag.size() || tag[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            char const quote = tag[i];
            // A quoted value runs to the same kind of quote, so it may hold spaces or the other
            // quote; without a closing one the attribute counts as absent.
            std::size_t const end = tag.find(quote, i + 1);
            if (end == npos)
                return std::nullopt;
            return std::string(tag.substr(i + 1, end - i - 1));
        }
        // An unquoted value ends at white space or ">", and may be empty.
        std::size_t end = i;
        while (end < tag.size() && !isSpace(tag[end]) && tag[end] != '>')
            ++end;
        return std::string(tag.substr(i, end - i));
    }
    return std::nullopt;
}

std::optional<std::int64_t> milliseconds(string_view text) {
    text = trimmed(text);
    // Fifteen digits cannot overflow 64 bits, so the sum below needs no check of its own before
    // the limit is applied.
    if (text.empty() || text.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        // Digits only: a sign, a fraction or a unit, as in "-5" or "10ms", makes the time invalid.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxMilliseconds)
        return std::nullopt;
    return value;
}

// Class names are brought to upper case both in the style sheet and in the body, so plain == can
// match them later.
std::string upper(string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// One class rule of the style sheet, or a class seen only in the body. The language and display
// texts stay empty where no rule gives them, and the name shown then falls back from display to
// language to class.
struct SamiClass {
    std::string name; // the class as written, upper case
    std::string language;
    std::string display;
};

// Needs "#" and six hex digits, which the caller checks. The shift picks the component: "#FF8000"
// with 8 gives 0xFF80, masked to 0x80, or 128.
int hexColor(string_view text, int shift) {
    return static_cast<int>((std::strtoul(std::string(text.substr(1, 6)).c_str(), nullptr, 16) >> shift) &
                            0xFF);
}

// The style sheet's P rule into the style, and its class rules.
void readStyle(string_view head, CAPTION_SPEC& spec, std::vector<SamiClass>& classes) {
    std::size_t const open = findIgnoringCase(head, "<STYLE");
    // Without a style sheet the defaults in spec stand and every class comes from the body.
    if (open == npos)
        return;
    std::size_t const close = findIgnoringCase(head, "</STYLE", open);
    // An unclosed STYLE element runs to the end of the head; what is left is still read.
    string_view sheet = head.substr(open, close == npos ? npos : close - open);
    std::size_t const tagEnd = sheet.find('>');
    if (tagEnd == npos)
        return;
    sheet.remove_prefix(tagEnd + 1);
    std::size_t pos = 0;
    while (true) {
        std::size_t const brace = sheet.find('{', pos);
        if (brace == npos)
            break;
        // A rule cut off before its "}" ends the scan, and the rules already taken remain.
        std::size_t const end = sheet.find('}', brace);
        if (end == npos)
            break;
        // Comment marks around the rules land in the text before a brace, so "<!-- P" must lose
        // its mark to be seen as P. Only the marks go; the rules between them still count.
        std::string selector(trimmed(sheet.substr(pos, brace - pos)));
        for (char const* comment : {"<!--", "-->"})
            for (std::size_t c; (c = selector.find(comment)) != std::string::npos;)
                selector.erase(c, std::string_view(comment).size());
        // Trimmed again because removing a mark can leave white space at the ends.
        selector = std::string(trimmed(selector));
        SamiClass klass;
        bool const isClass = selector.size() > 1 && selector[0] == '.';
        if (isClass)
            klass.name = upper(selector.substr(1));
        string_view declarations = sheet.substr(brace + 1, end - brace - 1);
        while (!declarations.empty()) {
            std::size_t const semi = declarations.find(';');
            string_view const declaration = declarations.substr(0, semi);
            // The last declaration may lack its semicolon; the empty view then ends the loop.
            declarations = semi == npos ? string_view() : declarations.substr(semi + 1);
            std::size_t const colon = declaration.find(':');
            if (colon == npos)
                continue;
            string_view const key = trimmed(declaration.substr(0, colon));
            string_view const value = trimmed(declaration.substr(colon + 1));
            if (isClass) {
                if (equalsIgnoringCase(key, "lang"))
                    klass.language = std::string(value);
                else if (equalsIgnoringCase(key, "name"))
                    klass.display = std::string(value);
            } else if (equalsIgnoringCase(selector, "P")) {
                if (equalsIgnoringCase(key, "font-family") && !value.empty()) {
                    spec.fontName = std::string(value);
                } else if (equalsIgnoringCase(key, "font-size")) {
                    // Six characters keep the number well inside int, and atoi stops at the unit:
                    // "24pt" gives 24. Zero or no number keeps the earlier size.
                    int const size = std::atoi(std::string(value.substr(0, 6)).c_str());
                    if (size > 0)
                        spec.fontSize = size;
                } else if (value.size() == 7 && value[0] == '#' &&
                           std::all_of(value.begin() + 1, value.end(),
                                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
                    // Rows follow the choice made below (text, then background) and columns are
                    // red, green, blue. Colours reach this branch only as "#" and six hex digits,
                    // so a named colour leaves the value as it was.
                    int* rgb[2][3] = {{&spec.fgRed, &spec.fgGreen, &spec.fgBlue},
                                      {&spec.bgRed, &spec.bgGreen, &spec.bgBlue}};
                    int const which = equalsIgnoringCase(key, "color")              ? 0
                                      : equalsIgnoringCase(key, "background-color") ? 1
                                                                                    : -1;
                    // Steps 0, 1 and 2 ask hexColor for shifts 16, 8 and 0; other keys with a
                    // colour value are ignored.
                    if (which >= 0)
                        for (int k = 0; k < 3; ++k)
                            *rgb[which][k] = hexColor(value, 16 - 8 * k);
                }
            }
        }
        // The first rule for a class wins; later ones with the same name are dropped whole.
        if (isClass && std::none_of(classes.begin(), classes.end(),
                                    [&](SamiClass const& c) { return c.name == klass.name; }))
            classes.push_back(std::move(klass));
        pos = end + 1;
    }
}

// One text of a SYNC. The class is in upper case, and empty for a SYNC without a P or a P without
// a Class.
struct SyncText {
    std::string klass;
    std::string plain;  // what decides whether the SYNC holds a caption
    std::string markup; // only when the reader asked for it
};

// One SYNC block, whose texts may belong to several classes and stay in file order.
struct Sync {
    std::int64_t start = 0;
    std::vector<SyncText> texts;
};

// Checks only what follows the name; the caller must know that the name itself stands at that
// position. After "<P", the "R" of "<PRE" fails, while a space, ">", "/" or the end of the text
// passes.
bool isTagStart(string_view text, std::size_t at, string_view name) {
    if (at == npos || at + name.size() > text.size())
        return false;
    if (at + name.size() == text.size())
        return true;
    char const next = text[at + name.size()];
    return isSpace(next) || next == '>' || next == '/';
}

// The next "<name" tag at or after from that is that tag and not a longer name.
std::size_t findTag(string_view text, string_view name, std::size_t from) {
    for (std::size_t at = findIgnoringCase(text, name, from); at != npos;
         at = findIgnoringCase(text, name, at + 1))
        if (isTagStart(text, at, name))
            return at;
    return npos;
}

// One P's (or a SYNC's without P) text in the forms asked for.
bool readText(string_view content, std::string klass, SamiText form, Sync& sync, std::string& error) {
    SyncText text{std::move(klass), {}, {}};
    // The plain form comes first and is needed either way; an unclosed tag fails the whole read
    // instead of losing one caption.
    if (!plainText(content, text.plain) || (form == SamiText::Markup && !markupText(content, text.markup))) {
        error = "a tag is not closed";
        return false;
    }
    sync.texts.push_back(std::move(text));
    return true;
}

bool readSync(string_view content, SamiText form, Sync& sync, std::string& error) {
    std::size_t at = findTag(content, "<P", 0);
    // Text directly inside the SYNC is filed under the empty class, which read treats like any
    // other.
    if (at == npos)
        return readText(content, std::string(), form, sync, error);
    while (at != npos) {
        std::size_t const tagEnd = content.find('>', at);
        if (tagEnd == npos) {
            error = "a P tag is not closed";
            return false;
        }
        string_view const tag = content.substr(at + 2, tagEnd - at - 2);
        std::size_t const next = findTag(content, "<P", tagEnd);
        std::size_t end = findIgnoringCase(content, "</P", tagEnd);
        // A P ends at its closing tag or at the next P, whichever comes first, since closing tags
        // are often left out: "<P Class=A>one<P Class=B>two" gives "one" and "two". With neither,
        // it runs to the end of the content.
        if (end == npos || (next != npos && next < end))
            end = next;
        if (!readText(content.substr(tagEnd + 1, end == npos ? npos : end - tagEnd - 1),
                      upper(attribute(tag, "Class").value_or(std::string())), form, sync, error))
            return false;
        at = next;
    }
    return true;
}

} // namespace

bool SamiFormat::looksLikeSami(std::string_view bytes) {
    // The factory calls this on raw bytes, before any UTF-8 check, so it must cope with arbitrary
    // input.
    bytes = withoutBOM(bytes);
    std::size_t i = 0;
    while (i < bytes.size() && isSpace(bytes[i]))
        ++i;
    // isTagStart goes first because it checks the length and the character behind the name; the
    // comparison then checks the name itself.
    return isTagStart(bytes, i, "<SAMI") && equalsIgnoringCase(bytes.substr(i, 5), "<SAMI");
}

bool SamiFormat::read(std::string_view bytes, CaptionDocument& document, std::string& error, SamiText text) {
    bytes = withoutBOM(bytes);
    // Checked once for the whole file, so names, style and texts are covered together.
    if (!isValidUTF8(bytes)) {
        error = "the file is not UTF-8 text";
        return false;
    }
    if (!looksLikeSami(bytes)) {
        error = "the file is not a SAMI document";
        return false;
    }
    std::size_t const bodyTag = findTag(bytes, "<BODY", 0);
    std::size_t const bodyOpen = bodyTag == npos ? npos : bytes.find('>', bodyTag);
    if (bodyOpen == npos) {
        error = "the document has no BODY";
        return false;
    }
    // A file cut off before the end of its BODY is refused, so a partial caption list is never
    // delivered.
    std::size_t const bodyClose = findIgnoringCase(bytes, "</BODY", bodyOpen);
    if (bodyClose == npos) {
        error = "the BODY is not closed";
        return false;
    }
    // Built apart and moved out at the end, so a failed read leaves the caller's document as it
    // was.
    CaptionDocument read;
    std::vector<SamiClass> classes;
    readStyle(bytes.substr(0, bodyTag), read.spec, classes);

    string_view const body = bytes.substr(bodyOpen + 1, bodyClose - bodyOpen - 1);
    std::vector<Sync> syncs;
    for (std::size_t at = findTag(body, "<SYNC", 0); at != npos;) {
        std::size_t const tagEnd = body.find('>', at);
        if (tagEnd == npos) {
            error = "a SYNC tag is not closed";
            return false;
        }
        Sync sync;
        // Skips the five characters of "<SYNC" so that only attributes are searched.
        auto const startText = attribute(body.substr(at + 5, tagEnd - at - 5), "Start");
        auto const start = startText ? milliseconds(*startText) : std::nullopt;
        if (!start) {
            error = "a SYNC has no valid Start time";
            return false;
        }
        sync.start = *start;
        std::size_t const next = findTag(body, "<SYNC", tagEnd);
        string_view content = body.substr(tagEnd + 1, next == npos ? npos : next - tagEnd - 1);
        // The closing tag is optional: without it the content runs to the next SYNC or to the end
        // of the body.
        if (std::size_t const close = findIgnoringCase(content, "</SYNC"); close != npos)
            content = content.substr(0, close);
        if (!readSync(content, text, sync, error))
            return false;
        syncs.push_back(std::move(sync));
        at = next;
    }
    // Durations below are differences to a later entry, so entries out of time order would make
    // them negative. The stable sort keeps file order among equal starts.
    std::stable_sort(syncs.begin(), syncs.end(),
                     [](Sync const& a, Sync const& b) { return a.start < b.start; });

    // The classes in the order the style sheet names them, then those only the body uses.
    std::vector<SamiClass> used;
    // Adds a class once, with its style rule if there is one; otherwise the class name alone
    // serves as the display name.
    auto useClass = [&](std::string const& name) {
        if (std::any_of(used.begin(), used.end(), [&](SamiClass const& c) { return c.name == name; }))
            return;
        auto const declared =
            std::find_if(classes.begin(), classes.end(), [&](SamiClass const& c) { return c.name == name; });
        used.push_back(declared != classes.end() ? *declared : SamiClass{name, {}, {}});
    };
    // A declared class that no SYNC uses is passed over, so the program is not offered an empty
    // language.
    for (SamiClass const& klass : classes)
        for (Sync const& sync : syncs)
            if (std::any_of(sync.texts.begin(), sync.texts.end(),
                            [&](SyncText const& t) { return t.klass == klass.name; })) {
                useClass(klass.name);
                break;
            }
    // The second pass picks up undeclared classes in the order of their first use in time; those
    // already added are ignored by useClass.
    for (Sync const& sync : syncs)
        for (SyncText const& own : sync.texts)
            useClass(own.klass);

    for (SamiClass const& klass : used) {
        CaptionLanguage language;
        language.code = klass.language;
        // An unnamed class without a rule ends up with an empty name here.
        language.name = !klass.display.empty()    ? klass.display
                        : !klass.language.empty() ? klass.language
                                                  : klass.name;
        for (std::size_t i = 0; i < syncs.size(); ++i) {
            auto const own = std::find_if(syncs[i].texts.begin(), syncs[i].texts.end(),
                                          [&](SyncText const& t) { return t.klass == klass.name; });
            // A blank text makes no caption of its own, but it still ends the one before it
            // through the search below.
            if (own == syncs[i].texts.end() || isBlankText(own->plain))
                continue;
            CAPTION_POINT point;
            point.start = syncs[i].start;
            // Stands when no later SYNC names this class, since the file then gives no end.
            point.duration = kOpenEndMilliseconds;
            point.text = text == SamiText::Markup ? own->markup : own->plain;
            point.language = klass.language;
            // Takes the next SYNC with this class, blank or not: "Hi" at 1000 and "&nbsp;" at 3000
            // give a duration of 2000. SYNCs of other classes in between are passed over.
            for (std::size_t j = i + 1; j < syncs.size(); ++j) {
                if (std::any_of(syncs[j].texts.begin(), syncs[j].texts.end(),
                                [&](SyncText const& t) { return t.klass == klass.name; })) {
                    point.duration = syncs[j].start - syncs[i].start;
                    break;
                }
            }
            language.points.push_back(std::move(point));
        }
        // A class that holds only blank texts is not a language to choose.
        if (!language.points.empty())
            read.languages.push_back(std::move(language));
    }
    // The factory indexes the language list after a successful read, so an empty one must be a
    // failure.
    if (read.languages.empty()) {
        error = "the file holds no caption";
        return false;
    }
    document = std::move(read);
    return true;
}

namespace {

// The counterpart of plainText: "a<b" is written as "a&lt;b" and reads back as "a<b". Quotes may
// stay, since the result goes between tags and not into an attribute.
std::string escaped(std::string_view text) {
    std::string out;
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
        case '\n':
            out += "<br>";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A caption's mark-up for the file: as given, a line break as <br>, and every "<" or ">" that is not
// part of a b, i, u or br tag escaped, so that no text can end the P, the SYNC or the BODY.
std::string markupForFile(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\n') {
            out += "<br>";
        } else if (c == '<') {
            std::size_t const close = text.find('>', i);
            // Without a ">" the name stays empty, matches no tag, and the "<" is escaped.
            string_view name = close == npos ? string_view() : text.substr(i + 1, close - i - 1);
            // One slash is taken off each end, so "</b>" and "<br/>" are recognised.
            if (!name.empty() && name.front() == '/')
                name.remove_prefix(1);
            if (!name.empty() && name.back() == '/')
                name.remove_suffix(1);
            // Only bare tags pass. "<font color=red>" becomes "&lt;font color=red&gt;": the "<" is
            // replaced here, and its ">" when the loop gets there.
            if (equalsIgnoringCase(name, "b") || equalsIgnoringCase(name, "i") ||
                equalsIgnoringCase(name, "u") || equalsIgnoringCase(name, "br")) {
                out += text.substr(i, close - i + 1);
                i = close;
            } else {
                out += "&lt;";
            }
        } else if (c == '>') {
            out += "&gt;";
        } else {
            // An "&" is kept as it is because mark-up already carries its entities.
            out += c;
        }
    }
    return out;
}

// A style value with nothing that could end the rule or the element.
std::string styleValue(std::string_view text) {
    // Characters are dropped, not escaped: "Arial; }" becomes "Arial" and a space, which stays
    // inside its declaration.
    std::string out;
    for (char c : text)
        if (c != ';' && c != '{' && c != '}' && c != '<' && c != '>' && c != '\n' && c != '\r')
            out += c;
    return out;
}

std::string color(int r, int g, int b) {
    // Clamping keeps each component at two hex digits, so "#", six digits and the closing null
    // fill the buffer exactly. 300 gives FF and -1 gives 00.
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", clamp(r), clamp(g), clamp(b));
    return buffer;
}

} // namespace

std::string SamiFormat::write(std::vector<CAPTION_POINT> const& points, CAPTION_SPEC const& spec,
                              SamiText text) {
    // The first point's language stands for the whole file, since all captions are written under
    // one class.
    std::string language = points.empty() ? std::string() : styleValue(points.front().language);
    if (language.empty())
        language = "en-US";
    std::string klass;
    // Only letters and digits go into the class name, so "en-US" gives "ENUSCC". It is in upper
    // case, as the reader compares it.
    for (char c : language)
        if (std::isalnum(static_cast<unsigned char>(c)))
            klass += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    klass += "CC";

    std::string out = "<SAMI>\n<HEAD>\n<TITLE></TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n";
    out += "P { font-family: " + styleValue(spec.fontName) + "; font-size: " + std::to_string(spec.fontSize) +
           "pt; color: " + color(spec.fgRed, spec.fgGreen, spec.fgBlue) +
           "; background-color: " + color(spec.bgRed, spec.bgGreen, spec.bgBlue) +
           "; text-align: center; }\n";
    // These Name and lang values are what readStyle takes back as the display name and language
    // code.
    out += "." + klass + " { Name: " + language + "; lang: " + language + "; SAMIType: CC; }\n";
    out += "-->\n</STYLE>\n</HEAD>\n<BODY>\n";
    // Writes its text as it stands, so callers must escape it first. The parameter hides the outer
    // text, which is the form asked for.
    auto sync = [&](std::int64_t start, std::string const& text) {
        out += "<SYNC Start=" + std::to_string(start) + "><P Class=" + klass + ">" + text + "</P></SYNC>\n";
    };
    // Blank points are sorted out beforehand, so that the next entry below is the next caption
    // really written. The pointers refer to the caller's points, which outlast this call.
    std::vector<CAPTION_POINT const*> cues;
    for (CAPTION_POINT const& point : points)
        if (!isBlankText(withoutBlankLines(point.text)))
            cues.push_back(&point);
    for (std::size_t i = 0; i < cues.size(); ++i) {
        std::string const lines = withoutBlankLines(cues[i]->text);
        sync(cues[i]->start, text == SamiText::Markup ? markupForFile(lines) : escaped(lines));
        std::int64_t const end = cues[i]->start + cues[i]->duration;
        // SAMI has no end times, so a blank SYNC ends a caption unless the next one starts at that
        // moment. For 1000 plus 2000, a next start of 3000 needs none, while 5000 puts a blank at
        // 3000. The last caption always gets one.
        if (i + 1 == cues.size() || cues[i + 1]->start != end)
            sync(end, "&nbsp;");
    }
    out += "</BODY>\n</SAMI>\n";
    return out;
}

} // namespace CapscribeNS
