// The canvas's view of one visual clip on this platform: the core's, made by the editor-object
// factory for each visual clip the canvas works with; immutable. Any thread that holds the project's
// read lock.
#pragma once

#include "editor/core/preview/VisualPreviewMedia.h"

#include <memory>

namespace VtEditor {

class CocoaPreviewVisualMedia : public VisualPreviewMedia {
public:
    static std::shared_ptr<CocoaPreviewVisualMedia>
    create(std::shared_ptr<VtMediaLib::VisualMedia const> clip);
    explicit CocoaPreviewVisualMedia(std::shared_ptr<VtMediaLib::VisualMedia const> clip);
};

} // namespace VtEditor
