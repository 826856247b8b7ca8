// How far a movie's picture track is turned for showing: the rotation of the track's display
// matrix (what phones write for a movie held upright), in whole quarter turns. Readers of picture
// sizes and decoders of pictures both ask it, so that a turned movie is the same size and way up
// everywhere. Any thread.
#pragma once

struct AVStream;

namespace VtMediaLib::platform {

// Degrees clockwise the coded pictures are turned to be shown: 0, 90, 180 or 270 (the nearest
// quarter turn; 0 without a display matrix).
int clockwiseRotation(AVStream const& stream);

// Whether a rotation swaps the picture's width and height.
inline bool swapsSides(int clockwiseDegrees) {
    return clockwiseDegrees == 90 || clockwiseDegrees == 270;
}

} // namespace VtMediaLib::platform
