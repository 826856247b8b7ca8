// The platform's timer: a repeating QTimer on the main thread's event loop. At each firing it notes
// the pointer's place on the screen (the core's screen points are Qt's global points) and calls the
// core timer's callback. Made by the editor-object factory and owned by its caller; destroying it
// stops it. Main thread only.
#pragma once

#include "editor/core/application/Timer.h"

#include <memory>

class QTimer;

namespace VtEditor {

class CocoaTimer : public Timer {
public:
    CocoaTimer(double intervalSeconds, Callback callback, std::shared_ptr<TimerData> data);
    ~CocoaTimer() override;
    CocoaTimer(CocoaTimer const&) = delete;
    CocoaTimer& operator=(CocoaTimer const&) = delete;

    void start() override;
    bool isRunning() const override;
    void stopImp() override;

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace VtEditor
