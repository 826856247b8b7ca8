/*
 * Moves the selected clips with the pointer. The constructor records the press point and each
 * clip's translation, every drag step computes new translations from those records, and release
 * hands over to SelectedState. As no step builds on the one before, snap corrections do not add up
 * over a drag. A step is one TranslateCmd: it moves the clips by the raw pointer, lets the snapper
 * examine them there and, if the pointer gets corrected, moves them again from the press.
 */
#include "editor/core/preview/states/TranslateState.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "actionlib/commands/ZuMultiCommand.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/snapper/SnapInterestPointDispatcher.h"
#include "editor/core/preview/snapper/TranslateSnapper.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"

#include <map>
#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

using ClipPtr = std::shared_ptr<VisualMedia const>;

struct TranslateState::TranslateStateImpl {
    std::shared_ptr<PreviewControllerStateInfo> info;
    // Each moved clip's translation at the press; the order carries no meaning.
    std::map<ClipPtr, VtMediaLib::Point, std::owner_less<ClipPtr>> initial;
    // Where the press was, in window pixels.
    VtMediaLib::Point pressPoint;
    // When null, steps end after the plain move. Otherwise it also keeps the lines of the latest
    // snap between steps.
    std::shared_ptr<TranslateSnapper> snapper;
};

namespace {

// The commands that put every moved clip at its press translation plus the pointer's movement.
std::shared_ptr<ZuMediaLib::CommandListCmd>
handleMouseDragEvent(MouseEvent const& event, TranslateState::TranslateStateImpl const& impl) {
    PreviewControllerStateInfo& info = *impl.info;
    // Window pixels are divided by the view scale to get canvas units: a press at (100, 100) and a
    // pointer at (150, 80) at scale 2 give (25, -10).
    VtMediaLib::Point const delta = (VtMediaLib::Point(event.pos()) - impl.pressPoint) / info.scale();
    auto list = ZuMediaLib::CommandListCmd::create();
    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(info);
    auto const project = info.project();
    auto const bin = project->actionBin();
    long long const time = info.currentTime();
    for (auto const& [clip, start] : impl.initial) {
        // Only x and y follow the pointer; z is written back at its press value. A start of (10,
        // 20, 5) with the movement (25, -10) gives (35, 10, 5).
        VtMediaLib::Point const moved = start + VtMediaLib::Point(delta.x(), delta.y(), 0);
        // Worked out for each clip, because clips that start at different times are at different
        // local times under the same playhead.
        SafeRational const local(CanvasStateUtil::localTime(*clip, time));
        double const values[] = {moved.x(), moved.y(), moved.z()};
        for (int i = 0; i < 3; ++i)
            list->addCommand(PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
                changeAll, ParametricHolder(clip), clip->translation()->at(i), bin, time, local, values[i]));
    }
    return list;
}

// One drag step: the move to the pointer, then, when snapping, the move to the corrected pointer.
// Undo and redo replay the recorded steps; the event and the state are used only while it first runs.
class TranslateCmd : public ZuMediaLib::ZuMultiCommand {
public:
    // The event is copied because the command stays in the undo history after the handler has
    // returned. The state's data is held by bare pointer and is not owned.
    TranslateCmd(MouseEvent const& event, TranslateState::TranslateStateImpl& impl)
        : m_event(event), m_impl(&impl) {}

    void xmlName(XMLOptions& options) const override { options << "TranslateCmd"; }

protected:
    void executeCommands(CommandHandler const*) override {
        // Has to come before snapping, which reads the clips' points at the place this move puts
        // them.
        zuExecute(handleMouseDragEvent(m_event, *m_impl));
        PreviewControllerStateInfo& info = *m_impl->info;
        auto const& snapper = m_impl->snapper;
        if (!snapper)
            return;
        // Lines from an earlier step are dropped, or they would remain after snapping is switched
        // off in mid-drag.
        if (!info.shouldSnapForEvent(&m_event)) {
            snapper->clearLines();
            return;
        }
        VtMediaLib::Point const pointer(m_event.pos());
        VtMediaLib::Point const corrected = snappedPointer(info, pointer);
        if (corrected == pointer)
            return;
        // Same event with only the position replaced. With a press at (100, 100), scale 2 and a
        // pointer corrected from (150, 80) to (154, 80), the second move is (27, -10) from the
        // press; it replaces the first (25, -10) and is not added to it.
        MouseEvent const snapped(corrected.x(), corrected.y(), m_event.modifiers(), m_event.time(),
                                 m_event.clickCount(), m_event.buttons());
        zuExecute(handleMouseDragEvent(snapped, *m_impl));
    }

private:
    // The first selected clip that snaps, at its moved place, sets the correction for all.
    VtMediaLib::Point snappedPointer(PreviewControllerStateInfo& info,
                                     VtMediaLib::Point const& pointer) const {
        long long const time = info.currentTime();
        auto const toWindow = PreviewUtil::createWindowPtFromWorldPtFunc(
            time, info.timeline(), info.viewport(), info.scale(), static_cast<int>(info.offsetX()),
            static_cast<int>(info.offsetY()));
        // Selected clips move along with the pointer, so they are kept out of the snap targets.
        auto const isNotSelected = CanvasStateUtil::isNotSelectedFilter(info);
        auto& snapper = *m_impl->snapper;
        for (auto const& [media, clip] : CanvasStateUtil::selectedVisualPreviewMedia(info)) {
            auto const points =
                SnapInterestPointDispatcher::pointsOf(*clip, CanvasStateUtil::localTime(*clip, time));
            // Whether a snap happened is read from the lines, not from the returned point. The
            // first clip with lines ends the search, which leaves its lines in place for snapper()
            // to expose.
            VtMediaLib::Point const result = snapper.snap(pointer, points, toWindow, time, isNotSelected);
            if (!snapper.lines().empty())
                return result;
        }
        // Matters when the loop had no clip to try: lines from an earlier step would otherwise
        // remain.
        snapper.clearLines();
        return pointer;
    }

    MouseEvent m_event;
    TranslateState::TranslateStateImpl* m_impl;
};

} // namespace

TranslateState* TranslateState::create(std::shared_ptr<PreviewControllerStateInfo> info,
                                       MouseEvent const* event) {
    return new TranslateState(std::move(info), event);
}

TranslateState::TranslateState(std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent const* event)
    : m_impl(std::make_unique<TranslateStateImpl>()) {
    m_impl->info = std::move(info);
    m_impl->pressPoint = VtMediaLib::Point(event->pos());
    PreviewControllerStateInfo& context = *m_impl->info;
    // Callers must select the clips first, as TextEditState does before it makes this state.
    if (context.selectedObjects()->numSelectedObjects() < 1)
        throw std::runtime_error("creating translate state without selected objects");
    long long const time = context.currentTime();
    // Takes the value at the playhead, so an animated clip starts from where it is shown at the
    // press.
    for (auto const& [media, clip] : CanvasStateUtil::selectedVisualPreviewMedia(context))
        m_impl->initial.emplace(clip,
                                CanvasStateUtil::vectorValueAt(*clip, clip->translation(),
                                                               CanvasStateUtil::localTime(*clip, time)));
    m_impl->snapper = TranslateSnapper::create(context.timeline());
}

TranslateState::~TranslateState() = default;

PreviewControllerState* TranslateState::mousePressEvent(MouseEvent*) {
    return this;
}

// Merged into the command before it: the gesture's step, which the controller opens at the press.
PreviewControllerState* TranslateState::mouseDragEvent(MouseEvent* event) {
    auto const project = m_impl->info->project();
    project->zuExecute(std::make_shared<TranslateCmd>(*event, *m_impl));
    project->combineLastCommands();
    return this;
}

// Adds no command: the last drag step stands, and a press released without a drag leaves the clips
// where they were.
PreviewControllerState* TranslateState::mouseReleaseEvent(MouseEvent* event) {
    return SelectedState::create(m_impl->info, event->modifiers());
}

PreviewControllerState* TranslateState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

// A key change in mid-drag does nothing by itself; the next drag event brings its own modifiers.
PreviewControllerState* TranslateState::modifierFlagsChanged(long) {
    return this;
}

// Reports every key as unhandled, Escape included, and the drag goes on.
PreviewControllerState* TranslateState::keyEvent(KeyEvent*, bool* handled) {
    *handled = false;
    return this;
}

std::string TranslateState::name() const {
    return "TranslateState";
}

// Hands out the same object the drag steps update, so its lines are those of the latest step.
std::shared_ptr<Snapper> TranslateState::snapper() const {
    return m_impl->snapper;
}

} // namespace VtEditor
