/*
 * Draws the outlines, handles, rotation stems and anchors of the selected clips over the canvas
 * frame with fixed-function OpenGL. render sends each selected clip through a dispatcher:
 * addVisualClip gathers pictures in window coordinates into one batch, which drawBatch draws after
 * the loop, while callouts go to their own drawer during it. onStateChange leaves the colour and
 * state name under m_mutex, and render copies both once a frame. The list of selected media and
 * the geometries are kept between frames, checked against the project's count of write holds.
 * render needs a current GL context, and beginFrame has to come before the frame's first geometry
 * call, under the same read lock.
 */
#include "editor/qt/preview/CocoaPreviewSelectionRenderer.h"

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/PreviewValues.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/preview/PreviewPointer.h"
#include "editor/qt/preview/StandardCalloutSelectionRenderer.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace VtEditor {

using VtMediaLib::Color;
using MPoint = VtMediaLib::Point;
using Points = ControlPointRenderUtil::Points;

// The two colours are also marks: the drawing code compares a colour with s_cropColor, all four
// components, to choose the crop handle images. A caller that passes a slightly different blue
// gets the ordinary handles.
Color const CocoaPreviewSelectionRenderer::s_selectionColor(255, 255, 255, 255);
Color const CocoaPreviewSelectionRenderer::s_cropColor(38, 147, 186, 255);
int const CocoaPreviewSelectionRenderer::s_rotationHandleLength =
    static_cast<int>(PreviewValues::s_rotationHandleLength);
// The stem keeps this scaled gap at its anchor end and the plain s_pointLineGap at its handle end.
double const CocoaPreviewSelectionRenderer::s_anchorPointLineGap =
    PreviewValues::s_pointLineGap * PreviewValues::s_anchorPointLineGapScalar;

namespace {

// Loads an image the first time only; a null result is tried again at the next call. The sprite
// scale is screen pixels a point over the image's texels a point: at 2 pixels a point, an image of
// 2 texels draws at 1.0 and one of 1 texel at 2.0. The images share one spriteScale and the last
// one loaded sets it, so they need the same density.
void loadOne(std::shared_ptr<VtRenderLib::GenericTexture>& texture, char const* name, double pixelsPerPoint,
             double& spriteScale) {
    if (texture)
        return;
    double texels = 1.0;
    texture = ControlPointRenderUtil::createTextureWithImageName(name, pixelsPerPoint, &texels);
    spriteScale = pixelsPerPoint / texels;
}

bool sameColor(Color const& a, Color const& b) {
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue() && a.alpha() == b.alpha();
}

// The overlays draw premultiplied over the frame; everything they change is put back.
class OverlayDrawingState {
public:
    // The order of the members matters: the attributes are pushed before the projection and the
    // rectangle target change, and popped after both are put back, since members are destroyed in
    // reverse. The settings in the body fall under the pushed groups, so they need no restoring of
    // their own.
    OverlayDrawingState(VtMediaLib::Rect<int> const& viewport, double pixelsPerPoint)
        : m_attributes(), m_ortho(viewport.width(), viewport.height(), pixelsPerPoint),
          m_rectangles(GL_TEXTURE_RECTANGLE_ARB) {
        glEnable(GL_BLEND);
        // Colours must arrive already multiplied by their alpha: half-transparent white is (0.5,
        // 0.5, 0.5, 0.5) and leaves half of the frame showing. Passing (1, 1, 1, 0.5) would draw
        // it too bright.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

private:
    struct Attributes {
        Attributes() {
            glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_HINT_BIT |
                         GL_CURRENT_BIT | GL_TEXTURE_BIT);
        }
        ~Attributes() { glPopAttrib(); }
    } m_attributes;
    VtRenderLib::ScopedBasicOrthoState m_ortho;
    // In the fixed pipeline an enabled rectangle texture takes precedence over a 2D one and would
    // colour the untextured lines as well.
    VtRenderLib::ScopedDisableRestore m_rectangles;
};

// Each end where a line of that many pixels covers whole pixels, so that thin lines stay sharp: x, y
// pairs, two points a segment.
std::vector<GLfloat> snappedEnds(Points const& segments, double pixelsPerPoint, int widthPixels) {
    std::vector<GLfloat> xy;
    // Two floats a point, z left out, so a segment takes four, the unit that eachSegmentOnce
    // compares.
    xy.reserve(segments.size() * 2);
    for (MPoint const& point : segments) {
        xy.push_back(static_cast<GLfloat>(
            ControlPointRenderUtil::snappedLineCentre(point.x(), pixelsPerPoint, widthPixels)));
        xy.push_back(static_cast<GLfloat>(
            ControlPointRenderUtil::snappedLineCentre(point.y(), pixelsPerPoint, widthPixels)));
    }
    return xy;
}

// Each segment once, in no particular order: for lines drawn opaque in one colour, where a segment
// drawn again changes no pixel and the order none either. Clips lying on one another (text boxes
// left in the middle of the canvas, recordings filling it) share their outlines. A segment keeps
// its direction, which decides its end pixels; the vertex left over from an odd count goes, as it
// would not be drawn.
std::vector<GLfloat> eachSegmentOnce(std::vector<GLfloat> const& xy) {
    using Segment = std::array<std::uint32_t, 4>;
    // The division rounds down: ten floats, which are two segments and a lone vertex, give 10 / 4
    // = 2.
    std::vector<Segment> segments(xy.size() / 4);
    std::memcpy(segments.data(), xy.data(), segments.size() * sizeof(Segment));
    // Compared as bits: the same segment is the same bits, and any number orders.
    std::sort(segments.begin(), segments.end());
    // unique removes equal neighbours only, so it relies on the sort before it.
    segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
    std::vector<GLfloat> once(segments.size() * 4);
    std::memcpy(once.data(), segments.data(), segments.size() * sizeof(Segment));
    return once;
}

// The ends must be snapped already. The line width is left changed; drawBorderedLines puts it back
// after its last call.
void drawSnappedLines(std::vector<GLfloat> const& ends, int widthPixels) {
    glLineWidth(static_cast<GLfloat>(widthPixels));
    ControlPointRenderUtil::drawVertices(GL_LINES, ends);
}

// The line, a point wide in the current colour, over a dark border three times as wide; both in
// whole pixels and about one centre, so that the border shows as much on either side.
void drawBorderedLines(Points const& segments, double pixelsPerPoint) {
    GLfloat previousWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    std::array<GLfloat, 4> colour{};
    // Read before black is set, since the caller's alpha decides below whether doubled segments
    // may be dropped.
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    int const line = ControlPointRenderUtil::linePixels(1.0, pixelsPerPoint);
    std::vector<GLfloat> const ends = snappedEnds(segments, pixelsPerPoint, line);
    std::vector<GLfloat> const once = eachSegmentOnce(ends);
    {
        // The caller's colour comes back at the end of this block, in time for the line itself.
        // All borders are drawn before any line, so that where clips cross, no border covers
        // another clip's line.
        VtRenderLib::ScopedColor4f const black(0.0f, 0.0f, 0.0f, 1.0f, true);
        // Tripling keeps a width odd or even (1 and 3, 2 and 6), so centres snapped for the line
        // are sharp for the border too. A line of 2 pixels in a border of 6 shows 2 dark pixels on
        // either side.
        drawSnappedLines(once, 3 * line);
    }
    // A translucent line is drawn as often as asked: where it lies twice it shows more.
    drawSnappedLines(colour[3] == 1.0f ? once : ends, line);
    glLineWidth(previousWidth);
}

// The frame's visual clips are drawn together: every clip's handles, then every outline, then every
// rotation stem and anchor, each kind in one draw, so that twenty selected clips cost as little as
// one. Within a kind the clips keep their order.
struct SelectionBatch {
    // Points are in window coordinates. The outlines and stems hold two ends a segment, so they
    // must grow by pairs: one odd point would shift the ends of every clip added after it.
    Points handles;
    Points rotationPoints;
    Points highlightedPoints;
    Points highlightedHandles;
    Points solidOutlines;
    Points dashedOutlines;
    Points stems;
    Points anchors;
    Points highlightedAnchors;

    // Each clip adds its eight handles whatever the state, so a batch without handles has no
    // outlines, stems or anchors either.
    bool empty() const { return handles.empty() && rotationPoints.empty(); }
};

// What the clips of one frame share. render fills it once and changes only media from clip to
// clip. The raw pointers lead to render's locals, its argument and the renderer's members, so a
// context must not be kept after the frame.
struct DrawingContext {
    std::shared_ptr<PreviewMedia const> media;
    std::shared_ptr<VtMediaLib::Project const> project;
    long long time;
    VtRenderLib::ProjectRenderInfo const* info;
    SelectionTextures const* textures;
    Color color;
    StandardCalloutSelectionRenderer* calloutDrawer;
    CocoaPreviewSelectionRenderer::GeometryCache* geometries;
    MPoint mouse;
    std::string stateName;
    bool multi;
    SelectionBatch* batch;
};

// Adds one clip's shapes to the batch and draws nothing itself. In text editing the clip gets its
// handles and outline only, without rotation handle, stem or anchor.
void addVisualClip(DrawingContext const& context) {
    using Renderer = CocoaPreviewSelectionRenderer;
    Renderer::ClipGeometry const geometry =
        context.geometries->geometry(context.media, *context.project, context.time, *context.info);
    // Tied to the text that the state's name() returns: renaming the state there would bring the
    // rotation handle back during text editing.
    bool const editingText = context.stateName == "TextEditState";
    SelectionBatch& batch = *context.batch;
    Points const handles = {geometry.window.at(0),    geometry.window.leftMid(),  geometry.window.at(1),
                            geometry.window.topMid(), geometry.window.at(2),      geometry.window.rightMid(),
                            geometry.window.at(3),    geometry.window.bottomMid()};
    batch.handles.insert(batch.handles.end(), handles.begin(), handles.end());
    Points points;
    if (!editingText)
        points.push_back(geometry.rotation);
    batch.rotationPoints.insert(batch.rotationPoints.end(), points.begin(), points.end());
    // The rotation handle lights before the clip's other handles.
    if (auto const hit = ControlPointRenderUtil::pointUnderMouse(points, context.mouse))
        batch.highlightedPoints.push_back(points[*hit]);
    else if (auto const handle = ControlPointRenderUtil::pointUnderMouse(handles, context.mouse))
        batch.highlightedHandles.push_back(handles[*handle]);
    Points const outline = ControlPointRenderUtil::calculateLinePoints(geometry.window);
    // Solid while the playhead is within an editable clip, dashed otherwise. The two kinds are
    // kept apart because the stipple is set for a whole draw.
    Points& outlines = geometry.solid ? batch.solidOutlines : batch.dashedOutlines;
    outlines.insert(outlines.end(), outline.begin(), outline.end());
    if (editingText)
        return;
    MPoint const start = ControlPointRenderUtil::calcLineStart(geometry.anchor, geometry.rotation,
                                                               Renderer::s_anchorPointLineGap);
    MPoint const end = ControlPointRenderUtil::calcLineEnd(geometry.anchor, geometry.rotation,
                                                           PreviewValues::s_pointLineGap);
    // The ends are not finite when the rotation handle lies on the anchor. Such a stem is left out
    // here because all stems go to GL in one draw.
    if (std::isfinite(start.x()) && std::isfinite(end.x())) {
        batch.stems.push_back(start);
        batch.stems.push_back(end);
    }
    batch.anchors.push_back(geometry.anchor);
    // Tested apart from the handles, so an anchor can light together with a handle close to it. A
    // distance of exactly the hit radius does not count.
    if (std::hypot(context.mouse.x() - geometry.anchor.x(), context.mouse.y() - geometry.anchor.y()) <
        PreviewValues::s_hitTestRadius)
        batch.highlightedAnchors.push_back(geometry.anchor);
}

// Later kinds cover earlier ones: the lit handles lie over the plain ones, the outlines over the
// handles, and the anchors over the ends of the stems.
void drawBatch(SelectionBatch const& batch, SelectionTextures const& textures, Color const& color) {
    using Renderer = CocoaPreviewSelectionRenderer;
    // Only the eight handles change their image for cropping; the rotation handle keeps the
    // control point image and takes just the colour.
    bool const cropping = sameColor(color, Renderer::s_cropColor);
    ControlPointRenderUtil::setColor(color, true);
    if (cropping) {
        ControlPointRenderUtil::renderControlPoints(batch.rotationPoints, textures.controlPoint.get(),
                                                    textures.spriteScale);
        ControlPointRenderUtil::renderControlPoints(batch.handles, textures.cropHandle.get(),
                                                    textures.spriteScale);
    } else {
        // One image for both: one draw, in the same order.
        Points points = batch.rotationPoints;
        points.insert(points.end(), batch.handles.begin(), batch.handles.end());
        ControlPointRenderUtil::renderControlPoints(points, textures.controlPoint.get(),
                                                    textures.spriteScale);
    }
    ControlPointRenderUtil::renderControlPoints(batch.highlightedPoints,
                                                textures.controlPointHighlighted.get(), textures.spriteScale);
    ControlPointRenderUtil::renderControlPoints(batch.highlightedHandles,
                                                cropping ? textures.cropHandleHighlighted.get()
                                                         : textures.controlPointHighlighted.get(),
                                                textures.spriteScale);
    ControlPointRenderUtil::setColor(color, true);
    if (!batch.solidOutlines.empty())
        Renderer::drawLinesConnectingPoints(true, batch.solidOutlines, textures.pixelsPerPoint);
    if (!batch.dashedOutlines.empty())
        Renderer::drawLinesConnectingPoints(false, batch.dashedOutlines, textures.pixelsPerPoint);
    if (!batch.stems.empty()) {
        // drawBorderedLines leaves smoothing to its caller. The outlines get theirs switched off
        // in drawLinesConnectingPoints, the stems here.
        VtRenderLib::ScopedDisableRestore const crisp(GL_LINE_SMOOTH);
        drawBorderedLines(batch.stems, textures.pixelsPerPoint);
    }
    ControlPointRenderUtil::renderControlPoints(batch.anchors, textures.anchor.get(), textures.spriteScale);
    ControlPointRenderUtil::renderControlPoints(batch.highlightedAnchors, textures.anchorHighlighted.get(),
                                                textures.spriteScale);
}

// Pictures get the outline and handles, callouts their own drawer; sound, captions and groups
// nothing.
class SelectionDrawer : public NullConstMediaDispatcher {
public:
    // Keeps a reference to the context, so the drawer must not outlive it. render makes a new one
    // on the stack for each clip.
    explicit SelectionDrawer(DrawingContext const& context) : m_context(context) {}

    // Callouts get the selection colour even in the crop states, where the batch turns to the crop
    // colour.
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) override {
        m_context.calloutDrawer->render(callout, m_context.media, m_context.project, m_context.time,
                                        *m_context.info, *m_context.textures,
                                        CocoaPreviewSelectionRenderer::s_selectionColor, m_context.mouse,
                                        m_context.stateName, m_context.multi);
    }
    // A media type without an override here falls through to the null dispatcher, so a new visual
    // type needs its own line to show an outline.
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) override { addVisualClip(m_context); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) override { addVisualClip(m_context); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override { addVisualClip(m_context); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override {
        addVisualClip(m_context);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override { addVisualClip(m_context); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {
        addVisualClip(m_context);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const>) override { addVisualClip(m_context); }

private:
    DrawingContext const& m_context;
};

} // namespace

// Called each frame; once the images are loaded it costs six null tests. A window moved to a
// screen of another density drops them all and loads them anew, which needs the GL context to be
// current.
void SelectionTextures::loadIfNecessary(double framebufferPixelsPerPoint) {
    if (framebufferPixelsPerPoint != pixelsPerPoint) {
        *this = SelectionTextures();
        pixelsPerPoint = framebufferPixelsPerPoint;
        // Holds until the first image loads and sets its own value.
        spriteScale = framebufferPixelsPerPoint;
    }
    loadOne(controlPoint, "ControlPoint", pixelsPerPoint, spriteScale);
    loadOne(anchor, "AnchorPoint", pixelsPerPoint, spriteScale);
    loadOne(controlPointHighlighted, "ControlPointFilled", pixelsPerPoint, spriteScale);
    loadOne(anchorHighlighted, "AnchorPointFilled", pixelsPerPoint, spriteScale);
    loadOne(cropHandle, "ControlPointCrop", pixelsPerPoint, spriteScale);
    loadOne(cropHandleHighlighted, "ControlPointFilledCrop", pixelsPerPoint, spriteScale);
}

// --- geometry -------------------------------------------------------------------------------------------

MPoint CocoaPreviewSelectionRenderer::ClipGeometry::toWindow(MPoint const& objectPoint) const {
    return PreviewUtil::windowPtFromObjectPt(objectPoint, modelView, projection, viewport);
}

// Works out where a clip's quad, anchor and rotation handle lie in the window. The project must be
// locked for reading, and info.scale() must not be zero, which render checks beforehand.
CocoaPreviewSelectionRenderer::ClipGeometry
CocoaPreviewSelectionRenderer::clipGeometry(std::shared_ptr<PreviewMedia const> const& media,
                                            std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                            long long time, VtRenderLib::ProjectRenderInfo const& info) {
    ClipGeometry geometry;
    VtMediaLib::Range<long long> const range = media->trackRange();
    long long const start = range.start();
    long long const end = start + range.duration();
    // The end is exclusive: a clip starting at 100 with duration 50 is solid at 149 and dashed at
    // 150.
    geometry.solid = start <= time && time < end && media->isVisuallyEditable();
    // Away from the playhead a clip is shown as it is at its nearer end. With start 100 and end
    // 150, time 40 is held at 100 (clip time 0) and time 200 at 150 (clip time 50). clamp needs
    // start <= end, so the duration must not be negative.
    long long const held = std::clamp(time, start, end);
    geometry.clipTime = held - start;
    geometry.viewport = info.viewport();
    // Takes the held time, not the playhead's, so that the matrices match the rectangle, anchor
    // and scale read at clipTime.
    PreviewUtil::calculateMatrices(held, timeline, media, geometry.viewport, info.scale(), info.offsetX(),
                                   info.offsetY(), geometry.projection, geometry.modelView);
    geometry.window = PreviewUtil::windowQuadFromObjectQuad(
        VtMediaLib::Quad(media->objectRectAtTime(geometry.clipTime, timeline)), geometry.modelView,
        geometry.projection, geometry.viewport);
    MPoint const anchor = media->anchorPtAtTime(geometry.clipTime);
    geometry.anchor = geometry.toWindow(anchor);
    double const scaleX = media->scaleAtTime(geometry.clipTime).x();
    // The offset is in the clip's own units and divided by both scales, so that they cancel on
    // screen: for a clip at scale 2 on a canvas at 0.5, length L gives L / 2 / 0.5 = L units,
    // drawn L * 2 * 0.5 = L long. It goes through the clip's matrix, so the handle turns with the
    // clip.
    geometry.rotation =
        geometry.toWindow(anchor + MPoint(s_rotationHandleLength / scaleX / info.scale(), 0.0, 0.0));
    return geometry;
}

// With the view and write count unchanged, the last frame's geometries move to m_kept for geometry
// to take back as clips are drawn. A clip not drawn this time stays behind in m_kept and is
// dropped at the next call, so deselected clips do not pile up.
void CocoaPreviewSelectionRenderer::GeometryCache::beginFrame(VtMediaLib::Project const& project,
                                                              long long time,
                                                              VtRenderLib::ProjectRenderInfo const& info) {
    // Any write to the project makes all kept geometries stale, whichever clip it touched. The
    // read lock must be held from here to the last geometry call, or the count could move on
    // within the frame.
    std::uint64_t const writes = project.mutex().writeHolds();
    View const view{time, info.viewport(), info.scale(), info.offsetX(), info.offsetY(), writes};
    m_kept.clear();
    if (m_view == view)
        std::swap(m_kept, m_frame);
    m_frame.clear();
    m_view = view;
}

CocoaPreviewSelectionRenderer::ClipGeometry
CocoaPreviewSelectionRenderer::GeometryCache::geometry(std::shared_ptr<PreviewMedia const> const& media,
                                                       VtMediaLib::Project const& project, long long time,
                                                       VtRenderLib::ProjectRenderInfo const& info) {
    // The address is the key, which holds only while the clip lives: a new clip at a freed address
    // would be given the old clip's geometry.
    VtMediaLib::Media const* const clip = media->media().get();
    // Looks in this frame's entries first, then in those kept from the last, and computes only
    // when both fail. The extract moves the map node over without copying the geometry.
    if (auto const drawn = m_frame.find(clip); drawn != m_frame.end())
        return drawn->second.geometry;
    if (auto kept = m_kept.extract(clip))
        return m_frame.insert(std::move(kept)).position->second.geometry;
    Entry entry{media->media(), clipGeometry(media, project.timeline(), time, info)};
    return m_frame.emplace(clip, std::move(entry)).first->second.geometry;
}

// --- drawing -------------------------------------------------------------------------------------------

void CocoaPreviewSelectionRenderer::drawControlPoints(Points const& handles, Points const& points,
                                                      SelectionTextures const& textures,
                                                      Color const& handleColor, Color const& pointColor,
                                                      Color const& highlightColor, MPoint const& mouse) {
    bool const cropping = sameColor(handleColor, s_cropColor);
    ControlPointRenderUtil::setColor(pointColor, true);
    ControlPointRenderUtil::renderControlPoints(points, textures.controlPoint.get(), textures.spriteScale);
    ControlPointRenderUtil::setColor(handleColor, true);
    ControlPointRenderUtil::renderControlPoints(
        handles, cropping ? textures.cropHandle.get() : textures.controlPoint.get(), textures.spriteScale);
    ControlPointRenderUtil::setColor(highlightColor, true);
    // A lit point ends the search, so that a handle under the same mouse position does not light
    // too; addVisualClip keeps the same order.
    if (ControlPointRenderUtil::renderControlPointUnderMouse(points, textures.controlPointHighlighted.get(),
                                                             mouse, textures.spriteScale))
        return;
    bool const highlightCropping = sameColor(highlightColor, s_cropColor);
    ControlPointRenderUtil::renderControlPointUnderMouse(
        handles,
        highlightCropping ? textures.cropHandleHighlighted.get() : textures.controlPointHighlighted.get(),
        mouse);
}

// Unsmoothed: Mesa's smoothed lines spread a line one pixel wide over two columns, and these lines
// lie on pixel centres anyway.
void CocoaPreviewSelectionRenderer::drawLinesConnectingPoints(bool solid, Points const& segments,
                                                              double pixelsPerPoint) {
    VtRenderLib::ScopedDisableRestore const crisp(GL_LINE_SMOOTH);
    std::unique_ptr<VtRenderLib::ScopedEnableDisable> dashed;
    // The pointer lets the stipple outlast this block, so it covers both passes and the dark
    // border breaks where the line does. GL restarts the pattern at each separate segment, so
    // dropping doubled segments shifts no dashes. The pattern itself is not put back here;
    // OverlayDrawingState's pushed line attributes do that.
    if (!solid) {
        dashed = std::make_unique<VtRenderLib::ScopedEnableDisable>(GL_LINE_STIPPLE);
        // A dash is as long in points as on a screen of one pixel a point.
        glLineStipple(ControlPointRenderUtil::linePixels(1.0, pixelsPerPoint), 0x3C3C);
    }
    drawBorderedLines(segments, pixelsPerPoint);
}

// Draws the stem and the anchor at once, but not the sprite of the handle at the far end. The
// anchor comes after the stem so as to lie over it.
void CocoaPreviewSelectionRenderer::drawRotationHandle(MPoint const& anchor, MPoint const& rotation,
                                                       Color const& color, MPoint const& mouse,
                                                       SelectionTextures const& textures) {
    Points const stem = {
        ControlPointRenderUtil::calcLineStart(anchor, rotation, s_anchorPointLineGap),
        ControlPointRenderUtil::calcLineEnd(anchor, rotation, PreviewValues::s_pointLineGap)};
    ControlPointRenderUtil::setColor(color, true);
    {
        VtRenderLib::ScopedDisableRestore const crisp(GL_LINE_SMOOTH);
        // A handle on the anchor draws no stem.
        if (std::isfinite(stem[0].x()) && std::isfinite(stem[1].x()))
            drawBorderedLines(stem, textures.pixelsPerPoint);
    }
    ControlPointRenderUtil::renderTexturedPoint(anchor, textures.anchor.get(), textures.spriteScale);
    if (std::hypot(mouse.x() - anchor.x(), mouse.y() - anchor.y()) < PreviewValues::s_hitTestRadius)
        ControlPointRenderUtil::renderTexturedPoint(anchor, textures.anchorHighlighted.get(),
                                                    textures.spriteScale);
}

// --- the overlay ------------------------------------------------------------------------------------------

CocoaPreviewSelectionRenderer::CocoaPreviewSelectionRenderer(
    std::shared_ptr<PreviewPointer> pointer, std::shared_ptr<VtMediaLib::Project const> project,
    std::shared_ptr<ZuSelectedObjects> selection, std::shared_ptr<SharedValue<bool>> cropMode)
    : m_pointer(std::move(pointer)), m_project(std::move(project)), m_selection(std::move(selection)),
      m_cropMode(std::move(cropMode)), m_color(s_selectionColor) {}

CocoaPreviewSelectionRenderer::~CocoaPreviewSelectionRenderer() = default;

// A null state changes nothing: the former name and colour stay in use.
void CocoaPreviewSelectionRenderer::onStateChange(PreviewControllerState* state) {
    if (!state)
        return;
    // The name is fetched before the lock is taken, so that m_mutex is not held during a call into
    // the state.
    std::string const name = state->name();
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_stateName = name;
    // Set under the same lock as the name, so that render cannot pair a new state with the old
    // colour.
    m_color = (name == "CropState" || name == "CropSelectedState") ? s_cropColor : s_selectionColor;
}

Color CocoaPreviewSelectionRenderer::color() const {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_color;
}

std::string CocoaPreviewSelectionRenderer::stateName() const {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_stateName;
}

// Returns the kept list, remade when the selection's revision or the project's write count has
// moved. The reference holds until the next call that remakes it. m_selectedMedia has no lock of
// its own, so calls must not overlap.
std::list<std::shared_ptr<PreviewMedia const>> const& CocoaPreviewSelectionRenderer::selectedMedia() {
    SelectedMedia now;
    {
        // The selection changes under the project's write lock.
        VtMediaLib::ReadWriteMutex::ScopedReadLock const reading(m_project->mutex());
        now.revision = m_selection->revision();
        now.projectWrites = m_project->mutex().writeHolds();
    }
    if (!m_selectedMedia || m_selectedMedia->revision != now.revision ||
        m_selectedMedia->projectWrites != now.projectWrites) {
        // Made after the count was read: a change in between is made again at the next frame.
        now.list = m_selection->selectedPreviewMediaList(EditorObjectFactory::instance(), true);
        m_selectedMedia = std::move(now);
    }
    return m_selectedMedia->list;
}

void CocoaPreviewSelectionRenderer::render(long long time, VtRenderLib::ProjectRenderInfo const& info) {
    VtMediaLib::Rect<int> const viewport = info.viewport();
    // A zero scale would be a divisor in clipGeometry, and selectedMedia uses the selection and
    // project without testing them.
    if (viewport.width() <= 0 || viewport.height() <= 0 || info.scale() == 0.0 || !m_selection || !m_project)
        return;
    // Fetched before render takes its own read lock below, so that the two holds do not nest. An
    // empty selection returns before any GL work.
    auto const& list = selectedMedia();
    if (list.empty())
        return;
    m_textures.loadIfNecessary(info.pixelsPerPoint());
    DrawingContext context{};
    {
        // Copied once, so that a state change during the frame cannot give its clips different
        // colours or modes.
        std::lock_guard<std::mutex> const lock(m_mutex);
        context.color = m_color;
        context.stateName = m_stateName;
    }
    // Lives to the end of render, so the callouts and the batch both draw within its state.
    OverlayDrawingState const drawing(viewport, info.pixelsPerPoint());
    // Without a pointer the position is put far outside the window, where no handle, rotation
    // point or anchor is near enough to light.
    context.mouse = m_pointer ? m_pointer->state().position : MPoint(-1.0e6, -1.0e6, 0.0);
    // Counts the whole list, including media that draw nothing.
    context.multi = list.size() > 1;
    context.project = m_project;
    context.time = time;
    context.info = &info;
    context.textures = &m_textures;
    StandardCalloutSelectionRenderer calloutDrawer;
    context.calloutDrawer = &calloutDrawer;
    // Every geometry of the frame from one state of the project.
    VtMediaLib::ReadWriteMutex::ScopedReadLock const reading(m_project->mutex());
    // Called under the lock just taken, so the write count it stores belongs to the state that the
    // geometries are computed from.
    m_geometries.beginFrame(*m_project, time, info);
    context.geometries = &m_geometries;
    SelectionBatch batch;
    context.batch = &batch;
    for (auto const& media : list) {
        context.media = media;
        SelectionDrawer drawer(context);
        media->media()->receiveDispatcher(&drawer);
    }
    // Stays empty when the selection holds only callouts or media that draw nothing.
    if (!batch.empty())
        drawBatch(batch, m_textures, context.color);
}

} // namespace VtEditor
