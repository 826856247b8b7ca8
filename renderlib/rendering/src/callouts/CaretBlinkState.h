// The process-wide blink clock of the text insertion point: restarted by the text box renderer on
// the editor's main thread when the edited selection changes, read on the render thread. The
// insertion point shows its first colour for the first half of every second after a restart.
#pragma once

#include <atomic>

namespace VtRenderLib {

class CaretBlinkState {
public:
    // Created on first use with the clock started then.
    static CaretBlinkState* instance();
    void reset();
    // True while the insertion point is in its first colour.
    bool state() const;

private:
    CaretBlinkState();
    static double now();

    std::atomic<double> m_startSeconds;
};

} // namespace VtRenderLib
