// The responder of a program the editor starts (the recorder, the exporter): a crash leaves the
// program's crash log, found by the program's file name, and nothing more. The editor that started it
// sees the abnormal end and opens the crash reporter with the child's name, which then finds this log.
// Set it up before the crash catching goes on; its operations then run inside the signal handler.
#pragma once

#include "crashreport/CrashLogFile.h"
#include "crashreport/CrashResponder.h"

#include <string>

namespace VtCrashReport {

class CrashLogResponder : public CrashResponder {
public:
    // The log's key is the running program's file name (what the editor's crash observers look up).
    CrashLogResponder(std::string const& processName, std::string const& version);

    std::string const& lookupKey() const { return m_log.lookupKey(); }

    void writeCrashLog(int signal) override;
    // The starting editor reports the crash, so nothing is handed off here.
    void launchCrashReporter() override {}

    // The file name of the running program.
    static std::string programFileName();

private:
    CrashLogFile m_log;
};

} // namespace VtCrashReport
