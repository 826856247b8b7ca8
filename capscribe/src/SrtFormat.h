// SubRip captions: numbered cues of "HH:MM:SS,mmm --> HH:MM:SS,mmm" and their text lines, cues
// separated by a blank line; UTF-8 with or without a byte-order mark, CRLF or LF line ends.
// Stateless; any thread.
#pragma once

#include "capscribe/CaptionDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace CapscribeNS {

// The cues a read left out: how many, and the first one's line and fault ("line 5: ...").
struct SkippedCues {
    int count = 0;
    std::string first;
};

class SrtFormat {
public:
    // Every cue that reads: a cue whose number and time cannot be read, or that ends before it
    // starts, is left out up to the blank line that ends it, and counted in `skipped`. False, with
    // the reason (the first bad line's), when the file is no UTF-8 text or no cue reads.
    static bool read(std::string_view bytes, CaptionDocument& document, std::string& error,
                     SkippedCues& skipped);
    static bool read(std::string_view bytes, CaptionDocument& document, std::string& error);
    // One cue per point whose text is not blank, numbered from 1, LF line ends.
    static std::string write(std::vector<CAPTION_POINT> const& points);
    // "HH:MM:SS,mmm"; hours grow past two digits when needed.
    static std::string timestamp(std::int64_t milliseconds);
};

} // namespace CapscribeNS
