// The widget of a joined clip (a movie's sound and picture moved as one): repaints when the gain
// changes, offers "Separate Video and Audio" in its menu and lets the user hide its thumbnail. The
// platform half draws. Main thread only.
#pragma once

#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/WidgetUpdater.h"

namespace VtMediaLib {
class AudioMedia;
class UnifiedMedia;
} // namespace VtMediaLib

namespace VtEditor {

class UnifiedMediaWidget : public MediaWidget {
public:
    UnifiedMediaWidget(std::shared_ptr<VtMediaLib::UnifiedMedia const> media,
                       AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                       bool receivesUpdates);
    // Tells the controller of its deletion while the widget is still a joined clip's; the clip
    // widget's own destructor tells it again.
    ~UnifiedMediaWidget() override;

    std::shared_ptr<VtMediaLib::UnifiedMedia const> unifiedMedia() const { return m_unifiedMedia; }
    // The sound part inside a joined clip.
    static std::shared_ptr<VtMediaLib::AudioMedia const>
    audioMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> const& media);

    int numMedia() const override { return 1; }
    bool addAdditionalMenuItems() override;
    void updateAudioTransitionWidgets(MediaPtr const& media);
    std::string widgetType() override;

    virtual void toggleThumbnail();
    virtual bool isThumbnailVisible() const = 0;
    virtual void setThumbnailVisible(bool visible) = 0;

private:
    std::shared_ptr<VtMediaLib::UnifiedMedia const> m_unifiedMedia;
    std::unique_ptr<WidgetUpdater<VtMediaLib::Attribute<double>>> m_gainUpdater;
};

} // namespace VtEditor
