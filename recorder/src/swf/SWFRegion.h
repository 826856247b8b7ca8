// An exact region of pixels: a set of disjoint rectangles (x0, y0, x1, y1; right and bottom
// exclusive) with union and difference. The SWF writer keeps what each placed shape still shows in
// one. A plain value.
#pragma once

#include <cstdint>
#include <vector>

struct SWFPixelRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool operator==(SWFPixelRect const&) const = default;
};

class SWFRegion {
public:
    SWFRegion() = default;
    explicit SWFRegion(SWFPixelRect const& rect) { unite(rect); }

    void unite(SWFPixelRect const& rect);
    void unite(SWFRegion const& other);
    void subtract(SWFRegion const& other);
    bool isEmpty() const { return m_rects.empty(); }
    int64_t area() const;
    bool contains(int32_t x, int32_t y) const;
    std::vector<SWFPixelRect> const& rects() const { return m_rects; }

private:
    // Appends to out the parts of rect outside cut (up to four).
    static void cutAway(SWFPixelRect const& rect, SWFPixelRect const& cut, std::vector<SWFPixelRect>& out);

    std::vector<SWFPixelRect> m_rects;
};
