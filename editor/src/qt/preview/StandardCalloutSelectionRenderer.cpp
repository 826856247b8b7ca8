/*
 * Draws the handles and box outlines of one selected callout for one frame, keeping no state
 * between calls. `render` computes the callout's control points, maps them to window positions and
 * sorts them by name prefix into edge handles and others. It draws the rotation handle and the
 * points first, then uses `drawControlPointBox` to outline the shape box and the text box. Whether
 * any handle name starts with "text" decides how strongly the shape box shows.
 */
#include "editor/qt/preview/StandardCalloutSelectionRenderer.h"

#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/qt/preview/CocoaPreviewSelectionRenderer.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <algorithm>
#include <limits>

namespace VtEditor {

using VtMediaLib::Color;
using MPoint = VtMediaLib::Point;
using Points = ControlPointRenderUtil::Points;

// The product 89.25 is cut to 89.
int const StandardCalloutSelectionRenderer::s_faintAlpha = static_cast<int>(255 * 0.35);

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the name is
// never scanned.
bool startsWith(std::string const& name, char const* prefix) {
    return name.rfind(prefix, 0) == 0;
}

// The outline between the eight points around the bounding box of one kind of handle, its gaps
// measured in the callout's own units; nothing without such a handle.
void drawControlPointBox(ControlPointList const& handles, char const* kind, bool solid,
                         CocoaPreviewSelectionRenderer::ClipGeometry const& geometry, double pixelsPerPoint) {
    // The bounds start inverted so that the first handle sets all four. The upper ones need
    // `lowest()`, because `min()` of a double is a tiny positive number and would hide negative
    // coordinates.
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = maxX;
    bool any = false;
    for (ControlPointInfo const& handle : handles) {
        if (!startsWith(handle.name(), kind))
            continue;
        any = true;
        minX = std::min(minX, handle.point().x());
        maxX = std::max(maxX, handle.point().x());
        minY = std::min(minY, handle.point().y());
        maxY = std::max(maxY, handle.point().y());
    }
    // Without a match the bounds are still inverted and would make a meaningless box.
    if (!any)
        return;
    VtMediaLib::Quad const box(VtMediaLib::Rect<double>(minX, minY, maxX - minX, maxY - minY));
    // The line points are worked out in the callout's own units and mapped afterwards, so the box
    // and its gaps follow the clip's placement in the window.
    Points segments = ControlPointRenderUtil::calculateLinePoints(box);
    for (MPoint& point : segments)
        point = geometry.toWindow(point);
    CocoaPreviewSelectionRenderer::drawLinesConnectingPoints(solid, segments, pixelsPerPoint);
}

} // namespace

void StandardCalloutSelectionRenderer::render(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                              std::shared_ptr<PreviewMedia const> const& media,
                                              std::shared_ptr<VtMediaLib::Project const> const& project,
                                              long long time, VtRenderLib::ProjectRenderInfo const& info,
                                              SelectionTextures const& textures, Color const& color,
                                              MPoint const& mouse, std::string const& stateName, bool multi) {
    auto const calculator = CalloutControlPointCalculator::create();
    // The opacity parameter serves only to convert the time here; its value is not read.
    VtMediaLib::RationalTime const parameterTime = callout->toParameterTime(
        callout->opacity(), callout->fromGlobalToParametricTime(VtMediaLib::SafeRational(time)));
    auto const handles = calculator->calcControlPoints(callout, parameterTime);
    ControlPointList const none;
    // A null result counts as no handles, so the rotation handle can still be drawn. `none` is a
    // named local because `list` may refer to it until the end.
    ControlPointList const& list = handles ? *handles : none;

    using Renderer = CocoaPreviewSelectionRenderer;
    Renderer::ClipGeometry const geometry = Renderer::clipGeometry(media, project->timeline(), time, info);
    Points edges;
    Points others;
    bool hasText = false;
    for (ControlPointInfo const& handle : list) {
        if (startsWith(handle.name(), "edge"))
            edges.push_back(geometry.toWindow(handle.point()));
        else
            others.push_back(geometry.toWindow(handle.point()));
        hasText = hasText || startsWith(handle.name(), "text");
    }
    // While the text is being edited, the rotation handle is neither drawn here nor added to the
    // points.
    if (stateName != "TextEditState") {
        others.push_back(geometry.rotation);
        Renderer::drawRotationHandle(geometry.anchor, geometry.rotation, color, mouse, textures);
    }
    // Replaces all points gathered so far, text handles included; the edge handles stay.
    if (multi)
        others = {geometry.anchor, geometry.rotation};
    Color const faint(color.red(), color.green(), color.blue(), hasText ? s_faintAlpha : color.alpha());
    // Handles take the selection colour whatever `color` is, and only their alpha depends on it:
    // 89 with text, otherwise the alpha of `color`.
    Color const handleColor(Renderer::s_selectionColor.red(), Renderer::s_selectionColor.green(),
                            Renderer::s_selectionColor.blue(), hasText ? s_faintAlpha : color.alpha());
    Renderer::drawControlPoints(edges, others, textures, handleColor, Renderer::s_selectionColor,
                                Renderer::s_selectionColor, mouse);

    ControlPointRenderUtil::setColor(faint, true);
    // Alpha is left out of the comparison, so a translucent crop colour still counts as crop. The
    // shape box is solid only without text and outside crop.
    bool const isCrop = color.red() == Renderer::s_cropColor.red() &&
                        color.green() == Renderer::s_cropColor.green() &&
                        color.blue() == Renderer::s_cropColor.blue();
    drawControlPointBox(list, "edge", !hasText && !isCrop, geometry, textures.pixelsPerPoint);
    // `drawControlPointBox` sets no colour, so the full colour is set again after the faint one.
    // With several clips selected the text box is left out, as its handles were above.
    if (!(hasText && multi)) {
        ControlPointRenderUtil::setColor(color, true);
        drawControlPointBox(list, "text", geometry.solid, geometry, textures.pixelsPerPoint);
    }
}

} // namespace VtEditor
