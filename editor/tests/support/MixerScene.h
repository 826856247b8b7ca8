// A window's track area with the real mixer controller over a mixer of a real project, made as the
// timeline controller makes it: the area is a decorated widget 824 x 400 at (0, 30) of the screen,
// filled by the controller's scroll area; the side bar is 24 wide and the track region starts at x 24.
// The marker rail's flag is the scene's own. The timeline controller the mixer controller runs its
// commands through may be left out where no command runs. One test thread.
#pragma once

#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/SharedValue.h"
#include "support/HeadlessWidgetFactory.h"

#include <memory>

namespace VtEditor {
class DecoratedWidget;
class TimelineControllerInterface;
class TrackWidgetGroup;
} // namespace VtEditor

namespace VtEditorTest {

struct EditorProject;

class MixerScene {
public:
    MixerScene(EditorProject& project, std::shared_ptr<VtMediaLib::Mixer const> mixer,
               VtEditor::MixerController::Orientation orientation = VtEditor::MixerController::BottomUp,
               VtEditor::TimelineControllerInterface* timeline = nullptr,
               VtEditor::AbstractWidgetFactory& factory = HeadlessWidgetFactory::instance());
    ~MixerScene();
    MixerScene(MixerScene const&) = delete;
    MixerScene& operator=(MixerScene const&) = delete;

    // The controller's group i; fails the test when there is none.
    VtEditor::TrackWidgetGroup& group(int index) const;
    VtEditor::MixerController& mixer() const { return *controller; }

    std::shared_ptr<VtEditor::SharedValue<bool>> railShown;
    VtEditor::DecoratedWidget* area;
    std::unique_ptr<VtEditor::MixerController> controller;
};

} // namespace VtEditorTest
