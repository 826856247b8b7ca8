// UTF-8 helpers of the text code: stored texts are UTF-8, the editor counts characters in UTF-16
// units and Pango counts bytes, so ranges are mapped between the two here. Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VtRenderLib {

class Utf8Text {
public:
    // Appends the code point; surrogates and values past U+10FFFF become U+FFFD.
    static void append(std::string& text, char32_t codePoint);
    // The code point that starts at byte at, and at moved past it; a malformed sequence reads as
    // U+FFFD and moves one byte on.
    static char32_t next(std::string_view text, std::size_t& at);
    // The bytes with every malformed sequence (and every NUL) replaced by U+FFFD.
    static std::string sanitized(std::string_view bytes);
    // The number of UTF-16 units of valid UTF-8 text.
    static std::size_t utf16Length(std::string_view text);
    // The byte offset of a UTF-16 index of valid UTF-8 text, clamped to the text's end; an index
    // inside a surrogate pair maps to the start of its character.
    static std::size_t byteOffset(std::string_view text, std::size_t utf16Index);
    // The UTF-16 index of a byte offset (clamped to the end of the text).
    static std::size_t utf16Index(std::string_view text, std::size_t byteOffset);
};

} // namespace VtRenderLib
