// The editor's crash responder: the default one made with the application's name, icon and version,
// which the crash listener asks for the crash log and the reporter's start. Made at start-up; its
// two operations run inside the crash signal handler.
#pragma once

#include "crashreport/CrashResponder.h"

#include <memory>

namespace VtCrashReport {
class DefaultCrashResponder;
}

namespace VtEditor {

class UsageLoggerCrashResponder : public VtCrashReport::CrashResponder {
public:
    UsageLoggerCrashResponder();
    ~UsageLoggerCrashResponder() override;

    void writeCrashLog(int signal) override;
    void launchCrashReporter() override;

private:
    std::unique_ptr<VtCrashReport::DefaultCrashResponder> m_responder;
};

} // namespace VtEditor
