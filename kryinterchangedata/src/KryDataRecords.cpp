/*
 * Implements the records of an interchange document and the document that ties them together.
 * Setters check a value before they store it, so a refused call leaves the record as it was;
 * getters copy the value out through a pointer and answer with a status code. The small helpers
 * below do this work for the record classes and also handle the counted references in item lists
 * and attached records. A caller creates a record, fills it, adds or attaches it and releases its
 * own reference; writeToFile then turns the document into XMP text.
 */
#include "kryinterchangedata/KryDataRecords.h"

#include "vtbase/platform/AtomicFile.h"

#include <cmath>

namespace KryInterchangeData {

// Walks the text one UTF-8 sequence at a time and stops at the first fault. An empty text passes,
// so a setter that needs content has to check for that itself, as addFileName does.
bool isXmlText(std::string const& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto const c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The first byte tells how many follow. 0x80 to 0xC1 and anything above 0xF4 give 0 and
        // are refused: they are continuation bytes, overlong two-byte forms or lead beyond
        // U+10FFFF.
        std::size_t const extra = c >= 0xF0 && c <= 0xF4   ? 3
                                  : c >= 0xE0 && c <= 0xEF ? 2
                                  : c >= 0xC2 && c <= 0xDF ? 1
                                                           : 0;
        // i + extra is the index of the sequence's last byte, so a text that ends in the middle of
        // a character is refused before the loop could read past it.
        if (extra == 0 || i + extra >= text.size())
            return false;
        // Keeps the payload bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // following bytes. For C3 A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            auto const next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses codes written in more bytes than needed, such as E0 80 80 for 0, values past the
        // end of Unicode, such as F4 90 80 80, surrogates, and two codes that XML excludes.
        // Overlong two-byte forms do not get this far, since C0 and C1 were refused above.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

// Both strings are checked before the list is touched. The language may be empty, but white space,
// double quotes and markup characters are refused in it. A language already present keeps its
// place and gets the new text, which KD_W_REPLACED reports.
std::int32_t LanguageTexts::set(std::string const& text, std::string const& language) {
    if (!isXmlText(text) || !isXmlText(language) ||
        language.find_first_of(" \t\r\n\"<>&") != std::string::npos)
        return KD_E_INVALIDARG;
    for (auto& entry : texts) {
        if (entry.first == language) {
            entry.second = text;
            return KD_W_REPLACED;
        }
    }
    texts.emplace_back(language, text);
    return KD_OK;
}

std::int32_t LanguageTexts::get(std::string const& language, std::string* text) const {
    if (!text)
        return KD_E_INVALIDARG;
    for (auto const& entry : texts) {
        if (entry.first == language) {
            *text = entry.second;
            return KD_OK;
        }
    }
    // An empty language also asks for the text whatever its language, which is answered only when
    // there is no choice. With just "en" stored it gives that text; with "en" and "de" it gives
    // KD_E_MISSING, unless an entry with an empty language was set.
    if (language.empty() && texts.size() == 1) {
        *text = texts.front().second;
        return KD_OK;
    }
    return KD_E_MISSING;
}

namespace {

std::int32_t setText(std::string& field, std::string const& value) {
    if (!isXmlText(value))
        return KD_E_INVALIDARG;
    field = value;
    return KD_OK;
}

// The common end of the getters: a null pointer is an argument error, otherwise the caller gets a
// copy that later changes to the record do not reach.
template <class T> std::int32_t get(T const& field, T* out) {
    if (!out)
        return KD_E_INVALIDARG;
    *out = field;
    return KD_OK;
}

std::int32_t setTime(std::int64_t& field, std::int64_t milliseconds) {
    if (milliseconds < 0)
        return KD_E_INVALIDARG;
    field = milliseconds;
    return KD_OK;
}

std::int32_t setColor(double (&field)[3], double red, double green, double blue) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // loop ends before anything is stored, so a bad blue cannot leave a new red behind.
    for (double v : {red, green, blue})
        if (!(v >= 0.0 && v <= 1.0))
            return KD_E_INVALIDARG;
    field[0] = red, field[1] = green, field[2] = blue;
    return KD_OK;
}

// All three pointers are needed; if one is null, nothing is written to the others.
std::int32_t getColor(double const (&field)[3], double* red, double* green, double* blue) {
    if (!red || !green || !blue)
        return KD_E_INVALIDARG;
    *red = field[0], *green = field[1], *blue = field[2];
    return KD_OK;
}

// The new object starts with one reference, which belongs to the caller. It is in no list or
// document until it is added or attached.
template <class T, class I> std::int32_t create(I** out) {
    if (!out)
        return KD_E_INVALIDARG;
    *out = new T();
    return KD_OK;
}

// The list takes a reference of its own, so the caller still releases the one it holds. Both share
// one object: later changes through the caller's pointer show in the list, and adding an item
// twice lists it twice.
template <class T, class I> std::int32_t add(std::vector<Ref<T>>& items, I* item) {
    Ref<T> own = retained<T>(item);
    if (!own)
        return KD_E_INVALIDARG;
    items.push_back(std::move(own));
    return KD_OK;
}

template <class T> std::int32_t count(std::vector<Ref<T>> const& items, std::uint32_t* out) {
    if (!out)
        return KD_E_INVALIDARG;
    *out = static_cast<std::uint32_t>(items.size());
    return KD_OK;
}

template <class T, class I>
std::int32_t itemAt(std::vector<Ref<T>> const& items, std::uint32_t index, I** out) {
    // The index is tested first, so one past the end gives KD_E_OUTOFRANGE even with a null
    // pointer. On success the caller has a reference to release.
    if (index >= items.size())
        return KD_E_OUTOFRANGE;
    return items[index].handOut(out);
}

// Drops the reference to the record attached before. A null or foreign record is refused and the
// earlier one stays, so a record cannot be detached this way.
template <class T, class I> std::int32_t attach(Ref<T>& field, I* record) {
    Ref<T> own = retained<T>(record);
    if (!own)
        return KD_E_INVALIDARG;
    field = std::move(own);
    return KD_OK;
}

} // namespace

// ----- header -----------------------------------------------------------------------------------------
std::int32_t Header::setProductName(std::string const& name) {
    return setText(productName, name);
}
std::int32_t Header::setVersion(std::string const& value) {
    return setText(version, value);
}
std::int32_t Header::setMediaName(std::string const& name) {
    return setText(mediaName, name);
}
std::int32_t Header::addFileName(std::string const& name) {
    // Unlike the product and media names, a file name may not be empty. The order is kept and
    // duplicates stay.
    if (name.empty() || !isXmlText(name))
        return KD_E_INVALIDARG;
    files.push_back(name);
    return KD_OK;
}
std::int32_t Header::setDuration(std::uint32_t milliseconds) {
    duration = milliseconds;
    return KD_OK;
}
std::int32_t Header::setWidth(std::int32_t value) {
    if (value < 0)
        return KD_E_INVALIDARG;
    width = value;
    return KD_OK;
}
std::int32_t Header::setHeight(std::int32_t value) {
    if (value < 0)
        return KD_E_INVALIDARG;
    height = value;
    return KD_OK;
}
std::int32_t Header::isComplete() {
    // Width and height are not asked for. The texts count only when they are not empty, while a
    // duration of 0 counts once it was set.
    bool const complete = !productName.empty() && !version.empty() && !mediaName.empty() && !files.empty() &&
                          duration.has_value();
    return complete ? KD_OK : KD_E_MISSING;
}
std::int32_t Header::getProductName(std::string* name) {
    return get(productName, name);
}
std::int32_t Header::getVersion(std::string* value) {
    return get(version, value);
}
std::int32_t Header::getMediaName(std::string* name) {
    return get(mediaName, name);
}
std::int32_t Header::getFileCount(std::uint32_t* count) {
    // The parameter hides the helper count(), which takes lists of references anyway, so the size
    // goes through get().
    return get(static_cast<std::uint32_t>(files.size()), count);
}
std::int32_t Header::getFileName(std::uint32_t index, std::string* name) {
    if (index >= files.size())
        return KD_E_OUTOFRANGE;
    return get(files[index], name);
}
std::int32_t Header::getDuration(std::uint32_t* milliseconds) {
    // A duration never set is not the same as 0, and it is reported before the pointer is looked
    // at.
    if (!duration)
        return KD_E_MISSING;
    return get(*duration, milliseconds);
}
std::int32_t Header::getWidth(std::int32_t* value) {
    return get(width, value);
}
std::int32_t Header::getHeight(std::int32_t* value) {
    return get(height, value);
}

// ----- captions ---------------------------------------------------------------------------------------
std::int32_t CaptionItem::setStart(std::int64_t milliseconds) {
    return KryInterchangeData::setTime(start, milliseconds);
}
std::int32_t CaptionItem::setDuration(std::int64_t milliseconds) {
    return KryInterchangeData::setTime(duration, milliseconds);
}
std::int32_t CaptionItem::setText(std::string const& text, std::string const& language) {
    return texts.set(text, language);
}
std::int32_t CaptionItem::setAlignment(std::int32_t value) {
    // No upper bound is checked, so code that uses the value must cope with numbers it does not
    // know.
    if (value < 0)
        return KD_E_INVALIDARG;
    alignment = value;
    return KD_OK;
}
std::int32_t CaptionItem::setFlags(std::int32_t value) {
    flags = value;
    return KD_OK;
}
std::int32_t CaptionItem::getText(std::string const& language, std::string* text) {
    return texts.get(language, text);
}
std::int32_t CaptionItem::getStart(std::int64_t* milliseconds) {
    return get(start, milliseconds);
}
std::int32_t CaptionItem::getEnd(std::int64_t* milliseconds) {
    // The end is not stored: start 1500 and duration 2000 give 3500, and a new start moves the end
    // along.
    return get(start + duration, milliseconds);
}
std::int32_t CaptionItem::getDuration(std::int64_t* milliseconds) {
    return get(duration, milliseconds);
}
std::int32_t CaptionItem::getAlignment(std::int32_t* value) {
    return get(alignment, value);
}
std::int32_t CaptionItem::getLanguage(std::uint32_t index, std::string* language) {
    // This class has no call for the number of languages; a caller counts up from 0 until
    // KD_E_OUTOFRANGE. The order is the one in which the languages were first set.
    if (index >= texts.texts.size())
        return KD_E_OUTOFRANGE;
    return get(texts.texts[index].first, language);
}

std::int32_t Captions::setForegroundColor(double r, double g, double b) {
    return setColor(foreground, r, g, b);
}
std::int32_t Captions::setBackgroundColor(double r, double g, double b) {
    return setColor(background, r, g, b);
}
std::int32_t Captions::setBackgroundOpacity(double value) {
    // The same form as in setColor, so NaN is refused here too.
    if (!(value >= 0.0 && value <= 1.0))
        return KD_E_INVALIDARG;
    opacity = value;
    return KD_OK;
}
std::int32_t Captions::setFontName(std::string const& name) {
    return KryInterchangeData::setText(fontName, name);
}
std::int32_t Captions::setFontSize(std::int32_t size) {
    if (size < 0)
        return KD_E_INVALIDARG;
    fontSize = size;
    return KD_OK;
}
std::int32_t Captions::createItem(i_KryDataCaptionItem** item) {
    return create<CaptionItem>(item);
}
std::int32_t Captions::addItem(i_KryDataCaptionItem* item) {
    return add(items, item);
}
std::int32_t Captions::getItemCount(std::uint32_t* n) {
    // A parameter named count, as in the class declaration, would hide the helper called here.
    return count(items, n);
}
std::int32_t Captions::getItemAt(std::uint32_t index, i_KryDataCaptionItem** item) {
    return itemAt(items, index, item);
}
std::int32_t Captions::getForegroundColor(double* r, double* g, double* b) {
    return getColor(foreground, r, g, b);
}
std::int32_t Captions::getBackgroundColor(double* r, double* g, double* b) {
    return getColor(background, r, g, b);
}
std::int32_t Captions::getBackgroundOpacity(double* value) {
    return get(opacity, value);
}
std::int32_t Captions::getFontName(std::string* name) {
    return get(fontName, name);
}
std::int32_t Captions::getFontSize(std::int32_t* size) {
    return get(fontSize, size);
}

// ----- table of contents ------------------------------------------------------------------------------
std::int32_t TocItem::setText(std::string const& text, std::string const& language) {
    return texts.set(text, language);
}
std::int32_t TocItem::setTime(std::int64_t milliseconds) {
    // The qualified name is needed: inside TocItem a plain setTime means this member, not the
    // helper.
    return KryInterchangeData::setTime(time, milliseconds);
}
std::int32_t TocItem::setThumbnailFileName(std::string const& name) {
    // An empty name passes and counts as set, so getThumbnailFileName then succeeds with an empty
    // text.
    if (!isXmlText(name))
        return KD_E_INVALIDARG;
    thumbnailFile = name;
    return KD_OK;
}
std::int32_t TocItem::setThumbnailByteOffset(std::uint64_t offset) {
    thumbnailOffset = offset;
    return KD_OK;
}
std::int32_t TocItem::setThumbnailIndex(std::int32_t index) {
    if (index < 0)
        return KD_E_INVALIDARG;
    thumbnailIndex = index;
    return KD_OK;
}
std::int32_t TocItem::setFlags(std::int32_t value) {
    flags = value;
    return KD_OK;
}
std::int32_t TocItem::getText(std::string const& language, std::string* text) {
    return texts.get(language, text);
}
std::int32_t TocItem::getTime(std::int64_t* milliseconds) {
    return get(time, milliseconds);
}
std::int32_t TocItem::getThumbnailFileName(std::string* name) {
    // Offset and index have no such state and read 0 until set, so this is the getter that tells
    // whether a thumbnail file was named.
    if (!thumbnailFile)
        return KD_E_MISSING;
    return get(*thumbnailFile, name);
}
std::int32_t TocItem::getThumbnailByteOffset(std::uint64_t* offset) {
    return get(thumbnailOffset, offset);
}
std::int32_t TocItem::getThumbnailIndex(std::int32_t* index) {
    return get(thumbnailIndex, index);
}

std::int32_t Toc::createItem(i_KryDataTocItem** item) {
    return create<TocItem>(item);
}
std::int32_t Toc::addItem(i_KryDataTocItem* item) {
    return add(items, item);
}
std::int32_t Toc::getItemCount(std::uint32_t* n) {
    return count(items, n);
}
std::int32_t Toc::getItemAt(std::uint32_t index, i_KryDataTocItem** item) {
    return itemAt(items, index, item);
}

// ----- screen text ------------------------------------------------------------------------------------
std::int32_t ScreenTextItem::setText(std::string const& value) {
    return KryInterchangeData::setText(text, value);
}
std::int32_t ScreenTextItem::setStart(std::int64_t milliseconds) {
    return KryInterchangeData::setTime(start, milliseconds);
}
std::int32_t ScreenTextItem::setDuration(std::int64_t milliseconds) {
    return KryInterchangeData::setTime(duration, milliseconds);
}
std::int32_t ScreenTextItem::setFlags(std::int32_t value) {
    flags = value;
    return KD_OK;
}
std::int32_t ScreenTextItem::getText(std::string* value) {
    return get(text, value);
}
std::int32_t ScreenTextItem::getStart(std::int64_t* milliseconds) {
    return get(start, milliseconds);
}
std::int32_t ScreenTextItem::getDuration(std::int64_t* milliseconds) {
    return get(duration, milliseconds);
}

std::int32_t ScreenText::createItem(i_KryDataScreenTextItem** item) {
    return create<ScreenTextItem>(item);
}
std::int32_t ScreenText::addItem(i_KryDataScreenTextItem* item) {
    return add(items, item);
}
std::int32_t ScreenText::getItemCount(std::uint32_t* n) {
    return count(items, n);
}
std::int32_t ScreenText::getItemAt(std::uint32_t index, i_KryDataScreenTextItem** item) {
    return itemAt(items, index, item);
}

// ----- document ---------------------------------------------------------------------------------------
std::int32_t Document::createHeader(i_KryDataHeader** out) {
    // The record is made apart from this document and becomes part of it only through
    // attachHeader. The other create calls work the same way.
    return create<Header>(out);
}
std::int32_t Document::createCaptions(i_KryDataCaptions** out) {
    return create<Captions>(out);
}
std::int32_t Document::createToc(i_KryDataToc** out) {
    return create<Toc>(out);
}
std::int32_t Document::createScreenText(i_KryDataScreenText** out) {
    return create<ScreenText>(out);
}
std::int32_t Document::attachHeader(i_KryDataHeader* record) {
    return attach(header, record);
}
std::int32_t Document::attachCaptions(i_KryDataCaptions* record) {
    return attach(captions, record);
}
std::int32_t Document::attachToc(i_KryDataToc* record) {
    return attach(toc, record);
}
std::int32_t Document::attachScreenText(i_KryDataScreenText* record) {
    return attach(screenText, record);
}
std::int32_t Document::getHeader(i_KryDataHeader** out) {
    // KD_E_MISSING when no header was attached. Otherwise the caller shares the document's own
    // record, so calling its setters changes the document.
    return header.handOut(out);
}
std::int32_t Document::getCaptions(i_KryDataCaptions** out) {
    return captions.handOut(out);
}
std::int32_t Document::getToc(i_KryDataToc** out) {
    return toc.handOut(out);
}
std::int32_t Document::getScreenText(i_KryDataScreenText** out) {
    return screenText.handOut(out);
}

std::int32_t Document::writeToFile(std::string const& path, std::int32_t packetWrapper,
                                   std::int32_t reserved) {
    // Values without a meaning here are refused rather than ignored, so a caller learns of them at
    // once.
    if (path.empty() || reserved != 0 || (packetWrapper != 0 && packetWrapper != 1))
        return KD_E_INVALIDARG;
    // A header must be attached, but it is not asked whether it is complete; a caller who cares
    // calls isComplete first.
    if (!header)
        return KD_E_MISSING;
    // The whole text is built in memory before the file function is called.
    if (!VtBase::platform::writeFileAtomically(path, writeXmp(*this, packetWrapper == 1),
                                               VtBase::platform::FileAccess::Shared))
        return KD_E_WRITE;
    return KD_OK;
}

} // namespace KryInterchangeData
