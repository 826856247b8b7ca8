/*
 * Stores text as UTF-16 units in m_text and converts at the edges: 8-bit input is widened byte by
 * byte, while utf8() and the UTF-16 Format go through UTF-8. GetBuffer fills a separate heap copy
 * that lives until ReleaseBuffer, the next GetBuffer or the destructor. Changes made in that copy
 * never flow back into m_text.
 */
#include "vtbase/CString.h"

#include "vtlog/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VtBase {

namespace {

// A null pointer gives an empty text. The cast to unsigned char keeps a byte such as 0xE9 at
// U+00E9; where char is signed it would otherwise extend to 0xFFE9.
std::u16string fromAscii(char const* ascii) {
    std::u16string out;
    for (; ascii && *ascii; ++ascii)
        out.push_back(char16_t(static_cast<unsigned char>(*ascii)));
    return out;
}

std::u16string fromUtf8(std::string const& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        uint32_t code = c;
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits. For C3 A9, extra is 1, C3 & 1F gives 3, and 3 << 6 | 29 gives U+00E9. A sequence
        // cut off by the end of the text is decoded from the bytes present.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        code = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        i += size_t(extra) + 1;
        if (code >= 0x10000) {
            // Splits a code point beyond 16 bits into a surrogate pair: 0x1F600 becomes 0xF600,
            // whose upper bits give D83D and lower ten bits DE00.
            code -= 0x10000;
            out.push_back(char16_t(0xD800 | (code >> 10)));
            out.push_back(char16_t(0xDC00 | (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
    }
    return out;
}

std::string vformat(char const* format, va_list args) {
    // The measuring pass consumes its argument list, so it works on a copy and leaves args intact
    // for the second pass.
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size < 0)
        return {};
    // One extra char holds the terminator vsnprintf writes; the returned string leaves it out.
    std::vector<char> out(size_t(size) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    return std::string(out.data(), size_t(size));
}

} // namespace

CString::CString() = default;
CString::CString(std::u16string const& text) : m_text(text) {}
CString::CString(char const* ascii) : m_text(fromAscii(ascii)) {}
CString::CString(char16_t const* utf16) : m_text(utf16 ? utf16 : u"") {}
// Only the text is copied; a buffer handed out by other stays with other.
CString::CString(CString const& other) : m_text(other.m_text) {}

// The warning points to a missing ReleaseBuffer; the memory itself is freed by the unique_ptr
// member.
CString::~CString() {
    if (m_unicodeBuffer)
        VtLog::warn("CString m_pUnicodeBuffer not released! Releasing in destructor");
}

CString& CString::operator=(std::u16string const& text) {
    m_text = text;
    return *this;
}

CString& CString::operator=(char const* ascii) {
    m_text = fromAscii(ascii);
    return *this;
}

CString& CString::operator=(CString const& other) {
    if (this != &other)
        m_text = other.m_text;
    return *this;
}

CString& CString::operator+=(std::u16string const& text) {
    m_text += text;
    return *this;
}

CString& CString::operator+=(CString const& other) {
    m_text += other.m_text;
    return *this;
}

// The format is narrowed to UTF-8 and run through the char version of printf, so %s expects a char
// string, read as UTF-8 in the result.
void CString::Format(char16_t const* format, ...) {
    std::string narrow = CString(format).utf8();
    va_list args;
    va_start(args, format);
    m_text = fromUtf8(vformat(narrow.c_str(), args));
    va_end(args);
}

// The result is widened byte by byte, not decoded as UTF-8, and ends at the first zero byte, for
// instance one produced by %c.
void CString::Format(char const* format, ...) {
    va_list args;
    va_start(args, format);
    m_text = fromAscii(vformat(format, args).c_str());
    va_end(args);
}

// Compares by code unit, so "B" (0x42) sorts before "a" (0x61), and reduces the result to its
// sign.
int CString::CompareNoCase(CString& other) const {
    int order = m_text.compare(other.m_text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

char16_t* CString::GetBuffer() {
    return GetBuffer(GetLength());
}

char16_t* CString::GetBuffer(int count) {
    // Clamps count to the text: 10 on a three-unit text copies 3, and a negative count copies
    // none. At least one unit is allocated, even for an empty copy. Assigning the new buffer frees
    // the previous one, which invalidates pointers from earlier calls.
    size_t n = std::min(size_t(count < 0 ? 0 : count), m_text.size());
    m_unicodeBuffer = std::make_unique<char16_t[]>(n ? n : 1);
    std::copy(m_text.begin(), m_text.begin() + long(n), m_unicodeBuffer.get());
    return m_unicodeBuffer.get();
}

void CString::ReleaseBuffer(int) {
    m_unicodeBuffer.reset();
}

std::string CString::utf8() const {
    std::string out;
    for (size_t i = 0; i < m_text.size(); ++i) {
        uint32_t code = m_text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < m_text.size()) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. The extra increment skips the second unit.
            code = 0x10000 + ((code - 0xD800) << 10) + (uint32_t(m_text[i + 1]) - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

CStringA::CStringA() = default;
CStringA::CStringA(char const* ascii) : CString(ascii) {}
CStringA::CStringA(CString const& other) : CString(other) {}
CStringA::CStringA(CStringA const& other) : CString(other) {}

// Runs before the base destructor, which checks its own buffer, so one object can log both
// warnings.
CStringA::~CStringA() {
    if (m_buffer)
        VtLog::warn("CStringA buffer not released! Releasing in destructor");
}

CStringA& CStringA::operator=(char const* ascii) {
    CString::operator=(ascii);
    return *this;
}

CStringA& CStringA::operator=(CString const& other) {
    CString::operator=(other);
    return *this;
}

CStringA& CStringA::operator=(CStringA const& other) {
    CString::operator=(other);
    return *this;
}

CStringA& CStringA::operator+=(char const* ascii) {
    m_text += fromAscii(ascii);
    return *this;
}

CStringA& CStringA::operator+=(char c) {
    m_text.push_back(char16_t(static_cast<unsigned char>(c)));
    return *this;
}

CStringA& CStringA::operator+=(CStringA const& other) {
    m_text += other.m_text;
    return *this;
}

// Hides the base version and uses its own buffer, so which one runs depends on the static type of
// the caller's object. Each UTF-16 unit is mapped alone, so a surrogate pair comes out as two
// question marks.
char* CStringA::GetBuffer() {
    m_buffer = std::make_unique<char[]>(m_text.size() + 1);
    for (size_t i = 0; i < m_text.size(); ++i)
        m_buffer[i] = m_text[i] < 0x80 ? char(m_text[i]) : '?';
    m_buffer[m_text.size()] = 0;
    return m_buffer.get();
}

char* CStringA::GetBuffer(int) {
    return GetBuffer();
}

// Frees only the 8-bit copy; one obtained through a CString reference needs the base
// ReleaseBuffer.
void CStringA::ReleaseBuffer(int) {
    m_buffer.reset();
}

} // namespace VtBase
