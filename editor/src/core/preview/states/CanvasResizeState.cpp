/*
 * Works out the canvas size from the pointer's whole movement since the press, not from the last
 * event, so rounding never adds up over a drag. The press stores the start size and the handle's
 * direction, which each drag step reads. A change of modifiers replays the last pointer position
 * through the same drag code until the release.
 */
#include "editor/core/preview/states/CanvasResizeState.h"

#include "actionlib/ZuProject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/PreviewValues.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The handles in the order they are tested, as (dx, dy) with y upward.
std::array<std::pair<int, int>, 8> const kHandles = {
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// Never below 8 by 8 nor past the largest side a project holds, and whole; a size that is no number
// becomes 8.
float storedSide(double side) {
    // Tested first because NaN compares false with both bounds and would pass through the clamp.
    if (std::isnan(side))
        return 8;
    // Adding a half before the floor rounds to the nearest whole: 1079.5 becomes 1080, while 3 is
    // first raised to 8.
    return static_cast<float>(
        std::floor(std::clamp(side, 8.0, VtMediaLib::DocumentRanges::largestCanvasSide) + 0.5));
}

} // namespace

CanvasResizeState* CanvasResizeState::create(std::shared_ptr<PreviewControllerStateInfo> info,
                                             AspectRatioSetting preserveAspectRatio) {
    return new CanvasResizeState(std::move(info), std::move(preserveAspectRatio));
}

CanvasResizeState::CanvasResizeState(std::shared_ptr<PreviewControllerStateInfo> info,
                                     AspectRatioSetting preserveAspectRatio)
    : m_info(std::move(info)), m_preserveAspectRatio(std::move(preserveAspectRatio)) {}

// Each press starts a new handle drag, with Shift live again until its release.
PreviewControllerState* CanvasResizeState::mousePressEvent(MouseEvent* event) {
    m_dx = 0;
    m_dy = 0;
    m_released = false;
    auto const timeline = m_info->timeline();
    m_startWidth = timeline->attributeWidth()->value();
    m_startHeight = timeline->attributeHeight()->value();
    Rect const geometry = m_info->previewWidget()->geometry();
    double const scale = m_info->scale();
    // The offset is in canvas units and is scaled before half the widget is added: offset 10,
    // scale 2 and width 800 put the centre at 420.
    double const centreX = m_info->offsetX() * scale + geometry.width() * 0.5;
    double const centreY = m_info->offsetY() * scale + geometry.height() * 0.5;
    m_pressPoint = event->pos();
    m_lastPoint = m_pressPoint;
    for (auto const& [dx, dy] : kHandles) {
        Point const handle(centreX + dx * m_startWidth * 0.5 * scale,
                           centreY + dy * m_startHeight * 0.5 * scale);
        // The loop goes on after a hit, so where handles crowd together on a small canvas the last
        // one within the radius wins.
        if (PreviewUtil::distanceBetweenPoints(handle, m_pressPoint) < PreviewValues::s_hitTestRadius) {
            m_dx = dx;
            m_dy = dy;
        }
    }
    return this;
}

PreviewControllerState* CanvasResizeState::mouseDragEvent(MouseEvent* event) {
    // Without a grabbed handle nothing is executed, which also covers a modifier change before the
    // first press.
    if (m_dx == 0 && m_dy == 0)
        return this;
    m_lastPoint = event->pos();
    double const scale = m_info->scale();
    // Doubled because both sides move about the fixed centre: 30 pixels right at scale 0.5 are 60
    // units, so the right handle adds 120 and the left one takes 120 away. A direction of 0 keeps
    // the start width.
    double width = (m_lastPoint.x() - m_pressPoint.x()) / scale * 2 * m_dx + m_startWidth;
    double height = (m_lastPoint.y() - m_pressPoint.y()) / scale * 2 * m_dy + m_startHeight;
    bool const shift = (event->modifiers() & ShiftModifier) != 0;
    bool const preferred = m_preserveAspectRatio && m_preserveAspectRatio();
    if (shift != preferred) {
        // An axis the handle does not move counts as 0, so the larger ratio comes from the dragged
        // one: pulling the right side of 1920 by 1080 to 2880 gives 1.5 and a height of 1620.
        double const rx = m_dx != 0 ? width / m_startWidth : 0;
        double const ry = m_dy != 0 ? height / m_startHeight : 0;
        double ratio = 0;
        // A start side of 0 makes its ratio infinite or NaN; the other axis then decides.
        if (!std::isfinite(rx))
            ratio = ry;
        else if (!std::isfinite(ry))
            ratio = rx;
        else
            ratio = ry > rx ? ry : rx;
        width = m_startWidth * ratio;
        height = m_startHeight * ratio;
    }
    // Both sides join the gesture's one undo step.
    auto const project = m_info->project();
    auto const timeline = m_info->timeline();
    // Each side is merged right after it is executed, so the gesture's step must already be the
    // project's last command.
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeWidth(), storedSide(width)));
    project->combineLastCommands();
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeHeight(), storedSide(height)));
    project->combineLastCommands();
    return this;
}

PreviewControllerState* CanvasResizeState::mouseReleaseEvent(MouseEvent*) {
    m_released = true;
    return this;
}

PreviewControllerState* CanvasResizeState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

PreviewControllerState* CanvasResizeState::modifierFlagsChanged(long flags) {
    if (m_released)
        return this;
    // Only the modifiers differ from the last event; the press resets the point, so a change
    // before any movement starts from no movement.
    MouseEvent repeat(m_lastPoint, flags, 0, 1, 1);
    return mouseDragEvent(&repeat);
}

PreviewControllerState* CanvasResizeState::keyEvent(KeyEvent*, bool*) {
    return this;
}

std::string CanvasResizeState::name() const {
    return "CanvasResize";
}

std::shared_ptr<Snapper> CanvasResizeState::snapper() const {
    return nullptr;
}

} // namespace VtEditor
