// What every alert of the application does before it runs: its texts are shown verbatim (never read
// as markup), and a drag in progress lets go of the mouse so that the alert gets it. Main thread only.
#pragma once

#include <functional>

class QMessageBox;

namespace VtEditor {

// Shows the box's text and informative text as plain text and lets go of the mouse.
void prepareAlert(QMessageBox& box);

// The application object's way to clear its mouse-event capturer; none until the application
// object installs it.
void setMouseCapturerClearer(std::function<void()> clear);

} // namespace VtEditor
