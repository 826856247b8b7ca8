/*
 * Decides what each mouse, wheel or key event does to a non-empty selection, and returns the state
 * that takes over: this one or a newly made one. A single press first tries the handles of the
 * selected clips, then the topmost clip under the pointer, and last starts a rubber band. Crop
 * mode and the modifier keys give the border operation, which picks the factory behind the border
 * handles and the state's name. A press that keeps this state is stored until the next press, drag
 * or release, so that a move can start from it. Nudging goes through project commands, while Tab
 * changes only the selection.
 */
#include "editor/core/preview/states/SelectedState.h"

#include "actionlib/ZuProject.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewValues.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/HasEditableTextOnPreviewDispatcher.h"
#include "editor/core/preview/states/MultiSelectState.h"
#include "editor/core/preview/states/PanState.h"
#include "editor/core/preview/states/TranslateState.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// A mask tested against zero, so either key alone is enough.
constexpr long kAddToSelection = ShiftModifier | CommandModifier;

// The handles a clip of each kind offers beside its anchor and rotation handle: the border handles
// of pictures and text boxes, a lone callout's own handles. Sound, captions, groups and transitions
// offer none.
class MediaSpecificControlPointAdder : public NullConstMediaDispatcher {
public:
    // The list is held by reference and the event as a bare pointer, so both must outlive the
    // adder, and the pairs it makes may be run only while the press is being handled.
    MediaSpecificControlPointAdder(std::shared_ptr<PreviewControllerStateInfo> info,
                                   std::shared_ptr<VisualMedia const> clip, MouseEvent* event,
                                   ResizeStateFactory resize, StateCreatorPointPairList& pairs)
        : m_info(std::move(info)), m_clip(std::move(clip)), m_event(event), m_resize(std::move(resize)),
          m_pairs(pairs) {}

    // For a lone callout the assignment throws away the border handles just added and puts the
    // callout's own pairs in their place. Without that hook, or with several clips selected, the
    // border handles stay.
    void dispatchMedia(std::shared_ptr<Callout const> media) override {
        addStretchPoints();
        auto const& calloutPairs = CanvasStateHooks::instance().calloutPairs;
        if (m_info->selectedObjectCount() <= 1 && calloutPairs)
            m_pairs = calloutPairs(m_info, media, m_event);
    }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { addStretchPoints(); }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { addStretchPoints(); }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { addStretchPoints(); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { addStretchPoints(); }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { addStretchPoints(); }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override { addStretchPoints(); }

private:
    void addStretchPoints() {
        auto const points = PreviewUtil::getControlPoints(m_clip, m_info->currentTime(), m_info->timeline(),
                                                          m_info->viewport(), m_info->scale(),
                                                          m_info->offsetX(), m_info->offsetY());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The index in the point list is what tells which handle a point is, so the points
            // must be taken in the order getControlPoints gives them.
            auto const placement = static_cast<PreviewUtil::PreviewEditPlacement>(
                PreviewUtil::placementForPointCount(static_cast<int>(i)));
            // Nothing is created here: the closure runs only if its handle is the one hit. It
            // shares ownership of the info and the clip, and an empty factory yields null.
            m_pairs.push_back({points[i],
                               [info = m_info, event = m_event, clip = m_clip, resize = m_resize,
                                placement]() -> PreviewControllerState* {
                                   return resize ? resize(info, event, clip, placement) : nullptr;
                               }});
        }
    }

    std::shared_ptr<PreviewControllerStateInfo> m_info;
    std::shared_ptr<VisualMedia const> m_clip;
    MouseEvent* m_event;
    ResizeStateFactory m_resize;
    StateCreatorPointPairList& m_pairs;
};

// What a double click on a clip starts: in-place text editing of a callout with text or of a text
// box; nothing for the other kinds.
class DoubleClickStateSelector : public NullConstMediaDispatcher {
public:
    // The given state is the result unless a dispatch below replaces it, so a kind of clip without
    // its own override hands it back unchanged.
    DoubleClickStateSelector(std::shared_ptr<PreviewControllerStateInfo> info,
                             std::shared_ptr<PreviewMedia const> hit, PreviewControllerState* current)
        : m_info(std::move(info)), m_hit(std::move(hit)), m_result(current) {}

    // Both conditions are checked before the selection is touched, so a callout without editable
    // text leaves it as it was. The callout is then selected through its vector node, not as plain
    // media as a text box is, and this happens before the editing state is made.
    void dispatchMedia(std::shared_ptr<Callout const> media) override {
        HasEditableTextOnPreviewDispatcher text;
        media->receiveDispatcher(&text);
        auto const& textEdit = CanvasStateHooks::instance().textEdit;
        if (!text.hasEditableText() || !textEdit)
            return;
        auto const selection = m_info->selectedObjects();
        selection->deselectAll();
        selection->selectObject(CalloutVectorNode(media, media->vectorNode()->value()));
        m_result = textEdit(m_info, m_hit, true);
    }
    // A text box needs no check for text: only the absence of the editing hook stops it, again
    // before the selection changes.
    void dispatchMedia(std::shared_ptr<TextBox const> media) override {
        auto const& textEdit = CanvasStateHooks::instance().textEdit;
        if (!textEdit)
            return;
        auto const selection = m_info->selectedObjects();
        selection->deselectAll();
        selection->selectMedia(media);
        m_result = textEdit(m_info, m_hit, true);
    }

    PreviewControllerState* result() const { return m_result; }

private:
    std::shared_ptr<PreviewControllerStateInfo> m_info;
    std::shared_ptr<PreviewMedia const> m_hit;
    PreviewControllerState* m_result;
};

} // namespace

// The caller owns the returned state.
SelectedState* SelectedState::create(std::shared_ptr<PreviewControllerStateInfo> info, long modifiers) {
    return new SelectedState(std::move(info), modifiers);
}

// The operation first gets a harmless start value: with crop mode off and no keys,
// borderOperationFor gives stretch. The real one is worked out only once the selection is known to
// be non-empty.
SelectedState::SelectedState(std::shared_ptr<PreviewControllerStateInfo> info, long modifiers)
    : m_info(std::move(info)), m_operation(borderOperationFor(false, 0)) {
    if (m_info->selectedObjects()->numSelectedObjects() < 1)
        throw std::runtime_error("creating selection state without selected objects");
    m_operation = borderOperationFor(cropMode(), modifiers);
}

// A missing shared value counts as crop mode being off.
bool SelectedState::cropMode() const {
    auto const crop = m_info->isCropEnabled();
    return crop && crop->value;
}

// Option inverts crop mode, and this test comes before Control. With crop mode off, Option and
// Control together give crop; with crop mode on, the same keys cancel the crop and Control then
// gives scale.
BorderOperation SelectedState::borderOperationFor(bool cropMode, long modifiers) {
    if (cropMode != ((modifiers & OptionModifier) != 0))
        return BorderOperation::Crop;
    if (modifiers & ControlModifier)
        return BorderOperation::Scale;
    return BorderOperation::Stretch;
}

void SelectedState::ensureCorrectBorderControlFunc(long modifiers) {
    m_operation = borderOperationFor(cropMode(), modifiers);
}

// --- presses ------------------------------------------------------------------------------------------

PreviewControllerState* SelectedState::mousePressEvent(MouseEvent* event) {
    // A press left from an earlier click must not become the start of a move that belongs to this
    // one.
    m_press.reset();
    // The keys are taken from the press itself, so the handles tested below match what is held at
    // this moment.
    ensureCorrectBorderControlFunc(event->modifiers());
    // Any count other than one goes this way, a triple click included.
    if (event->clickCount() != 1)
        return doubleClick(event);
    return singleClick(event);
}

// The order of the list is the priority, since singleClick takes the first handle within reach:
// border or callout handles, then the anchor, then the rotation handle. Where the anchor lies
// close to a border handle, the border handle wins.
StateCreatorPointPairList SelectedState::handlesOf(std::shared_ptr<PreviewMedia const> const& media,
                                                   std::shared_ptr<VisualMedia const> const& clip,
                                                   BorderOperation operation, MouseEvent* event) const {
    StateCreatorPointPairList pairs;
    MediaSpecificControlPointAdder adder(m_info, clip, event,
                                         CanvasStateHooks::instance().resizeFactory(operation), pairs);
    // This has to come before the two pairs added below, because a lone callout replaces the whole
    // list and would wipe them out.
    clip->receiveDispatcher(&adder);

    long long const time = m_info->currentTime();
    auto const timeline = m_info->timeline();
    auto const viewport = m_info->viewport();
    double const scale = m_info->scale();
    double const offsetX = m_info->offsetX();
    double const offsetY = m_info->offsetY();
    auto const info = m_info;
    pairs.push_back(
        {PreviewUtil::getAnchorPoint(media, time, timeline, viewport, scale, offsetX, offsetY),
         [info, event]() -> PreviewControllerState* { return TranslateState::create(info, event); }});
    pairs.push_back(
        {PreviewUtil::getRotationPoint(media, time, timeline, viewport, PreviewValues::s_rotationHandleLength,
                                       scale, offsetX, offsetY),
         [info, event, clip]() -> PreviewControllerState* {
             auto const& rotation = CanvasStateHooks::instance().rotation;
             return rotation ? rotation(info, event, clip) : nullptr;
         }});
    return pairs;
}

// Handles are tried before clips, so a press on a handle works even where another clip lies on top
// of it. The selection changes only when no handle was hit.
PreviewControllerState* SelectedState::singleClick(MouseEvent* event) {
    Point const pos = event->pos();
    auto const selected = m_info->selectedObjects()->selectedPreviewMediaList(m_info->objectFactory(), true);
    // With several clips selected, or in crop mode, a callout's border handles stretch or scale it:
    // a callout is never cropped alongside other clips.
    bool const calloutsAvoidCrop = selected.size() > 1 || m_operation == BorderOperation::Crop;
    // The first handle within the radius wins, in the order of the selection list, even if a later
    // clip has a nearer one.
    for (auto const& media : selected) {
        auto const clip = std::dynamic_pointer_cast<VisualMedia const>(media->media());
        // Selected media that is not visual has no handles to test.
        if (!clip)
            continue;
        // The operation is chosen for each clip separately. With a picture and a callout selected
        // and Option held outside crop mode, the picture's handles crop while the callout's
        // stretch, or scale if Control is held too.
        BorderOperation operation = m_operation;
        if (calloutsAvoidCrop && std::dynamic_pointer_cast<Callout const>(clip))
            operation =
                (event->modifiers() & ControlModifier) ? BorderOperation::Scale : BorderOperation::Stretch;
        for (StateCreatorPointPair const& pair : handlesOf(media, clip, operation, event)) {
            // A distance equal to the radius is already a miss.
            if (PreviewUtil::distanceBetweenPoints(pair.point, pos) >= PreviewValues::s_hitTestRadius)
                continue;
            // A handle whose state is not part of the editor leaves the selection as it is.
            PreviewControllerState* const next = pair.create();
            return next ? next : this;
        }
    }

    auto const selection = m_info->selectedObjects();
    if (auto const hit = CanvasStateUtil::topMostPreviewMediaAt(*m_info, pos)) {
        auto const clip = hit->media();
        // Remembered before the selection changes, because the choice between moving at once and
        // waiting for a drag depends on it.
        bool const wasSelected = selection->isMediaSelected(clip);
        bool const adding = (event->modifiers() & kAddToSelection) != 0;
        // A plain press on a clip already selected changes nothing, so a group of clips can be
        // dragged by any one of them.
        if (wasSelected) {
            if (adding)
                selection->deselectMedia(clip);
        } else {
            if (!adding)
                selection->deselectAll();
            selection->selectMedia(clip);
        }
        // The selection is asked again after the change, so a move starts at once only if the clip
        // pressed really became selected.
        if (!wasSelected && selection->isMediaSelected(clip))
            return TranslateState::create(m_info, event);
        // Reached when the clip was selected before, also when Shift or Command has just taken it
        // out and others remain. If it was the only one, the count is zero and control falls
        // through to the rubber band.
        if (selection->numSelectedObjects() >= 1) {
            m_press = *event;
            return this;
        }
    }
    // Shift and Command are not looked at here: the old selection goes whatever keys are held.
    selection->deselectAll();
    return MultiSelectState::create(m_info, event);
}

PreviewControllerState* SelectedState::textEditingOf(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                     std::shared_ptr<PreviewMedia const> const& hit) {
    // Starting from null lets the callers tell that no editing began.
    DoubleClickStateSelector selector(info, hit, nullptr);
    hit->media()->receiveDispatcher(&selector);
    return selector.result();
}

PreviewControllerState* SelectedState::doubleClick(MouseEvent* event) {
    auto const hit = CanvasStateUtil::topMostPreviewMediaAt(*m_info, event->pos());
    if (!hit)
        return this;
    PreviewControllerState* const editing = textEditingOf(m_info, hit);
    return editing ? editing : this;
}

// --- other events ---------------------------------------------------------------------------------

PreviewControllerState* SelectedState::mouseDragEvent(MouseEvent* event) {
    // Without a stored press the move starts at this drag event instead.
    if (!m_press)
        return TranslateState::create(m_info, event);
    // The move starts where the button went down, and this first step already counts.
    MouseEvent const press = *m_press;
    m_press.reset();
    // The new state is held by a unique_ptr so that it is freed if its first drag step throws.
    std::unique_ptr<PreviewControllerState> moving(TranslateState::create(m_info, &press));
    moving->mouseDragEvent(event);
    return moving.release();
}

PreviewControllerState* SelectedState::mouseReleaseEvent(MouseEvent*) {
    // The click ended without a drag, so a later drag must not start from its position.
    m_press.reset();
    return this;
}

PreviewControllerState* SelectedState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

// A new state rather than a changed one, so that the controller tells the renderers of the new name.
PreviewControllerState* SelectedState::modifierFlagsChanged(long flags) {
    // This is the opposite of the crop test in borderOperationFor: equal values mean crop is not
    // wanted and Control decides. With crop mode off, pressing Option makes them differ, and a
    // stretch state is replaced by a crop one.
    if (cropMode() == ((flags & OptionModifier) != 0))
        return scaleOrStretchMode(flags);
    return m_operation == BorderOperation::Crop ? this : create(m_info, flags);
}

// Callers must have ruled out crop first: create works the operation out again from the same
// modifiers and would return a crop state if they ask for one.
PreviewControllerState* SelectedState::scaleOrStretchMode(long modifiers) {
    BorderOperation const wanted =
        (modifiers & ControlModifier) ? BorderOperation::Scale : BorderOperation::Stretch;
    return m_operation == wanted ? this : create(m_info, modifiers);
}

PreviewControllerState* SelectedState::keyEvent(KeyEvent* event, bool* handled) {
    *handled = true;
    // Shift multiplies the step, and the same step serves all four directions.
    double const step =
        PreviewValues::s_mediaNudgeValue *
        ((event->modifiers() & ShiftModifier) ? PreviewValues::s_mediaNudgeShiftMultiplier : 1.0);
    if (event->isNudgeUpKey()) {
        // Up adds to the vertical translation and down subtracts from it.
        nudgeSelectedMedia(0, step);
    } else if (event->isNudgeDownKey()) {
        nudgeSelectedMedia(0, -step);
    } else if (event->isNudgeLeftKey()) {
        nudgeSelectedMedia(-step, 0);
    } else if (event->isNudgeRightKey()) {
        nudgeSelectedMedia(step, 0);
    } else if (event->isTabKey()) {
        cycleSelection((event->modifiers() & ShiftModifier) != 0);
    } else {
        *handled = false;
        // Space counts as handled only while panning is enabled; a missing shared value means it
        // is not, and the key is reported as unhandled.
        auto const panning = m_info->isCanvasPanningEnabled();
        if (event->isSpaceKey() && panning && panning->value) {
            *handled = true;
            return PanState::create(m_info);
        }
    }
    return this;
}

std::string SelectedState::name() const {
    switch (m_operation) {
    case BorderOperation::Crop:
        return "CropSelectedState";
    case BorderOperation::Scale:
        return "ScaleSelectedState";
    case BorderOperation::Stretch:
        break;
    }
    return "SelectedState";
}

std::shared_ptr<Snapper> SelectedState::snapper() const {
    return nullptr;
}

// One key press, one undo step: every clip's change is merged into the first. A change that fails
// takes back the ones made before it.
void SelectedState::nudgeSelectedMedia(double dx, double dy) {
    auto const project = m_info->project();
    long long const time = m_info->currentTime();
    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(*m_info);
    auto const bin = project->actionBin();
    // Counts the commands really executed, which the merging at the end relies on.
    int commands = 0;
    // Reads the value at the clip's local time and writes that value plus the delta as an absolute
    // one, so each clip moves from its own position.
    auto const nudge = [&](VisualMedia const& clip, std::shared_ptr<VisualMedia const> const& owner, int axis,
                           double delta, long long local) {
        auto const parameter = clip.translation()->at(axis);
        double const value = clip.parameterValueAtTime(parameter, SafeRational(local));
        PreviewUtil::executeZuChangeParameterAbsoluteWithProject(project, changeAll, ParametricHolder(owner),
                                                                 parameter, bin, time, SafeRational(local),
                                                                 value + delta);
        ++commands;
    };
    // The merging is inside the guarded part too, so a failure there is handled like a failed
    // change.
    takeBackOnFailure(project, [&] {
        for (auto const& [media, clip] : CanvasStateUtil::selectedVisualPreviewMedia(*m_info)) {
            long long const local = CanvasStateUtil::localTime(*clip, time);
            // An axis that does not move gets no command and adds nothing to the count.
            if (dx != 0)
                nudge(*clip, clip, 0, dx, local);
            if (dy != 0)
                nudge(*clip, clip, 1, dy, local);
        }
        // One merge fewer than there are commands: three nudged clips make three commands and need
        // two merges, while one or none needs no merge.
        for (int i = 1; i < commands; ++i)
            project->combineLastCommands();
    });
}

// Tab selects the next clip down the stack under the playhead (Shift: the one above), wrapping
// around; only a single selection cycles.
void SelectedState::cycleSelection(bool backward) {
    auto const selection = m_info->selectedObjects();
    auto const selected = selection->selectedPreviewMediaList(m_info->objectFactory(), true);
    if (selected.size() != 1)
        return;
    auto const current = selected.front()->media();
    auto const ordered = PreviewUtil::orderedPreviewMediaAtTime(
        m_info->objectFactory(), PreviewUtil::mixerForProject(m_info->project()), m_info->currentTime());
    if (ordered.empty())
        return;
    std::vector<std::shared_ptr<PreviewMedia const>> const stack(ordered.begin(), ordered.end());
    // The size stands for a current clip that is not in the stack at this time. Forward then picks
    // the front and backward the back.
    std::size_t index = stack.size();
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (stack[i]->media() == current)
            index = i;
    std::shared_ptr<PreviewMedia const> chosen;
    if (!backward)
        chosen = index + 1 < stack.size() ? stack[index + 1] : stack.front();
    else
        chosen = index < stack.size() && index > 0 ? stack[index - 1] : stack.back();
    // With the current clip alone in the stack, wrapping leads back to it, and the selection is
    // left untouched.
    if (chosen->media() == current)
        return;
    selection->deselectAll();
    selection->selectMedia(chosen->media());
}

} // namespace VtEditor
