// The pictures and sound of a movie the exporter produced, decoded with FFmpeg, for tests that look at
// pixels. Colours are read back as 8-bit RGB from the decoded 4:2:0 pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace VtExporterTest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class Picture {
public:
    Picture(int width, int height) : width(width), height(height) {}
    // The colour at a pixel counted from the picture's top left.
    Rgb at(int x, int y) const;

    int width, height;
    std::vector<std::uint8_t> luma, blueDiff, redDiff; // full, half and half resolution
};

// Every video picture of the movie in presentation order; empty when it cannot be read.
std::vector<Picture> decodePictures(std::string const& path);

// The sound of the movie decoded as players decode it (the container's edit list and the encoder's
// priming honoured): each channel's samples from time 0, and their rate. Empty when it cannot be read.
struct Sound {
    int rate = 0;
    std::vector<std::vector<float>> channels;
};
Sound decodeSound(std::string const& path);

// Whether the colour is close to the wanted one on every channel.
bool near(Rgb const& colour, Rgb const& wanted, int tolerance = 40);
// Whether the colour is a grey: its channels within `tolerance` of each other.
bool grey(Rgb const& colour, int tolerance = 24);

std::string describe(Rgb const& colour);

} // namespace VtExporterTest
