// The canvas's view of one visual clip for the core's tests: the core's own, made from any clip.
#pragma once

#include "editor/core/preview/VisualPreviewMedia.h"

#include <memory>

namespace VtEditorTest {

class TestPreviewMedia : public VtEditor::VisualPreviewMedia {
public:
    // Null for a clip that is not visual.
    static std::shared_ptr<TestPreviewMedia> create(std::shared_ptr<VtMediaLib::Media const> clip);
    using VisualPreviewMedia::VisualPreviewMedia;
};

} // namespace VtEditorTest
