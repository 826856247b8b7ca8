// The Qt half of a caption clip on a track: a clip box like the other clips, titled "Captions",
// with highlights and the effect drawer but never a thumbnail or a thumbnail fade. Made by the
// widget factory; main thread only.
#pragma once

#include "editor/core/widgets/MultiCaptionWidget.h"
#include "editor/qt/widgets/CocoaMediaWidget.h"

namespace VtEditor {

class CocoaMultiCaptionWidget : public CocoaMediaWidget<MultiCaptionWidget> {
public:
    // The edit rate is not needed.
    CocoaMultiCaptionWidget(Rect const& geometry, Widget* parent,
                            std::shared_ptr<VtMediaLib::Caption const> caption,
                            AbstractWidgetFactory* factory, MediaControllerInterface* controller,
                            bool receivesUpdates);

    std::string impText() const override;
    Rect thumbnailRect() const override { return Rect(0, 0, 0, 0); }
    void impFadeThumbnailOut() override {}
    void impFadeThumbnailIn() override {}
};

} // namespace VtEditor
