/*
 * Handles the mouse and keys during an in-place text edit; each handler returns the state that
 * takes over, or this one to go on editing. A press is tested in a fixed order: handles near the
 * pointer, then the topmost clip under it, then the text area, and only a press that gets through
 * all three reaches the text editor. Drags and releases skip those tests and are forwarded with
 * their point converted. Handle lists pair a window point with a deferred creator, so building a
 * list starts no state. The destructor closes the editing that the factory opened, and m_revert
 * tells it whether to take the text back.
 */
#include "editor/core/preview/states/TextEditState.h"

#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/PreviewValues.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/CropState.h"
#include "editor/core/preview/states/EditParametersState.h"
#include "editor/core/preview/states/NoSelectionState.h"
#include "editor/core/preview/states/ScaleState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/StretchState.h"
#include "editor/core/preview/states/TranslateState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <functional>

namespace VtEditor {

using namespace VtMediaLib;

std::string const TextEditState::s_stateName = "TextEditState";

namespace {

// Either key alone is enough, as the mask is tested for any shared bit.
constexpr long kAddToSelection = ShiftModifier | CommandModifier;

using InfoPtr = std::shared_ptr<PreviewControllerStateInfo>;

// The eight border handles of the edited clip, all starting one resize state: crop (where allowed)
// when crop mode and Option differ, else scale with Control, else stretch.
void addMediaBounds(InfoPtr const& info, MouseEvent const* press,
                    std::shared_ptr<VisualMedia const> const& clip, bool cropAllowed,
                    StateCreatorPointPairList& pairs) {
    // A null crop value counts as crop mode off. Option inverts the mode: with crop on and Option
    // held, true != true is false and the choice falls to Control or stretch; with crop off and
    // Option held, the handle crops.
    auto const crop = info->isCropEnabled();
    bool const option = (press->modifiers() & OptionModifier) != 0;
    ResizeStateFactory create;
    if (cropAllowed && (crop && crop->value) != option)
        create = &CropState::create;
    else if (press->modifiers() & ControlModifier)
        create = &ScaleState::create;
    else
        create = &StretchState::create;
    auto const points =
        PreviewUtil::getControlPoints(clip, info->currentTime(), info->timeline(), info->viewport(),
                                      info->scale(), info->offsetX(), info->offsetY());
    // The index alone tells which handle a point is, so the points must stay in the order
    // getControlPoints returns them; skipping or sorting any would give the resize state the wrong
    // placement.
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto const placement = static_cast<PreviewUtil::PreviewEditPlacement>(
            PreviewUtil::placementForPointCount(static_cast<int>(i)));
        // The press is captured as a bare pointer, so a creator may run only while that event is
        // alive. mousePressEvent keeps to this by using the list before it returns.
        pairs.push_back({points[i], [info, press, clip, placement, create]() -> PreviewControllerState* {
                             return create(info, press, clip, placement);
                         }});
    }
}

// The handles a press on the edited clip is tested against: a callout's text handles, then its
// border handles (which never crop it); a text box's border handles.
class StateCreatorPointPairGenerator : public NullConstMediaDispatcher {
public:
    StateCreatorPointPairGenerator(InfoPtr info, MouseEvent const* press)
        : m_info(std::move(info)), m_press(press) {}

    // Text handles go in front because a press takes the first pair within the hit radius: where a
    // text handle and a border handle overlap, the text handle wins.
    void dispatchMedia(std::shared_ptr<Callout const> media) override {
        m_pairs = StateCreatorPointPairCalculator::create()->calcCalloutText(m_info, media, m_press);
        addMediaBounds(m_info, m_press, media, false, m_pairs);
    }
    void dispatchMedia(std::shared_ptr<TextBox const> media) override {
        addMediaBounds(m_info, m_press, media, true, m_pairs);
    }

    // Empty until one of the two overloads has run; with an empty list a press goes straight on to
    // the clip tests.
    StateCreatorPointPairList const& pairs() const { return m_pairs; }

private:
    InfoPtr m_info;
    MouseEvent const* m_press;
    StateCreatorPointPairList m_pairs;
};

// From the clip's own space to the text area's: a callout's moves by its text rectangle and half its
// size; a text box's text fills the box, so its space is the text area's.
class MediaTextOffset : public NullConstMediaDispatcher {
public:
    explicit MediaTextOffset(long long local) : m_local(local) {}

    // With a text rectangle at (-80, -30) and a callout of 200 x 100, the offset is (-(-80 + 100),
    // 50 - 30) = (-20, 20), so the object point (0, 0) becomes (-20, 20). Rectangle and size are
    // read at the same local time, which keeps them consistent while the callout is animated.
    void dispatchMedia(std::shared_ptr<Callout const> media) override {
        SafeRational const t(m_local);
        VtMediaLib::Rect<double> const text = PreviewUtil::calcCalloutTextRectAtParametricTime(media, t);
        float const halfWidth = media->width(t) * 0.5f;
        float const halfHeight = media->height(t) * 0.5f;
        m_offset = VtMediaLib::Point(-(text.x() + halfWidth), halfHeight + text.y(), 0);
    }

    VtMediaLib::Point offset() const { return m_offset; }

private:
    long long m_local;
    // Stays zero for a text box, which has no overload here, so its points pass through unchanged.
    VtMediaLib::Point m_offset{0, 0, 0};
};

// The callout's handles that the filter takes, each with the control-point edit state for it.
StateCreatorPointPairList calcAnswer(InfoPtr const& info, std::shared_ptr<Callout const> const& callout,
                                     MouseEvent const* press,
                                     std::function<bool(ControlPointInfo const&)> const& filter) {
    long long const time = info->currentTime();
    // Opacity serves only as the parameter whose time base the conversion uses; its value is not
    // read.
    RationalTime const parameterTime =
        callout->toParameterTime(callout->opacity(), callout->fromGlobalToParametricTime(SafeRational(time)));
    auto const handles = CalloutControlPointCalculator::create()->calcControlPoints(callout, parameterTime);
    auto const viewport = info->viewport();
    TransformMatrix projection;
    TransformMatrix modelView;
    // Handle points are in the callout's own space. These matrices take them to window pixels, the
    // space in which a press is measured against them.
    PreviewUtil::calculateMatrices(
        time, info->timeline(), std::static_pointer_cast<VisualMedia const>(callout), viewport, info->scale(),
        static_cast<int>(info->offsetX()), static_cast<int>(info->offsetY()), projection, modelView);
    StateCreatorPointPairList pairs;
    for (ControlPointInfo const& handle : *handles) {
        VtMediaLib::Point const window =
            PreviewUtil::windowPtFromObjectPt(handle.point(), modelView, projection, viewport);
        if (!filter(handle))
            continue;
        // Handle and window point are captured by value, as both are locals of this loop; the
        // press is again a bare pointer and must outlive the call.
        pairs.push_back({PreviewUtil::pointFromVtMPoint(window),
                         [info, window, press, callout, handle]() -> PreviewControllerState* {
                             return createControlPointEditor(info, window, press, callout, handle);
                         }});
    }
    return pairs;
}

} // namespace

// --- the state ----------------------------------------------------------------------------------------

TextEditState* TextEditState::create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                     std::shared_ptr<PreviewMedia const> const& media, bool selectAll) {
    // Editing begins only once the state exists, since the state's destructor is what ends it.
    // Without a preview widget the state is still returned, but no text editor is started.
    auto* const state = new TextEditState(info, media);
    // The canvas view only reads the clip's geometry through it.
    if (PreviewWidget* const widget = info->previewWidget())
        widget->beginTextEditing(std::const_pointer_cast<PreviewMedia>(media), selectAll);
    return state;
}

TextEditState::TextEditState(std::shared_ptr<PreviewControllerStateInfo> info,
                             std::shared_ptr<PreviewMedia const> media)
    : m_info(std::move(info)), m_media(std::move(media)) {}

// A handler builds the next state while this object still exists, so the selection has changed and
// the next state is made before the editing ends here. The widget is looked up again because it
// may be absent by now.
TextEditState::~TextEditState() {
    if (PreviewWidget* const widget = m_info->previewWidget())
        widget->endTextEditing(m_revert);
}

Point TextEditState::textPoint(Point const& windowPoint) const {
    PreviewControllerStateInfo& context = *m_info;
    long long const time = context.currentTime();
    // The offset needs time counted from the clip's start: with the playhead at 500 and a clip
    // starting at 200, it is read at 300. The conversion below takes the global time instead.
    MediaTextOffset offset(time - m_media->trackStartTime());
    // Fills the offset through the overload for the clip's type, so it has to run before offset()
    // is read.
    m_media->media()->receiveDispatcher(&offset);
    VtMediaLib::Point const object = PreviewUtil::objectPtFromWindowPtWithMedia(
        windowPoint, m_media, time, context.timeline(), context.viewport(), context.scale(),
        static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()));
    return PreviewUtil::pointFromVtMPoint(object + offset.offset());
}

// Edges count as inside.
bool TextEditState::hitsTextArea(Point const& windowPoint) const {
    PreviewControllerStateInfo& context = *m_info;
    long long const time = context.currentTime();
    long long const local = time - m_media->trackStartTime();
    auto const timeline = context.timeline();
    VtMediaLib::Rect<double> area;
    auto const clip = m_media->media();
    // A callout takes text only inside its text rectangle, a text box anywhere in its object
    // rectangle.
    if (auto const callout = std::dynamic_pointer_cast<Callout const>(clip)) {
        area = PreviewUtil::calcCalloutTextRectAtParametricTime(callout, SafeRational(local));
    } else if (std::dynamic_pointer_cast<TextBox const>(clip)) {
        area = m_media->objectRectAtTime(local, timeline);
    } else {
        // Returning false makes the press count as one outside the text, which selects and moves
        // the clip.
        VtLog::error("TextEditState::hitTextArea called and the media isnot a supported type");
        return false;
    }
    // The point stays in the clip's own space, without the shift that textPoint adds, because that
    // is the space the rectangles are compared in.
    VtMediaLib::Point const object = PreviewUtil::objectPtFromWindowPtWithMedia(
        windowPoint, m_media, time, timeline, context.viewport(), context.scale(),
        static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()));
    return area.x() <= object.x() && object.x() <= area.x() + area.width() && area.y() <= object.y() &&
           object.y() <= area.y() + area.height();
}

PreviewControllerState* TextEditState::mousePressEvent(MouseEvent* event) {
    Point const pos = event->pos();
    StateCreatorPointPairGenerator generator(m_info, event);
    m_media->media()->receiveDispatcher(&generator);
    for (StateCreatorPointPair const& pair : generator.pairs()) {
        // A distance equal to the radius is already a miss.
        if (PreviewUtil::distanceBetweenPoints(pair.point, pos) >= PreviewValues::s_hitTestRadius)
            continue;
        if (PreviewControllerState* const next = pair.create())
            return next;
        // A creator that yields no state ends the search, even if a later handle is also in range,
        // and the press is then treated as one on the clips.
        break;
    }

    auto const selection = m_info->selectedObjects();
    auto const edited = m_media->media();
    auto const hit = CanvasStateUtil::topMostPreviewMediaAt(*m_info, pos);
    if (!hit) {
        selection->deselectAll();
        return NoSelectionState::create(m_info);
    }
    // Compares the underlying media, not the preview objects wrapped around them.
    if (hit->media() != edited) {
        // The selection must be settled before TranslateState is made: its constructor records the
        // clips selected at that moment and throws if there are none. With Shift or Command the
        // edited clip is added back, so both clips move together.
        selection->deselectAll();
        selection->selectMedia(hit->media());
        if (event->modifiers() & kAddToSelection)
            selection->selectMedia(edited);
        return TranslateState::create(m_info, event);
    }
    // Reached only when the edited clip itself is topmost at the pointer, so text covered by
    // another clip is not hit.
    if (hitsTextArea(pos)) {
        if (PreviewWidget* const widget = m_info->previewWidget())
            widget->textMousePressEvent(textPoint(pos), event);
        return this;
    }
    // A press on the clip but outside its text leaves editing and drags this clip alone.
    selection->deselectAll();
    selection->selectMedia(edited);
    return TranslateState::create(m_info, event);
}

// The point is not tested against the text area, so a drag that runs past its edges still reaches
// the text editor.
PreviewControllerState* TextEditState::mouseDragEvent(MouseEvent* event) {
    if (PreviewWidget* const widget = m_info->previewWidget())
        widget->textMouseDragEvent(textPoint(event->pos()));
    return this;
}

PreviewControllerState* TextEditState::mouseReleaseEvent(MouseEvent* event) {
    if (PreviewWidget* const widget = m_info->previewWidget())
        widget->textMouseUpEvent(textPoint(event->pos()));
    return this;
}

PreviewControllerState* TextEditState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

PreviewControllerState* TextEditState::modifierFlagsChanged(long) {
    return this;
}

// Writes handled on both paths. Return alone gives false and editing goes on; Command-Return, or
// Escape with any modifiers, gives true and leaves. m_revert is not touched, which is why the text
// is kept.
PreviewControllerState* TextEditState::keyEvent(KeyEvent* event, bool* handled) {
    *handled = event->isEscapeKey() || (event->isReturnKey() && (event->modifiers() & CommandModifier));
    if (!*handled)
        return this;
    return selectEditedClip(event->modifiers());
}

// Only sets the flag; the text is taken back later, when the destructor passes the flag to
// endTextEditing.
PreviewControllerState* TextEditState::cancelEditing(long modifiers) {
    m_revert = true;
    return selectEditedClip(modifiers);
}

// Shared by the keeping and the cancelling exit, which differ only in m_revert. Clearing first
// leaves the edited clip as the sole selection before SelectedState is made.
PreviewControllerState* TextEditState::selectEditedClip(long modifiers) {
    auto const selection = m_info->selectedObjects();
    selection->deselectAll();
    selection->selectMedia(m_media->media());
    return SelectedState::create(m_info, modifiers);
}

std::string TextEditState::name() const {
    return s_stateName;
}

// --- a callout's handles --------------------------------------------------------------------------

std::unique_ptr<StateCreatorPointPairCalculator> StateCreatorPointPairCalculator::create() {
    return std::make_unique<StateCreatorPointPairCalculator>();
}

StateCreatorPointPairList
StateCreatorPointPairCalculator::calcCalloutText(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                 std::shared_ptr<Callout const> const& callout,
                                                 MouseEvent const* press) const {
    // With a start of 0, rfind can match only at the first character, so this is a case-sensitive
    // prefix test: "textLeft" passes, "leftText" does not.
    return calcAnswer(info, callout, press,
                      [](ControlPointInfo const& handle) { return handle.name().rfind("text", 0) == 0; });
}

StateCreatorPointPairList
StateCreatorPointPairCalculator::calcCallout(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                             std::shared_ptr<Callout const> const& callout,
                                             MouseEvent const* press) const {
    return calcAnswer(info, callout, press, [](ControlPointInfo const&) { return true; });
}

} // namespace VtEditor
