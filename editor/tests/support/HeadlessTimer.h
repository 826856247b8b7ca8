// The headless half's timer: it never fires on its own; a test fires it by hand (`fire`), after
// setting the pointer's place with `setMouseLocation` where the callback reads it. Made by the
// tests' editor-object factory; one test thread.
#pragma once

#include "editor/core/application/Timer.h"

namespace VtEditorTest {

class HeadlessTimer : public VtEditor::Timer {
public:
    using Timer::Timer;

    void start() override { m_running = true; }
    bool isRunning() const override { return m_running; }
    void stopImp() override { m_running = false; }

private:
    bool m_running = false;
};

} // namespace VtEditorTest
