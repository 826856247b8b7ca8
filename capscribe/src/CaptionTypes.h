// The records exchanged with the caption library: one timed caption (CAPTION_POINT), the style of a
// caption file (CAPTION_SPEC) and the form a SAMI caption's text is read in (SamiText). Plain values;
// any thread may use its own copies.
#pragma once

#include <cstdint>
#include <string>

namespace CapscribeNS {

// Where a caption sits in the picture.
enum CP_VERTPOS {
    CP_BOTTOM = 0,
    CP_TOP = 1,
    CP_MIDDLE = 2,
};

struct CAPTION_POINT {
    std::int64_t start = 0;    // milliseconds from the start of the video
    std::int64_t duration = 0; // milliseconds
    std::string text;          // UTF-8; lines separated by "\n"
    std::string language;      // "en-US", "de", ...; empty when the file names none
    CP_VERTPOS vertPos = CP_BOTTOM;
    int channel = 2; // the caption channel of a SAMI class; not used by SRT
};

// How a SAMI caption's text reaches the program. Plain: UTF-8 text as it is shown (tags gone, a
// <br> a line break, entities decoded), for a program that shows texts as they come. Markup: the
// caption's mark-up inside its P as the file writes it (tags such as b, i, u, br and font, entities
// undecoded; each run of white space one space, none at the ends or beside a <br>), for a program
// that turns it into styled text itself. Either way the same captions are read at the same times.
// A write takes texts in the same two forms: plain text is escaped, mark-up is written as mark-up.
enum class SamiText {
    Plain,
    Markup,
};

struct CAPTION_SPEC {
    std::string fontName = "Arial";
    // Colour components 0 to 255.
    int fgRed = 255;
    int fgGreen = 255;
    int fgBlue = 255;
    int fontSize = 24; // points
    bool bold = false;
    int bgRed = 0;
    int bgGreen = 0;
    int bgBlue = 0;
    double bgOpacity = 1.0; // 0 to 1
    int alignment = 0;      // 0 centred, 1 left, 2 right
    int reserved = 0;
};

} // namespace CapscribeNS
