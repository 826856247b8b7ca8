// Keeps an exception thrown by the core while it handles a user's input from ending the program: Qt
// event handlers run the core through `run`, which takes back what the handler's edits began, logs
// what escaped and tells the user in one
// alert per gesture (a press with its drags and release, a run of wheel or hover events, a menu, a
// drag and drop from entering a view to the drop).
// Main thread only.
#pragma once

#include <functional>

namespace VtEditor {

class EventFailureAlert {
public:
    enum class Gesture { press, drag, wheel, hover, menu, resize, dropEntered, drop };

    // The text of the alert, as the user reads it, and its one button.
    static char const* const message;
    static char const* const closeButton;

    // Runs body; answers false when it threw. `where` names the handler in the log line. A press,
    // a menu and a drag entering a view always start a new gesture; drags and releases belong to
    // the press before them, drag updates, exits and drops to the entering; any other kind starts
    // one when the previous event was of another kind.
    static bool run(Gesture gesture, char const* where, std::function<void()> const& body);
};

} // namespace VtEditor
