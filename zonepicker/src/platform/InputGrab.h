// Holding the keyboard and the pointer for the selection windows through the application's own X
// connection, so that every press, move and key goes to the selection while it runs; events for the
// application's other windows (the host's panel) still reach them. Main thread only.
#pragma once

class QWidget;

namespace Zonepicker {

class InputGrab {
public:
    // False when there is no X server or the server refused at once (another client holds a grab,
    // the window is not mapped yet); a refused grab is asked for again until it is held or let go.
    static bool grab(QWidget* window);
    static void release();
    // Whether the selection wants the input: from a grab until its release.
    static bool held();
};

} // namespace Zonepicker
