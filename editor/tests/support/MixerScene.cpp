/*
 * Builds a mixer controller over a widget area and takes both down again. The header's member
 * order is the order of initialisation, so the flag and the area exist before the controller that
 * receives them. The controller is configured with the widget factory before it is given a mixer.
 */
#include "support/MixerScene.h"

#include "editor/core/datatypes/Rect.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "support/EditorProject.h"

#include <stdexcept>
#include <string>

namespace VtEditorTest {

MixerScene::MixerScene(EditorProject& project, std::shared_ptr<VtMediaLib::Mixer const> mixer,
                       VtEditor::MixerController::Orientation orientation,
                       VtEditor::TimelineControllerInterface* timeline,
                       VtEditor::AbstractWidgetFactory& factory)
    : railShown(std::make_shared<VtEditor::SharedValue<bool>>(false)),
      area(factory.createDecoratedWidget(VtEditor::Rect(0, 30, 824, 400), nullptr)),
      controller(std::make_unique<VtEditor::MixerController>(area, project.selection, railShown, nullptr,
                                                             timeline, nullptr)) {
    controller->configure(&factory);
    controller->setMixer(std::move(mixer), nullptr, orientation);
}

MixerScene::~MixerScene() {
    // Members are destroyed only after this body has run, so the controller is reset by hand here;
    // otherwise it would outlive the area it was built on.
    controller.reset();
    VtEditor::Widget::deleteWidget(area);
}

VtEditor::TrackWidgetGroup& MixerScene::group(int index) const {
    VtEditor::TrackWidgetGroup* const found = controller->trackWidgetGroup(index);
    if (!found)
        throw std::out_of_range("the mixer controller has no group " + std::to_string(index));
    return *found;
}

} // namespace VtEditorTest
