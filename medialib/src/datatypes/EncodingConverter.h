// Conversion between UTF-8 text and Unicode code points, used by the project
// document writer to escape text character by character. One stateless
// converter serves the whole process; any thread may use it at any time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VtMediaLib {

class EncodingConverter {
public:
    // The process's converter: made on first use (safely from any thread),
    // never destroyed, not owned by the caller.
    static EncodingConverter* instance();

    virtual ~EncodingConverter() = default;

    // The code points of UTF-8 text, up to its first NUL byte. Input from a
    // document is not trusted: every malformed sequence (a stray continuation
    // byte, a lead byte that cannot start a sequence, a sequence cut short,
    // an overlong form, a surrogate, a value above U+10FFFF) becomes one
    // U+FFFD REPLACEMENT CHARACTER and decoding carries on after it.
    virtual std::vector<std::uint32_t> unicodeNarrowToWide(std::string const& text) const = 0;

    // UTF-8 text of the code points. The result always stays well-formed
    // UTF-8 that an XML document can hold: a value that is not an XML
    // character (NUL and the other C0 controls but tab, line feed and
    // carriage return; surrogates; U+FFFE and U+FFFF; anything above
    // U+10FFFF) is written as U+FFFD.
    virtual std::string unicodeWideToNarrow(std::vector<std::uint32_t> const& codePoints) const = 0;

    static constexpr std::uint32_t kReplacementCharacter = 0xFFFD;
};

} // namespace VtMediaLib
