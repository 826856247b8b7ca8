/*
 * Draws the two error messages into one-bit images at compile time. Each character is looked up in
 * a small built-in font and its set pixels are doubled in width and ORed into a zeroed image.
 */
#include "screencodec/frame/ErrorImages.h"

namespace VtScreenCodec {

namespace {

// Seven strings of five characters, top row first; '#' is a set pixel.
struct Glyph {
    char c;
    char const* rows[7];
};

// A 5x7 pixel font holding just the letters of the two messages.
constexpr Glyph kFont[] = {
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'o', {"     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "}},
    {'r', {"     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "}},
    {'u', {"     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"}},
    {'p', {"     ", "     ", "#### ", "#   #", "#### ", "#    ", "#    "}},
    {'t', {" #   ", " #   ", "###  ", " #   ", " #   ", " #  #", "  ## "}},
    {'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", " ####"}},
    {'d', {"    #", "    #", " ## #", "#  ##", "#   #", "#   #", " ####"}},
    {'v', {"     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'e', {"     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "}},
    {'s', {"     ", "     ", " ####", "#    ", " ### ", "    #", "#### "}},
    {'i', {"  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'n', {"     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
};

// A character with no glyph, such as the space, draws nothing but still takes its 10-pixel cell.
// New message text may need new glyphs in the font.
constexpr ErrorImage render(char const* text) {
    ErrorImage image{};
    for (int k = 0; text[k] != '\0'; ++k) {
        for (Glyph const& g : kFont) {
            if (g.c != text[k])
                continue;
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 5; ++x) {
                    if (g.rows[y][x] != '#')
                        continue;
                    // Two pixels per font pixel across, one down; text starts at (4, 2).
                    for (int dx = 0; dx < 2; ++dx) {
                        int const px = 4 + 10 * k + 2 * x + dx, py = 2 + y;
                        // Twelve characters need 4 + 120 pixels, so the last letter of "Corrupt
                        // Data" starts at 114 and loses its two right font columns. Without this
                        // test they would wrap to the left edge of the next row.
                        if (px >= kErrorImageWidth)
                            continue;
                        // The top left set pixel of a leading 'C' (x = 1, y = 0) gives px = 6 and
                        // py = 2, so i = 246: bit 6 of byte 30.
                        int const i = kErrorImageWidth * py + px;
                        image[static_cast<std::size_t>(i / 8)] =
                            static_cast<uint8_t>(image[static_cast<std::size_t>(i / 8)] | (1 << (i % 8)));
                    }
                }
        }
    }
    return image;
}

} // namespace

// constinit makes the build fail if the image cannot be computed at compile time, so no start-up
// order matters.
constinit const ErrorImage corruptDataMsg = render("Corrupt Data");
constinit const ErrorImage badVersionMsg = render("Bad version");

} // namespace VtScreenCodec
