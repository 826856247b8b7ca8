#include "zonecommon/accessibility/ScrollAreaGeometry.h"

#include <gtest/gtest.h>

namespace Zonecommon {
namespace {

TEST(ScrollAreaGeometryTest, ScrollBarsAtTheViewPortEdge) {
    QRectF const window(100, 100, 800, 600); // bottom 700, right 900
    struct Case {
        QRectF rect;
        bool horizontal;
        bool atEdge;
    };
    for (auto const& c : std::vector<Case>{{{120, 200, 500, 486}, true, true},  // 14 points above
                                           {{120, 200, 500, 485}, true, false}, // 15 points
                                           {{120, 200, 500, 514}, true, true},  // 14 points below
                                           {{120, 200, 766, 100}, false, true}, // right edge 14 left
                                           {{120, 200, 765, 100}, false, false}})
        EXPECT_EQ(ScrollAreaGeometry::scrollBarAtViewPortEdge(window, c.rect, c.horizontal), c.atEdge)
            << c.rect.width() << " x " << c.rect.height();
}

TEST(ScrollAreaGeometryTest, ATextAreaBesideItsVerticalBar) {
    QRectF const bar(600, 100, 15, 400);
    struct Case {
        double gap;
        double heightShare;
        bool beside;
    };
    for (auto const& c : std::vector<Case>{{1.5, 0.9, true},
                                           {3, 0.9, false},
                                           {1.5, 0.7, false},
                                           {-1.5, 0.9, true},
                                           {0, 0.8, false},
                                           {0, 0.81, true}}) {
        QRectF const element(100, 100, 600 - c.gap - 100, 400 * c.heightShare);
        EXPECT_EQ(ScrollAreaGeometry::standsBesideVerticalBar(bar, element), c.beside)
            << c.gap << ", " << c.heightShare;
    }
}

TEST(ScrollAreaGeometryTest, CroppingBars) {
    QRectF const rect(10, 20, 400, 300);
    EXPECT_EQ(ScrollAreaGeometry::cropScrollbars(rect, QRectF(395, 20, 15, 285), QRectF(10, 305, 385, 15)),
              QRectF(10, 20, 385, 285));
    EXPECT_EQ(ScrollAreaGeometry::cropScrollbars(rect, std::nullopt, QRectF(10, 305, 385, 15)),
              QRectF(10, 20, 400, 285));
    EXPECT_EQ(ScrollAreaGeometry::cropScrollbars(rect, std::nullopt, std::nullopt), rect);
}

TEST(ScrollAreaGeometryTest, CroppingHeaderAndRuler) {
    QRectF const rect(10, 20, 400, 300);
    struct Case {
        char const* what;
        std::optional<QRectF> header;
        std::optional<QRectF> ruler;
        std::optional<bool> vertical;
        QRectF expected;
    };
    for (auto const& c : std::vector<Case>{
             {"nothing", std::nullopt, std::nullopt, std::nullopt, rect},
             {"header", QRectF(10, 20, 400, 25), std::nullopt, std::nullopt, QRectF(10, 45, 400, 275)},
             {"header equal to the rectangle", rect, std::nullopt, std::nullopt, rect},
             {"header outside", QRectF(10, 0, 400, 20), std::nullopt, std::nullopt, rect},
             {"vertical ruler", std::nullopt, QRectF(0, 20, 30, 300), true, QRectF(30, 20, 380, 300)},
             {"horizontal ruler", std::nullopt, QRectF(10, 10, 400, 30), false, QRectF(10, 40, 400, 280)},
             {"ruler without orientation", std::nullopt, QRectF(10, 10, 400, 30), std::nullopt, rect},
             // The ruler meets what the header left.
             {"both", QRectF(10, 20, 400, 25), QRectF(10, 20, 400, 35), false, QRectF(10, 55, 400, 265)},
         })
        EXPECT_EQ(ScrollAreaGeometry::cropHeaderAndRuler(rect, c.header, c.ruler, c.vertical), c.expected)
            << c.what;
}

} // namespace
} // namespace Zonecommon
