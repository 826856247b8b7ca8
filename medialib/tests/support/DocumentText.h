// Written project documents compared across edits: object numbers are handed out afresh at each
// write, so they are left out; everything else must match. Header-only, for tests.
#pragma once

#include <string>

namespace VtTest {

inline std::string withoutObjectNumbers(std::string const& text) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t found; (found = text.find(" id=\"", pos)) != std::string::npos;) {
        result.append(text, pos, found - pos);
        pos = text.find('"', found + 5) + 1;
    }
    result.append(text, pos, std::string::npos);
    return result;
}

} // namespace VtTest
