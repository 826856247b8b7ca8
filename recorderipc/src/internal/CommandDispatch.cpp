/*
 * Maps a received code to one call on the control, made synchronously on the loop's thread; quit
 * alone reaches no control method and is reported to the loop instead.
 */
#include "recorderipc/internal/CommandDispatch.h"

#include "recorderipc/RecorderControl.h"
#include "recorderipc/internal/CommandQueue.h"

namespace VtRecorderIPC::internal {

CommandDispatch::Outcome CommandDispatch::dispatch(RecorderControl& control, std::uint32_t code,
                                                   std::size_t receivedSize) {
    // A shorter message would fill only part of the code, so its value could not be compared with
    // the known ones.
    if (receivedSize != CommandQueue::kMessageSize) {
        return Outcome::Continue;
    }
    switch (code) {
    case kPrepareCode:
        control.prepare();
        break;
    case kStartCode:
        control.start();
        break;
    case kStopCode:
        control.stop();
        break;
    case kPauseCode:
        control.pause();
        break;
    case kResumeCode:
        control.resume();
        break;
    case kAbortCode:
        control.abort();
        break;
    case kQuitCode:
        return Outcome::Quit;
    default:
        break;
    }
    return Outcome::Continue;
}

} // namespace VtRecorderIPC::internal
