// The recorder library's text: a byte string (UTF-8 where it holds names) with the path helpers the
// recorder uses for every folder and file it names. Folders are kept in folder form: forward slashes
// and a final slash on any non-empty path, so file paths are made by plain concatenation. A value
// type; any thread may use its own copies.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace RecorderLib {

class string {
public:
    string() = default;
    string(char const* bytes) : m_bytes(bytes != nullptr ? bytes : "") {}
    string(std::string bytes) : m_bytes(std::move(bytes)) {}
    string(string const&) = default;
    string(string&&) noexcept = default;
    string& operator=(string const&) = default;
    string& operator=(string&&) noexcept = default;
    virtual ~string() = default;

    static constexpr char separator() { return '/'; }
    static constexpr char foreignSeparator() { return '\\'; }

    std::string const& str() const { return m_bytes; }
    char const* c_str() const { return m_bytes.c_str(); }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }

    string substr(std::size_t position, std::size_t length = std::string::npos) const;
    string operator+(char character) const;
    string operator+(char const* bytes) const;
    string operator+(std::string const& bytes) const;
    string operator+(string const& other) const;

    // Every occurrence, left to right; the search goes on after each inserted replacement, so a
    // replacement that contains the search text is not replaced again.
    string replaceAll(string const& search, string const& replacement) const;
    // The same, but an occurrence directly after a "%" is left as it is (an escaped one).
    string replaceAllUnescaped(string const& search, string const& replacement) const;

    // In place.
    void toForwardSlashes();
    void ensureFinalSlash();

    string normalizedFolderPath() const;
    string withForwardSlashes() const;
    // Up to and including the last "/"; empty without one.
    string directoryPart() const;

    friend bool operator==(string const& a, string const& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator<(string const& a, string const& b) { return a.m_bytes < b.m_bytes; }

private:
    string replace(string const& search, string const& replacement, bool skipEscaped) const;

    std::string m_bytes;
};

string operator+(char const* bytes, string const& text);
string operator+(std::string const& bytes, string const& text);
std::ostream& operator<<(std::ostream& out, string const& text);

} // namespace RecorderLib
