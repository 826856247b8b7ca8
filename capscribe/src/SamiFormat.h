// SAMI captions: an HTML-like document whose BODY holds <SYNC Start=ms> elements, each with one <P>
// per caption class (language); a caption lasts until the next SYNC of its class, and a SYNC holding
// only "&nbsp;" ends one. Texts are delivered in the form the reader asks for (SamiText): as plain
// UTF-8 or as the caption's mark-up. Stateless; any thread.
#pragma once

#include "capscribe/CaptionDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace CapscribeNS {

class SamiFormat {
public:
    // How long the last caption of a class lasts when no SYNC ends it.
    static constexpr std::int64_t kOpenEndMilliseconds = 2000;

    // True when the bytes (after a byte-order mark and white space) open with a SAMI element.
    static bool looksLikeSami(std::string_view bytes);
    // The whole file or nothing: false, with the reason, on the first fault (no BODY, an unclosed
    // BODY or tag, a SYNC without a valid Start time). Whether a SYNC holds a caption or only ends
    // one is decided on its plain text in both forms, so "<br>" or "&nbsp;" alone ends a caption.
    static bool read(std::string_view bytes, CaptionDocument& document, std::string& error,
                     SamiText text = SamiText::Plain);
    // One class named after the first point's language; each caption is ended by a "&nbsp;" SYNC
    // unless the next caption starts where it ends. Plain texts are escaped; mark-up keeps its b, i,
    // u and br tags and its entities, and any other "<" or ">" in it is escaped.
    static std::string write(std::vector<CAPTION_POINT> const& points, CAPTION_SPEC const& spec,
                             SamiText text = SamiText::Plain);
};

} // namespace CapscribeNS
