// The diagnostic log of the application's own events (a recording that ended, a start, a stop). The
// application has no such log: `instance()` answers one that records nothing. Main thread only.
#pragma once

namespace VtEditor {

class ACLog {
public:
    virtual ~ACLog() = default;
    virtual void sendRecorderLog(bool success, double durationSeconds) = 0;
    virtual void sendAppStartLog() = 0;
    virtual void sendAppStopLog() = 0;

    static ACLog& instance();
};

class NoLog : public ACLog {
public:
    void sendRecorderLog(bool, double) override {}
    void sendAppStartLog() override {}
    void sendAppStopLog() override {}
};

} // namespace VtEditor
