// Canvas geometry shared by the canvas's states, the canvas overlays, the callout handles and the
// commands that read a callout's text area: the matrices that take a clip to the preview window and
// the ray cast back, window and canvas coordinates, the rotation handle and the anchor in the window,
// a callout's text rectangle, the eight resize handles of a clip's quad, and the scale factor and
// compensating translation of a handle drag. Static functions without state; any thread that may read
// the model (the canvas renderers call the matrix and window-quad operations on the render thread).
//
// Window space is the preview view's pixels, origin at its lower-left corner, y upward. Canvas
// coordinates have their origin at the canvas centre, which lies at the viewport centre moved by the
// pan offsets (canvas units); at scale 1 one canvas unit covers one window pixel. A clip's window
// position is projection x S(scale, scale, 1) x T(offsetX, offsetY, 0) x camera x clip matrix, mapped
// to the viewport as OpenGL does. Nothing here checks its inputs: a scale of 0, an empty viewport or a
// singular matrix gives non-finite results, which callers test for where it matters.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Size.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <functional>
#include <list>
#include <memory>
#include <stack>
#include <vector>

namespace VtMediaLib {
class Callout;
class Mixer;
template <class T> class Parameter;
class ParametricHolder;
class Project;
class Timeline;
class Track;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {
class Preview;
}

namespace ZuMediaLib {
class ActionBin;
class ZuChangeParameterCmd;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class AbstractEditorObjectFactory;
class PreviewMedia;
class PreviewWidget;

class PreviewUtil {
public:
    // The handles of a clip's quad, in the order of its corners; 0 is no handle.
    enum PreviewEditPlacement : int {
        NoPlacement = 0,
        BottomLeft = 4,
        LeftMid = 5,
        TopLeft = 6,
        TopMid = 7,
        TopRight = 8,
        RightMid = 9,
        BottomRight = 10,
        BottomMid = 11,
    };

    using PointFunc = std::function<VtMediaLib::Point(VtMediaLib::Point const&)>;
    using QuadAdjuster = std::function<VtMediaLib::Quad(VtMediaLib::Quad const&)>;
    using TimelinePtr = std::shared_ptr<VtMediaLib::Timeline const>;

    // --- matrices (time: timeline ticks) ---
    // The projection at the time for the viewport, and S x T x camera x the clip's world matrix.
    static void calculateMatrices(long long time, TimelinePtr const& timeline,
                                  std::shared_ptr<PreviewMedia const> const& media,
                                  VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                  int offsetY, VtMediaLib::TransformMatrix& projection,
                                  VtMediaLib::TransformMatrix& modelView);
    // The same with the clip's own transform at its clip-local time.
    static void calculateMatrices(long long time, TimelinePtr const& timeline,
                                  std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                  VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                  int offsetY, VtMediaLib::TransformMatrix& projection,
                                  VtMediaLib::TransformMatrix& modelView);
    // S x camera x the clip's own transform at its clip-local time with the translation given in
    // place of its own (three doubles); no pan offsets, so the matrices place the clip as if moved
    // there on a centred canvas.
    static void calculateMatricesWithMediaTranslation(
        long long time, TimelinePtr const& timeline,
        std::shared_ptr<VtMediaLib::VisualMedia const> const& media, double const* translation, double scale,
        VtMediaLib::Rect<int> const& viewport, VtMediaLib::TransformMatrix& projection,
        VtMediaLib::TransformMatrix& modelView);

    // --- object or world to window (z of every result 0) ---
    static VtMediaLib::Point windowPtFromObjectPt(VtMediaLib::Point const& point,
                                                  VtMediaLib::TransformMatrix const& modelView,
                                                  VtMediaLib::TransformMatrix const& projection,
                                                  VtMediaLib::Rect<int> const& viewport);
    // Corner by corner, in the quad's order.
    static VtMediaLib::Quad windowQuadFromObjectQuad(VtMediaLib::Quad const& quad,
                                                     VtMediaLib::TransformMatrix const& modelView,
                                                     VtMediaLib::TransformMatrix const& projection,
                                                     VtMediaLib::Rect<int> const& viewport);
    static VtMediaLib::Quad
    windowQuadFromObjectQuadPerformsTransform(VtMediaLib::Quad const& quad, TimelinePtr const& timeline,
                                              std::shared_ptr<PreviewMedia const> const& media,
                                              long long time, VtMediaLib::Rect<int> const& viewport,
                                              double scale, int offsetX, int offsetY);
    // The clip's visible rectangle in the window; the adjuster (may be empty) changes the object
    // quad first, as the hit test does with the renderer's hit-test quad.
    static VtMediaLib::Quad windowQuadFromPreviewMedia(TimelinePtr const& timeline,
                                                       std::shared_ptr<PreviewMedia const> const& media,
                                                       long long time, VtMediaLib::Rect<int> const& viewport,
                                                       double scale, int offsetX, int offsetY,
                                                       QuadAdjuster const& adjuster);

    // --- window to object: a ray from the eye through the window point meets the clip's plane ---
    // The window point less the offset point is cast through view and projection onto the plane of
    // the quad, and brought into object space through the object matrix's inverse; z is 0. The
    // clip-local time is not used.
    static VtMediaLib::Point objectPtFromWindowPt(VtMediaLib::Point const& windowPt,
                                                  VtMediaLib::Quad const& plane,
                                                  VtMediaLib::TransformMatrix const& view,
                                                  VtMediaLib::TransformMatrix const& projection,
                                                  VtMediaLib::Rect<int> const& viewport, long long time,
                                                  long long localTime, TimelinePtr const& timeline,
                                                  VtMediaLib::TransformMatrix const& objectMatrix,
                                                  VtMediaLib::Point const& windowOffset);
    static VtMediaLib::Point objectPtFromWindowPtWithMedia(Point const& windowPt,
                                                           std::shared_ptr<PreviewMedia const> const& media,
                                                           long long time, TimelinePtr const& timeline,
                                                           VtMediaLib::Rect<int> const& viewport,
                                                           double scale, int offsetX, int offsetY);
    static VtMediaLib::Point objectPtFromWindowPtWithMedia(
        VtMediaLib::Point const& windowPt, VtMediaLib::TransformMatrix const& view,
        VtMediaLib::TransformMatrix const& projection, VtMediaLib::Rect<int> const& viewport, long long time,
        long long localTime, TimelinePtr const& timeline, std::shared_ptr<PreviewMedia const> const& media,
        VtMediaLib::Point const& windowOffset);
    static VtMediaLib::Point objectPtFromWindowPtWithVMedia(
        VtMediaLib::Point const& windowPt, VtMediaLib::TransformMatrix const& view,
        VtMediaLib::TransformMatrix const& projection, VtMediaLib::Rect<int> const& viewport, long long time,
        long long localTime, TimelinePtr const& timeline,
        std::shared_ptr<VtMediaLib::VisualMedia const> const& media, VtMediaLib::Point const& windowOffset);

    // --- conversions taken once: the functions hold copies of everything they use, so later changes
    // of the view do not reach them, and may be called from any thread ---
    static PointFunc
    createObjectPtFromWindowPtFunc(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                   VtMediaLib::TransformMatrix const& objectMatrix, long long time,
                                   TimelinePtr const& timeline, VtMediaLib::Rect<int> const& viewport,
                                   double scale, int offsetX, int offsetY);
    static PointFunc createWindowPtFromObjectPtFunc(long long time, TimelinePtr const& timeline,
                                                    std::shared_ptr<PreviewMedia const> const& media,
                                                    VtMediaLib::Rect<int> const& viewport, double scale,
                                                    int offsetX, int offsetY);
    static PointFunc createWindowPtFromWorldPtFunc(long long time, TimelinePtr const& timeline,
                                                   VtMediaLib::Rect<int> const& viewport, double scale,
                                                   int offsetX, int offsetY);

    // --- window and canvas coordinates (the viewport's centre halved in integers) ---
    static VtMediaLib::Point windowPtToCanvasCoordinates(VtMediaLib::Point const& windowPt,
                                                         VtMediaLib::Rect<int> const& viewport, double scale,
                                                         int offsetX, int offsetY);
    static VtMediaLib::Point windowPtFromCanvasCoordinates(VtMediaLib::Point const& canvasPt,
                                                           VtMediaLib::Rect<int> const& viewport,
                                                           double scale, int offsetX, int offsetY);

    // --- handles (time: timeline ticks) ---
    // The rotation handle in object space: `length` window pixels from the anchor along the clip's x
    // axis whatever the zoom and the clip's scale; its y is 0.
    static VtMediaLib::Point getModelRotationPoint(std::shared_ptr<PreviewMedia const> const& media,
                                                   long long time, double length, double scale);
    // The rotation handle and the anchor in the window; the offsets are truncated toward zero.
    static Point getRotationPoint(std::shared_ptr<PreviewMedia const> const& media, long long time,
                                  TimelinePtr const& timeline, VtMediaLib::Rect<int> const& viewport,
                                  double length, double scale, double offsetX, double offsetY);
    static Point getAnchorPoint(std::shared_ptr<PreviewMedia const> const& media, long long time,
                                TimelinePtr const& timeline, VtMediaLib::Rect<int> const& viewport,
                                double scale, double offsetX, double offsetY);

    static Point pointFromVtMPoint(VtMediaLib::Point const& point) { return Point(point.x(), point.y()); }
    static VtMediaLib::Point pointFromVtEditorPoint(Point const& point) {
        return VtMediaLib::Point(point.x(), point.y(), 0.0);
    }

    // Sets the renderer's viewport to (0, 0, width, height) of the widget, each made even by adding
    // one; nothing without a widget or a renderer.
    static void syncViewportAndWidget(PreviewWidget* widget);

    // Appends the visual clips the mixer's tracks show at the time, first track first.
    static void genVisualMediaListAtTime(std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                                         long long time,
                                         std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>>& list);

    // The callout's text rectangle in its object space at a time of its own: the drawing's text
    // rectangle at the parameter time the callout's opacity keys on.
    static VtMediaLib::Rect<double>
    calcCalloutTextRectAtParametricTime(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                        VtMediaLib::SafeRational time);

    // The corner or side middle of the quad; std::runtime_error "there is no quad point for given
    // placement" outside 4 to 11.
    static VtMediaLib::Point quadPointFromPlacement(VtMediaLib::Quad const& quad, int placement);
    // The handle across the quad; any other value unchanged.
    static int oppositePlacement(int placement);

    // The per-axis scale factor of dragging a handle from start to current while fixed stays (flag 2:
    // about the origin instead); uniform unless flag 1, side handles scaling their own axis.
    static VtMediaLib::Point calcScaleAndTranslateScaleFactor(VtMediaLib::Point const& start,
                                                              VtMediaLib::Point const& current,
                                                              VtMediaLib::Point const& fixed, int placement,
                                                              int flags);
    // Where the clip's origin goes (in its parent space, through the object matrix) when it is scaled
    // by factor about fixed; with flag 2 it stays.
    static VtMediaLib::Point calcStretchTranslation(int placement,
                                                    VtMediaLib::TransformMatrix const& objectMatrix,
                                                    VtMediaLib::Point const& fixed,
                                                    VtMediaLib::Point const& handle,
                                                    VtMediaLib::Point const& factor, int flags);

    // ----- hit testing, clip handles and parameter changes (PreviewUtilHitTest.cpp) -----------------
    using PreviewMediaList = std::list<std::shared_ptr<PreviewMedia const>>;
    using VisualMediaList = std::list<std::shared_ptr<VtMediaLib::VisualMedia const>>;

    // The eight handles of the clip's visible quad in window pixels, index i being placement 4 + i.
    static std::vector<Point> getControlPoints(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                               long long time,
                                               std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                               VtMediaLib::Rect<int> const& viewport, double scale,
                                               double offsetX, double offsetY);
    // The handle of a placement from 4 to 11 (others are the caller's fault).
    static Point getControlPoint(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                                 std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                 VtMediaLib::Rect<int> const& viewport, double scale, double offsetX,
                                 double offsetY, int placement);
    // 4 + index for a handle index 0 to 7, else no placement.
    static int placementForPointCount(int index);
    // Passes when the handle of `placement` lies under the window point (or, for no placement, when
    // none does); std::runtime_error "hitplacement not found for ctrlPoint" otherwise.
    static void throwIfInvalidControlPoint(long long time,
                                           std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                           std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                           VtMediaLib::Rect<int> const& viewport,
                                           VtMediaLib::Point const& windowPoint, int placement, double scale,
                                           double offsetX, double offsetY);
    static double distanceBetweenPoints(Point const& a, Point const& b);
    static bool quadContainsPoint(VtMediaLib::Quad const& quad, Point const& point);

    // The mixer's tracks pushed in order, so that the last track is on top.
    static void genBackwardTracksStack(VtMediaLib::Mixer const& mixer,
                                       std::stack<std::shared_ptr<VtMediaLib::Track const>>& tracks);
    // The clips under the time, the last track's first; clips the factory makes no canvas view of
    // (and clips that are not pictures) are left out.
    static PreviewMediaList orderedPreviewMediaAtTime(AbstractEditorObjectFactory* factory,
                                                      std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                                                      long long time);
    static VisualMediaList orderedVisualMediaAtTime(std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                                                    long long time);
    // The editor's mixer of all tracks, else the timeline's visual mixer.
    static std::shared_ptr<VtMediaLib::Mixer const>
    mixerForProject(std::shared_ptr<VtMediaLib::Project const> const& project);

    // The first clip of the list under the window point. Without a renderer the clip's window quad
    // decides; with one, the renderer's hit-test quad and then a visible pixel of the clip (or a
    // callout's text box), so that clicks pass through transparent parts.
    static std::shared_ptr<PreviewMedia const>
    firstPreviewMediaAtWindowPt(Point const& point, PreviewMediaList const& list,
                                std::shared_ptr<VtMediaLib::Timeline const> const& timeline, long long time,
                                VtMediaLib::Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                                VtRenderLib::Preview const* renderer);
    // Every clip of the list under the point, in list order (no callout text test).
    static PreviewMediaList
    allPreviewMediaAtWindowPt(Point const& point, PreviewMediaList const& list,
                              std::shared_ptr<VtMediaLib::Timeline const> const& timeline, long long time,
                              VtMediaLib::Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                              VtRenderLib::Preview const* renderer);
    static std::shared_ptr<VtMediaLib::VisualMedia const>
    firstVisualMediaAtWindowPt(AbstractEditorObjectFactory* factory, Point const& point,
                               VisualMediaList const& list,
                               std::shared_ptr<VtMediaLib::Timeline const> const& timeline, long long time,
                               VtMediaLib::Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                               VtRenderLib::Preview const* renderer);
    static std::shared_ptr<PreviewMedia const>
    topMostPreviewMediaAtWindowPt(AbstractEditorObjectFactory* factory, Point const& point,
                                  std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                  std::shared_ptr<VtMediaLib::Mixer const> const& mixer, long long time,
                                  VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                  int offsetY, VtRenderLib::Preview const* renderer);
    static std::shared_ptr<VtMediaLib::VisualMedia const>
    topMostVisualMediaAtWindowPt(AbstractEditorObjectFactory* factory, Point const& point,
                                 std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                 std::shared_ptr<VtMediaLib::Mixer const> const& mixer, long long time,
                                 VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                 int offsetY, VtRenderLib::Preview const* renderer);

    // The undoable change of one number parameter of a canvas edit: over every keyframe at the
    // timeline time when global, else as a keyframe at the parametric time. A value that is not a
    // finite number is refused with std::runtime_error.
    static std::shared_ptr<ZuMediaLib::ZuChangeParameterCmd> createZuChangeParameterAbsoluteWithProjectCmd(
        bool global, VtMediaLib::ParametricHolder const& holder,
        std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter,
        std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, long long time,
        VtMediaLib::SafeRational parametricTime, double value);
    // The same command, executed by the project as an undo step of its own.
    static void executeZuChangeParameterAbsoluteWithProject(
        std::shared_ptr<ZuMediaLib::ZuProject> const& project, bool global,
        VtMediaLib::ParametricHolder const& holder,
        std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter,
        std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, long long time,
        VtMediaLib::SafeRational parametricTime, double value);
    // ----- end of hit testing ----------------------------------------------------------------------

    // ----- canvas size (PreviewUtilCanvasSize.cpp) ------------------------------------------------
    // The canvas size a handle drag from press to current point asks for (twice the movement, so the
    // canvas stays centred), held to the render library's texture limits, snapped to the presets
    // within the threshold when asked and kept at the start's aspect unless Shift (flag 1); executed
    // as a width and a height command, the height always merged into the width and the width into
    // the command before when `combine`.
    static void adjustCanvasSize(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                 Point const& pressPoint, Point const& currentPoint, double startWidth,
                                 double startHeight, int placement, double scale, bool snap,
                                 int snapThreshold, int modifiers, std::list<Size> const& presets,
                                 bool combine);
    // Each side takes a preset's side closer than the threshold, preset by preset in order.
    static void applyCanvasSizeSnapping(float& width, float& height, int threshold,
                                        std::list<Size> const& presets);
    // The size brought to the aspect: side handles keep their side, corners grow the short side.
    static void applyCanvasSizeAspectRatioSnapping(float& width, float& height, float aspectWidth,
                                                   float aspectHeight, int placement);
};

} // namespace VtEditor
