/*
 * Draws the thought bubble as three closed outlines, each played from a table of cubic segments by
 * drawPoof, which fills and strokes it. The two puffs are put in place by a translation inside a
 * tool state of their own, while the cloud gets its size from factors on its coordinates. The
 * cloud is drawn last and therefore lies over the puffs where they meet. The PoofInfo records only
 * point into the constant tables, so a table and its segment count have to change together.
 */
#include "rendering/callouts/ThoughtBubbleRenderer.h"

#include "rendering/callouts/VectorNodeDrawTool.h"

#include <cmath>

namespace VtRenderLib {

namespace {

// Six numbers make one segment, x before y; the 84 numbers here are the 14 segments that
// bottomPuff() announces.
double const kBottomPuff[] = {
    -6.805,  21.062, -11.003, 18.087,  -13.37,  13.298,  -14.013, 13.474,  -14.675, 13.565, -15.343, 13.565,
    -20.058, 13.565, -23.895, 9.146,   -23.895, 3.713,   -23.895, -0.134,  -21.989, -3.472, -19.183, -5.09,
    -19.775, -6.48,  -20.081, -7.972,  -20.081, -9.514,  -20.081, -15.973, -14.618, -21.23, -7.901,  -21.23,
    -4.588,  -21.23, -1.488,  -19.946, 0.766,   -17.741, 3.016,   -19.924, 6.224,   -21.23, 9.64,    -21.23,
    16.298,  -21.23, 21.714,  -16.378, 21.714,  -10.414, 21.714,  -8.632,  21.224,  -6.888, 20.304,  -5.337,
    22.341,  -3.121, 23.474,  -0.275,  23.474,  2.747,   23.474,  9.497,   17.777,  14.987, 10.772,  14.987,
    9.919,   14.987, 9.074,   14.904,  8.239,   14.737,  5.764,   18.733,  1.988,   21.062, -2.157,  21.062,
};

// 120 numbers for 20 segments; the last pair is also the start point given in middlePuff(), so the
// outline closes without an extra line.
double const kMiddlePuff[] = {
    -6.475,  36.347,  -13.051, 32.784,  -16.96,  27.027,  -19.736, 29.854,  -23.292, 31.468,  -26.963,
    31.468,  -27.979, 31.468,  -28.994, 31.34,   -29.979, 31.09,   -33.699, 30.142,  -36.737, 27.554,
    -38.533, 23.802,  -40.26,  20.193,  -40.627, 15.912,  -39.567, 11.749,  -39.461, 11.33,   -39.339,
    10.916,  -39.203, 10.503,  -44.392, 8.777,   -48.212, 3.341,   -48.212, -3.003,  -48.212, -10.767,
    -42.594, -17.085, -35.691, -17.085, -35.31,  -17.085, -34.93,  -17.064, -34.553, -17.027, -34.519,
    -26.524, -27.195, -34.24,  -18.198, -34.24,  -13.908, -34.24,  -9.863,  -32.477, -6.847,  -29.4,
    -3.271,  -34.257, 2.755,   -37.248, 9.393,   -37.248, 18.982,  -37.248, 26.981,  -30.963, 28.631,
    -22.703, 30.395,  -23.488, 32.303,  -23.901, 34.241,  -23.901, 42.202,  -23.901, 48.679,  -17.074,
    48.679,  -8.681,  48.679,  -3.03,   45.768,  2.022,   41.209,  4.655,   42.293,  6.966,   42.857,
    9.505,   42.857,  12.135,  42.857,  21.263,  36.029,  28.69,   27.637,  28.69,   24.557,  28.69,
    21.554,  27.656,  19.038,  25.782,  15.28,   32.212,  8.259,   36.347,  0.653,   36.347,
};

// 144 numbers for 24 segments, ending at the start point given in mainCloud().
double const kMainCloud[] = {
    -2.509,   134.305,  -21.842,  125.621,  -31.579,  111.995,  -41.973,  118.92,   -54.875,  122.708,
    -68.2,    122.708,  -99.455,  122.708,  -125.106, 102.182,  -127.021, 76.35,    -129.645, 77.057,
    -132.38,  77.412,   -135.189, 77.412,   -150.427, 77.412,   -165.867, 67.035,   -174.527, 50.974,
    -184.242, 32.953,   -183.06,  11.935,   -171.991, -0.309,   -182.343, -8.256,   -188.444, -20.449,
    -188.444, -33.457,  -188.444, -54.181,  -165.848, -79.095,  -137.328, -80.413,  -139.579, -96.279,
    -122.696, -114.172, -97.12,   -122.253, -89.201,  -124.756, -80.975,  -126.079, -73.335,  -126.079,
    -57.85,   -126.079, -45.825,  -120.809, -40.695,  -112.069, -31.032,  -124.038, -12.274,  -131.583,
    8.57,     -131.583, 36.573,   -131.583, 59.838,   -117.87,  63.895,   -100.038, 73.925,   -110.479,
    85.681,   -112.799, 94.128,   -112.806, 113.722,  -112.806, 138.618,  -105.277, 150.187,  -88.457,
    157.287,  -78.135,  158.535,  -65.793,  153.914,  -51.731,  175.06,   -50.242,  188.068,  -31.316,
    188.068,  -1.589,   188.068,  10.511,   183.464,  23.3,     175.433,  33.255,   167.318,  43.314,
    156.972,  49.224,   147.05,   49.224,   147.048,  49.224,   146.898,  49.224,   146.825,  49.224,
    150.13,   56.807,   149.335,  65.905,   144.45,   74.419,   134.391,  91.95,    108.115,  105.611,
    84.63,    105.611,  80.653,   105.611,  76.645,   105.301,  72.688,   104.759,  65.461,   122.271,
    43.549,   134.305,  18.521,   134.305,
};

// The size the cloud's outline was designed for.
double const kCloudWidth = 400.0;
// Divides the full height, twice the vertical radius, just as the width does for the horizontal
// one.
double const kCloudHeight = 300.0;

} // namespace

// The record is built at the first call and lives until the program ends, so callers may keep the
// reference.
PoofInfo const& ThoughtBubbleRenderer::bottomPuff() {
    static PoofInfo const poof{kBottomPuff, 14, {2.157, 21.062}};
    return poof;
}

PoofInfo const& ThoughtBubbleRenderer::middlePuff() {
    static PoofInfo const poof{kMiddlePuff, 20, {0.653, 36.347}};
    return poof;
}

PoofInfo const& ThoughtBubbleRenderer::mainCloud() {
    static PoofInfo const poof{kMainCloud, 24, {18.521, 134.305}};
    return poof;
}

std::unique_ptr<ThoughtBubbleRenderer> ThoughtBubbleRenderer::create() {
    return std::make_unique<ThoughtBubbleRenderer>();
}

// Scales the coordinates itself and leaves the tool's transform alone, so no state needs to be
// pushed for the scaling. Position, fill and stroke are whatever the tool holds at the call.
void ThoughtBubbleRenderer::drawPoof(VectorNodeDrawTool& tool, PoofInfo const& poof, double sx, double sy) {
    auto const x = [sx](double v) { return static_cast<float>(sx * v); };
    auto const y = [sy](double v) { return static_cast<float>(sy * v); };
    tool.beginPath();
    tool.moveToPoint(x(poof.start[0]), y(poof.start[1]));
    for (int i = 0; i < poof.segmentCount; ++i) {
        // Six doubles per segment: for i = 2 the control points sit at indexes 12 to 15 and the
        // end point at 16 and 17. A segment starts at the end point of the one before it.
        double const* s = poof.segments + 6 * i;
        tool.addCurveToPoint(x(s[0]), y(s[1]), x(s[2]), y(s[3]), x(s[4]), y(s[5]));
    }
    tool.closePath();
    tool.fillStrokePath();
}

void ThoughtBubbleRenderer::render(VectorNodeDrawTool& tool, double cx, double cy, double rx, double ry,
                                   double px, double py) const {
    tool.pushState();
    tool.translate(static_cast<float>(px), static_cast<float>(py));
    drawPoof(tool, bottomPuff(), 1, 1);
    // The middle puff's translation counts from the same origin as this one, so the first must be
    // gone before the second is applied.
    tool.popState();

    tool.pushState();
    // Direction from the centre to the tail point; atan2 gives 0 when the two coincide, and the
    // puff then sits to the right of the centre.
    double const a = std::atan2(py - cy, px - cx);
    // Half way between the tail point and a point at 0.6 of the radii in that direction. With the
    // centre (0, 0), radii 200 and 100 and the tail point (300, 0) this is x = (120 + 300) / 2 =
    // 210 and y = 0.
    tool.translate(static_cast<float>((0.6 * rx * std::cos(a) + cx + px) * 0.5),
                   static_cast<float>((0.6 * ry * std::sin(a) + cy + py) * 0.5));
    drawPoof(tool, middlePuff(), 1, 1);
    tool.popState();

    // Radii of 200 and 150 give the factors 1 and 1, which is the table as it stands; other
    // proportions stretch the cloud unevenly.
    drawPoof(tool, mainCloud(), 2 * rx / kCloudWidth, 2 * ry / kCloudHeight);
}

} // namespace VtRenderLib
