// A timeline as the clip widget tests need it: a real project, the test clip controller at a fixed
// scale, a track region and one headless track widget per track shown, and clip widgets made by
// the headless factory as the clip widget creator makes them (created, initialised, then laid out
// once from the clip's times), with the test editor-object factory installed. Everything made here
// goes when the scene goes. Main thread.
#pragma once

#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "support/EditorProject.h"
#include "support/HeadlessMediaWidget.h"
#include "support/HeadlessWidget.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"

#include <memory>
#include <vector>

namespace VtEditorTest {

class ClipWidgetScene {
public:
    // Tracks are 54 high, one under the other.
    static constexpr double kTrackHeight = 54;
    static constexpr double kTrackWidth = 2000;

    explicit ClipWidgetScene(double pixelsPerTick = 2.0);
    ~ClipWidgetScene();
    ClipWidgetScene(ClipWidgetScene const&) = delete;
    ClipWidgetScene& operator=(ClipWidgetScene const&) = delete;

    // The track widget of the track, made on first use.
    VtEditor::TrackWidget* trackWidget(std::shared_ptr<VtMediaLib::Track const> const& track);
    // A widget of the kind the clip creator picks for the clip, on its track's widget, initialised
    // and laid out from the clip's times.
    VtEditor::MediaWidget* show(std::shared_ptr<VtMediaLib::Media const> const& clip);
    // The same made without a controller, not initialised and not laid out.
    VtEditor::MediaWidget* showWithoutController(std::shared_ptr<VtMediaLib::Media const> const& clip);

    // The headless drawing of a widget made here.
    static HeadlessMediaDrawing& drawing(VtEditor::MediaWidget* widget);
    static HeadlessWidget& headless(VtEditor::Widget* widget);

    // The services the selection's edits ask for (preferences, the modifier keys).
    InstalledTestFactory services;
    EditorProject p;
    TestMediaController controller;
    HeadlessWidget* region;

private:
    VtEditor::MediaWidget* make(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                VtEditor::MediaControllerInterface* controller);

    std::vector<std::pair<std::shared_ptr<VtMediaLib::Track const>, VtEditor::TrackWidget*>> m_tracks;
};

} // namespace VtEditorTest
