/*
 * Holds a language code checked against the catalogue beside an unchecked sub-code, and converts
 * the pair to and from text. Codes given to the constructors or setCode pass through validate,
 * while the default "en" skips the check.
 */
#include "medialib/captions/Language.h"

#include "medialib/captions/Languages.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <istream>
#include <ostream>

namespace VtMediaLib {

namespace {

// The throw below is met by two-byte codes without a row; for other lengths isValidLanguage itself
// throws.
void validate(std::string const& code) {
    if (!Languages::isValidLanguage(code))
        throw VtMediaLibException("invalid language code");
}

} // namespace

Language::Language() : m_code("en") {}

Language::Language(std::string const& code) : m_code(code) {
    validate(m_code);
}

Language::Language(std::string const& code, std::string const& subCode) : m_code(code), m_subCode(subCode) {
    validate(m_code);
}

void Language::setCode(std::string const& code) {
    validate(code);
    m_code = code;
}

bool Language::operator==(Language const& other) const {
    return m_code == other.m_code && m_subCode == other.m_subCode;
}

std::ostream& operator<<(std::ostream& os, Language const& language) {
    os << language.code();
    if (!language.subCode().empty())
        os << '-' << language.subCode();
    return os;
}

std::istream& operator>>(std::istream& is, Language& language) {
    std::string word;
    is >> word;
    const std::string::size_type dash = word.rfind('-');
    if (dash == std::string::npos) {
        language.setCode(word);
    } else {
        // The code goes first, so a throw leaves the old sub-code too. "zh-Hant-TW" splits into
        // "zh-Hant" and "TW" and throws.
        language.setCode(word.substr(0, dash));
        language.setSubCode(word.substr(dash + 1));
    }
    return is;
}

} // namespace VtMediaLib
