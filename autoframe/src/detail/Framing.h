// Where a rectangle of the target's aspect ratio goes in the recorded picture: the smallest and the
// largest such rectangle, and the one that shows an area of interest. All rectangles it answers are
// in picture pixels (relative to the recording region's top-left corner) and lie inside the picture.
// Plain values, used by one engine call.
#pragma once

#include "autoframe/AutoframeRecords.h"

#include <cstdint>
#include <vector>

namespace AutoframeNS::detail {

class Framing {
public:
    // `region` in screen pixels, not empty; the target no larger than it. No rectangle is smaller
    // than the largest one divided by `maxZoom`, nor smaller than the target where the largest one is
    // wider than the target (such a picture is never enlarged).
    Framing(Rectangle const& region, int targetWidth, int targetHeight, double maxZoom);

    int pictureWidth() const { return m_pictureWidth; }
    int pictureHeight() const { return m_pictureHeight; }

    // A screen rectangle moved into picture pixels and cut to the picture; a line or a point keeps
    // one pixel of width and height. Empty (width 0) when nothing of it lies in the picture.
    Rectangle toPicture(Rectangle const& screen) const;
    Rectangle pointToPicture(std::int32_t x, std::int32_t y) const;

    // The largest rectangle, centred in the picture.
    Rectangle overview() const;
    // The rectangle that shows `area` (picture pixels) with a margin around it when `padded`:
    // centred on it, as large as it needs within the smallest and largest sizes, inside the picture.
    Rectangle frame(Rectangle const& area, bool padded) const;
    // Whether frame() shows all of `area` and its margin.
    bool fits(Rectangle const& area) const;

private:
    struct Size {
        std::int64_t width;
        std::int64_t height;
    };
    Size sizeForWidth(std::int64_t width) const;
    Rectangle padded(Rectangle const& area) const;
    Rectangle placed(Size size, std::int64_t centreX, std::int64_t centreY) const;

    Rectangle m_region;
    int m_pictureWidth;
    int m_pictureHeight;
    int m_targetWidth;
    int m_targetHeight;
    Size m_largest{};
    Size m_smallest{};
};

// The framing in effect at each time: one per recording region, from that region's time on (the
// earliest one also before it).
class FramingTimeline {
public:
    FramingTimeline(std::vector<AF_TIME_RECT> const& regions, int targetWidth, int targetHeight,
                    double maxZoom);
    Framing const& at(std::int64_t time) const;

private:
    std::vector<std::pair<std::int64_t, Framing>> m_framings;
};

// The smallest rectangle holding both; an empty one (width 0) holds nothing.
Rectangle unite(Rectangle const& a, Rectangle const& b);
bool isEmpty(Rectangle const& r);
bool contains(Rectangle const& outer, Rectangle const& inner);

} // namespace AutoframeNS::detail
