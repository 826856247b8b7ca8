// The widget of a caption clip on a track: a clip box titled with the platform's caption text, drawn
// again whenever the timeline's captions are switched on or off. The platform half draws. Main
// thread only.
#pragma once

#include "editor/core/widgets/MediaWidget.h"

namespace VtMediaLib {
class Caption;
}

namespace VtEditor {

class MultiCaptionController;
class UpdateResponder;

class MultiCaptionWidget : public MediaWidget {
public:
    MultiCaptionWidget(std::shared_ptr<VtMediaLib::Caption const> caption,
                       AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                       bool receivesUpdates);
    ~MultiCaptionWidget() override;

    // The name the platform shows on the clip.
    virtual std::string impText() const = 0;
    std::string label() const override { return impText(); }
    std::string widgetType() override;

    // The clip controller's, null without one.
    MultiCaptionController* multiCaptionController() const;
    void displayFlagChanged();

private:
    std::shared_ptr<UpdateResponder> m_enabledObserver;
};

} // namespace VtEditor
