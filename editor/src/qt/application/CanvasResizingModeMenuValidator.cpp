/*
 * Matches the action name exactly, colon included, and lets only two names through; Save also
 * needs a document, so null gives false.
 */
#include "editor/qt/application/CanvasResizingModeMenuValidator.h"

#include "editor/qt/documents/EditorDocument.h"

namespace VtEditor {

bool CanvasResizingModeMenuValidator::validateMenuItem(std::string const& action,
                                                       EditorDocument const* document) {
    if (action == "saveDocument:")
        return document && document->isDocumentEdited() && !document->isDocumentReadOnly;
    return action == "saveDocumentAs:";
}

} // namespace VtEditor
