/*
 * A repeating timer on the loop compares the volume's free space with a limit and raises a shared
 * flag, which nothing here lowers again.
 */
#include "process/TimerHelper.h"

#include "process/ProcessState.h"
#include "process/RunLoop.h"

#include <sys/statvfs.h>
#include <utility>

namespace VtRecorder {

TimerHelper::TimerHelper(std::string outputFolder) : TimerHelper(std::move(outputFolder), RunLoop::main()) {}

TimerHelper::TimerHelper(std::string outputFolder, RunLoop& loop) : m_outputFolder(std::move(outputFolder)) {
    // The timer holds this object's address and is never removed, so the object must outlive the
    // loop's last run.
    loop.addTimer(kFirstDelaySeconds, kPeriodSeconds, [this] { diskSpacePoll(); });
}

void TimerHelper::diskSpacePoll() {
    if (m_outputFolder.empty())
        return;
    struct statvfs volume {};
    if (::statvfs(m_outputFolder.c_str(), &volume) != 0)
        return;
    // The space this user may still write, as a file manager reports it.
    std::uint64_t const freeBytes = static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
    if (isFull(freeBytes))
        diskFullFlag = true;
}

bool TimerHelper::isFull(std::uint64_t freeBytes) {
    // Exactly 314572800 bytes make 300.0 MiB and are not full; one byte less is.
    return static_cast<double>(freeBytes) * (1.0 / 1048576.0) < kFullBelowMiB;
}

} // namespace VtRecorder
