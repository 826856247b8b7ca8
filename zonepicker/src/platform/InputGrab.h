// Holding the keyboard and the pointer for the selection windows through the application's own X
// connection, so that every press, move and key goes to the selection while it runs; events for the
// application's other windows (the host's panel) still reach them. Main thread only.
#pragma once

class QWidget;

namespace Zonepicker {

class InputGrab {
public:
    // False when there is no X server or the server refused (another client holds a grab).
    static bool grab(QWidget* window);
    static void release();
    static bool held();
};

} // namespace Zonepicker
