// The look-up of the scrolling area under the mouse on a worker thread, which the main thread waits
// for at most a given time (0.5 s), looking every 5 ms. A look-up that overruns is cancelled: what it
// finds afterwards is dropped. At most one look-up runs at a time, so a program that stopped answering
// holds one worker, not one per poll: while that one still runs, a new probe finds nothing at once.
// The worker touches nothing of its caller's (it gets the point and the program's id), so the caller
// may go while it runs. Main thread only; the finder runs on the worker.
#pragma once

#include "zonecommon/accessibility/AXElement.h"

#include <QPointF>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace Zonepicker {

class ScrollAreaProbe {
public:
    // Finds the area; it checks the flag between its steps and gives up when it is set.
    using Finder = std::function<Zonecommon::AXElement(std::atomic<bool> const& cancelled)>;
    enum class Outcome { found, none, timedOut, busy };

    Outcome probe(Finder finder, Zonecommon::AXElement* element,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
    // An earlier look-up is still running.
    bool busy() const;
    // How many workers were started, for the core's checks.
    int workersStarted() const { return m_started; }

private:
    struct State;
    std::shared_ptr<State> m_running;
    int m_started = 0;
};

} // namespace Zonepicker
