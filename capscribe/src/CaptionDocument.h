// What a caption file held once read: its style, and its captions by language (an SRT file has one
// unnamed language, a SAMI file one per caption class). A plain value of the reading thread.
#pragma once

#include "capscribe/CaptionTypes.h"

#include <string>
#include <vector>

namespace CapscribeNS {

struct CaptionLanguage {
    std::string name; // what the program shows the user: "English", or the code or class
    std::string code; // "en-US"; empty when the file names none
    std::vector<CAPTION_POINT> points;
};

struct CaptionDocument {
    CAPTION_SPEC spec;
    std::vector<CaptionLanguage> languages;
};

} // namespace CapscribeNS
