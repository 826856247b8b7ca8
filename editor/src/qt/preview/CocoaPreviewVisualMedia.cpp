/*
 * Hands the clip on to VisualPreviewMedia and adds no state of its own; create does the same
 * construction under shared ownership.
 */
#include "editor/qt/preview/CocoaPreviewVisualMedia.h"

namespace VtEditor {

std::shared_ptr<CocoaPreviewVisualMedia>
CocoaPreviewVisualMedia::create(std::shared_ptr<VtMediaLib::VisualMedia const> clip) {
    return std::make_shared<CocoaPreviewVisualMedia>(std::move(clip));
}

CocoaPreviewVisualMedia::CocoaPreviewVisualMedia(std::shared_ptr<VtMediaLib::VisualMedia const> clip)
    : VisualPreviewMedia(std::move(clip)) {}

} // namespace VtEditor
