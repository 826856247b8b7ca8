// The caption track's range widget on the headless half: it records the time scale and the visible
// ranges the core hands to the platform. One test thread.
#pragma once

#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "support/HeadlessWidget.h"

#include <vector>

namespace VtEditorTest {

class HeadlessMediaCaptionRangeWidget : public VtEditor::MediaCaptionRangeWidget, public HeadlessWidget {
public:
    HeadlessMediaCaptionRangeWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                                    std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                    VtMediaLib::Range<long long> const& range,
                                    VtEditor::AbstractWidgetFactory* factory,
                                    std::shared_ptr<VtMediaLib::CommandHistory const> history)
        : MediaCaptionRangeWidget(std::move(clip), range, factory, std::move(history)),
          HeadlessWidget(geometry, parent) {}

    void setImpTimeScaleController(VtEditor::TimeScaleControllerInterface* timeScale) override {
        impTimeScale = timeScale;
    }
    void visibleRangeChanged(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) override {
        visibleRanges.push_back(range);
    }

    VtEditor::TimeScaleControllerInterface* impTimeScale = nullptr;
    std::vector<VtMediaLib::Range<VtMediaLib::RationalTime>> visibleRanges;
};

} // namespace VtEditorTest
