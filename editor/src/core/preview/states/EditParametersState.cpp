/*
 * Turns a drag of a control point into new parameter values. The constructor fixes the press
 * point, the grab offset and the clip's transform, and addParameter then records a starting value
 * per parameter. A drag step feeds the converted start and current points, that starting value and
 * the mode bits to the parameter's function. Nothing is accumulated between steps, so a step can
 * be replayed, which is how a modifier change takes effect. Parameters have to be added before the
 * first drag step, because their starting values are read at the moment they are added.
 */
#include "editor/core/preview/states/EditParametersState.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/callouts/ControlPointEditFuncs.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/TextEditState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"

#include <cmath>
#include <string>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

namespace {

// Shapes keep their proportions unless Shift frees them; the other callouts the other way round.
bool isShape(VisualMedia const& clip) {
    auto const* callout = dynamic_cast<Callout const*>(&clip);
    if (!callout)
        return false;
    // A callout without a drawing counts as no shape, and the check keeps kind() from being called
    // on null.
    auto const drawing = callout->vectorNode()->value();
    if (!drawing)
        return false;
    std::string const kind = drawing->kind();
    // rfind with position 0 tests the start of the string only: "shape-x" matches, "my-shape-x"
    // does not.
    return kind.rfind("shape-", 0) == 0 || kind == "blur-rectangle" || kind == "highlight-rectangle";
}

} // namespace

EditParametersState* EditParametersState::create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                 MPoint const& controlPoint, MouseEvent const* press,
                                                 std::shared_ptr<VisualMedia const> const& clip) {
    return new EditParametersState(info, controlPoint, press, clip);
}

EditParametersState* EditParametersState::create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                 MPoint const& controlPoint, MouseEvent const* press,
                                                 std::shared_ptr<VisualMedia const> const& clip,
                                                 std::shared_ptr<Parameter<double> const> const& x,
                                                 std::shared_ptr<Parameter<double> const> const& y) {
    EditParametersState* const state = create(info, controlPoint, press, clip);
    state->addParameter(ParametricHolder(clip), x, &ControlPointEditFuncs::xEditor);
    state->addParameter(ParametricHolder(clip), y, &ControlPointEditFuncs::yEditor);
    return state;
}

// m_lastPoint copies m_pressPoint, which relies on the header declaring m_pressPoint before it.
// Starting there means a modifier change before any drag replays a movement of zero.
EditParametersState::EditParametersState(std::shared_ptr<PreviewControllerStateInfo> info,
                                         MPoint const& controlPoint, MouseEvent const* press,
                                         std::shared_ptr<VisualMedia const> clip)
    : m_info(std::move(info)), m_pressPoint(press->pos()), m_lastPoint(m_pressPoint),
      m_clip(std::move(clip)) {
    // The distance from the control point to the pointer, taken off again in each drag step so the
    // point does not jump under the pointer. A press at (110, 60) on a point at (100, 50) gives
    // (10, 10); a pointer at (130, 65) then stands for a control point at (120, 55).
    m_grabOffset = m_pressPoint - MPoint(controlPoint.x(), controlPoint.y(), 0);
    long long const local = CanvasStateUtil::localTime(*m_clip, m_info->currentTime());
    m_transformAtPress = m_clip->calcTransformAtTime(m_clip.get(), SafeRational(local));
    m_shapeMode = isShape(*m_clip);
    m_shift = (press->modifiers() & ShiftModifier) != 0;
    m_control = (press->modifiers() & ControlModifier) != 0;
}

void EditParametersState::addParameter(ParametricHolder const& holder,
                                       std::shared_ptr<Parameter<double> const> const& parameter,
                                       ControlPointEditFunc const& func) {
    long long const local = CanvasStateUtil::localTime(*m_clip, m_info->currentTime());
    m_params.push_back(
        {m_clip->parameterValueAtTime(parameter, SafeRational(local)), func, holder, parameter});
}

int EditParametersState::mode() const {
    // Bit 0 is set when exactly one of shape and Shift holds: a shape gives 1, a shape with Shift
    // 0, another clip with Shift 1. Control adds 2, so a shape with Control gives 3.
    return (m_shapeMode != m_shift ? 1 : 0) + (m_control ? 2 : 0);
}

PreviewControllerState* EditParametersState::mousePressEvent(MouseEvent*) {
    return this;
}

// Every parameter from its value at the press and where the control point is dragged to, in the
// clip's space as it stood at the press. A drag that would give a value that is no finite number
// (a point the view cannot take into the clip's plane) changes nothing.
PreviewControllerState* EditParametersState::mouseDragEvent(MouseEvent* event) {
    PreviewControllerStateInfo& context = *m_info;
    long long const time = context.currentTime();
    // Uses the transform kept from the press, not the present one: the edit may itself change the
    // clip's transform, and the points would then be measured in a space that moves with the drag.
    auto const toObject = PreviewUtil::createObjectPtFromWindowPtFunc(
        m_clip, m_transformAtPress, time, context.timeline(), context.viewport(), context.scale(),
        static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()));
    // Stored before anything can return early, so a later modifier change replays from the newest
    // pointer even if this step changed nothing.
    m_lastPoint = MPoint(event->pos());
    MPoint const current = toObject(m_lastPoint - m_grabOffset);
    MPoint const start = toObject(m_pressPoint - m_grabOffset);
    SafeRational const local(CanvasStateUtil::localTime(*m_clip, time));
    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(context);
    int const flags = mode();
    auto const project = context.project();
    auto const bin = project->actionBin();
    auto const list = ZuMediaLib::CommandListCmd::create();
    for (ParamInfo const& param : m_params) {
        // Works from the value at the press, so repeated steps do not compound. With a function
        // that adds the movement, a start value of 5 and movements of 2 and then 3 would end at 8,
        // not 10.
        double const value = param.func(start, current, param.initialValue, flags);
        // Leaves before the list is executed, so one bad value also drops the commands already
        // gathered for the other parameters: a step applies to all of them or to none.
        if (!std::isfinite(value))
            return this;
        list->addCommand(PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
            changeAll, param.holder, param.parameter, bin, time, local, value));
    }
    // Without parameters there is no edit, and combineLastCommands must not run for a step that
    // executed nothing.
    if (m_params.empty())
        return this;
    project->zuExecute(list);
    project->combineLastCommands();
    return this;
}

PreviewControllerState* EditParametersState::mouseReleaseEvent(MouseEvent* event) {
    // The first selected drawing part decides which clip's text is edited next; with no part, or
    // no preview media for its clip, the selected state takes over.
    auto const parts = m_info->selectedObjects()->selectedVectorNodeList();
    if (parts.empty())
        return SelectedState::create(m_info, event->modifiers());
    auto const media = m_info->objectFactory()->createPreviewMedia(parts.front().first);
    if (!media)
        return SelectedState::create(m_info, event->modifiers());
    return TextEditState::create(m_info, media, false);
}

PreviewControllerState* EditParametersState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

// Shift or Control pressed or released re-apply the edit at the last pointer in the new mode at once.
PreviewControllerState* EditParametersState::modifierFlagsChanged(long flags) {
    bool const shift = (flags & ShiftModifier) != 0;
    bool const control = (flags & ControlModifier) != 0;
    // Changes to other modifiers end here, so they cause no needless command.
    if (shift == m_shift && control == m_control)
        return this;
    m_shift = shift;
    m_control = control;
    // The replay must carry the last pointer position, since mouseDragEvent stores it again as
    // m_lastPoint. The modes come from m_shift and m_control, which therefore have to be updated
    // first.
    MouseEvent replay(m_lastPoint.x(), m_lastPoint.y(), 0, 0, 1, 1);
    return mouseDragEvent(&replay);
}

PreviewControllerState* EditParametersState::keyEvent(KeyEvent*, bool* handled) {
    *handled = false;
    return this;
}

std::string EditParametersState::name() const {
    return "EditParametersState";
}

PreviewControllerState* createControlPointEditor(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                 MPoint const& controlPoint, MouseEvent const* press,
                                                 std::shared_ptr<Callout const> const& callout,
                                                 ControlPointInfo const& handle) {
    // Held in a unique_ptr so the state is freed if adding a parameter throws; release() at the
    // end hands it to the caller.
    std::unique_ptr<EditParametersState> state(
        EditParametersState::create(info, controlPoint, press, callout));
    auto const selected = info->selectedObjects()->selectedMediaList(false);
    for (ControlPointInfo::ParamFuncInfo const& param : handle.params()) {
        state->addParameter(param.holder, param.param, param.func);
        for (auto const& clip : selected) {
            // The callout's own parameter was added just above; a second entry would put two
            // commands for it in each step.
            if (clip == callout)
                continue;
            // The counterpart comes with its own holder, so the command addresses the other clip.
            // Clips without a counterpart are passed over.
            auto const [holder, equivalent] =
                callout->findCloneEquivalentTypedParameter<double>(ParametricHolder(clip), param.param);
            if (equivalent)
                state->addParameter(holder, equivalent, param.func);
        }
    }
    return state.release();
}

} // namespace VtEditor
