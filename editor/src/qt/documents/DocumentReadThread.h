// Reads a project document on a thread of its own while the calling thread goes on turning its event
// loop: the windows repaint, timers fire and scripts on the bus are answered while a large document
// is read and parsed. The reading touches only what it is given (its stream, its parser, its document's
// media list); what it made is used on the calling thread once it has returned. The check of a
// package's format before it opens runs on it the same way. Called on the main thread; the reading
// function runs on the reading thread.
#pragma once

#include <functional>

namespace VtEditor {

class DocumentReadThread {
public:
    enum class Outcome {
        // The reading returned; an exception it threw has been thrown on to the caller.
        Read,
        // The application's event loops were told to end meanwhile and the editor quits: the reading
        // was waited for without turning events any more, and what it made or threw was dropped.
        Abandoned,
    };

    // Runs the reading and turns the calling thread's events until it returns. Without an application
    // object the reading simply runs on its thread and is waited for. `quitting` tells whether the
    // editor has decided to quit: an event loop can also end, or not start at all, while the
    // application was told to exit at a time no loop ran; the reading is then waited for without
    // turning events, and counts as read.
    static Outcome run(std::function<void()> const& read, std::function<bool()> const& quitting);
};

} // namespace VtEditor
