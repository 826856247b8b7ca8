// SubRip captions: numbered cues of "HH:MM:SS,mmm --> HH:MM:SS,mmm" and their text lines, cues
// separated by a blank line; UTF-8 with or without a byte-order mark, CRLF or LF line ends.
// Stateless; any thread.
#pragma once

#include "capscribe/CaptionDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace CapscribeNS {

class SrtFormat {
public:
    // The whole file or nothing: false, with the reason and its line, on the first fault.
    static bool read(std::string_view bytes, CaptionDocument& document, std::string& error);
    // One cue per point whose text is not blank, numbered from 1, LF line ends.
    static std::string write(std::vector<CAPTION_POINT> const& points);
    // "HH:MM:SS,mmm"; hours grow past two digits when needed.
    static std::string timestamp(std::int64_t milliseconds);
};

} // namespace CapscribeNS
