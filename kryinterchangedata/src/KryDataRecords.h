// The library's own records behind the interfaces of KryInterchangeData.h: plain fields with
// checked setters, counted references, and the document that holds one record of each kind. Used
// by the XMP writer and reader of this library only.
#pragma once

#include "kryinterchangedata/KryInterchangeData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KryInterchangeData {

// The reference count of every object the library hands out; one reference at creation.
template <class Interface> class Counted : public Interface {
public:
    // The count is a plain int, so calls from several threads need a lock outside.
    void addRef() override { ++m_references; }
    // Dropping the last reference destroys the object, so a pointer must not be used after its
    // release unless another reference is held. It also means that these objects must be made with
    // new.
    void release() override {
        if (--m_references == 0)
            delete this;
    }

private:
    // The 1 stands for whoever called new, and that holder has to release it or pass it to a Ref
    // that adopts it.
    int m_references = 1;
};

// A counted reference held by the library.
template <class T> class Ref {
public:
    Ref() = default;
    // Takes over a reference that already exists and does not raise the count. Being explicit, it
    // keeps a raw pointer from turning into a Ref, and being released, unnoticed.
    explicit Ref(T* adopted) : m_object(adopted) {}
    // There is no move constructor, so std::move on a Ref copies as well: the count goes up here
    // and comes down again when the source is destroyed.
    Ref(Ref const& other) : m_object(other.m_object) {
        if (m_object)
            m_object->addRef();
    }
    // The parameter is already a copy with its own reference. After the swap it holds the old
    // object and releases it on the way out, so assigning a Ref to itself does no harm.
    Ref& operator=(Ref other) {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Ref() {
        if (m_object)
            m_object->release();
    }
    // Another reference for a caller, who releases it.
    template <class I> std::int32_t handOut(I** out) const {
        // A null pointer is reported before a missing object. When the call fails the caller's
        // variable is not written, so it should start out as null.
        if (!out)
            return KD_E_INVALIDARG;
        if (!m_object)
            return KD_E_MISSING;
        // Without this the caller's release would take away the library's own reference and could
        // destroy an object still in use.
        m_object->addRef();
        *out = m_object;
        return KD_OK;
    }
    // Borrowed: no reference is added, so the pointer is good only as long as someone holds one.
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T* operator->() const { return m_object; }

private:
    T* m_object = nullptr;
};

// A reference to `object`, which must be of the library's own kind T; empty for any other.
template <class T, class I> Ref<T> retained(I* object) {
    // Lists and documents hold the library's own classes, whose fields they reach directly. The
    // cast gives null for an object of another class as well as for a null pointer, and add and
    // attach turn the empty Ref into KD_E_INVALIDARG.
    T* const own = dynamic_cast<T*>(object);
    // The caller keeps its reference; the new one is what the Ref adopts.
    if (own)
        own->addRef();
    return Ref<T>(own);
}

// Valid UTF-8 without the control characters XML cannot carry (tab, line feed and return allowed).
bool isXmlText(std::string const& text);

// A list of texts keyed by language code, in the order first set.
struct LanguageTexts {
    std::int32_t set(std::string const& text, std::string const& language);
    std::int32_t get(std::string const& language, std::string* text) const;
    // Searched from the front on each call. set() keeps one entry per language, so code that fills
    // the list directly must keep them unique itself.
    std::vector<std::pair<std::string, std::string>> texts; // language, text
};

// Names, media files, duration and size for the whole document. The fields are public, so library
// code can reach them directly, but an assignment that goes round the setters also skips their
// checks. This holds for the records below as well.
class Header : public Counted<i_KryDataHeader> {
public:
    std::int32_t setProductName(std::string const& name) override;
    std::int32_t setVersion(std::string const& version) override;
    std::int32_t setMediaName(std::string const& name) override;
    std::int32_t addFileName(std::string const& name) override;
    std::int32_t setDuration(std::uint32_t milliseconds) override;
    std::int32_t setWidth(std::int32_t width) override;
    std::int32_t setHeight(std::int32_t height) override;
    std::int32_t isComplete() override;
    std::int32_t getProductName(std::string* name) override;
    std::int32_t getVersion(std::string* version) override;
    std::int32_t getMediaName(std::string* name) override;
    std::int32_t getFileCount(std::uint32_t* count) override;
    std::int32_t getFileName(std::uint32_t index, std::string* name) override;
    std::int32_t getDuration(std::uint32_t* milliseconds) override;
    std::int32_t getWidth(std::int32_t* width) override;
    std::int32_t getHeight(std::int32_t* height) override;

    std::string productName, version, mediaName;
    std::vector<std::string> files;
    // Empty until a duration is set, which is how isComplete and getDuration tell an unknown
    // length from one of 0.
    std::optional<std::uint32_t> duration;
    // 0 until set; the setters refuse negative values.
    std::int32_t width = 0, height = 0;
};

// One caption: a span of time and its text by language. The end is worked out from start and
// duration when asked for.
class CaptionItem : public Counted<i_KryDataCaptionItem> {
public:
    std::int32_t setStart(std::int64_t milliseconds) override;
    std::int32_t setDuration(std::int64_t milliseconds) override;
    std::int32_t setText(std::string const& text, std::string const& language) override;
    std::int32_t setAlignment(std::int32_t alignment) override;
    std::int32_t setFlags(std::int32_t flags) override;
    std::int32_t getText(std::string const& language, std::string* text) override;
    std::int32_t getStart(std::int64_t* milliseconds) override;
    std::int32_t getEnd(std::int64_t* milliseconds) override;
    std::int32_t getDuration(std::int64_t* milliseconds) override;
    std::int32_t getAlignment(std::int32_t* alignment) override;
    std::int32_t getLanguage(std::uint32_t index, std::string* language) override;

    std::int64_t start = 0, duration = 0;
    LanguageTexts texts;
    std::int32_t alignment = 1;
    std::int32_t flags = 0;
};

// The list of captions with one style for them all: colours, opacity and font belong to the list,
// not to an item.
class Captions : public Counted<i_KryDataCaptions> {
public:
    std::int32_t setForegroundColor(double red, double green, double blue) override;
    std::int32_t setBackgroundColor(double red, double green, double blue) override;
    std::int32_t setBackgroundOpacity(double opacity) override;
    std::int32_t setFontName(std::string const& name) override;
    std::int32_t setFontSize(std::int32_t size) override;
    std::int32_t createItem(i_KryDataCaptionItem** item) override;
    std::int32_t addItem(i_KryDataCaptionItem* item) override;
    std::int32_t getItemCount(std::uint32_t* count) override;
    std::int32_t getItemAt(std::uint32_t index, i_KryDataCaptionItem** item) override;
    std::int32_t getForegroundColor(double* red, double* green, double* blue) override;
    std::int32_t getBackgroundColor(double* red, double* green, double* blue) override;
    std::int32_t getBackgroundOpacity(double* opacity) override;
    std::int32_t getFontName(std::string* name) override;
    std::int32_t getFontSize(std::int32_t* size) override;

    // Red, green and blue, each from 0 to 1. With the defaults here and below, captions are white
    // on opaque black.
    double foreground[3] = {1.0, 1.0, 1.0};
    double background[3] = {0.0, 0.0, 0.0};
    double opacity = 1.0;
    // An empty name and a size of 0 are the defaults, and the setters accept them too, so they do
    // not show whether a font was chosen.
    std::string fontName;
    std::int32_t fontSize = 0;
    // Shared with whoever else holds a reference, so an item can still change after it was added.
    std::vector<Ref<CaptionItem>> items;
};

// One entry of the table of contents: a time, its text by language, and a thumbnail given by file
// name, byte offset and index.
class TocItem : public Counted<i_KryDataTocItem> {
public:
    std::int32_t setText(std::string const& text, std::string const& language) override;
    std::int32_t setTime(std::int64_t milliseconds) override;
    std::int32_t setThumbnailFileName(std::string const& name) override;
    std::int32_t setThumbnailByteOffset(std::uint64_t offset) override;
    std::int32_t setThumbnailIndex(std::int32_t index) override;
    std::int32_t setFlags(std::int32_t flags) override;
    std::int32_t getText(std::string const& language, std::string* text) override;
    std::int32_t getTime(std::int64_t* milliseconds) override;
    std::int32_t getThumbnailFileName(std::string* name) override;
    std::int32_t getThumbnailByteOffset(std::uint64_t* offset) override;
    std::int32_t getThumbnailIndex(std::int32_t* index) override;

    LanguageTexts texts;
    std::int64_t time = 0;
    // Optional, so that a name never set can be told from an empty one.
    std::optional<std::string> thumbnailFile;
    std::uint64_t thumbnailOffset = 0;
    std::int32_t thumbnailIndex = 0;
    std::int32_t flags = 0;
};

// addItem appends, so items stand in the order of the calls and are not sorted by their times.
class Toc : public Counted<i_KryDataToc> {
public:
    std::int32_t createItem(i_KryDataTocItem** item) override;
    std::int32_t addItem(i_KryDataTocItem* item) override;
    std::int32_t getItemCount(std::uint32_t* count) override;
    std::int32_t getItemAt(std::uint32_t index, i_KryDataTocItem** item) override;

    std::vector<Ref<TocItem>> items;
};

// Unlike captions and contents entries, it holds a single text without a language, so setting the
// text again simply replaces it.
class ScreenTextItem : public Counted<i_KryDataScreenTextItem> {
public:
    std::int32_t setText(std::string const& text) override;
    std::int32_t setStart(std::int64_t milliseconds) override;
    std::int32_t setDuration(std::int64_t milliseconds) override;
    std::int32_t setFlags(std::int32_t flags) override;
    std::int32_t getText(std::string* text) override;
    std::int32_t getStart(std::int64_t* milliseconds) override;
    std::int32_t getDuration(std::int64_t* milliseconds) override;

    std::string text;
    std::int64_t start = 0, duration = 0;
    std::int32_t flags = 0;
};

// createItem makes a loose item and addItem puts it at the end of the list, as in Toc.
class ScreenText : public Counted<i_KryDataScreenText> {
public:
    std::int32_t createItem(i_KryDataScreenTextItem** item) override;
    std::int32_t addItem(i_KryDataScreenTextItem* item) override;
    std::int32_t getItemCount(std::uint32_t* count) override;
    std::int32_t getItemAt(std::uint32_t index, i_KryDataScreenTextItem** item) override;

    std::vector<Ref<ScreenTextItem>> items;
};

// Holds at most one record of each kind. The create calls only make a record, the attach calls put
// it in or replace the one before, and the get calls hand out a shared reference that the caller
// releases.
class Document : public Counted<i_KryData> {
public:
    std::int32_t createHeader(i_KryDataHeader** header) override;
    std::int32_t createCaptions(i_KryDataCaptions** captions) override;
    std::int32_t createToc(i_KryDataToc** toc) override;
    std::int32_t createScreenText(i_KryDataScreenText** screenText) override;
    std::int32_t attachHeader(i_KryDataHeader* header) override;
    std::int32_t attachCaptions(i_KryDataCaptions* captions) override;
    std::int32_t attachToc(i_KryDataToc* toc) override;
    std::int32_t attachScreenText(i_KryDataScreenText* screenText) override;
    std::int32_t getHeader(i_KryDataHeader** header) override;
    std::int32_t getCaptions(i_KryDataCaptions** captions) override;
    std::int32_t getToc(i_KryDataToc** toc) override;
    std::int32_t getScreenText(i_KryDataScreenText** screenText) override;
    std::int32_t writeToFile(std::string const& path, std::int32_t packetWrapper,
                             std::int32_t reserved) override;

    // The one record writeToFile insists on; it does not check whether the other three are there.
    Ref<Header> header;
    Ref<Captions> captions;
    Ref<Toc> toc;
    Ref<ScreenText> screenText;
};

// The document as an XMP packet (XmpWriter.cpp), and a document from one (XmpReader.cpp).
std::string writeXmp(Document const& document, bool packetWrapper);
// Answers with a status code. parseInterchangeData passes in an empty Ref and hands the document
// on when the status is a success, so a success has to come with document filled.
std::int32_t readXmp(std::string const& bytes, Ref<Document>& document);

} // namespace KryInterchangeData
