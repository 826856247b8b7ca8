// The question a caption range widget asks of the caption track editor: which caption is selected.
// Main thread only.
#pragma once

#include "editor/core/selection/SelectedKeyFrame.h"
#include "medialib/datatypes/CaptionData.h"

namespace VtEditor {

class SelectedCaptionTester {
public:
    virtual ~SelectedCaptionTester() = default;
    virtual SelectedKeyFrame<VtMediaLib::CaptionData> selectedCaption() const = 0;
};

} // namespace VtEditor
