// Feeds arbitrary bytes to the SAMI reader in both text forms: the mark-up form accepts exactly what
// the plain form accepts and reads the same captions at the same times.
#include "CaptionReaderFuzz.h"
#include "capscribe/SamiFormat.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    fuzzCaptionReader<CapscribeNS::SamiFormat>(data, size);
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    CapscribeNS::CaptionDocument plain;
    CapscribeNS::CaptionDocument markup;
    std::string error;
    bool const readPlain = CapscribeNS::SamiFormat::read(bytes, plain, error, CapscribeNS::SamiText::Plain);
    bool const readMarkup =
        CapscribeNS::SamiFormat::read(bytes, markup, error, CapscribeNS::SamiText::Markup);
    if (readPlain != readMarkup || plain.languages.size() != markup.languages.size())
        __builtin_trap();
    for (std::size_t l = 0; l < plain.languages.size(); ++l) {
        auto const& a = plain.languages[l].points;
        auto const& b = markup.languages[l].points;
        if (a.size() != b.size())
            __builtin_trap();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].start != b[i].start || a[i].duration != b[i].duration ||
                b[i].text.find_first_of("\r\n") != std::string::npos)
                __builtin_trap();
    }
    return 0;
}
