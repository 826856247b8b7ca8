// The widget of a movie clip, a still image or a recording's screen picture: the clip widget as it
// is; the platform half draws the thumbnails. Main thread only.
#pragma once

#include "editor/core/widgets/MediaWidget.h"

namespace VtEditor {

class VideoMediaWidget : public MediaWidget {
public:
    VideoMediaWidget(MediaPtr media, AbstractWidgetFactory* widgetFactory,
                     MediaControllerInterface* controller, bool receivesUpdates);
    ~VideoMediaWidget() override = default;

    std::string widgetType() override;
};

} // namespace VtEditor
