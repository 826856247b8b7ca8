// The process's UTF-8 converter: plain computation on the bytes, calling no
// platform service.
// Stateless; any thread may use it.
#pragma once

#include "medialib/datatypes/EncodingConverter.h"

namespace VtMediaLib {

class MacEncodingConverter : public EncodingConverter {
public:
    std::vector<std::uint32_t> unicodeNarrowToWide(std::string const& text) const override;
    std::string unicodeWideToNarrow(std::vector<std::uint32_t> const& codePoints) const override;
};

} // namespace VtMediaLib
