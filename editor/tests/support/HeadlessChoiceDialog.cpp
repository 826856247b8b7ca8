/*
 * Records each question and returns the preset button; both live in function-local statics, so
 * they outlast the dialog and carry over from test to test until one resets them.
 */
#include "support/HeadlessChoiceDialog.h"

namespace VtEditorTest {

int HeadlessChoiceDialog::choose(std::string const& title, std::string const& message,
                                 std::string const& first, std::string const& second,
                                 std::string const& third) {
    asked().push_back({title, message, first, second, third});
    return answer();
}

std::vector<HeadlessChoiceDialog::Asked>& HeadlessChoiceDialog::asked() {
    static std::vector<Asked> questions;
    return questions;
}

int& HeadlessChoiceDialog::answer() {
    static int button = 0;
    return button;
}

} // namespace VtEditorTest
