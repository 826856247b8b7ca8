/*
 * Keeps one process-wide error writer behind a mutex and passes each reported error to the log,
 * then to that writer if one is set.
 */
#include "recorder/camera/RecorderErrorWriter.h"

#include "vtlog/Log.h"

#include <mutex>

namespace KryCapture {

namespace {

std::mutex& writerMutex() {
    static std::mutex mutex;
    return mutex;
}

RecorderErrorWriter& installedWriter() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static RecorderErrorWriter writer;
    return writer;
}

} // namespace

void setRecorderErrorWriter(RecorderErrorWriter writer) {
    std::lock_guard lock(writerMutex());
    installedWriter() = std::move(writer);
}

void writeRecorderError(int64_t code, std::string const& localizedError,
                        std::string const& localizedRecovery) {
    RecorderErrorWriter writer;
    {
        // Copied under the lock but called outside it: a slow writer blocks nobody, and one that
        // installs another writer does not deadlock.
        std::lock_guard lock(writerMutex());
        writer = installedWriter();
    }
    VtLog::error("capture error ", code, ": ", localizedError, " ", localizedRecovery);
    if (writer)
        writer(code, localizedError, localizedRecovery);
}

} // namespace KryCapture
