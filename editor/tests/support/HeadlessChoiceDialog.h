// The headless half's choice dialog: instead of asking it records the question in a list the tests
// read and answers with the button the test chose beforehand. Made by the headless widget factory;
// one test thread.
#pragma once

#include "editor/core/factories/Dialogs.h"

#include <string>
#include <vector>

namespace VtEditorTest {

class HeadlessChoiceDialog : public VtEditor::ChoiceDialog {
public:
    struct Asked {
        std::string title;
        std::string message;
        std::string first;
        std::string second;
        std::string third;
    };

    int choose(std::string const& title, std::string const& message, std::string const& first,
               std::string const& second, std::string const& third) override;

    // Every question asked in this process so far.
    static std::vector<Asked>& asked();
    // The button the next questions get (0 for the first); 0 until a test sets it.
    static int& answer();
};

} // namespace VtEditorTest
