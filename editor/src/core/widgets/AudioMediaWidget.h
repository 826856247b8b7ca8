// The widget of a sound clip: repaints when the clip's gain changes, since the drawn waveform
// follows it. The platform half draws the waveform. Main thread only.
#pragma once

#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/WidgetUpdater.h"

namespace VtMediaLib {
class AudioMedia;
}

namespace VtEditor {

class AudioMediaWidget : public MediaWidget {
public:
    AudioMediaWidget(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                     AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                     bool receivesUpdates);
    ~AudioMediaWidget() override;

    virtual std::shared_ptr<VtMediaLib::AudioMedia const> audioMedia() const { return m_audioMedia; }
    std::string widgetType() override;

private:
    std::shared_ptr<VtMediaLib::AudioMedia const> m_audioMedia;
    std::unique_ptr<WidgetUpdater<VtMediaLib::Attribute<double>>> m_gainUpdater;
};

} // namespace VtEditor
