// A language choice (the caption language of a timeline): a two-letter code
// checked against the language catalogue, with an optional free-text region
// sub-code; text form "en" or "en-US". A plain value: any thread may use its own copies.
#pragma once

#include <iosfwd>
#include <string>

namespace VtMediaLib {

class Language {
public:
    // English ("en"), without a lookup.
    Language();
    // The code is kept as given (letter case included) once the catalogue
    // knows it. An unknown two-letter code throws VtMediaLibException, a code
    // of another length std::runtime_error, both "invalid language code".
    explicit Language(std::string const& code);
    Language(std::string const& code, std::string const& subCode);

    std::string const& code() const { return m_code; }
    std::string const& subCode() const { return m_subCode; }
    // Checks the code as the constructors do; on failure the value stays as it was.
    void setCode(std::string const& code);
    // Any text, the empty text included; never checked.
    void setSubCode(std::string const& subCode) { m_subCode = subCode; }

    // Codes and sub-codes compared byte for byte: EN is not en.
    bool operator==(Language const& other) const;
    bool operator!=(Language const& other) const { return !(*this == other); }

private:
    std::string m_code;
    std::string m_subCode;
};

// The code, then "-" and the sub-code when there is one.
std::ostream& operator<<(std::ostream& os, Language const& language);
// Reads one word and splits it at its last "-" into code and sub-code; a word
// without "-" changes only the code. An invalid code throws as setCode does
// and leaves the value unchanged.
std::istream& operator>>(std::istream& is, Language& language);

} // namespace VtMediaLib
