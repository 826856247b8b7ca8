// A repeating timer of the main thread's event loop that carries its user's typed data. Made by the
// editor-object factory's createTimer, owned by the caller; the platform subclass schedules it, sets
// the mouse location and calls fire. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"

#include <functional>
#include <memory>

namespace VtEditor {

class Timer {
public:
    // Each user derives its own data and casts the timer's data back to it in the callback.
    class TimerData {
    public:
        virtual ~TimerData() = default;
    };

    using Callback = std::function<void(Timer*)>;

    Timer(double intervalSeconds, Callback callback, std::shared_ptr<TimerData> data);
    virtual ~Timer() = default;

    // Fires every interval on the main thread until stopped.
    virtual void start() = 0;
    virtual bool isRunning() const = 0;
    // Cancels the platform timer (stopImp), then drops the timer data.
    virtual void stop();
    virtual void stopImp() = 0;

    // Calls the callback with this timer, when one is set.
    void fire();
    std::shared_ptr<TimerData> timerData() const { return m_data; }
    double interval() const { return m_interval; }
    // The global mouse position at the last firing, in the editor's screen coordinates.
    Point mouseLocation() const { return m_mouseLocation; }
    void setMouseLocation(Point const& location) { m_mouseLocation = location; }

private:
    double m_interval;
    Callback m_callback;
    std::shared_ptr<TimerData> m_data;
    Point m_mouseLocation;
};

} // namespace VtEditor
