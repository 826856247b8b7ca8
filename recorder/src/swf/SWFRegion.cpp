/*
 * Keeps a region as rectangles that do not overlap, so the area is a plain sum and a hit test can
 * stop at the first match. Union and difference both go through cutAway, which splits one
 * rectangle around another. Uniting cuts the newcomer and leaves the stored rectangles as they
 * are; subtracting cuts the stored ones and rebuilds the list once for each cutting rectangle.
 */
#include "recorder/swf/SWFRegion.h"

#include <algorithm>

void SWFRegion::cutAway(SWFPixelRect const& rect, SWFPixelRect const& cut, std::vector<SWFPixelRect>& out) {
    SWFPixelRect const overlap{std::max(rect.x0, cut.x0), std::max(rect.y0, cut.y0),
                               std::min(rect.x1, cut.x1), std::min(rect.y1, cut.y1)};
    if (overlap.empty()) {
        out.push_back(rect);
        return;
    }
    // The bands above and below take the full width and the side pieces only the overlap's rows,
    // so no corner comes out twice. Cutting {2,3,5,6} from {0,0,10,10} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,2,6} and {5,3,10,6}: 30 + 40 + 6 + 15 = 91 = 100 - 9.
    if (rect.y0 < overlap.y0)
        out.push_back({rect.x0, rect.y0, rect.x1, overlap.y0});
    if (overlap.y1 < rect.y1)
        out.push_back({rect.x0, overlap.y1, rect.x1, rect.y1});
    if (rect.x0 < overlap.x0)
        out.push_back({rect.x0, overlap.y0, overlap.x0, overlap.y1});
    if (overlap.x1 < rect.x1)
        out.push_back({overlap.x1, overlap.y0, rect.x1, overlap.y1});
}

void SWFRegion::unite(SWFPixelRect const& rect) {
    if (rect.empty())
        return;
    // Only the parts not yet covered join, so the rectangles stay disjoint.
    std::vector<SWFPixelRect> pieces{rect};
    for (auto const& existing : m_rects) {
        std::vector<SWFPixelRect> remaining;
        for (auto const& piece : pieces)
            cutAway(piece, existing, remaining);
        pieces.swap(remaining);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void SWFRegion::unite(SWFRegion const& other) {
    for (auto const& rect : other.m_rects)
        unite(rect);
}

void SWFRegion::subtract(SWFRegion const& other) {
    for (auto const& cut : other.m_rects) {
        std::vector<SWFPixelRect> remaining;
        for (auto const& rect : m_rects)
            cutAway(rect, cut, remaining);
        m_rects.swap(remaining);
    }
}

int64_t SWFRegion::area() const {
    int64_t total = 0;
    for (auto const& rect : m_rects)
        total += rect.area();
    return total;
}

bool SWFRegion::contains(int32_t x, int32_t y) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [x, y](SWFPixelRect const& r) {
        return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
    });
}
