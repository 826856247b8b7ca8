// Joining two caption texts, either of which may be an RTF document (a text that begins with
// "{\rtf"), into one text that reads as the first followed by the second. Stateless; any thread.
#pragma once

#include <string>

namespace VtEditor {

class RTFUtils {
public:
    static bool isRTF(std::string const& text);
    // Plain texts join with one space; with a rich text the result is one rich text whose groups
    // stay balanced, plain text going into it with RTF's special characters escaped.
    static std::string concatenate(std::string const& first, std::string const& second);
};

} // namespace VtEditor
