// PreviewUtil's canvas-size operations: a canvas size from a handle drag, with preset and aspect-
// ratio snapping.
#include "actionlib/ZuProject.h"
#include "editor/core/preview/PreviewUtil.h"
#include "engine/graph/ProjectDimensions.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "rendering/core/VtRenderLibLimits.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

using namespace VtMediaLib;

// Turns the drag of a canvas handle into a new project size and writes it as undoable commands.
// The size passes through a fixed chain: movement added per handle, clamp to the texture limits,
// optional preset snapping, then the start's aspect ratio, each stage working on the result of the
// one before. The snapping helpers change width and height by reference and keep no state; the
// project is touched just at the end.
void PreviewUtil::adjustCanvasSize(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                   Point const& pressPoint, Point const& currentPoint, double startWidth,
                                   double startHeight, int placement, double scale, bool snap,
                                   int snapThreshold, int modifiers, std::list<Size> const& presets,
                                   bool combine) {
    // Pixels over scale give canvas units, doubled because the opposite edge moves too. Press
    // minus current is negative for a drag to the right or upward, so right and top handles
    // subtract: RightMid pulled 10 pixels right at scale 0.5 gives d.x = -40 and a width 40
    // larger.
    Point const d = (pressPoint - currentPoint) * (1 / scale) * 2;
    auto width = static_cast<float>(startWidth);
    auto height = static_cast<float>(startHeight);
    switch (placement) {
    case BottomLeft:
        width += d.x();
        height += d.y();
        break;
    case LeftMid:
        width += d.x();
        break;
    case TopLeft:
        width += d.x();
        height -= d.y();
        break;
    case TopMid:
        height -= d.y();
        break;
    case TopRight:
        width -= d.x();
        height -= d.y();
        break;
    case RightMid:
        width -= d.x();
        break;
    case BottomRight:
        width -= d.x();
        height += d.y();
        break;
    case BottomMid:
        height += d.y();
        break;
    default:
        break;
    }
    auto const smallest = static_cast<float>(VtRenderLib::VtRenderLibLimits::minTextureSize());
    auto const largest = static_cast<float>(VtRenderLib::VtRenderLibLimits::renderTextureSize());
    // Dragging a handle past the centre can make a side negative; the clamp brings it back to the
    // smallest size.
    width = std::min(largest, std::max(smallest, width));
    height = std::min(largest, std::max(smallest, height));
    if (snap)
        applyCanvasSizeSnapping(width, height, snapThreshold, presets);
    // Runs after snapping, so one of two snapped sides may be recomputed from the other.
    if (!(modifiers & 1)) {
        float const ratio = static_cast<float>(startWidth) / static_cast<float>(startHeight);
        if (placement == LeftMid || placement == RightMid)
            height = width / ratio;
        else if (placement == TopMid || placement == BottomMid)
            width = height * ratio;
        else if (width / height > ratio)
            height = width / ratio;
        else
            width = height * ratio;
    }
    width = std::max(1.0f, width);
    height = std::max(1.0f, height);
    auto const model = std::static_pointer_cast<Project const>(project);
    project->execute(
        SetAttributeValueCmd<float>::create(VtRenderLib::ProjectDimensions::widthAttribute(model), width));
    // Folds the new width into the command before it, so repeated calls in one drag stay one undo
    // step; the first call of a drag passes false, or it would merge with whatever was executed
    // earlier.
    if (combine)
        project->combineLastCommands();
    project->execute(
        SetAttributeValueCmd<float>::create(VtRenderLib::ProjectDimensions::heightAttribute(model), height));
    project->combineLastCommands();
}

void PreviewUtil::applyCanvasSizeSnapping(float& width, float& height, int threshold,
                                          std::list<Size> const& presets) {
    // A snapped side is measured again against the next preset: with threshold 10, width 1275
    // becomes 1280, and a later preset of 1289 then takes it although 1275 was 14 away.
    for (Size const& preset : presets) {
        if (std::abs(width - preset.width()) < threshold)
            width = static_cast<float>(preset.width());
        if (std::abs(height - preset.height()) < threshold)
            height = static_cast<float>(preset.height());
    }
}

// The side that is short of the ratio grows to reach it.
void PreviewUtil::applyCanvasSizeAspectRatioSnapping(float& width, float& height, float aspectWidth,
                                                     float aspectHeight, int placement) {
    // For a corner at 16:9, 1600 x 800 is too wide (2 against 1.78) and its height grows to 900,
    // while 1600 x 1000 is too narrow and its width grows to about 1778.
    float const ratio = aspectWidth / aspectHeight;
    if (placement == LeftMid || placement == RightMid)
        height = width / ratio;
    else if (placement == TopMid || placement == BottomMid)
        width = height * ratio;
    else if (ratio < width / height)
        height = width / ratio;
    else
        width = height * ratio;
}

} // namespace VtEditor
