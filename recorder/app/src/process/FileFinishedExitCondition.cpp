#include "process/FileFinishedExitCondition.h"

#include "facade/DezEzizezod.h"
#include "process/ProcessState.h"

namespace VtRecorder {

namespace {

// The facade's states.
constexpr int kIdle = 1;
constexpr int kPrepared = 2;
constexpr int kAborted = 6;

} // namespace

FileFinishedExitCondition::FileFinishedExitCondition(RecorderLib::DezEzizezod& facade) : m_facade(facade) {}

bool FileFinishedExitCondition::canExit() {
    // After "quit" no further command is read: a recorder that was only prepared would wait forever.
    // Nothing was recorded, so it ends as aborted.
    if (m_facade.facadeState() == kPrepared)
        m_facade.abort();
    if (m_facade.facadeState() == kAborted && exitCode == kExitFinished)
        exitCode = kExitAborted;
    // Idle: never prepared, or stopped without a bundle to finish; nothing is left to wait for.
    return m_facade.IsStopping() || m_facade.facadeState() == kIdle;
}

} // namespace VtRecorder
