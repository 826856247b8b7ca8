// The menu rules while a project window's canvas is being resized: Save for an edited, writable
// project and Save As always; every other command of the document is off until the mode ends.
// Main thread only.
#pragma once

#include <string>

namespace VtEditor {

class EditorDocument;

class CanvasResizingModeMenuValidator {
public:
    static bool validateMenuItem(std::string const& action, EditorDocument const* document);
};

} // namespace VtEditor
