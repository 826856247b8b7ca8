/*
 * Maps points and quads between a clip's own coordinates, the world and the window, and works out
 * the factors and positions for dragging a clip's handles. The way out builds a projection and a
 * model-view matrix and projects through them; the way back sends a ray from the eye through the
 * window point, meets the clip's plane and undoes the clip's matrix. Projection and camera are
 * read at timeline time, clip geometry mostly at the clip's own time, so each function converts
 * before it asks. No state is kept here; the functions handed out carry copies of what they need.
 */
#include "editor/core/preview/PreviewUtil.h"

#include "editor/core/datatypes/Size.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "engine/playback/Preview.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/datatypes/VectorUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Transformer.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "vtlog/Log.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

namespace {

// Bits of the flags argument, tested separately with &, so 3 asks for both. Without bit 1 the two
// axes are scaled alike; without bit 2 the scaling is about the fixed point.
constexpr int kFreeProportions = 1;
constexpr int kAboutOrigin = 2;

// The handles in the middle of the left and right edges, which stretch along x only; the stretch
// functions below give y a neutral value for them.
bool isHorizontalSide(int placement) {
    return placement == PreviewUtil::LeftMid || placement == PreviewUtil::RightMid;
}

bool isVerticalSide(int placement) {
    return placement == PreviewUtil::TopMid || placement == PreviewUtil::BottomMid;
}

// Projection at the time, and S(scale) x T(offsets) x camera prepended to what the model-view holds.
void calculateMatricesHelper(long long time, std::shared_ptr<Timeline const> const& timeline,
                             VtMediaLib::Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                             TransformMatrix& projection, TransformMatrix& modelView) {
    // The projection is overwritten, but the model-view is only added to, so the caller must first
    // put the clip's matrix in it, or leave it as the identity for world points. Each prepend acts
    // after what is already there: a point meets the clip's matrix, the camera, the offsets, then
    // the scale. The offsets are therefore scaled too: 10 at scale 2 moves the picture by 20.
    projection = timeline->projectionTransformAtTime(time, viewport);
    modelView.prepend(timeline->cameraTransformAtTime(time));
    modelView.prepend(TransformMatrix::translate(offsetX, offsetY, 0.0));
    modelView.prepend(TransformMatrix::scale(scale, scale, 1.0));
}

// The view without the pan: the pan is taken off the window point in pixels instead.
TransformMatrix viewWithoutPan(long long time, std::shared_ptr<Timeline const> const& timeline,
                               double scale) {
    // Scaling x and y about the view's origin leaves the lines of sight meeting at the eye, while
    // a shift would not. objectPtFromWindowPt starts its ray at the eye, so the pan has to stay
    // out of this matrix.
    TransformMatrix view = timeline->cameraTransformAtTime(time);
    view.prepend(TransformMatrix::scale(scale, scale, 1.0));
    return view;
}

// The offsets are in canvas units and are multiplied by the scale to match the order in
// calculateMatricesHelper, where the scale acts after the shift. An offset of 5 at scale 2 is 10
// pixels.
MPoint panInWindow(double scale, int offsetX, int offsetY) {
    return MPoint(offsetX * scale, offsetY * scale, 0.0);
}

MPoint withoutDepth(MPoint const& point) {
    return MPoint(point.x(), point.y(), 0.0);
}

// Timeline time to the clip's own time: a clip starting at 300 is at 150 when the timeline is at
// 450. Before the clip's start the result is negative; nothing is clamped.
long long localTime(PreviewMedia const& media, long long time) {
    return time - media.trackStartTime();
}

long long localTime(VisualMedia const& media, long long time) {
    return time - media.trackRange().start();
}

// The canvas centre of the viewport, halved in integers.
int centreX(VtMediaLib::Rect<int> const& viewport) {
    return viewport.x() + viewport.width() / 2;
}

// An odd height loses its half: 601 gives 300. syncViewportAndWidget sets even sizes, for which
// the halving is exact.
int centreY(VtMediaLib::Rect<int> const& viewport) {
    return viewport.y() + viewport.height() / 2;
}

void reportUntested(char const* name) {
    VtLog::info("Calling into untested code: ", name);
}

// One axis of the way from canvas to window, the inverse of windowPtToCanvasCoordinates. Value 10,
// centre 400, scale 2 and offset 5 give 20 + 400 + 10 = 430. Each call writes a log line.
double windowValueFromCanvasValue(double value, double centre, double scale, double offset) {
    reportUntested("windowValueFromCanvasValue");
    return value * scale + centre + offset * scale;
}

} // namespace

void PreviewUtil::calculateMatrices(long long time, TimelinePtr const& timeline,
                                    std::shared_ptr<PreviewMedia const> const& media,
                                    VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                    int offsetY, TransformMatrix& projection, TransformMatrix& modelView) {
    // This must come before the helper, which prepends to it. This form of the call takes the
    // timeline and the timeline time, so the time is passed on unconverted.
    modelView = media->mediaTransformAtTime(timeline, time);
    calculateMatricesHelper(time, timeline, viewport, scale, offsetX, offsetY, projection, modelView);
}

void PreviewUtil::calculateMatrices(long long time, TimelinePtr const& timeline,
                                    std::shared_ptr<VisualMedia const> const& media,
                                    VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                    int offsetY, TransformMatrix& projection, TransformMatrix& modelView) {
    // Unlike the PreviewMedia overload, this clip is asked at its own time, while the helper still
    // gets the timeline time for the camera and projection.
    modelView = media->transformAtTime(SafeRational(localTime(*media, time)));
    calculateMatricesHelper(time, timeline, viewport, scale, offsetX, offsetY, projection, modelView);
}

// Builds the matrices as if the clip had the given translation, leaving the clip itself unchanged.
// No pan is included, so a caller working with a panned canvas has to account for it separately,
// as panInWindow does for the way back.
void PreviewUtil::calculateMatricesWithMediaTranslation(long long time, TimelinePtr const& timeline,
                                                        std::shared_ptr<VisualMedia const> const& media,
                                                        double const* translation, double scale,
                                                        VtMediaLib::Rect<int> const& viewport,
                                                        TransformMatrix& projection,
                                                        TransformMatrix& modelView) {
    // Every visual clip kind carries its transform; a kind that did not could not be placed at all.
    auto const* const transformer = dynamic_cast<Transformer const*>(media.get());
    // A null clip ends here as well, since the cast of a null pointer is null. The throw comes
    // before either output matrix is written.
    if (!transformer)
        throw std::runtime_error("PreviewUtil::calculateMatricesWithMediaTranslation: clip has no transform");
    projection = timeline->projectionTransformAtTime(time, viewport);
    modelView =
        transformer->calcTransformAtTimeWithTranslation(media.get(), localTime(*media, time), translation);
    // Camera before scale, the same order as in calculateMatricesHelper, so that both give the
    // same view when the offsets are zero.
    modelView.prepend(timeline->cameraTransformAtTime(time));
    modelView.prepend(TransformMatrix::scale(scale, scale, 1.0));
}

// The depth from the projection is dropped, so the result is a flat window position. It cannot be
// turned back into an object point without the clip's plane, which is why objectPtFromWindowPt
// asks for one.
MPoint PreviewUtil::windowPtFromObjectPt(MPoint const& point, TransformMatrix const& modelView,
                                         TransformMatrix const& projection,
                                         VtMediaLib::Rect<int> const& viewport) {
    return withoutDepth(GraphicsUtil::project(point, modelView, projection, viewport));
}

Quad PreviewUtil::windowQuadFromObjectQuad(Quad const& quad, TransformMatrix const& modelView,
                                           TransformMatrix const& projection,
                                           VtMediaLib::Rect<int> const& viewport) {
    // Corners are projected one by one in index order, so corner n of the result belongs to corner
    // n of the input. After a rotation or a perspective view the result need not be an upright
    // rectangle.
    return Quad(windowPtFromObjectPt(quad.at(0), modelView, projection, viewport),
                windowPtFromObjectPt(quad.at(1), modelView, projection, viewport),
                windowPtFromObjectPt(quad.at(2), modelView, projection, viewport),
                windowPtFromObjectPt(quad.at(3), modelView, projection, viewport));
}

Quad PreviewUtil::windowQuadFromObjectQuadPerformsTransform(Quad const& quad, TimelinePtr const& timeline,
                                                            std::shared_ptr<PreviewMedia const> const& media,
                                                            long long time,
                                                            VtMediaLib::Rect<int> const& viewport,
                                                            double scale, int offsetX, int offsetY) {
    TransformMatrix projection;
    TransformMatrix modelView;
    // The matrices are worked out anew on each call. For many points at one time,
    // createWindowPtFromObjectPtFunc does this once.
    calculateMatrices(time, timeline, media, viewport, scale, offsetX, offsetY, projection, modelView);
    return windowQuadFromObjectQuad(quad, modelView, projection, viewport);
}

Quad PreviewUtil::windowQuadFromPreviewMedia(TimelinePtr const& timeline,
                                             std::shared_ptr<PreviewMedia const> const& media, long long time,
                                             VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
                                             int offsetY, QuadAdjuster const& adjuster) {
    // The rectangle is read at the clip's own time, but the timeline time is what goes on to the
    // transform below, because calculateMatrices expects that one.
    Quad quad(media->objectRectAtTime(localTime(*media, time), timeline));
    // The adjuster works in the clip's own coordinates, before projection, so its changes are
    // scaled and rotated with the clip. An empty adjuster leaves the rectangle as it is.
    if (adjuster)
        quad = adjuster(quad);
    return windowQuadFromObjectQuadPerformsTransform(quad, timeline, media, time, viewport, scale, offsetX,
                                                     offsetY);
}

// Finds the point of the clip under a window point. The plane must already be in world
// coordinates, that is, multiplied by the same objectMatrix that is undone at the end, and the
// view must not contain the pan, which comes in pixels as windowOffset.
MPoint PreviewUtil::objectPtFromWindowPt(MPoint const& windowPt, Quad const& plane,
                                         TransformMatrix const& view, TransformMatrix const& projection,
                                         VtMediaLib::Rect<int> const& viewport, long long time,
                                         long long /*localTime*/, TimelinePtr const& timeline,
                                         TransformMatrix const& objectMatrix, MPoint const& windowOffset) {
    MPoint const a = windowPt - windowOffset;
    auto const eyeParam = timeline->eyePositionParam();
    // The eye can be animated, so its three components are read at the timeline time, the same one
    // the view and projection were built for.
    RationalTime const at{SafeRational(time)};
    MPoint const eye(eyeParam->at(0)->valueAtTime(at), eyeParam->at(1)->valueAtTime(at),
                     eyeParam->at(2)->valueAtTime(at));
    // Depths 0 and 1 are the near and far ends of the line of sight through this pixel. Only their
    // difference is used: it gives the direction, and the ray itself starts at the eye.
    MPoint const nearPt = GraphicsUtil::unProject(MPoint(a.x(), a.y(), 0.0), view, projection, viewport);
    MPoint const farPt = GraphicsUtil::unProject(MPoint(a.x(), a.y(), 1.0), view, projection, viewport);
    MPoint direction = farPt - nearPt;
    VectorUtil::normalize(direction);
    MPoint const hit = VectorUtil::intersectionOfRayWithPlane(eye, direction, plane);
    // The hit is in world coordinates; the inverse takes it to the clip's own. The matrix must be
    // invertible, which a clip scaled to zero along an axis does not give.
    return withoutDepth(objectMatrix.inverse() * hit);
}

MPoint PreviewUtil::objectPtFromWindowPtWithMedia(VtEditor::Point const& windowPt,
                                                  std::shared_ptr<PreviewMedia const> const& media,
                                                  long long time, TimelinePtr const& timeline,
                                                  VtMediaLib::Rect<int> const& viewport, double scale,
                                                  int offsetX, int offsetY) {
    // Projection and view are both taken at the timeline time; only the clip's time is converted,
    // in the call below. The view leaves the pan out and panInWindow hands it over as pixels, so
    // the shift is applied exactly once.
    TransformMatrix const projection = timeline->projectionTransformAtTime(time, viewport);
    return objectPtFromWindowPtWithMedia(
        pointFromVtEditorPoint(windowPt), viewWithoutPan(time, timeline, scale), projection, viewport, time,
        localTime(*media, time), timeline, media, panInWindow(scale, offsetX, offsetY));
}

MPoint PreviewUtil::objectPtFromWindowPtWithMedia(MPoint const& windowPt, TransformMatrix const& view,
                                                  TransformMatrix const& projection,
                                                  VtMediaLib::Rect<int> const& viewport, long long time,
                                                  long long localTime, TimelinePtr const& timeline,
                                                  std::shared_ptr<PreviewMedia const> const& media,
                                                  MPoint const& windowOffset) {
    // This one-argument form takes the clip's own time. The matrix and the rectangle must be read
    // at the same moment, or the plane would not be where the clip is shown.
    TransformMatrix const objectMatrix = media->mediaTransformAtTime(localTime);
    Quad const plane = objectMatrix * Quad(media->objectRectAtTime(localTime, timeline));
    return objectPtFromWindowPt(windowPt, plane, view, projection, viewport, time, localTime, timeline,
                                objectMatrix, windowOffset);
}

MPoint PreviewUtil::objectPtFromWindowPtWithVMedia(MPoint const& windowPt, TransformMatrix const& view,
                                                   TransformMatrix const& projection,
                                                   VtMediaLib::Rect<int> const& viewport, long long time,
                                                   long long localTime, TimelinePtr const& timeline,
                                                   std::shared_ptr<VisualMedia const> const& media,
                                                   MPoint const& windowOffset) {
    SafeRational const local(localTime);
    TransformMatrix const objectMatrix = media->transformAtTime(local);
    // For a VisualMedia the plane comes from its crop rectangle, moved into world coordinates by
    // the same matrix that is later undone.
    Quad const plane = objectMatrix * Quad(media->geometryCropRectAtTime(local));
    return objectPtFromWindowPt(windowPt, plane, view, projection, viewport, time, localTime, timeline,
                                objectMatrix, windowOffset);
}

// Prepares the way back for repeated use, for instance for many window points at one moment. The
// caller supplies objectMatrix, so the points can be measured against a matrix other than the one
// the clip has now.
PreviewUtil::PointFunc PreviewUtil::createObjectPtFromWindowPtFunc(
    std::shared_ptr<VisualMedia const> const& media, TransformMatrix const& objectMatrix, long long time,
    TimelinePtr const& timeline, VtMediaLib::Rect<int> const& viewport, double scale, int offsetX,
    int offsetY) {
    long long const local = localTime(*media, time);
    // The view and projection travel together, as one pair.
    std::pair<TransformMatrix, TransformMatrix> const matrices(
        viewWithoutPan(time, timeline, scale), timeline->projectionTransformAtTime(time, viewport));
    Quad const plane = objectMatrix * Quad(media->geometryCropRectAtTime(SafeRational(local)));
    MPoint const offset = panInWindow(scale, offsetX, offsetY);
    // Everything is captured by copy, so the function can outlive this call. View, projection,
    // plane and pan stay as they were at creation: after a change of time, zoom, pan or viewport a
    // new function is needed. The eye position is the exception, read through the timeline on each
    // call.
    return [=](MPoint const& windowPt) {
        return objectPtFromWindowPt(windowPt, plane, matrices.first, matrices.second, viewport, time, local,
                                    timeline, objectMatrix, offset);
    };
}

PreviewUtil::PointFunc PreviewUtil::createWindowPtFromObjectPtFunc(
    long long time, TimelinePtr const& timeline, std::shared_ptr<PreviewMedia const> const& media,
    VtMediaLib::Rect<int> const& viewport, double scale, int offsetX, int offsetY) {
    TransformMatrix projection;
    TransformMatrix modelView;
    calculateMatrices(time, timeline, media, viewport, scale, offsetX, offsetY, projection, modelView);
    // The copied matrices already hold the clip's transform, camera, pan and scale, so each call
    // is a single projection. Later changes to the clip do not reach a function made earlier.
    return [=](MPoint const& objectPt) {
        return windowPtFromObjectPt(objectPt, modelView, projection, viewport);
    };
}

PreviewUtil::PointFunc PreviewUtil::createWindowPtFromWorldPtFunc(long long time, TimelinePtr const& timeline,
                                                                  VtMediaLib::Rect<int> const& viewport,
                                                                  double scale, int offsetX, int offsetY) {
    TransformMatrix projection;
    // Passed on without a clip's matrix in it: the helper only prepends to it, so it must start as
    // the identity, and the points are then taken as world coordinates.
    TransformMatrix modelView;
    calculateMatricesHelper(time, timeline, viewport, scale, offsetX, offsetY, projection, modelView);
    return
        [=](MPoint const& worldPt) { return windowPtFromObjectPt(worldPt, modelView, projection, viewport); };
}

MPoint PreviewUtil::windowPtToCanvasCoordinates(MPoint const& windowPt, VtMediaLib::Rect<int> const& viewport,
                                                double scale, int offsetX, int offsetY) {
    // Takes off the pan in pixels, then the centre, and divides by the scale last, so the canvas
    // centre becomes 0, 0. With a viewport 800 wide at x 0, scale 2 and offset 5, window x 430
    // gives (430 - 10 - 400) / 2 = 10. Neither camera nor projection takes part, y keeps the
    // window's direction, and the scale must not be zero.
    return MPoint((windowPt.x() - offsetX * scale - centreX(viewport)) / scale,
                  (windowPt.y() - offsetY * scale - centreY(viewport)) / scale, 0.0);
}

MPoint PreviewUtil::windowPtFromCanvasCoordinates(MPoint const& canvasPt,
                                                  VtMediaLib::Rect<int> const& viewport, double scale,
                                                  int offsetX, int offsetY) {
    // Together with the line each axis writes, one converted point makes three log entries.
    reportUntested("PreviewUtil::windowPtFromCanvasCoordinates");
    double const x = windowValueFromCanvasValue(canvasPt.x(), centreX(viewport), scale, offsetX);
    double const y = windowValueFromCanvasValue(canvasPt.y(), centreY(viewport), scale, offsetY);
    return MPoint(x, y, 0.0);
}

MPoint PreviewUtil::getModelRotationPoint(std::shared_ptr<PreviewMedia const> const& media, long long time,
                                          double length, double scale) {
    long long const local = time - media->trackRange().start();
    MPoint const anchor = media->anchorPtAtTime(local);
    MPoint const clipScale = media->scaleAtTime(local);
    // Dividing by both scales cancels what the clip's matrix and the view apply later, so the
    // distance from the anchor stays the same on screen at any zoom. With length 50, clip scale 2
    // and view scale 0.5 it is 50 / 2 / 0.5 = 50 units, which the clip doubles to 100 and the view
    // halves to 50. Neither scale may be zero.
    return MPoint(anchor.x() + (length / clipScale.x()) / scale, 0.0, 0.0);
}

VtEditor::Point PreviewUtil::getRotationPoint(std::shared_ptr<PreviewMedia const> const& media,
                                              long long time, TimelinePtr const& timeline,
                                              VtMediaLib::Rect<int> const& viewport, double length,
                                              double scale, double offsetX, double offsetY) {
    TransformMatrix projection;
    TransformMatrix modelView;
    // The offsets are cut to whole numbers toward zero, 3.7 to 3 and -3.7 to -3, since
    // calculateMatrices takes integers. The same view scale goes to getModelRotationPoint below,
    // or the two would not cancel.
    calculateMatrices(time, timeline, media, viewport, scale, static_cast<int>(offsetX),
                      static_cast<int>(offsetY), projection, modelView);
    return pointFromVtMPoint(windowPtFromObjectPt(getModelRotationPoint(media, time, length, scale),
                                                  modelView, projection, viewport));
}

VtEditor::Point PreviewUtil::getAnchorPoint(std::shared_ptr<PreviewMedia const> const& media, long long time,
                                            TimelinePtr const& timeline,
                                            VtMediaLib::Rect<int> const& viewport, double scale,
                                            double offsetX, double offsetY) {
    TransformMatrix projection;
    TransformMatrix modelView;
    calculateMatrices(time, timeline, media, viewport, scale, static_cast<int>(offsetX),
                      static_cast<int>(offsetY), projection, modelView);
    // The anchor is read at the clip's own time, while calculateMatrices above was given the
    // timeline time.
    MPoint const anchor = media->anchorPtAtTime(time - media->trackRange().start());
    return pointFromVtMPoint(windowPtFromObjectPt(anchor, modelView, projection, viewport));
}

// Gives the renderer a viewport of the widget's size, starting at 0, 0. Without a widget or a
// renderer it does nothing, so it can be called before either exists.
void PreviewUtil::syncViewportAndWidget(PreviewWidget* widget) {
    if (!widget)
        return;
    std::shared_ptr<VtRenderLib::Preview> const renderer = widget->preview();
    if (!renderer)
        return;
    Size const size = widget->size();
    int width = static_cast<int>(size.width());
    int height = static_cast<int>(size.height());
    // Odd sizes go up by one, after the fraction has been cut: 801.6 becomes 801, then 802, while
    // 800 stays. The viewport can thus be slightly larger than the widget.
    if (width % 2 != 0)
        ++width;
    if (height % 2 != 0)
        ++height;
    renderer->setViewport(VtMediaLib::Rect<int>(0, 0, width, height));
}

// Appends to the list without clearing it, so a caller who wants only this moment's clips must
// pass an empty one. The clips come in track index order, at most one per track.
void PreviewUtil::genVisualMediaListAtTime(std::shared_ptr<Mixer const> const& mixer, long long time,
                                           std::vector<std::shared_ptr<VisualMedia const>>& list) {
    for (int index = 0; index < mixer->numTracks(); ++index) {
        // A track can be null and is then skipped. A track with no clip at the time, or one that
        // is not visual, adds nothing either, because the cast below gives null for both.
        std::shared_ptr<Track const> const track = mixer->trackAtIndex(static_cast<unsigned>(index));
        if (!track)
            continue;
        // The clip starting at or covering the time: the one the time shows.
        if (auto visual = std::dynamic_pointer_cast<VisualMedia const>(track->mediaAtTime(time).second))
            list.push_back(std::move(visual));
    }
}

VtMediaLib::Rect<double>
PreviewUtil::calcCalloutTextRectAtParametricTime(std::shared_ptr<Callout const> const& callout,
                                                 SafeRational time) {
    // The conversion goes through the callout's opacity parameter, so the text is measured at the
    // moment at which that parameter would be read for this time.
    RationalTime const parameterTime = callout->toParameterTime(callout->opacity(), time);
    return VectorNodeUtil::calcTextRect(callout->vectorNode()->value(), parameterTime);
}

MPoint PreviewUtil::quadPointFromPlacement(Quad const& quad, int placement) {
    switch (placement) {
    case BottomLeft:
        return quad.bottomLeft();
    case LeftMid:
        return quad.leftMid();
    case TopLeft:
        return quad.topLeft();
    case TopMid:
        return quad.topMid();
    case TopRight:
        return quad.topRight();
    case RightMid:
        return quad.rightMid();
    case BottomRight:
        return quad.bottomRight();
    case BottomMid:
        return quad.bottomMid();
    default:
        // Any value outside the eight placements ends here, whereas oppositePlacement returns such
        // a value unchanged.
        throw std::runtime_error("there is no quad point for given placement");
    }
}

// Relies on the placements being numbered in sequence round the quad, so that four steps are half
// a turn: LeftMid gives RightMid and TopLeft gives BottomRight. Applied twice, it returns the
// placement it began with.
int PreviewUtil::oppositePlacement(int placement) {
    if (placement >= BottomLeft && placement <= TopMid)
        return placement + 4;
    if (placement >= TopRight && placement <= BottomMid)
        return placement - 4;
    return placement;
}

// How far a dragged handle stretches the clip along each axis: its present distance from the fixed
// point over its distance at the start. With fixed x 0, start 100 and current 150 the factor is
// 1.5. Dragging past the fixed point makes it negative.
MPoint PreviewUtil::calcScaleAndTranslateScaleFactor(MPoint const& start, MPoint const& current,
                                                     MPoint const& fixed, int placement, int flags) {
    double x = 0.0;
    double y = 0.0;
    // About the origin, the fixed point is ignored and the distances are measured from 0, 0.
    if (flags & kAboutOrigin) {
        x = current.x() / start.x();
        y = current.y() / start.y();
    } else {
        x = (current.x() - fixed.x()) / (start.x() - fixed.x());
        y = (current.y() - fixed.y()) / (start.y() - fixed.y());
    }
    // This has to follow the divisions. A side handle can lie level with the fixed point, so the
    // other axis may have divided by zero; replacing that value with 1 keeps it out of the result.
    if (isHorizontalSide(placement))
        y = 1.0;
    if (isVerticalSide(placement))
        x = 1.0;
    // With proportions kept, a side handle passes its own factor to the other axis, and a corner
    // uses the larger of the two: 1.5 and 1.2 become 1.5 for both. The comparison is signed, so
    // -0.5 and 0.2 become 0.2.
    if (!(flags & kFreeProportions)) {
        if (isHorizontalSide(placement))
            y = x;
        else if (isVerticalSide(placement))
            x = y;
        else if (y > x)
            x = y;
        else
            y = x;
    }
    return MPoint(x, y, 0.0);
}

// Gives the place the clip's origin must move to so that the fixed point stays put while the clip
// is stretched by the factor. The points are in the clip's own coordinates, and objectMatrix
// carries the result out of them.
MPoint PreviewUtil::calcStretchTranslation(int placement, TransformMatrix const& objectMatrix,
                                           MPoint const& fixed, MPoint const& handle, MPoint const& factor,
                                           int flags) {
    // When the stretch is about the origin, the origin does not move, so its present place is the
    // answer and the factor plays no part.
    if (flags & kAboutOrigin)
        return objectMatrix * MPoint(0.0, 0.0, 0.0);
    MPoint const d = handle - fixed;
    // Per component: a + (d * k) * ((0 - a) / d).
    double x = fixed.x() + (d.x() * factor.x()) * ((0.0 - fixed.x()) / d.x());
    // With fixed -50, handle 50 and factor 1.5 on one axis, d is 100 and the result is -50 + 150 *
    // (50 / 100) = 25: an extent from -50 to 50 becomes -50 to 100, with its middle at 25.
    double y = fixed.y() + (d.y() * factor.y()) * ((0.0 - fixed.y()) / d.y());
    // A side handle leaves the origin where it was on the other axis. There d can be zero and the
    // division above meaningless, so this must come after it and before the matrix is applied.
    if (isHorizontalSide(placement))
        y = 0.0;
    if (isVerticalSide(placement))
        x = 0.0;
    return objectMatrix * MPoint(x, y, 0.0);
}

} // namespace VtEditor
