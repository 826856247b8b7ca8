// The platform's choice dialog: a question with up to three buttons, shown as a sheet (a
// window-modal message box) over the active window, or application-modal when no window is active.
// Made by the widget factory and owned by its caller; main thread only.
#pragma once

#include "editor/core/factories/Dialogs.h"

class QWidget;

namespace VtEditor {

class CocoaChoiceDialog : public ChoiceDialog {
public:
    // The message box's object name, by which tests find it.
    static char const* const objectName;

    // Runs until a button is chosen: 0, 1 or 2 for the first, second or third one. Escape and closing
    // the box choose the button called Cancel, or, without one, nothing: -1.
    int choose(std::string const& title, std::string const& message, std::string const& firstButtonTitle,
               std::string const& secondButtonTitle, std::string const& thirdButtonTitle) override;

    // The window the sheet goes on when it shows; null: the active window.
    QWidget* window = nullptr;
};

} // namespace VtEditor
