// PreviewUtil's hit testing, clip handles and parameter changes: which clip lies under a window
// point, where a clip's eight handles lie, and the one way every canvas edit writes a parameter.
#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/PreviewValues.h"
#include "engine/playback/Preview.h"
#include "medialib/datatypes/VectorUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <array>
#include <cmath>
#include <stack>
#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// Finds what lies under a point of the canvas window and builds the commands that change a clip's
// parameters. A search for the topmost clip walks the mixer's tracks from last to first, wraps the
// clips found through the factory and tests them in that order, so list order stands for stacking
// order. Each test narrows from the clip's window quad to a callout's text box and the pixel's
// opacity, the last two just with a renderer. Handles are projected with the same view values, and
// a handle's index plus 4 is its placement.
constexpr int kNumControlPoints = 8;

// The clip under the time on each track, the mixer's last track first.
template <class Visit> void forEachTrackFromTheTop(Mixer const& mixer, long long time, Visit visit) {
    // The stack reverses the mixer's order: tracks pushed 0, 1, 2 are visited 2, 1, 0. A track
    // without a clip at the time gives null and is skipped, so visitors never receive a null clip.
    std::stack<std::shared_ptr<Track const>> tracks;
    PreviewUtil::genBackwardTracksStack(mixer, tracks);
    for (; !tracks.empty(); tracks.pop())
        if (auto const clip = tracks.top()->mediaAtTime(time).second)
            visit(clip);
}

// A callout is hit inside its text box, whatever the pixels there show.
bool calloutTextBoxContains(Callout const& callout, std::shared_ptr<PreviewMedia const> const& media,
                            VtMediaLib::Point const& point, std::shared_ptr<Timeline const> const& timeline,
                            long long time, Rect<int> const& viewport, double scale, int offsetX,
                            int offsetY) {
    // The position in this array is the corner index written into the quad, so the order has to
    // stay bottom left, top left, top right, bottom right; swapping two names would cross the
    // box's edges.
    static std::array<char const*, 4> const corners = {"textBottomLeft", "textTopLeft", "textTopRight",
                                                       "textBottomRight"};
    auto const self = std::dynamic_pointer_cast<Callout const>(media->media());
    // The time is converted twice, from timeline ticks to the callout's parametric time and from
    // there to the time its opacity parameter uses; the control points are then computed for that
    // moment, so an animated text box is tested where it stands now.
    RationalTime const parameterTime =
        callout.toParameterTime(callout.opacity(), callout.fromGlobalToParametricTime(SafeRational(time)));
    // The calculator returns the callout's handles in object space, of which just the four named
    // text corners are used here.
    auto const handles = CalloutControlPointCalculator::create()->calcControlPoints(self, parameterTime);
    Quad textBox;
    int found = 0;
    for (ControlPointInfo const& handle : *handles)
        for (int corner = 0; corner < 4; ++corner)
            if (handle.name() == corners[static_cast<std::size_t>(corner)]) {
                textBox.setAt(corner, handle.point());
                ++found;
            }
    // A callout that does not supply the four corners has no usable text box. Testing a partly
    // filled quad would use corners that were never set, so the answer is no hit and the opacity
    // test decides.
    if (found != 4)
        return false;
    // The box goes through the same viewport, scale and pan as the clip's own quad, because the
    // point to compare with is in window pixels.
    Quad const window = PreviewUtil::windowQuadFromObjectQuadPerformsTransform(
        textBox, timeline, media, time, viewport, scale, offsetX, offsetY);
    return VectorUtil::quadContainsPoint(window, point);
}

// Whether the point lies on the clip: inside its (renderer-adjusted) window quad and, with a
// renderer, on a visible pixel of it or, when asked, inside a callout's text box.
bool isHit(std::shared_ptr<PreviewMedia const> const& media, VtMediaLib::Point const& point,
           std::shared_ptr<Timeline const> const& timeline, long long time, Rect<int> const& viewport,
           double scale, int offsetX, int offsetY, VtRenderLib::Preview const* renderer, bool calloutText) {
    // Stays empty without a renderer, which leaves the clip's quad unadjusted. The lambda holds
    // the renderer as a plain pointer, which suffices because the adjuster is not kept beyond this
    // call.
    PreviewUtil::QuadAdjuster adjuster;
    if (renderer) {
        auto const clip = media->media();
        adjuster = [renderer, clip, time](Quad const& quad) {
            return renderer->hitTestQuadForMediaAtTime(clip, quad, time);
        };
    }
    Quad const quad = PreviewUtil::windowQuadFromPreviewMedia(timeline, media, time, viewport, scale, offsetX,
                                                              offsetY, adjuster);
    // This gate applies to callouts as well: a text box reaching beyond the adjusted quad is not
    // hit outside that quad.
    if (!VectorUtil::quadContainsPoint(quad, point))
        return false;
    if (!renderer)
        return true;
    // Asked before the opacity, so a click between the letters of a callout with no fill still
    // selects it.
    if (calloutText) {
        if (auto const callout = std::dynamic_pointer_cast<Callout const>(media->media()))
            if (calloutTextBoxContains(*callout, media, point, timeline, time, viewport, scale, offsetX,
                                       offsetY))
                return true;
    }
    // A fully transparent pixel is a miss, which lets the search go on to the clip below; the
    // faintest visible pixel counts as a hit.
    return renderer->mediaOpacityAtPt(media->media(), point, time) > 0.0;
}

} // namespace

// --- handles ---------------------------------------------------------------------------------------

std::vector<VtEditor::Point> PreviewUtil::getControlPoints(std::shared_ptr<VisualMedia const> const& clip,
                                                           long long time,
                                                           std::shared_ptr<Timeline const> const& timeline,
                                                           Rect<int> const& viewport, double scale,
                                                           double offsetX, double offsetY) {
    // The crop rectangle is read at clip-local time while the matrices take timeline time: at tick
    // 500 a clip starting at 200 is read at 300.
    long long const local = time - clip->trackRange().start();
    TransformMatrix projection;
    TransformMatrix modelView;
    // The casts drop the fraction toward zero, so a pan of -3.7 is used as -3. Both matrices are
    // outputs and have to be filled before the quad is projected.
    calculateMatrices(time, timeline, clip, viewport, scale, static_cast<int>(offsetX),
                      static_cast<int>(offsetY), projection, modelView);
    Quad const quad = windowQuadFromObjectQuad(Quad(clip->geometryCropRectAtTime(SafeRational(local))),
                                               modelView, projection, viewport);
    std::vector<VtEditor::Point> points;
    points.reserve(kNumControlPoints);
    // Relies on the placements being consecutive from BottomLeft to BottomMid. The resulting
    // order, index = placement - 4, is what getControlPoint and placementForPointCount count on.
    for (int placement = BottomLeft; placement <= BottomMid; ++placement)
        points.push_back(pointFromVtMPoint(quadPointFromPlacement(quad, placement)));
    return points;
}

VtEditor::Point PreviewUtil::getControlPoint(std::shared_ptr<VisualMedia const> const& clip, long long time,
                                             std::shared_ptr<Timeline const> const& timeline,
                                             Rect<int> const& viewport, double scale, double offsetX,
                                             double offsetY, int placement) {
    // Computes the eight handles and picks one, so a caller that needs several does better with
    // getControlPoints. The checked access turns a placement outside 4 to 11 into
    // std::out_of_range: 12 gives index 8, and 0 gives -4, which wraps to a huge unsigned index.
    return getControlPoints(clip, time, timeline, viewport, scale, offsetX, offsetY)
        .at(static_cast<std::size_t>(placement - BottomLeft));
}

int PreviewUtil::placementForPointCount(int index) {
    // Index 5 gives 9, the right middle; -1 and 8 give no placement.
    return index >= 0 && index < kNumControlPoints ? BottomLeft + index : NoPlacement;
}

void PreviewUtil::throwIfInvalidControlPoint(long long time, std::shared_ptr<VisualMedia const> const& clip,
                                             std::shared_ptr<Timeline const> const& timeline,
                                             Rect<int> const& viewport, VtMediaLib::Point const& windowPoint,
                                             int placement, double scale, double offsetX, double offsetY) {
    auto const points = getControlPoints(clip, time, timeline, viewport, scale, offsetX, offsetY);
    VtEditor::Point const at = pointFromVtMPoint(windowPoint);
    for (int i = 0; i < kNumControlPoints; ++i) {
        // The radius is exclusive: a point exactly that far away misses the handle. On a small
        // clip several handles can lie within reach of one point, so a handle of another placement
        // is merely logged and the loop goes on to look for the expected one.
        if (distanceBetweenPoints(points[static_cast<std::size_t>(i)], at) >= PreviewValues::s_hitTestRadius)
            continue;
        if (placementForPointCount(i) == placement)
            return;
        VtLog::info("invalid hitplacement for ctrlPoint");
    }
    if (placement != NoPlacement)
        throw std::runtime_error("hitplacement not found for ctrlPoint");
}

double PreviewUtil::distanceBetweenPoints(VtEditor::Point const& a, VtEditor::Point const& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool PreviewUtil::quadContainsPoint(Quad const& quad, VtEditor::Point const& point) {
    // Conversion gives the point z = 0, the plane in which the window quads lie.
    return VectorUtil::quadContainsPoint(quad, pointFromVtEditorPoint(point));
}

// --- the clips under a time, topmost first -----------------------------------------------------------

void PreviewUtil::genBackwardTracksStack(Mixer const& mixer,
                                         std::stack<std::shared_ptr<Track const>>& tracks) {
    // Adds to whatever the stack already holds, so callers pass an empty one.
    for (int i = 0; i < mixer.numTracks(); ++i)
        tracks.push(mixer.trackAtIndex(static_cast<unsigned>(i)));
}

PreviewUtil::PreviewMediaList
PreviewUtil::orderedPreviewMediaAtTime(AbstractEditorObjectFactory* factory,
                                       std::shared_ptr<Mixer const> const& mixer, long long time) {
    PreviewMediaList list;
    // A missing mixer or factory gives an empty list, which the hit tests treat as nothing under
    // the point.
    if (!mixer || !factory)
        return list;
    forEachTrackFromTheTop(*mixer, time, [&](std::shared_ptr<Media const> const& clip) {
        if (auto preview = factory->createPreviewMedia(clip))
            list.push_back(std::move(preview));
    });
    return list;
}

PreviewUtil::VisualMediaList PreviewUtil::orderedVisualMediaAtTime(std::shared_ptr<Mixer const> const& mixer,
                                                                   long long time) {
    VisualMediaList list;
    if (!mixer)
        return list;
    // Tracks may hold clips that are not visual; the cast yields null for them and they drop out,
    // while the order of the others stays.
    forEachTrackFromTheTop(*mixer, time, [&](std::shared_ptr<Media const> const& clip) {
        if (auto visual = std::dynamic_pointer_cast<VisualMedia const>(clip))
            list.push_back(std::move(visual));
    });
    return list;
}

std::shared_ptr<Mixer const> PreviewUtil::mixerForProject(std::shared_ptr<Project const> const& project) {
    // The unified mixer wins when there is one. The fallback reads through the project's timeline,
    // so the caller has to pass a project that has one.
    if (auto unified = Veltrano::unifiedMixer(project))
        return unified;
    return project->timeline()->visualMixer();
}

// --- hit tests ---------------------------------------------------------------------------------------

std::shared_ptr<PreviewMedia const>
PreviewUtil::firstPreviewMediaAtWindowPt(VtEditor::Point const& point, PreviewMediaList const& list,
                                         std::shared_ptr<Timeline const> const& timeline, long long time,
                                         Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                                         VtRenderLib::Preview const* renderer) {
    VtMediaLib::Point const p = pointFromVtEditorPoint(point);
    // The first hit ends the search, so the list must come topmost first, as
    // orderedPreviewMediaAtTime builds it; with a list in track order the lowest clip would win.
    for (auto const& media : list)
        if (isHit(media, p, timeline, time, viewport, scale, offsetX, offsetY, renderer, true))
            return media;
    return nullptr;
}

PreviewUtil::PreviewMediaList
PreviewUtil::allPreviewMediaAtWindowPt(VtEditor::Point const& point, PreviewMediaList const& list,
                                       std::shared_ptr<Timeline const> const& timeline, long long time,
                                       Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                                       VtRenderLib::Preview const* renderer) {
    VtMediaLib::Point const p = pointFromVtEditorPoint(point);
    PreviewMediaList hits;
    // Text boxes are left out here, so a callout hit just through the empty part of its text box
    // is found by firstPreviewMediaAtWindowPt but is absent from this list.
    for (auto const& media : list)
        if (isHit(media, p, timeline, time, viewport, scale, offsetX, offsetY, renderer, false))
            hits.push_back(media);
    return hits;
}

std::shared_ptr<VisualMedia const> PreviewUtil::firstVisualMediaAtWindowPt(
    AbstractEditorObjectFactory* factory, VtEditor::Point const& point, VisualMediaList const& list,
    std::shared_ptr<Timeline const> const& timeline, long long time, Rect<int> const& viewport, double scale,
    int offsetX, int offsetY, VtRenderLib::Preview const* renderer) {
    // Wrapping keeps the list's order, and with it which clip wins. The factory is called without
    // a test, so it must be valid whenever the list has clips.
    PreviewMediaList wrapped;
    for (auto const& clip : list)
        if (auto preview = factory->createPreviewMedia(clip))
            wrapped.push_back(std::move(preview));
    auto const hit = firstPreviewMediaAtWindowPt(point, wrapped, timeline, time, viewport, scale, offsetX,
                                                 offsetY, renderer);
    // Unwraps the hit again, so callers get the model's clip and not the temporary canvas view
    // made above.
    return hit ? std::dynamic_pointer_cast<VisualMedia const>(hit->media()) : nullptr;
}

std::shared_ptr<PreviewMedia const>
PreviewUtil::topMostPreviewMediaAtWindowPt(AbstractEditorObjectFactory* factory, VtEditor::Point const& point,
                                           std::shared_ptr<Timeline const> const& timeline,
                                           std::shared_ptr<Mixer const> const& mixer, long long time,
                                           Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                                           VtRenderLib::Preview const* renderer) {
    // The ordered list is a temporary that lives until the search returns; the result is a shared
    // pointer of its own and outlives it.
    return firstPreviewMediaAtWindowPt(point, orderedPreviewMediaAtTime(factory, mixer, time), timeline, time,
                                       viewport, scale, offsetX, offsetY, renderer);
}

std::shared_ptr<VisualMedia const>
PreviewUtil::topMostVisualMediaAtWindowPt(AbstractEditorObjectFactory* factory, VtEditor::Point const& point,
                                          std::shared_ptr<Timeline const> const& timeline,
                                          std::shared_ptr<Mixer const> const& mixer, long long time,
                                          Rect<int> const& viewport, double scale, int offsetX, int offsetY,
                                          VtRenderLib::Preview const* renderer) {
    // Collects by clip type first and wraps afterwards, so a visual clip for which the factory
    // makes no canvas view is passed over and the one below it can be hit.
    return firstVisualMediaAtWindowPt(factory, point, orderedVisualMediaAtTime(mixer, time), timeline, time,
                                      viewport, scale, offsetX, offsetY, renderer);
}

// --- parameter changes -------------------------------------------------------------------------------

std::shared_ptr<ZuMediaLib::ZuChangeParameterCmd> PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
    bool global, ParametricHolder const& holder, std::shared_ptr<Parameter<double> const> const& parameter,
    std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, long long time, SafeRational parametricTime,
    double value) {
    // A zero-sized clip or a degenerate drag divides by zero upstream; such a value must never reach
    // the document.
    if (!std::isfinite(value))
        throw std::runtime_error("a canvas edit asked for a value that is not a finite number");
    // Each branch uses one of the two times: the global change takes the timeline time and ignores
    // parametricTime, the keyframe change does the reverse. A caller that may take either path has
    // to supply both.
    if (global)
        return ZuMediaLib::ZuChangeParameterCmd::createGlobalWithAbsolute(holder, parameter, bin, time,
                                                                          value);
    return ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(holder, parameter, bin, parametricTime,
                                                                value);
}

void PreviewUtil::executeZuChangeParameterAbsoluteWithProject(
    std::shared_ptr<ZuMediaLib::ZuProject> const& project, bool global, ParametricHolder const& holder,
    std::shared_ptr<Parameter<double> const> const& parameter,
    std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, long long time, SafeRational parametricTime,
    double value) {
    // The command is built before the project is called, so a refused value throws while the
    // document and its undo history are still unchanged.
    project->zuExecute(createZuChangeParameterAbsoluteWithProjectCmd(global, holder, parameter, bin, time,
                                                                     parametricTime, value));
}

} // namespace VtEditor
