/*
 * Maps screen rectangles into the recorded picture and finds views of the target's shape there.
 * The Framing constructor settles the largest and smallest view once; frame() picks a width
 * between them, sizeForWidth() derives the height and placed() shifts the view inside the picture.
 * FramingTimeline holds one Framing per recording region, sorted by time, and looks up the one in
 * effect.
 */
#include "autoframe/detail/Framing.h"

#include "autoframe/AutoframeException.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AutoframeNS::detail {

namespace {

// Part of the smallest rectangle's size left free on each side of what it frames.
constexpr double kMarginFraction = 0.1;

std::int32_t clampTo32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// Reversed edges count as empty, as do equal ones.
bool isEmpty(Rectangle const& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Empty inputs are passed over, so a default rectangle at 0, 0 does not stretch the result to the
// origin.
Rectangle unite(Rectangle const& a, Rectangle const& b) {
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.top, b.top),
            std::max(a.bottom, b.bottom)};
}

// Shared edges count as contained.
bool contains(Rectangle const& outer, Rectangle const& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

Framing::Framing(Rectangle const& region, int targetWidth, int targetHeight, double maxZoom)
    : m_region(region), m_pictureWidth(region.width()), m_pictureHeight(region.height()),
      m_targetWidth(targetWidth), m_targetHeight(targetHeight) {
    // Must precede the arithmetic below, which divides by the target's height and, in
    // sizeForWidth(), by its width.
    if (targetWidth < 1 || targetHeight < 1)
        throw AutoframeException("the target size " + std::to_string(targetWidth) + " x " +
                                     std::to_string(targetHeight) + " has no area",
                                 AFERR_TARGET_TOO_SMALL);
    if (m_pictureWidth < 1 || m_pictureHeight < 1)
        throw AutoframeException("the recording region has no area", AFERR_INVALID_PARAMS);
    if (targetWidth > m_pictureWidth || targetHeight > m_pictureHeight)
        throw AutoframeException("the target size " + std::to_string(targetWidth) + " x " +
                                     std::to_string(targetHeight) + " is larger than the recording " +
                                     std::to_string(m_pictureWidth) + " x " + std::to_string(m_pictureHeight),
                                 AFERR_TARGET_TOO_BIG);
    // The widest rectangle of the target's shape that the picture holds.
    std::int64_t widest = m_pictureWidth;
    // Compares the two shapes by cross-multiplying in 64 bits, without rounding. A 2560 x 1080
    // picture with a 1280 x 720 target is too wide, so its height decides: 1080 * 1280 / 720 =
    // 1920.
    if (std::int64_t(m_pictureWidth) * targetHeight > std::int64_t(m_pictureHeight) * targetWidth)
        widest = std::int64_t(m_pictureHeight) * targetWidth / targetHeight;
    m_largest = sizeForWidth(widest);
    // Rounded up so that the zoom limit is not exceeded; a limit below 1 counts as 1. An infinite
    // limit gives 0 here, which leaves the target's width or the minimum of 1 below to decide.
    auto const zoomed = static_cast<std::int64_t>(std::ceil(double(widest) / std::max(1.0, maxZoom)));
    // A picture larger than the target is never enlarged. One that the target shows whole at its own
    // size (a region recorded at the canvas size) can only be zoomed into by enlarging it.
    std::int64_t const closest = widest > targetWidth ? std::max<std::int64_t>(targetWidth, zoomed) : zoomed;
    // With a widest view of 1920, a zoom limit of 2 and a target 1280 wide, 960 is raised to 1280.
    // The outer bounds keep the width between 1 and the widest view.
    m_smallest = sizeForWidth(std::min(widest, std::max<std::int64_t>(1, closest)));
}

// Rounds the height to the nearest pixel by adding half the divisor: width 1002 at 1280 x 720 is
// 563.625, so 564. The clamp stops that rounding from passing the picture's height.
Framing::Size Framing::sizeForWidth(std::int64_t width) const {
    std::int64_t const height =
        (width * m_targetHeight * 2 + m_targetWidth) / (std::int64_t(m_targetWidth) * 2);
    return {width, std::clamp<std::int64_t>(height, 1, m_pictureHeight)};
}

Rectangle Framing::toPicture(Rectangle const& screen) const {
    std::int64_t left = std::int64_t(screen.left) - m_region.left;
    std::int64_t top = std::int64_t(screen.top) - m_region.top;
    // Widening to one pixel comes before the cut. In a region from 0 to 1920, a point at 1919
    // survives, while one at 1920 becomes 1920 to 1921, is cut to nothing and comes back empty.
    std::int64_t right = std::max<std::int64_t>(std::int64_t(screen.right) - m_region.left, left + 1);
    std::int64_t bottom = std::max<std::int64_t>(std::int64_t(screen.bottom) - m_region.top, top + 1);
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, m_pictureWidth);
    bottom = std::min<std::int64_t>(bottom, m_pictureHeight);
    if (right <= left || bottom <= top)
        return {};
    return {clampTo32(left), clampTo32(right), clampTo32(top), clampTo32(bottom)};
}

Rectangle Framing::pointToPicture(std::int32_t x, std::int32_t y) const {
    return toPicture({x, x, y, y});
}

Rectangle Framing::overview() const {
    return placed(m_largest, m_pictureWidth / 2, m_pictureHeight / 2);
}

// The margin follows the smallest view, not the area, so it is the same for every area of one
// framing: 128 and 72 pixels for a smallest view of 1280 x 720. The result may reach outside the
// picture.
Rectangle Framing::padded(Rectangle const& area) const {
    auto const marginX = static_cast<std::int32_t>(double(m_smallest.width) * kMarginFraction);
    auto const marginY = static_cast<std::int32_t>(double(m_smallest.height) * kMarginFraction);
    return {area.left - marginX, area.right + marginX, area.top - marginY, area.bottom + marginY};
}

Rectangle Framing::frame(Rectangle const& area, bool withMargin) const {
    Rectangle const wanted = withMargin ? padded(area) : area;
    // Wide enough for the area's width, and for its height at the target's shape.
    std::int64_t width = wanted.width();
    // Rounded up so the height is covered. An area of 400 x 900 at 1280 x 720 needs a width of
    // 1600, which wins over 400.
    std::int64_t const forHeight =
        (std::int64_t(wanted.height()) * m_targetWidth + m_targetHeight - 1) / m_targetHeight;
    // An area needing more than the largest view is not shown whole; fits() tells the caller so.
    width = std::clamp(std::max(width, forHeight), m_smallest.width, m_largest.width);
    Size const size = sizeForWidth(width);
    return placed(size, (std::int64_t(wanted.left) + wanted.right) / 2,
                  (std::int64_t(wanted.top) + wanted.bottom) / 2);
}

// Also false when the margin reaches past the picture's edge, since frame() stays inside the
// picture.
bool Framing::fits(Rectangle const& area) const {
    return contains(frame(area, true), padded(area));
}

// Shifts a view rather than shrinking it: 1280 wide, centred at 300 in a 1920 picture, it would
// start at -340 and starts at 0 instead. The size must not exceed the picture, or the clamp's
// bounds would cross.
Rectangle Framing::placed(Size size, std::int64_t centreX, std::int64_t centreY) const {
    std::int64_t const left =
        std::clamp<std::int64_t>(centreX - size.width / 2, 0, m_pictureWidth - size.width);
    std::int64_t const top =
        std::clamp<std::int64_t>(centreY - size.height / 2, 0, m_pictureHeight - size.height);
    return {clampTo32(left), clampTo32(left + size.width), clampTo32(top), clampTo32(top + size.height)};
}

FramingTimeline::FramingTimeline(std::vector<AF_TIME_RECT> const& regions, int targetWidth, int targetHeight,
                                 double maxZoom) {
    if (regions.empty())
        throw AutoframeException("no recording region was given", AFERR_INVALID_PARAMS);
    std::vector<AF_TIME_RECT> sorted = regions;
    // Stable, so regions with equal times keep their given order and at() answers with the last of
    // them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](AF_TIME_RECT const& a, AF_TIME_RECT const& b) { return a.time < b.time; });
    m_framings.reserve(sorted.size());
    // Each region is checked here, so a single unusable one fails the whole timeline, even if its
    // time is never asked for.
    for (AF_TIME_RECT const& region : sorted)
        m_framings.emplace_back(region.time, Framing(region.rect, targetWidth, targetHeight, maxZoom));
}

Framing const& FramingTimeline::at(std::int64_t time) const {
    auto const after = std::upper_bound(
        m_framings.begin(), m_framings.end(), time,
        [](std::int64_t t, std::pair<std::int64_t, Framing> const& entry) { return t < entry.first; });
    // The constructor refuses an empty list, so there is a first entry to return for earlier
    // times. The reference is into the timeline and must not outlive it.
    return after == m_framings.begin() ? after->second : std::prev(after)->second;
}

} // namespace AutoframeNS::detail
