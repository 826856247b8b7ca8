// The string port of the writer library: a mutable UTF-16 text with a familiar CString interface,
// used for output paths and XMP injection. 8-bit text in and out is ASCII (a character ASCII cannot
// hold comes out as '?'); UTF-16 text in is zero-terminated. GetBuffer hands out a copy that the
// caller gives back with ReleaseBuffer. One thread at a time.
#pragma once

#include <memory>
#include <string>

namespace VtBase {

class CString {
public:
    CString();
    explicit CString(std::u16string const& text);
    CString(char const* ascii);
    CString(char16_t const* utf16);
    CString(CString const& other);
    virtual ~CString();

    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    CString& operator=(std::u16string const& text);
    CString& operator=(char const* ascii);
    CString& operator=(CString const& other);
    CString& operator+=(std::u16string const& text);
    CString& operator+=(CString const& other);

    // printf rules; the result replaces the text.
    void Format(char16_t const* format, ...);
    void Format(char const* format, ...);

    // A plain comparison that takes case into account: -1, 0 or 1.
    int CompareNoCase(CString& other) const;

    // A copy of the first count units (all of them without count), without terminator.
    char16_t* GetBuffer();
    char16_t* GetBuffer(int count);
    void ReleaseBuffer(int unused = -1);

    std::u16string const& text() const { return m_text; }
    // The text as UTF-8, for file-system paths.
    std::string utf8() const;

protected:
    std::u16string m_text;

private:
    std::unique_ptr<char16_t[]> m_unicodeBuffer;
};

class CStringA : public CString {
public:
    CStringA();
    CStringA(char const* ascii);
    CStringA(CString const& other);
    CStringA(CStringA const& other);
    ~CStringA() override;

    CStringA& operator=(char const* ascii);
    CStringA& operator=(CString const& other);
    CStringA& operator=(CStringA const& other);
    CStringA& operator+=(char const* ascii);
    CStringA& operator+=(char c);
    CStringA& operator+=(CStringA const& other);

    // A zero-terminated ASCII copy of the whole text ('?' for what ASCII cannot hold).
    char* GetBuffer();
    char* GetBuffer(int unused);
    void ReleaseBuffer(int unused = -1);

private:
    std::unique_ptr<char[]> m_buffer;
};

class CStringW : public CString {
public:
    CStringW() = default;
    CStringW(char const* ascii) : CString(ascii) {}
    CStringW(char16_t const* utf16) : CString(utf16) {}
    CStringW(CString const& other) : CString(other) {}
};

} // namespace VtBase
