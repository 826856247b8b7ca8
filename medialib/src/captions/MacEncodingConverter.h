// The process's UTF-8 converter: plain computation on the bytes, calling no
// platform service (the name is that of the converter on the original platform).
// Stateless; any thread may use it.
#pragma once

#include "captions/EncodingConverter.h"

namespace VtMediaLib {

class MacEncodingConverter : public EncodingConverter {
public:
    std::vector<std::uint32_t> unicodeNarrowToWide(const std::string& text) const override;
    std::string unicodeWideToNarrow(const std::vector<std::uint32_t>& codePoints) const override;
};

} // namespace VtMediaLib
