// Movies whose pictures say which they are: picture i is one flat colour that names i, written by
// the tests with FFmpeg (H.264 or any FFmpeg coder) or with our screen codec ('kry2'), and the
// read-back that turns a colour into its index again. One test thread.
#pragma once

#include <array>
#include <string>

namespace VtRenderLibTest {

struct IndexMovieShape {
    int frames = 30;
    int width = 64;
    int height = 48;
    int fps = 30;
    // A key frame every keyInterval pictures.
    int keyInterval = 10;
    int bFrames = 0;
    std::string codec = "libx264";
    // The movie's index before its pictures, so that a file cut short in its pictures still opens,
    // as a file being written to the end does.
    bool indexFirst = false;
};

// R, G, B (0-255) of picture i: 100 pictures apart by wide steps, that survive lossy coding.
std::array<int, 3> indexColour(int index);
// The index whose colour is nearest; -1 when none is near (not a picture of an index movie).
int indexOfColour(int red, int green, int blue);

// Throws std::runtime_error with FFmpeg's reason.
void writeIndexMovie(std::string const& path, IndexMovieShape const& shape);
// Where the sample of picture i (in decoding order) starts in a movie of one picture track.
long long samplePosition(std::string const& path, int picture);
// The same pictures coded with the screen codec into a QuickTime movie of 'kry2' samples, or of
// samples under another four-character code (a track no decoder is registered for).
void writeKry2IndexMovie(std::string const& path, IndexMovieShape const& shape, char const* code = "kry2");

} // namespace VtRenderLibTest
