/*
 * Reads the text box's label by sending a fresh name dispatcher to its media on each call.
 */
#include "support/HeadlessMediaWidget.h"

#include "editor/core/dispatchers/MediaNameDispatcher.h"
#include "medialib/timeline/Media.h"

namespace VtEditorTest {

std::string HeadlessTextBoxWidget::impText() const {
    VtEditor::MediaNameDispatcher names;
    media()->receiveDispatcher(&names);
    return names.label();
}

} // namespace VtEditorTest
