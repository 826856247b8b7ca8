// The headless half's error dialog: instead of showing itself it adds what it would show to a list
// the tests read, in the order shown. Made by the headless widget factory; one test thread.
#pragma once

#include "editor/core/factories/Dialogs.h"

#include <string>
#include <vector>

namespace VtEditorTest {

class HeadlessErrorDialog : public VtEditor::ErrorDialog {
public:
    struct Shown {
        std::string message;
        std::string informativeText;
        std::string helpAnchor;
    };

    void show(std::string const& message, std::string const& informativeText,
              std::string const& helpAnchor) override;

    // Every dialog shown in this process so far.
    static std::vector<Shown>& shown();
};

} // namespace VtEditorTest
