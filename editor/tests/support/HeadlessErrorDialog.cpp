/*
 * Appends what each dialog would show to one static list that lasts for the process, so earlier
 * tests' entries stay until cleared.
 */
#include "support/HeadlessErrorDialog.h"

namespace VtEditorTest {

void HeadlessErrorDialog::show(std::string const& message, std::string const& informativeText,
                               std::string const& helpAnchor) {
    shown().push_back({message, informativeText, helpAnchor});
}

std::vector<HeadlessErrorDialog::Shown>& HeadlessErrorDialog::shown() {
    static std::vector<Shown> dialogs;
    return dialogs;
}

} // namespace VtEditorTest
