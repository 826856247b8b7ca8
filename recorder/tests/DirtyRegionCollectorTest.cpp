/*
 * Feeds change notices by hand into a collector and compares the rectangles it gathers. Each
 * notice is enlarged by 12 on every side, aligned to a grid 16 wide and 8 high, clipped to the
 * capture area and merged with rectangles it overlaps. The collector registers its callback with
 * the provider it is built over, so the provider is made first and refresh is called only once a
 * collector exists.
 */
#include "CaptureTestSupport.h"
#include "recorder/DirtyRectCollector.h"

#include <gtest/gtest.h>

using namespace KryCapture;
using namespace KryCaptureTest;

namespace {

// The notice source a collector is built over, fed by the test itself.
class HandFedProvider : public DirtyRectProvider {
public:
    void setCallback(Callback callback, void* context) override {
        m_callback = callback;
        m_context = context;
    }
    void refresh(std::vector<CGRect> const& rects) {
        m_callback(uint32_t(rects.size()), rects.data(), m_context);
    }

private:
    Callback m_callback = nullptr;
    void* m_context = nullptr;
};

bool same(CGRect const& a, CGRect const& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Used in failure messages; fractions are cut off.
std::string text(std::vector<CGRect> const& rects) {
    std::string out;
    for (CGRect const& r : rects)
        out += "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + "," +
               std::to_string(int(r.width)) + "," + std::to_string(int(r.height)) + ")";
    return out;
}

struct CollectorCase {
    char const* what;
    std::vector<CGRect> refreshes;
    std::vector<CGRect> collected;
};

// The pixel at 100,100 grows to {88,88,25,25} and aligns to {80,88,32,32}. A second one at 120
// aligns to x 96, overlaps and merges to a width of 48; one at 132 aligns to x 112, where the
// first ends, and stays separate. In the last case the first and third notices merge although
// another lies between them, and the result takes the first one's place.
TEST(DirtyRegionCollectorTest, NoticesAreEnlargedAlignedClippedAndMerged) {
    std::vector<CollectorCase> const cases{
        {"one pixel", {{100, 100, 1, 1}}, {{80, 88, 32, 32}}},
        {"the whole area", {{0, 0, 640, 480}}, {{0, 0, 640, 480}}},
        {"overlapping after alignment", {{100, 100, 1, 1}, {120, 100, 1, 1}}, {{80, 88, 48, 32}}},
        {"only sharing an edge", {{100, 100, 1, 1}, {132, 100, 1, 1}}, {{80, 88, 32, 32}, {112, 88, 32, 32}}},
        {"outside the area", {{700, 10, 5, 5}}, {}},
        {"a pair and one apart",
         {{16, 16, 1, 1}, {300, 300, 2, 2}, {40, 16, 1, 1}},
         {{0, 0, 48, 32}, {288, 288, 32, 32}}},
    };
    VtBase::tagKryRect const area{0, 0, 640, 480};
    for (CollectorCase const& c : cases) {
        Held<HandFedProvider> provider;
        Held<DirtyRegionCollector> collector(&area, provider.get());
        provider->refresh(c.refreshes);
        DirtyRectList rects = collector->getDirtyRects();
        ASSERT_EQ(rects->size(), c.collected.size()) << c.what << ": " << text(*rects);
        for (size_t i = 0; i < rects->size(); ++i)
            EXPECT_TRUE(same((*rects)[i], c.collected[i])) << c.what << ": " << text(*rects);
    }
}

// Origin and size are rounded separately. The origin goes towards zero, so -12 becomes 0 on the 16
// grid and -8 on the 8 grid. The size gets one cell more than the whole cells it holds: 664
// becomes 672, and 504, already 63 cells, becomes 512.
TEST(DirtyRegionCollectorTest, AlignmentMovesFarEdgesOutAWholeCellWhenOnTheGrid) {
    CGRect r = DirtyRegionCollector::alignToGrid(CGRect{-12, -12, 664, 504}, 16, 8);
    EXPECT_TRUE(same(r, CGRect{0, -8, 672, 512})) << text({r});
    r = DirtyRegionCollector::alignToGrid(CGRect{88, 88, 25, 25}, 16, 8);
    EXPECT_TRUE(same(r, CGRect{80, 88, 32, 32})) << text({r});
    r = DirtyRegionCollector::alignToGrid(CGRect{16, 8, 16, 8}, 16, 8);
    EXPECT_TRUE(same(r, CGRect{16, 8, 32, 16})) << text({r});
}

TEST(DirtyRegionCollectorTest, ATakeEmptiesTheCollectionAndFollowsAMovingArea) {
    VtBase::tagKryRect area{0, 0, 640, 480};
    Held<HandFedProvider> provider;
    Held<DirtyRegionCollector> collector(&area, provider.get());
    // The collector copied the area: the caller's rectangle is not read again.
    area.x = 5000;
    provider->refresh({{100, 100, 1, 1}});
    EXPECT_EQ(collector->takeDirtyRects()->size(), 1u);
    EXPECT_TRUE(collector->takeDirtyRects()->empty());
    collector->setCaptureArea(VtBase::tagKryRect{1000, 0, 640, 480});
    // The first notice lies left of the moved area and is dropped. The last grows to
    // {1618,458,28,28} and aligns to {1616,456,32,32}; the area ends at 1640 and 480, which leaves
    // 24 x 24.
    provider->refresh({{100, 100, 1, 1}, {1100, 100, 1, 1}, {1630, 470, 4, 4}});
    DirtyRectList rects = collector->takeDirtyRects();
    ASSERT_EQ(rects->size(), 2u) << text(*rects);
    EXPECT_TRUE(same((*rects)[0], CGRect{1088, 88, 32, 32})) << text(*rects);
    // Clipped at the far corner of the moved area.
    EXPECT_TRUE(same((*rects)[1], CGRect{1616, 456, 24, 24})) << text(*rects);
}

} // namespace
