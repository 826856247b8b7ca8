/*
 * Builds text with a Pango attribute list from RTF or plain text, answers what applies at a byte
 * offset, and edits ranges in place. RTF goes through createWithDocument(), which turns each run
 * into attributes; the queries walk the list with Pango's iterator, and the setters hand new
 * attributes to Pango to merge. The text and its list belong together: attribute ranges are byte
 * offsets into the UTF-8 text, so a change to the text has to keep the ranges in step. Attributes
 * handed to a list belong to that list from then on.
 */
#include "rendering/platform/AttributedString.h"

#include "rendering/text/RtfReader.h"
#include "rendering/text/Utf8Text.h"

#include <algorithm>
#include <climits>
#include <pango/pango.h>

namespace VtRenderLib {

namespace {

constexpr char const* kDefaultFamily = "Helvetica";

// Maps 0..1 to Pango's 0..65535, rounding to nearest: 0.5 gives 32768. Values outside are clamped
// first, so the cast cannot wrap.
guint16 channel16(double value) {
    return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535.0 + 0.5);
}

// Sets the byte range on a new attribute and returns it, so that it can be passed straight on to a
// list. An end of npos means up to the end of the text, however long that becomes; other offsets
// are capped so that narrowing to guint cannot wrap them.
PangoAttribute* ranged(PangoAttribute* attribute, std::size_t begin, std::size_t end) {
    attribute->start_index = static_cast<guint>(std::min<std::size_t>(begin, G_MAXUINT));
    attribute->end_index = end == std::string::npos
                               ? PANGO_ATTR_INDEX_TO_TEXT_END
                               : static_cast<guint>(std::min<std::size_t>(end, G_MAXUINT));
    return attribute;
}

PangoAttribute* fontAttribute(AttributedString::Font const& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    // The layouts run at 72 dots per inch, so a point of the box is one pixel.
    double const size = std::clamp<double>(font.pointSize, 0.0, RtfReader::kMaxPointSize);
    // Pango counts font sizes in 1/PANGO_SCALE (1/1024) of a point: 12 points are stored as 12288,
    // and fontOf() divides them back to 12.
    pango_font_description_set_size(description, static_cast<gint>(size * PANGO_SCALE));
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // The attribute takes its own copy of the description, so ours must be freed here.
    PangoAttribute* attribute = pango_attr_font_desc_new(description);
    pango_font_description_free(description);
    return attribute;
}

AttributedString::Font fontOf(PangoAttribute const* attribute) {
    auto const* description = reinterpret_cast<PangoAttrFontDesc const*>(attribute)->desc;
    AttributedString::Font font;
    char const* family = pango_font_description_get_family(description);
    font.family = family != nullptr ? family : "";
    font.pointSize = static_cast<float>(pango_font_description_get_size(description)) / PANGO_SCALE;
    // The many Pango weights become one flag: semibold and heavier read as bold. Likewise oblique
    // reads as italic, so a font read and set again can lose such finer differences.
    font.bold = pango_font_description_get_weight(description) >= PANGO_WEIGHT_SEMIBOLD;
    font.italic = pango_font_description_get_style(description) != PANGO_STYLE_NORMAL;
    return font;
}

// The attribute of that type that covers the byte, the one inserted last winning.
PangoAttribute const* attributeAt(PangoAttrList* list, PangoAttrType type, std::size_t byteOffset) {
    // The iterator steps through stretches over which no attribute changes, the last one reaching
    // to G_MAXINT. So an offset past the end of the text still finds an attribute that is
    // open-ended. The iterator is owned here and has to be destroyed on the way out, found or not;
    // the attribute returned belongs to the list and is valid only while the list stays unchanged.
    PangoAttrIterator* iterator = pango_attr_list_get_iterator(list);
    PangoAttribute const* found = nullptr;
    do {
        gint start = 0;
        gint end = 0;
        pango_attr_iterator_range(iterator, &start, &end);
        if (static_cast<std::size_t>(start) <= byteOffset && byteOffset < static_cast<std::size_t>(end)) {
            found = pango_attr_iterator_get(iterator, type);
            break;
        }
    } while (pango_attr_iterator_next(iterator));
    pango_attr_iterator_destroy(iterator);
    return found;
}

std::optional<TextColor> colorAt(PangoAttrList* list, PangoAttrType colorType, PangoAttrType alphaType,
                                 std::size_t byteOffset) {
    // Pango keeps colour and alpha as two separate attributes. Without a colour there is no
    // result, even if an alpha is set; a colour without an alpha, as createWithDocument() makes
    // them, reads as fully opaque.
    PangoAttribute const* color = attributeAt(list, colorType, byteOffset);
    if (color == nullptr)
        return std::nullopt;
    PangoColor const& c = reinterpret_cast<PangoAttrColor const*>(color)->color;
    TextColor result{c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0, 1.0};
    if (PangoAttribute const* alpha = attributeAt(list, alphaType, byteOffset))
        result.alpha = reinterpret_cast<PangoAttrInt const*>(alpha)->value / 65535.0;
    return result;
}

} // namespace

void AttributedString::ListDeleter::operator()(PangoAttrList* list) const {
    // Drops the one reference the string holds; a list from pango_attr_list_new() or
    // pango_attr_list_copy() starts with exactly that one.
    pango_attr_list_unref(list);
}

AttributedString::AttributedString(std::string text, PangoAttrList* attributes)
    : m_text(std::move(text)), m_attributes(attributes) {}

AttributedString::~AttributedString() = default;

std::shared_ptr<AttributedString> AttributedString::createWithRTF(std::string_view rtf) {
    std::optional<RtfDocument> document = RtfReader::read(rtf);
    if (!document)
        return nullptr;
    return createWithDocument(std::move(*document));
}

std::shared_ptr<AttributedString> AttributedString::createWithRTFOrText(std::string_view data) {
    return createWithDocument(RtfReader::readOrPlainText(data));
}

std::shared_ptr<AttributedString> AttributedString::createWithDocument(RtfDocument document) {
    PangoAttrList* list = pango_attr_list_new();
    for (RtfRun const& run : document.runs) {
        // Each run gets a font attribute, with the default family where the run names none, so
        // fontAt() finds a font throughout the runs. The other attributes are added only where the
        // run has them.
        Font const font{run.fontFamily.empty() ? kDefaultFamily : run.fontFamily, run.pointSize, run.bold,
                        run.italic};
        pango_attr_list_insert(list, ranged(fontAttribute(font), run.begin, run.end));
        if (run.underline)
            pango_attr_list_insert(
                list, ranged(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), run.begin, run.end));
        if (run.strikethrough)
            pango_attr_list_insert(list, ranged(pango_attr_strikethrough_new(TRUE), run.begin, run.end));
        // Multiplying by 257 spreads 0..255 exactly over 0..65535: 255 becomes 65535 and 128
        // becomes 32896. Components outside the range are clamped first.
        auto const to16 = [](int v) { return static_cast<guint16>(std::clamp(v, 0, 255) * 257); };
        if (run.foreground) {
            RtfColor const& c = *run.foreground;
            pango_attr_list_insert(list,
                                   ranged(pango_attr_foreground_new(to16(c.red), to16(c.green), to16(c.blue)),
                                          run.begin, run.end));
        }
        if (run.background) {
            RtfColor const& c = *run.background;
            pango_attr_list_insert(list,
                                   ranged(pango_attr_background_new(to16(c.red), to16(c.green), to16(c.blue)),
                                          run.begin, run.end));
        }
    }
    // The constructor is private, so std::make_shared cannot reach it. The string takes over the
    // list here, which is why it is not unreferenced in this method.
    std::shared_ptr<AttributedString> string(new AttributedString(std::move(document.text), list));
    switch (document.alignment) {
    case RtfAlignment::Left:
        string->m_alignment = Alignment::Left;
        break;
    case RtfAlignment::Center:
        string->m_alignment = Alignment::Center;
        break;
    case RtfAlignment::Right:
        string->m_alignment = Alignment::Right;
        break;
    case RtfAlignment::Justified:
        string->m_alignment = Alignment::Justified;
        break;
    }
    return string;
}

std::shared_ptr<AttributedString> AttributedString::createWithText(std::string_view text) {
    return std::shared_ptr<AttributedString>(
        new AttributedString(Utf8Text::sanitized(text), pango_attr_list_new()));
}

std::shared_ptr<AttributedString> AttributedString::mutableCopy() const {
    // The attribute list is copied, not referenced again, because the setters change it in place
    // and would otherwise alter the source as well.
    std::shared_ptr<AttributedString> copy(
        new AttributedString(m_text, pango_attr_list_copy(m_attributes.get())));
    copy->m_alignment = m_alignment;
    return copy;
}

std::size_t AttributedString::length() const {
    // The text is stored as UTF-8, so this differs from string().size() beyond ASCII: "é" is one
    // unit here but two bytes. Offsets for the other methods are bytes, not these units.
    return Utf8Text::utf16Length(m_text);
}

bool AttributedString::isEqualTo(AttributedString const& other) const {
    return this == &other || (m_text == other.m_text && m_alignment == other.m_alignment &&
                              pango_attr_list_equal(m_attributes.get(), other.m_attributes.get()));
}

std::vector<AttributedString::Run> AttributedString::attributeRuns() const {
    std::vector<Run> runs;
    // Pango's iterator yields a stretch even for an empty text, so that case is answered first.
    if (m_text.empty())
        return runs;
    PangoAttrIterator* iterator = pango_attr_list_get_iterator(m_attributes.get());
    do {
        gint start = 0;
        gint end = 0;
        pango_attr_iterator_range(iterator, &start, &end);
        // Stretches are cut to the text, as the last one ends at G_MAXINT and an attribute may
        // reach past the text. Text without attributes thus gives one run from 0 to its size, with
        // no font.
        std::size_t const begin =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), m_text.size());
        std::size_t const stop = end == G_MAXINT
                                     ? m_text.size()
                                     : std::min<std::size_t>(static_cast<std::size_t>(end), m_text.size());
        // Inside do-while, continue still evaluates the condition, so the iterator moves on past
        // an empty stretch.
        if (begin >= stop)
            continue;
        Run run{begin, stop, std::nullopt};
        // Runs break wherever any attribute changes, so neighbours may carry the same font, for
        // example when only the underline differs.
        if (PangoAttribute const* font = pango_attr_iterator_get(iterator, PANGO_ATTR_FONT_DESC))
            run.font = fontOf(font);
        runs.push_back(std::move(run));
    } while (pango_attr_iterator_next(iterator));
    pango_attr_iterator_destroy(iterator);
    return runs;
}

std::optional<AttributedString::Font> AttributedString::fontAt(std::size_t byteOffset) const {
    if (PangoAttribute const* font = attributeAt(m_attributes.get(), PANGO_ATTR_FONT_DESC, byteOffset))
        return fontOf(font);
    return std::nullopt;
}

std::optional<TextColor> AttributedString::foregroundColorAt(std::size_t byteOffset) const {
    return colorAt(m_attributes.get(), PANGO_ATTR_FOREGROUND, PANGO_ATTR_FOREGROUND_ALPHA, byteOffset);
}

std::optional<TextColor> AttributedString::backgroundColorAt(std::size_t byteOffset) const {
    return colorAt(m_attributes.get(), PANGO_ATTR_BACKGROUND, PANGO_ATTR_BACKGROUND_ALPHA, byteOffset);
}

bool AttributedString::underlineAt(std::size_t byteOffset) const {
    PangoAttribute const* underline = attributeAt(m_attributes.get(), PANGO_ATTR_UNDERLINE, byteOffset);
    // An attribute may be present and still say "none", so its presence alone does not mean
    // underlined.
    return underline != nullptr &&
           reinterpret_cast<PangoAttrInt const*>(underline)->value != PANGO_UNDERLINE_NONE;
}

bool AttributedString::strikethroughAt(std::size_t byteOffset) const {
    PangoAttribute const* strike = attributeAt(m_attributes.get(), PANGO_ATTR_STRIKETHROUGH, byteOffset);
    return strike != nullptr && reinterpret_cast<PangoAttrInt const*>(strike)->value != 0;
}

void AttributedString::appendWithAttributesOfLastCharacter(std::string_view text) {
    // Taken before the text grows: it is the old end that tells which attributes reached the last
    // character.
    std::size_t const oldSize = m_text.size();
    m_text += Utf8Text::sanitized(text);
    // An empty text has no last character to take attributes from, so the list stays as it was.
    if (oldSize == 0)
        return;
    PangoAttrList* extended = pango_attr_list_new();
    // Pango returns copies of the attributes, so changing them leaves the old list intact. Each
    // copy passes to the new list; only the nodes of the GSList are freed afterwards.
    GSList* attributes = pango_attr_list_get_attributes(m_attributes.get());
    for (GSList* node = attributes; node != nullptr; node = node->next) {
        auto* attribute = static_cast<PangoAttribute*>(node->data);
        // With 5 bytes of text and 3 appended, an attribute over 2..5 becomes 2..8 and one over
        // 0..3 stays. An open-ended one covers the new text already.
        if (attribute->end_index >= oldSize && attribute->end_index != PANGO_ATTR_INDEX_TO_TEXT_END)
            attribute->end_index = static_cast<guint>(m_text.size());
        pango_attr_list_insert(extended, attribute);
    }
    g_slist_free(attributes);
    // Frees the old list, so a pointer obtained earlier from pangoAttributes() must not be used
    // after this.
    m_attributes.reset(extended);
}

void AttributedString::setFont(std::size_t begin, std::size_t end, Font const& font) {
    // pango_attr_list_change() replaces the font within the range and keeps it outside, where
    // inserting would leave the old one beneath. Underline and colours are untouched, being other
    // attribute types.
    pango_attr_list_change(m_attributes.get(), ranged(fontAttribute(font), begin, end));
}

void AttributedString::setForegroundColor(std::size_t begin, std::size_t end, TextColor const& color) {
    pango_attr_list_change(
        m_attributes.get(),
        ranged(pango_attr_foreground_new(channel16(color.red), channel16(color.green), channel16(color.blue)),
               begin, end));
    // Alpha is set every time, opaque or not; otherwise a translucency set earlier would stay on
    // under the new colour.
    pango_attr_list_change(m_attributes.get(),
                           ranged(pango_attr_foreground_alpha_new(channel16(color.alpha)), begin, end));
}

void AttributedString::clearBackgroundColor(std::size_t begin, std::size_t end) {
    // Removed where they overlap the range; a background reaching outside it is removed whole.
    struct Range {
        std::size_t begin;
        std::size_t end;
    } range{begin, end};
    // The filter takes the matching attributes out of our list and returns them in a new one,
    // owned here, or null when none matched.
    PangoAttrList* removed = pango_attr_list_filter(
        m_attributes.get(),
        [](PangoAttribute* attribute, gpointer data) -> gboolean {
            auto const* r = static_cast<Range const*>(data);
            bool const background = attribute->klass->type == PANGO_ATTR_BACKGROUND ||
                                    attribute->klass->type == PANGO_ATTR_BACKGROUND_ALPHA;
            // Ranges are half-open, so touching is not overlapping: for 3..6, a background over
            // 0..4 goes, while one over 6..9 stays.
            return background && attribute->start_index < r->end && attribute->end_index > r->begin;
        },
        &range);
    if (removed != nullptr)
        pango_attr_list_unref(removed);
}

} // namespace VtRenderLib
