/*
 * Builds a project and a timeline window over it, then lets tests place clips, add effects through
 * commands and work the widgets with mouse events. Asking for the drawer or arrows of a clip
 * without a controller throws, while an effect without a bar gives null. The drawer settings and
 * the factory's refusal flag are shared between tests, so they are set on construction and again
 * on destruction. A press notes the pointer's global x, which the later moves and the release
 * convert back into the widget's coordinates, so the press has to come first.
 */
#include "DrawerTimeline.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>

namespace VtEditorTest {

using VtEditor::MouseEvent;
using VtEditor::Point;

namespace {
// Called while the members are being initialised, so that the mixer exists before the window is
// built from the project.
EditorProject& withMixer(EditorProject& p, int tracks) {
    p.addUnifiedMixer(tracks);
    return p;
}
} // namespace

DrawerTimeline::DrawerTimeline(int tracks)
    : window(withMixer(p, tracks)), hub(window.hub.get()), playhead(window.playhead) {
    VtEditor::UniversalEffectsController::setSingleDrawer(true);
    VtEditor::EffectDrawerController::setResizeEffectDrawerAutomatically(true);
    HeadlessWidgetFactory::instance().refusesClipModifierWidgets = false;
}

DrawerTimeline::~DrawerTimeline() {
    HeadlessWidgetFactory::instance().refusesClipModifierWidgets = false;
    VtEditor::UniversalEffectsController::setSingleDrawer(true);
    VtEditor::EffectDrawerController::setResizeEffectDrawerAutomatically(true);
}

VtEditor::EffectDrawerController&
DrawerTimeline::drawer(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    auto* const controller = effects().controllerForMedia(clip);
    if (!controller)
        throw std::logic_error("the clip has no drawer");
    return controller->effectDrawerController();
}

VtEditor::ActionController& DrawerTimeline::arrows(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    auto* const controller = effects().controllerForMedia(clip);
    if (!controller)
        throw std::logic_error("the clip has no arrows");
    return controller->actionController();
}

VtEditor::EffectDrawerController::EffectBar*
DrawerTimeline::bar(std::shared_ptr<VtMediaLib::Media const> const& clip,
                    std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    auto const& bars = drawer(clip).effectWidgets();
    auto const found = bars.find(effect);
    return found == bars.end() ? nullptr : found->second;
}

std::shared_ptr<VtMediaLib::Media> DrawerTimeline::place(VtTest::ClipKind kind, int track, long long start,
                                                         long long duration) {
    auto clip = p.placeOnUnified(kind, track, start, duration);
    // Lets the timeline catch up with the new clip, so that callers can ask for its widget or
    // drawer straight away.
    hub->updateMediaWidgets();
    return clip;
}

std::shared_ptr<VtMediaLib::Effect const>
DrawerTimeline::addEffect(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name,
                          long long start, long long duration) {
    auto effect =
        std::make_shared<VtMediaLib::GenericEffect>(name, std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu));
    effect->setParameterRange(VtMediaLib::Range<VtMediaLib::RationalTime>(
        VtMediaLib::RationalTime(start), VtMediaLib::RationalTime(duration)));
    p.zu->execute(VtMediaLib::AddEffectCmd::create(
        std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect));
    return effect;
}

void DrawerTimeline::addClipSpeed(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(
        VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
}

void DrawerTimeline::press(VtEditor::Widget* widget, double x, long modifiers, int clicks) {
    double const y = widget->height() / 2;
    // Noted in global coordinates and before the event is sent, because handling the press may
    // move the widget.
    m_pressGlobalX = widget->mapToGlobal(Point(x, y)).x();
    MouseEvent event(x, y, modifiers, 0.0, clicks, 1);
    widget->mouseDown(&event);
}

void DrawerTimeline::moveTo(VtEditor::Widget* widget, double offset, long modifiers) {
    // Converted afresh for each move: the offset counts from the press, not from the last move,
    // and the widget may have shifted meanwhile. Only x is used, so 0 will do for y.
    double const x = widget->mapFromGlobal(Point(m_pressGlobalX + offset, 0)).x();
    MouseEvent event(x, widget->height() / 2, modifiers, 0.0, 1, 1);
    widget->mouseDragged(&event);
}

void DrawerTimeline::release(VtEditor::Widget* widget) {
    MouseEvent event(widget->mapFromGlobal(Point(m_pressGlobalX, 0)).x(), widget->height() / 2, 0, 0.0, 1, 1);
    widget->mouseUp(&event);
}

void DrawerTimeline::drag(VtEditor::Widget* widget, double pressX, double offset, int moves, long modifiers) {
    // The command key is left out of the press but kept for the moves: with kShift | kCommand,
    // which is 5, the press carries 1.
    press(widget, pressX, modifiers & ~kCommand);
    // With an offset of 100 and 4 moves the pointer goes to 25, 50, 75 and 100, so the last move
    // lands on the full offset.
    for (int i = 1; i <= moves; ++i)
        moveTo(widget, offset * i / moves, modifiers);
    release(widget);
}

} // namespace VtEditorTest
