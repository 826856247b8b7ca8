// Small vector and quad geometry shared by hit testing, snapping, rotation
// handles and selection rectangles in the model, the editor and the renderers.
// Static functions only, no state: any thread may call them.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"

namespace VtMediaLib {

// Zero lengths and parallel rays are not errors here: they yield infinite or
// NaN coordinates, which callers test for where it matters.
class VectorUtil {
public:
    VectorUtil() = delete;

    static double length(Point const& v);
    static void normalize(Point& v);
    static double dotProduct(Point const& a, Point const& b);
    static Point crossProduct(Point const& a, Point const& b);
    static Point createVector(Point const& from, Point const& to);
    static Point midPoint(Point const& a, Point const& b);

    // The point at distance d from the start of v, and d back from its tip.
    static Point pointAlongVectorFromStart(Point const& v, double d);
    static Point pointAlongVectorFromEnd(Point const& v, double d);

    static Point computeNormal(Point const& a, Point const& b);
    static Point computeNormal(Quad const& quad);

    // Where the unbounded line origin + t·direction meets the quad's plane;
    // neither t >= 0 nor the quad's edges are checked.
    static Point intersectionOfRayWithPlane(Point const& origin, Point const& direction, Quad const& quad);

    // The 2-D tests look at x and y only. Touching or collinear segments do
    // not count as crossing.
    static bool linesIntersect2D(Point const& p1, Point const& p2, Point const& p3, Point const& p4);
    static bool lineIntersectsQuad2D(Point const& p1, Point const& p2, Quad const& quad);
    static bool quadContainsPoint(Quad const& quad, Point const& p);
    static bool quadInsideOfQuad(Quad const& a, Quad const& b);
    static bool quadsIntersect2D(Quad const& a, Quad const& b);
};

} // namespace VtMediaLib
