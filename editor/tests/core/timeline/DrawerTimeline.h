// A project window's timeline for the tests of the effect drawers, the animation arrows and the edge
// transitions: a real project with its unified mixer and action layer, the real timeline controller
// (which makes the clip controller and, through it, every clip's drawer, arrows and transition
// widgets) over a headless timeline widget, with the headless widget factory installed so that the
// bars, arrows and transition widgets are made. Mouse input goes through the widgets as the platform
// delivers it. Main thread.
#pragma once

#include "ClipTimeline.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/timeline/EffectDrawerController.h"
#include "editor/core/timeline/MediaUEController.h"
#include "editor/core/timeline/UniversalEffectsController.h"
#include "support/EditorProject.h"
#include "support/HeadlessEditorObjectFactory.h"

#include <memory>
#include <string>

namespace VtEditorTest {

class DrawerTimeline {
public:
    static constexpr long kShift = 1;
    static constexpr long kCommand = 4;

    explicit DrawerTimeline(int tracks = 3);
    ~DrawerTimeline();

    VtEditor::MediaController& clips() { return *hub->mediaController(); }
    VtEditor::UniversalEffectsController& effects() { return *clips().universalEffectsController(); }
    VtEditor::MediaWidget* widget(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return clips().mediaWidgetForMedia(clip);
    }
    VtEditor::EffectDrawerController& drawer(std::shared_ptr<VtMediaLib::Media const> const& clip);
    VtEditor::ActionController& arrows(std::shared_ptr<VtMediaLib::Media const> const& clip);
    // The clip's bar of that effect, or null.
    VtEditor::EffectDrawerController::EffectBar* bar(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                     std::shared_ptr<VtMediaLib::Effect const> const& effect);

    // A clip of the kind on unified track `track`, with the timeline's widgets brought up to date.
    std::shared_ptr<VtMediaLib::Media> place(VtTest::ClipKind kind, int track, long long start,
                                             long long duration);
    // A real effect of the name over [start, start + duration) of the clip's parameter time (the
    // open values of an effect range allowed), added through its command.
    std::shared_ptr<VtMediaLib::Effect const> addEffect(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                        std::string const& name, long long start,
                                                        long long duration);
    // The clip's clip-speed flag set through its command.
    void addClipSpeed(std::shared_ptr<VtMediaLib::Media const> const& clip);

    // Pixels for ticks at the window's zoom.
    double pixels(long long ticks) const { return hub->lengthForDuration(ticks, 0); }

    // A press at x (in the widget's own coordinates, y in its middle), moves of the pointer to
    // pressX + offset (the widget may move under the pointer meanwhile), and the release.
    void press(VtEditor::Widget* widget, double x, long modifiers = 0, int clicks = 1);
    void moveTo(VtEditor::Widget* widget, double offset, long modifiers = 0);
    void release(VtEditor::Widget* widget);
    void drag(VtEditor::Widget* widget, double pressX, double offset, int moves = 4, long modifiers = 0);

    InstalledHeadlessFactory services;
    EditorProject p;
    TimelineWindow window;
    VtEditor::TimelineController* hub;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;

private:
    double m_pressGlobalX = 0;
};

} // namespace VtEditorTest
