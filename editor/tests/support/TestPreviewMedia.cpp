/*
 * Narrows a clip to its visual type by a dynamic cast before wrapping it; a null clip fails the
 * cast too and gives null.
 */
#include "support/TestPreviewMedia.h"

#include "medialib/timeline/VisualMedia.h"

namespace VtEditorTest {

std::shared_ptr<TestPreviewMedia> TestPreviewMedia::create(std::shared_ptr<VtMediaLib::Media const> clip) {
    auto visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    return visual ? std::make_shared<TestPreviewMedia>(std::move(visual)) : nullptr;
}

} // namespace VtEditorTest
