// The interchange document of a produced video and its records: a header (product, media, files,
// duration, size), captions with their style, a table of contents with optional thumbnails, and the
// words of the slides shown. The document and every record are reference counted: whoever creates
// or is handed one calls release() once when done, and attaching a record to a document keeps it
// alive with the document. Every call returns a status; see KD_SUCCEEDED. One thread at a time.
#pragma once

#include <cstdint>
#include <string>

namespace KryInterchangeData {

// Statuses: 0 succeeds; the warning KD_W_REPLACED (a text replaced for
// the same language) is not negative but counts as success only where a caller takes any
// non-negative status; errors are negative.
enum : std::int32_t {
    KD_OK = 0,
    KD_W_REPLACED = 0x40000001,
    KD_E_INVALIDARG = static_cast<std::int32_t>(0x80070057u),
    KD_E_OUTOFRANGE = static_cast<std::int32_t>(0x8007000Du),
    KD_E_MISSING = static_cast<std::int32_t>(0x80070490u),
    KD_E_WRITE = static_cast<std::int32_t>(0x8007001Du),
    KD_E_READ = static_cast<std::int32_t>(0x8007001Eu),
    KD_E_FORMAT = static_cast<std::int32_t>(0x8007000Bu),
};

inline bool KD_SUCCEEDED(std::int32_t status) {
    return static_cast<std::uint32_t>(status) < (1u << 30);
}

class i_KryDataObject {
public:
    virtual void addRef() = 0;
    virtual void release() = 0;

protected:
    virtual ~i_KryDataObject() = default;
};

class i_KryDataHeader : public virtual i_KryDataObject {
public:
    virtual std::int32_t setProductName(std::string const& name) = 0;
    virtual std::int32_t setVersion(std::string const& version) = 0;
    virtual std::int32_t setMediaName(std::string const& name) = 0;
    virtual std::int32_t addFileName(std::string const& name) = 0;
    virtual std::int32_t setDuration(std::uint32_t milliseconds) = 0;
    virtual std::int32_t setWidth(std::int32_t width) = 0;
    virtual std::int32_t setHeight(std::int32_t height) = 0;
    // KD_OK when product, version, media name, a file and a duration are set; KD_E_MISSING otherwise.
    virtual std::int32_t isComplete() = 0;

    virtual std::int32_t getProductName(std::string* name) = 0;
    virtual std::int32_t getVersion(std::string* version) = 0;
    virtual std::int32_t getMediaName(std::string* name) = 0;
    virtual std::int32_t getFileCount(std::uint32_t* count) = 0;
    virtual std::int32_t getFileName(std::uint32_t index, std::string* name) = 0;
    virtual std::int32_t getDuration(std::uint32_t* milliseconds) = 0;
    virtual std::int32_t getWidth(std::int32_t* width) = 0;
    virtual std::int32_t getHeight(std::int32_t* height) = 0;
};

class i_KryDataCaptionItem : public virtual i_KryDataObject {
public:
    virtual std::int32_t setStart(std::int64_t milliseconds) = 0;
    virtual std::int32_t setDuration(std::int64_t milliseconds) = 0;
    // One text per language code ("en-US"); a second text for the same code replaces the first.
    virtual std::int32_t setText(std::string const& text, std::string const& language) = 0;
    // 1 the lower third, 2 the upper (even alignments are upper).
    virtual std::int32_t setAlignment(std::int32_t alignment) = 0;
    virtual std::int32_t setFlags(std::int32_t flags) = 0;

    // The text for the language, or the only text when the item has one and the language is empty.
    virtual std::int32_t getText(std::string const& language, std::string* text) = 0;
    virtual std::int32_t getStart(std::int64_t* milliseconds) = 0;
    virtual std::int32_t getEnd(std::int64_t* milliseconds) = 0;
    virtual std::int32_t getDuration(std::int64_t* milliseconds) = 0;
    virtual std::int32_t getAlignment(std::int32_t* alignment) = 0;
    virtual std::int32_t getLanguage(std::uint32_t index, std::string* language) = 0;
};

class i_KryDataCaptions : public virtual i_KryDataObject {
public:
    // Components and opacity from 0 to 1.
    virtual std::int32_t setForegroundColor(double red, double green, double blue) = 0;
    virtual std::int32_t setBackgroundColor(double red, double green, double blue) = 0;
    virtual std::int32_t setBackgroundOpacity(double opacity) = 0;
    virtual std::int32_t setFontName(std::string const& name) = 0;
    virtual std::int32_t setFontSize(std::int32_t size) = 0;
    // A new item, not yet part of the list: the caller adds it and releases its own reference.
    virtual std::int32_t createItem(i_KryDataCaptionItem** item) = 0;
    virtual std::int32_t addItem(i_KryDataCaptionItem* item) = 0;
    virtual std::int32_t getItemCount(std::uint32_t* count) = 0;
    // A new reference to the item; the caller releases it.
    virtual std::int32_t getItemAt(std::uint32_t index, i_KryDataCaptionItem** item) = 0;

    virtual std::int32_t getForegroundColor(double* red, double* green, double* blue) = 0;
    virtual std::int32_t getBackgroundColor(double* red, double* green, double* blue) = 0;
    virtual std::int32_t getBackgroundOpacity(double* opacity) = 0;
    virtual std::int32_t getFontName(std::string* name) = 0;
    virtual std::int32_t getFontSize(std::int32_t* size) = 0;
};

class i_KryDataTocItem : public virtual i_KryDataObject {
public:
    virtual std::int32_t setText(std::string const& text, std::string const& language) = 0;
    virtual std::int32_t setTime(std::int64_t milliseconds) = 0;
    virtual std::int32_t setThumbnailFileName(std::string const& name) = 0;
    virtual std::int32_t setThumbnailByteOffset(std::uint64_t offset) = 0;
    virtual std::int32_t setThumbnailIndex(std::int32_t index) = 0;
    virtual std::int32_t setFlags(std::int32_t flags) = 0;

    virtual std::int32_t getText(std::string const& language, std::string* text) = 0;
    virtual std::int32_t getTime(std::int64_t* milliseconds) = 0;
    // KD_E_MISSING when the entry has no thumbnail.
    virtual std::int32_t getThumbnailFileName(std::string* name) = 0;
    virtual std::int32_t getThumbnailByteOffset(std::uint64_t* offset) = 0;
    virtual std::int32_t getThumbnailIndex(std::int32_t* index) = 0;
};

class i_KryDataToc : public virtual i_KryDataObject {
public:
    virtual std::int32_t createItem(i_KryDataTocItem** item) = 0;
    virtual std::int32_t addItem(i_KryDataTocItem* item) = 0;
    virtual std::int32_t getItemCount(std::uint32_t* count) = 0;
    virtual std::int32_t getItemAt(std::uint32_t index, i_KryDataTocItem** item) = 0;
};

class i_KryDataScreenTextItem : public virtual i_KryDataObject {
public:
    virtual std::int32_t setText(std::string const& text) = 0;
    virtual std::int32_t setStart(std::int64_t milliseconds) = 0;
    virtual std::int32_t setDuration(std::int64_t milliseconds) = 0;
    virtual std::int32_t setFlags(std::int32_t flags) = 0;

    virtual std::int32_t getText(std::string* text) = 0;
    virtual std::int32_t getStart(std::int64_t* milliseconds) = 0;
    virtual std::int32_t getDuration(std::int64_t* milliseconds) = 0;
};

class i_KryDataScreenText : public virtual i_KryDataObject {
public:
    virtual std::int32_t createItem(i_KryDataScreenTextItem** item) = 0;
    virtual std::int32_t addItem(i_KryDataScreenTextItem* item) = 0;
    virtual std::int32_t getItemCount(std::uint32_t* count) = 0;
    virtual std::int32_t getItemAt(std::uint32_t index, i_KryDataScreenTextItem** item) = 0;
};

class i_KryData : public virtual i_KryDataObject {
public:
    // New records, each with one reference for the caller.
    virtual std::int32_t createHeader(i_KryDataHeader** header) = 0;
    virtual std::int32_t createCaptions(i_KryDataCaptions** captions) = 0;
    virtual std::int32_t createToc(i_KryDataToc** toc) = 0;
    virtual std::int32_t createScreenText(i_KryDataScreenText** screenText) = 0;
    // The document's record of that kind (replacing one attached before).
    virtual std::int32_t attachHeader(i_KryDataHeader* header) = 0;
    virtual std::int32_t attachCaptions(i_KryDataCaptions* captions) = 0;
    virtual std::int32_t attachToc(i_KryDataToc* toc) = 0;
    virtual std::int32_t attachScreenText(i_KryDataScreenText* screenText) = 0;
    // The attached record with a new reference; KD_E_MISSING when none is attached.
    virtual std::int32_t getHeader(i_KryDataHeader** header) = 0;
    virtual std::int32_t getCaptions(i_KryDataCaptions** captions) = 0;
    virtual std::int32_t getToc(i_KryDataToc** toc) = 0;
    virtual std::int32_t getScreenText(i_KryDataScreenText** screenText) = 0;
    // Writes the XMP packet beside the path and renames it in. With `packetWrapper` 1 the packet is
    // wrapped in its xpacket processing instructions; `reserved` must be 0. A header is required.
    virtual std::int32_t writeToFile(std::string const& path, std::int32_t packetWrapper,
                                     std::int32_t reserved) = 0;
};

// Holds one reference to a document or record handed out through an out argument, and releases it.
template <class T> class KryDataRef {
public:
    KryDataRef() = default;
    KryDataRef(KryDataRef&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    KryDataRef& operator=(KryDataRef&& other) noexcept {
        if (this != &other) {
            reset();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }
    ~KryDataRef() { reset(); }

    // Where a call puts the new reference; a reference held before is released first.
    T** out() {
        reset();
        return &m_object;
    }
    void reset() {
        if (m_object)
            m_object->release();
        m_object = nullptr;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }

private:
    T* m_object = nullptr;
};

class KryDataCreator {
public:
    // A new empty document with one reference for the caller; null only when memory ran out.
    static i_KryData* createInterchangeData();
    // A document read from an XMP packet this library wrote; KD_E_READ when the file cannot be read,
    // KD_E_FORMAT when it is not such a packet (nothing is returned then).
    static std::int32_t readInterchangeData(std::string const& path, i_KryData** document);
    // The same from the packet's bytes.
    static std::int32_t parseInterchangeData(std::string const& bytes, i_KryData** document);
};

} // namespace KryInterchangeData
