/*
 * Wraps a std::string; the operators and path helpers that are const build new values, while the
 * two in-place ones change their own bytes. Both public replacements share one private loop, and
 * the folder form is put together from the in-place steps.
 */
#include "recorderlib/String.h"

#include <algorithm>

namespace RecorderLib {

// A position equal to the size gives an empty text; one beyond it throws std::out_of_range.
string string::substr(std::size_t position, std::size_t length) const {
    return string(m_bytes.substr(position, length));
}

string string::operator+(char character) const {
    return string(m_bytes + character);
}

string string::operator+(char const* bytes) const {
    return string(m_bytes + (bytes != nullptr ? bytes : ""));
}

string string::operator+(std::string const& bytes) const {
    return string(m_bytes + bytes);
}

string string::operator+(string const& other) const {
    return string(m_bytes + other.m_bytes);
}

string string::replaceAll(string const& search, string const& replacement) const {
    return replace(search, replacement, false);
}

string string::replaceAllUnescaped(string const& search, string const& replacement) const {
    return replace(search, replacement, true);
}

string string::replace(string const& search, string const& replacement, bool skipEscaped) const {
    std::string result = m_bytes;
    // An empty search text is found at every position, so the loop below would never end.
    if (search.empty())
        return string(result);
    std::size_t position = 0;
    while (position < result.size()) {
        std::size_t const found = result.find(search.m_bytes, position);
        if (found == std::string::npos)
            break;
        // The escape is looked for in the text as replaced so far. With "a" to become "b", "%a a"
        // turns into "%a b".
        if (skipEscaped && found > 0 && result[found - 1] == '%') {
            position = found + 1;
            continue;
        }
        result.replace(found, search.size(), replacement.m_bytes);
        position = found + replacement.size();
    }
    return string(result);
}

void string::toForwardSlashes() {
    std::replace(m_bytes.begin(), m_bytes.end(), foreignSeparator(), separator());
}

void string::ensureFinalSlash() {
    // An empty path stays empty; a slash added to it would name the root folder.
    if (!m_bytes.empty() && m_bytes.back() != separator())
        m_bytes.push_back(separator());
}

string string::normalizedFolderPath() const {
    string folder = *this;
    // Slashes are turned first: "dir\" becomes "dir/" and needs nothing more, while the other
    // order would give "dir//".
    folder.toForwardSlashes();
    folder.ensureFinalSlash();
    return folder;
}

string string::withForwardSlashes() const {
    string copy = *this;
    copy.toForwardSlashes();
    return copy;
}

string string::directoryPart() const {
    // "a/b.txt" gives "a/" and "/x" gives "/"; backslashes do not count, so such a path must be
    // converted beforehand.
    std::size_t const last = m_bytes.rfind(separator());
    if (last == std::string::npos)
        return string();
    return string(m_bytes.substr(0, last + 1));
}

string operator+(char const* bytes, string const& text) {
    // Going through the constructor makes a null pointer count as empty text.
    return string(bytes) + text;
}

string operator+(std::string const& bytes, string const& text) {
    return string(bytes) + text;
}

std::ostream& operator<<(std::ostream& out, string const& text) {
    return out << text.str();
}

} // namespace RecorderLib
